/*
 * Runs prefs_writer as a child process and collects what it prints, so a test can release it, kill
 * it at a chosen moment and compare its acknowledgements with the file. The calls go in order:
 * construct, check Started, Go, ReadFor, then Wait, with Kill before Wait to cut the writer short.
 * LastAck sees only what ReadFor has gathered.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace harness {

// One running prefs_writer with its stdin and stdout on pipes.
class PrefsWriterProcess {
 public:
  PrefsWriterProcess(const std::string& path, const std::string& key, long count) {
    int in[2];
    int out[2];
    // Close-on-exec keeps the parent's ends out of spawned programs; a stray copy of a write end
    // would hide the end of file from its reader. The dup2 copies below stay open in the child.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::string program = SEAFEAST_PREFS_WRITER;
    std::string countText = std::to_string(count);
    std::string pathText = path;
    std::string keyText = key;
    char* argv[] = {program.data(), pathText.data(), keyText.data(), countText.data(), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    stdin_ = in[1];
    stdout_ = out[0];
  }
  ~PrefsWriterProcess() {
    // A writer not yet waited for is killed first, otherwise Wait could block until it had
    // finished all its writes.
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
    if (stdin_ >= 0) ::close(stdin_);
    if (stdout_ >= 0) ::close(stdout_);
  }
  PrefsWriterProcess(const PrefsWriterProcess&) = delete;
  PrefsWriterProcess& operator=(const PrefsWriterProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  void Go() {
    const char go = 'g';
    (void)::write(stdin_, &go, 1);
  }
  // Reads what the writer printed, for up to maxWait.
  void ReadFor(std::chrono::milliseconds maxWait) {
    const auto until = std::chrono::steady_clock::now() + maxWait;
    char buffer[4096];
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return;
      pollfd readable{stdout_, POLLIN, 0};
      if (::poll(&readable, 1, static_cast<int>(left.count())) <= 0) return;
      const ssize_t got = ::read(stdout_, buffer, sizeof buffer);
      // Zero is the end of file: the writer is gone, so a long maxWait ends early.
      if (got <= 0) return;
      output_.append(buffer, static_cast<std::size_t>(got));
    }
  }
  void Kill() { ::kill(pid_, SIGKILL); }
  // The exit code, or 128 + the signal that ended it.
  int Wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
    // A writer ended by SIGKILL, signal 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // Everything printed so far, up to its last complete line.
  const std::string& Output() const { return output_; }
  // The value of the last complete "ack" line; 0 when none.
  long LastAck() const {
    const std::size_t end = output_.rfind('\n');
    if (end == std::string::npos) return 0;
    // For "ack 7\nack 8\nac" the last newline is at 11 and the last "ack " before it at 6, so one
    // character from 10 is read: 8. The unfinished tail is ignored.
    const std::size_t start = output_.rfind("ack ", end);
    if (start == std::string::npos) return 0;
    return std::stol(output_.substr(start + 4, end - start - 4));
  }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  int stdout_ = -1;
  bool reaped_ = false;
  std::string output_;
};

}  // namespace harness
