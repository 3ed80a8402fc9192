/*
 * Exercises a multicast callback: adding, replacing and removing handlers, calling them in order,
 * and tying a handler's life to a subscription object. Handlers are identified by the id that Add
 * returns or are owned by the Subscription that Subscribe returns, and most tests read the
 * fixture's list of names to see who ran. Much of the weight lies on changes made while Invoke is
 * running, where handlers may add, remove, clear or even destroy the action. The rest covers
 * copying and moving, which treat plain handlers and subscriptions differently.
 */
#include "engine/core/Action.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Records which handlers ran, in order.
class ActionTest : public ::testing::Test {
 protected:
  // Makes a handler that appends its name to calls. The name is copied into the lambda, but the
  // fixture is held by pointer, so the handler must not run after the test ends.
  std::function<void()> Mark(std::string name) {
    return [this, name] { calls.push_back(name); };
  }
  std::vector<std::string> calls;
};

TEST_F(ActionTest, EmptyInvokeDoesNothing) {
  Action<int> action;
  EXPECT_FALSE(action);
  EXPECT_EQ(action.Count(), 0u);
  action.Invoke(3);
  // An action built from nullptr behaves like a default one: Invoke returns without calling
  // anything.
  Action<> fromNull = nullptr;
  fromNull.Invoke();
  EXPECT_FALSE(fromNull);
}

TEST_F(ActionTest, AddCallsAllInOrderWithArguments) {
  Action<int, const std::string&> action;
  std::vector<std::string> seen;
  action.Add([&](int n, const std::string& s) { seen.push_back("a" + std::to_string(n) + s); });
  // The operator appends just as Add does, so "b7x" follows "a7x".
  action += [&](int n, const std::string& s) { seen.push_back("b" + std::to_string(n) + s); };
  EXPECT_TRUE(action);
  EXPECT_EQ(action.Count(), 2u);
  action.Invoke(7, "x");
  EXPECT_EQ(seen, (std::vector<std::string>{"a7x", "b7x"}));
}

TEST_F(ActionTest, SetAndAssignmentReplaceEveryHandler) {
  Action<> action;
  action.Add(Mark("a"));
  action.Add(Mark("b"));
  action.Set(Mark("c"));
  action.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"c"}));

  calls.clear();
  action = Mark("d");
  action.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"d"}));

  action = nullptr;
  EXPECT_FALSE(action);
  action.Invoke();
  // calls was not cleared, so the single "d" left from before shows that the emptied action added
  // nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"d"}));
}

TEST_F(ActionTest, RemoveTakesOutOnlyThatHandler) {
  Action<> action;
  const ActionId a = action.Add(Mark("a"));
  const ActionId b = action.Add(Mark("b"));
  action.Add(Mark("c"));
  EXPECT_NE(a, b);
  action.Remove(b);
  action.Remove(b);          // already gone
  action.Remove(ActionId{});  // names nothing
  // An id that was not handed out is ignored like one already removed, so removal can be repeated
  // freely.
  action.Remove(ActionId{999});
  action.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(action.Count(), 2u);
}

TEST_F(ActionTest, RemovingTheLastHandlerEmptiesTheAction) {
  Action<> action;
  const ActionId only = action.Add(Mark("a"));
  action.Remove(only);
  EXPECT_FALSE(action);
  EXPECT_EQ(action.Count(), 0u);
}

TEST_F(ActionTest, IdsFromBeforeSetNoLongerRemoveAnything) {
  Action<> action;
  const ActionId old = action.Add(Mark("a"));
  action.Set(Mark("b"));
  // The id must not match the handler that Set put in. If Set reused ids, this line would remove
  // "b".
  action.Remove(old);
  action.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(ActionTest, EmptyHandlersAreIgnored) {
  Action<> action;
  // Calling an empty std::function throws, so Add stores nothing and returns an id that tests
  // false.
  const ActionId id = action.Add(std::function<void()>{});
  EXPECT_FALSE(id);
  EXPECT_FALSE(action);
  action.Add(Mark("a"));
  // Set with an empty function still drops the old handlers, so it works like a clear.
  action.Set(std::function<void()>{});
  EXPECT_FALSE(action);
}

// What a handler does to the action during Invoke, and what each of two Invokes must call.
struct ReentryCase {
  const char* name;
  // A plain function pointer, so the lambdas below capture nothing and get all they need as
  // arguments.
  void (*during)(Action<>& action, ActionId second, std::function<void()> late);
  std::vector<std::string> firstInvoke;
  std::vector<std::string> secondInvoke;
};

class ActionReentryTest : public ActionTest, public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(ActionReentryTest, InvokeCallsTheHandlersPresentWhenItStarted) {
  const auto& c = GetParam();
  Action<> action;
  // Declared before the first handler, which captures it by reference. It is filled in once the
  // second handler has been added, before Invoke runs.
  ActionId second;
  bool done = false;
  action.Add([&] {
    calls.push_back("first");
    // The change is made once, so the second Invoke shows the result of that one change.
    if (!done) {
      done = true;
      c.during(action, second, Mark("late"));
    }
  });
  second = action.Add(Mark("second"));
  action.Invoke();
  EXPECT_EQ(calls, c.firstInvoke);
  calls.clear();
  action.Invoke();
  EXPECT_EQ(calls, c.secondInvoke);
}

// Changes take effect from the next Invoke. With Add, "late" stays silent in the first round
// although it is added before "second" runs. With Remove, "second" still runs in the round that
// removes it and is gone in the next.
INSTANTIATE_TEST_SUITE_P(
    Changes, ActionReentryTest,
    ::testing::Values(
        ReentryCase{"Add", [](Action<>& a, ActionId, std::function<void()> late) { a.Add(late); },
                    {"first", "second"}, {"first", "second", "late"}},
        ReentryCase{"Remove", [](Action<>& a, ActionId second, std::function<void()>) { a.Remove(second); },
                    {"first", "second"}, {"first"}},
        ReentryCase{"Clear", [](Action<>& a, ActionId, std::function<void()>) { a.Clear(); },
                    {"first", "second"}, {}},
        ReentryCase{"Set", [](Action<>& a, ActionId, std::function<void()> late) { a.Set(late); },
                    {"first", "second"}, {"late"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, AHandlerMayDestroyTheAction) {
  auto action = std::make_unique<Action<>>();
  action->Add([&] {
    calls.push_back("first");
    // Frees the action while its own Invoke is on the stack. "second" must still run, so Invoke
    // has to work from something that outlives the object.
    action.reset();
  });
  action->Add(Mark("second"));
  action->Invoke();
  EXPECT_EQ(action, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ActionTest, CopiesShareHandlersButChangeApart) {
  Action<> original;
  original.Add(Mark("a"));
  Action<> copy = original;
  // Adding to the copy must not show up in the original, even though both start with handler "a".
  copy.Add(Mark("b"));
  original.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  calls.clear();
  copy.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ActionTest, LambdaConvertsToAnAction) {
  auto run = [](const Action<int>& callback) { callback.Invoke(5); };
  int received = 0;
  // The lambda becomes a temporary Action that lives until the call returns, so functions can take
  // an Action and still be called with a bare lambda.
  run([&](int n) { received = n; });
  EXPECT_EQ(received, 5);
}

TEST_F(ActionTest, ASubscriptionKeepsItsHandlerUntilItEnds) {
  Action<> action;
  action.Add(Mark("added"));
  {
    // The closing brace ends the subscription and takes out its handler, while the one from Add
    // stays. That gives "added", "kept" in the first round and "added" alone in the second.
    Subscription kept = action.Subscribe(Mark("kept"));
    EXPECT_TRUE(kept.Active());
    EXPECT_EQ(action.Count(), 2u);
    action.Invoke();
  }
  action.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"added", "kept", "added"}));
  EXPECT_EQ(action.Count(), 1u);
}

TEST_F(ActionTest, AMovedSubscriptionEndsOnceWithItsLastOwner) {
  Action<> action;
  Subscription first = action.Subscribe(Mark("a"));
  Subscription second = std::move(first);
  // Ownership went to second. The moved-from object must own nothing, or its Reset would end a
  // handler that now belongs to someone else.
  EXPECT_FALSE(first.Active());
  first.Reset();  // empty: nothing to remove
  EXPECT_EQ(action.Count(), 1u);
  Subscription other = action.Subscribe(Mark("b"));
  other = std::move(second);  // "b" ends, "a" moves in
  action.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  other.Reset();
  EXPECT_FALSE(action);
}

TEST_F(ActionTest, ASubscriptionOutlivingItsActionIsHarmless) {
  Subscription kept;
  {
    Action<> action;
    // The action dies first here. The subscription has to notice that, report itself inactive and
    // leave the destroyed action alone on Reset.
    kept = action.Subscribe(Mark("a"));
  }
  EXPECT_FALSE(kept.Active());
  kept.Reset();
}

TEST_F(ActionTest, ASubscriptionFollowsItsActionWhenTheActionMoves) {
  Action<> original;
  Subscription kept = original.Subscribe(Mark("a"));
  // The action moves twice, by construction and then by assignment, and the subscription must
  // reach it at its final place. The assignment also discards "dropped", which is why Reset leaves
  // assigned empty.
  Action<> moved = std::move(original);
  Action<> assigned;
  assigned.Add(Mark("dropped"));
  assigned = std::move(moved);
  EXPECT_TRUE(kept.Active());
  kept.Reset();
  EXPECT_FALSE(assigned);
}

TEST_F(ActionTest, EndingASubscriptionSilencesItInCopiesButRemovesItFromTheOriginalOnly) {
  Action<> original;
  Subscription kept = original.Subscribe(Mark("a"));
  const Action<> copy = original;
  // The original loses the entry. The copy keeps its entry, so it still counts 1, but the handler
  // behind it is silenced and no longer runs.
  kept.Reset();
  copy.Invoke();
  original.Invoke();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(copy.Count(), 1u);
  EXPECT_FALSE(original);
}

// A subscription ended by an earlier handler of the same Invoke: its owner may
// be gone already, so the running Invoke must skip it.
TEST_F(ActionTest, AnEndedSubscriptionIsNotCalledByTheRunningInvoke) {
  Action<> action;
  // Declared ahead of the handler that ends it, and assigned after that handler so that it comes
  // second in the calling order.
  Subscription later;
  action.Add([&] {
    calls.push_back("first");
    // Unlike Remove, which lets the current round finish with the old handlers, ending a
    // subscription works at once, even in the middle of an Invoke.
    later.Reset();
  });
  later = action.Subscribe(Mark("later"));
  action.Invoke();
  action.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

TEST_F(ActionTest, AnEmptyHandlerMakesAnEmptySubscription) {
  Action<> action;
  const Subscription none = action.Subscribe(std::function<void()>{});
  EXPECT_FALSE(none.Active());
  EXPECT_FALSE(action);
}

}  // namespace
}  // namespace engine
