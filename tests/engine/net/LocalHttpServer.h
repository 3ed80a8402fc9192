#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace net_test {

// A tiny HTTP/1.1 server on 127.0.0.1 for client tests. It serves one
// connection at a time from a fixed set of paths, and stops when destroyed
// or at the latest 30 seconds after it started, so a broken test cannot hang.
//
//   /ok            200 "hello"
//   /empty         200 with an empty body
//   /missing       404 "not here"
//   /binary        200, the bytes 0..255
//   /slow          answers only after 5 s (or never, if stopped or the client
//                  hangs up first)
//   /big           200 with Content-Length 4096
//   /big-unsized   200, 4096 bytes, length unknown until the connection closes
//   /redirect      302 to /ok
//   /redirect-ftp  302 to an ftp:// address
//   /loop          302 to itself
//   /redirect-https 302 to the same place over https
//   /drip          announces 1000 bytes and sends one every 300 ms
//   /short         announces 100 bytes, sends 10 and closes
//   /web/...       the file of that path under the folder given, if any
class LocalHttpServer {
 public:
  explicit LocalHttpServer(std::string folder = {}) : folder_(std::move(folder)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }

  ~LocalHttpServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }

  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  std::string Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }
  int Port() const { return port_; }

 private:
  void Run() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      const int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) continue;
      Serve(connection);
      ::close(connection);
    }
  }

  // Reads the request head; the path of its request line, or empty.
  std::string ReadPath(int connection) {
    std::string head;
    char buffer[1024];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384 && !stop_ &&
           std::chrono::steady_clock::now() < deadline) {
      pollfd readable{connection, POLLIN, 0};
      if (::poll(&readable, 1, 20) <= 0) continue;
      const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) return {};
      head.append(buffer, static_cast<std::size_t>(got));
    }
    const auto first = head.find(' ');
    const auto second = head.find(' ', first + 1);
    if (first == std::string::npos || second == std::string::npos) return {};
    return head.substr(first + 1, second - first - 1);
  }

  static void Send(int connection, std::string_view data) {
    while (!data.empty()) {
      const ssize_t sent = ::send(connection, data.data(), data.size(), MSG_NOSIGNAL);
      if (sent <= 0) return;
      data.remove_prefix(static_cast<std::size_t>(sent));
    }
  }

  static std::string Answer(int status, std::string_view reason, std::string_view body,
                            std::string_view extraHeaders = "") {
    return "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) +
           "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + std::string(extraHeaders) + "\r\n" + std::string(body);
  }

  void Serve(int connection) {
    const std::string path = ReadPath(connection);
    if (path == "/ok") {
      Send(connection, Answer(200, "OK", "hello"));
    } else if (path == "/empty") {
      Send(connection, Answer(200, "OK", ""));
    } else if (path == "/binary") {
      std::string bytes;
      for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
      Send(connection, Answer(200, "OK", bytes));
    } else if (path == "/slow") {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      // An aborted transfer must not hold the one connection slot from the
      // requests that come after it.
      bool hungUp = false;
      while (!stop_ && !hungUp && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        char peek = 0;
        hungUp = ::recv(connection, &peek, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
      }
      if (!stop_ && !hungUp) Send(connection, Answer(200, "OK", "finally"));
    } else if (path == "/big") {
      Send(connection, Answer(200, "OK", std::string(4096, 'x')));
    } else if (path == "/big-unsized") {
      Send(connection, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(4096, 'x'));
    } else if (path == "/redirect") {
      Send(connection, Answer(302, "Found", "", "Location: /ok\r\n"));
    } else if (path == "/redirect-ftp") {
      Send(connection, Answer(302, "Found", "",
                              "Location: ftp://127.0.0.1:" + std::to_string(port_) + "/x\r\n"));
    } else if (path == "/redirect-https") {
      Send(connection, Answer(302, "Found", "",
                              "Location: https://127.0.0.1:" + std::to_string(port_) + "/ok\r\n"));
    } else if (path == "/drip") {
      Send(connection, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n");
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!stop_ && std::chrono::steady_clock::now() < until) {
        const ssize_t sent = ::send(connection, "x", 1, MSG_NOSIGNAL);
        if (sent <= 0) return;
        for (int i = 0; i < 15 && !stop_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    } else if (path == "/short") {
      Send(connection, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n0123456789");
    } else if (!folder_.empty() && path.starts_with("/web/") && path.find("..") == std::string::npos) {
      std::ifstream file(folder_ + "/" + path.substr(5), std::ios::binary);
      if (file) {
        Send(connection, Answer(200, "OK", std::string(std::istreambuf_iterator<char>(file), {})));
      } else {
        Send(connection, Answer(404, "Not Found", "not here"));
      }
    } else if (path == "/loop") {
      Send(connection, Answer(302, "Found", "", "Location: /loop\r\n"));
    } else {
      Send(connection, Answer(404, "Not Found", "not here"));
    }
  }

  std::string folder_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace net_test
