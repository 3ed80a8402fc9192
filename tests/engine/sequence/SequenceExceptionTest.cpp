/*
 * Checks what happens when an exception leaves a sequence: it is logged once as an error, the
 * sequence ends with its locals destroyed, and its neighbours run on. One parameterized test
 * starts a failing sequence next to a harmless one, steps four frames and compares log, probe and
 * running count. The cases vary where the throw happens and whether the type derives from
 * std::exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceFrames.h"
#include "engine/sequence/SequenceProbe.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/sequence/WaitUntil.h"

namespace engine {
namespace {

using test::SequenceFrames;
using test::SequenceProbe;

const int kOwner = 1;

// FirstStep throws inside Start itself, the others during a later resumption; Condition throws
// from the predicate of a wait instead of the sequence body.
enum class Where { FirstStep, LaterStep, NestedStep, Condition };

struct ThrowCase {
  const char* name;
  Where where;
  bool standard;  // a std::exception, else some other type
  const char* expectedLine;
};

void Throw(bool standard) {
  if (standard) throw std::runtime_error("boom");
  // An int has no what(), so the log can name no more than an unknown exception.
  throw 42;
}

class SequenceExceptionTest : public ::testing::TestWithParam<ThrowCase> {
 protected:
  Sequence Nested(bool standard) {
    SequenceProbe::Local local(probe_);
    co_await NextFrame();
    Throw(standard);
  }

  Sequence Failing(Where where, bool standard) {
    SequenceProbe::Local local(probe_);
    if (where == Where::FirstStep) Throw(standard);
    co_await NextFrame();
    if (where == Where::LaterStep) Throw(standard);
    if (where == Where::NestedStep) co_await Nested(standard);
    if (where == Where::Condition) {
      co_await WaitUntil([&]() -> bool {
        Throw(standard);
        return true;
      });
    }
    // Reached if the throw was lost; the events compared in the test leave no room for this mark.
    probe_.Mark("went past the throw");
  }

  // Holds no Local, so an alive count of zero speaks for the failing sequence alone although this
  // one still runs.
  Sequence Bystander() {
    for (;;) {
      co_await NextFrame();
      probe_.Mark("bystander");
    }
  }

  SequenceProbe probe_;
  SequenceScheduler scheduler_;
  SequenceFrames frames_{scheduler_};
};

TEST_P(SequenceExceptionTest, IsLoggedAndEndsOnlyThatSequence) {
  const ThrowCase& c = GetParam();
  LogCapture log;
  const SequenceHandle failing = scheduler_.Start(&kOwner, Failing(c.where, c.standard));
  scheduler_.Start(&kOwner, Bystander());
  for (int i = 0; i < 4; ++i) frames_.Step();

  EXPECT_TRUE(failing.IsFinished());
  EXPECT_EQ(probe_.Alive(), 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text, c.expectedLine);
  // Started in frame 0, the bystander marks once in each of frames 1 to 4, whichever step the
  // failure came in.
  EXPECT_EQ(probe_.Events(), std::vector<std::string>(4, "bystander"));
  EXPECT_EQ(scheduler_.CountRunning(&kOwner), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    SequenceExceptions, SequenceExceptionTest,
    ::testing::Values(
        ThrowCase{"FirstStep", Where::FirstStep, true, "Sequence ended by an exception: boom"},
        ThrowCase{"LaterStep", Where::LaterStep, true, "Sequence ended by an exception: boom"},
        ThrowCase{"NestedStep", Where::NestedStep, true, "Sequence ended by an exception: boom"},
        ThrowCase{"Condition", Where::Condition, true, "Sequence ended by an exception: boom"},
        ThrowCase{"UnknownInStep", Where::LaterStep, false, "Sequence ended by an exception: unknown exception"},
        ThrowCase{"UnknownInCondition", Where::Condition, false,
                  "Sequence ended by an exception: unknown exception"}),
    [](const ::testing::TestParamInfo<ThrowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
