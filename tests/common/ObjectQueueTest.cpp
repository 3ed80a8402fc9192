#include "common/ObjectQueue.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;

class ObjectQueueTest : public scenetest::EngineTest {
 protected:
  std::vector<GameObject*> Make(int count) {
    std::vector<GameObject*> made;
    for (int i = 0; i < count; ++i) made.push_back(GameObject::Create("Item" + std::to_string(i)));
    return made;
  }

  static std::vector<GameObject*> Listed(const ObjectQueue& queue) {
    std::vector<GameObject*> listed;
    for (const auto& entry : queue) listed.push_back(entry.Get());
    return listed;
  }
};

// Taken from the front while others come back, the queue wraps round its
// buffer: the order stays the order of return and the buffer is not replaced.
TEST_F(ObjectQueueTest, KeepsTheOrderOfReturnAcrossTheEndOfItsBuffer) {
  const std::vector<GameObject*> items = Make(6);
  ObjectQueue queue;
  queue.reserve(4);
  const std::size_t capacity = queue.Capacity();
  for (int i = 0; i < 4; ++i) queue.emplace_back(items[static_cast<std::size_t>(i)]);
  EXPECT_EQ(queue.PopFront().Get(), items[0]);
  EXPECT_EQ(queue.PopFront().Get(), items[1]);
  queue.emplace_back(items[4]);
  queue.emplace_back(items[5]);

  EXPECT_EQ(Listed(queue), (std::vector<GameObject*>{items[2], items[3], items[4], items[5]}));
  EXPECT_EQ(queue.front().Get(), items[2]);
  EXPECT_EQ(queue.Capacity(), capacity);

  // Full and wrapped, one more grows the buffer and keeps the order.
  queue.emplace_back(items[0]);
  EXPECT_EQ(Listed(queue), (std::vector<GameObject*>{items[2], items[3], items[4], items[5], items[0]}));
  EXPECT_GT(queue.Capacity(), capacity);
}

TEST_F(ObjectQueueTest, RemoveIfKeepsTheOthersInOrderWhileWrapped) {
  const std::vector<GameObject*> items = Make(5);
  ObjectQueue queue;
  queue.reserve(4);
  for (int i = 0; i < 4; ++i) queue.emplace_back(items[static_cast<std::size_t>(i)]);
  queue.PopFront();
  queue.PopFront();
  queue.emplace_back(items[4]);
  queue.emplace_back(items[0]);

  queue.RemoveIf([&](const ObjectQueue::Entry& entry) { return entry.Get() == items[4] || entry.Get() == items[2]; });

  EXPECT_EQ(Listed(queue), (std::vector<GameObject*>{items[3], items[0]}));
  queue.emplace_back(items[1]);
  EXPECT_EQ(Listed(queue), (std::vector<GameObject*>{items[3], items[0], items[1]}));
}

TEST_F(ObjectQueueTest, AnEmptyQueueGivesAnEmptyReference) {
  ObjectQueue queue;
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(queue.PopFront().Get(), nullptr);
  EXPECT_EQ(queue.begin(), queue.end());
  // A queue that never had room grows on its first entry.
  const std::vector<GameObject*> items = Make(1);
  queue.emplace_back(items[0]);
  EXPECT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue.PopFront().Get(), items[0]);
  EXPECT_TRUE(queue.empty());
}

}  // namespace
