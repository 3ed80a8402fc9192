/*
 * Checks that the key and value summary keeps a stable order and can always be split again at
 * spaces and equals signs.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/Summary.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::Summary;

class SummaryTest : public scenetest::EngineTest {};

TEST_F(SummaryTest, KeysKeepTheirFirstPlaceAndTakeTheLastValue) {
  Summary::Set("alive", "1");
  Summary::Set("score", "120");
  Summary::Set("alive", "0");
  EXPECT_EQ(Summary::Format(), " alive=0 score=120");
  EXPECT_EQ(Summary::Get("score"), "120");
  EXPECT_TRUE(Summary::Has("alive"));
  EXPECT_EQ(Summary::Get("missing"), "");
}

TEST_F(SummaryTest, BadKeysAreRefusedAndValuesStayParseable) {
  engine::LogCapture log;
  Summary::Set("frames", "3");
  Summary::Set("two words", "x");
  Summary::Set("", "x");
  Summary::Set("a=b", "x");
  // One refusal each for a reserved key, a key with a space, an empty key and a key with an equals
  // sign.
  EXPECT_EQ(log.Count("Summary: bad or reserved key"), 4);
  // Space, equals sign and tab each become an underscore, since they would break up the entry.
  Summary::Set("name", "Sea Feast=1\t2");
  EXPECT_EQ(Summary::Format(), " name=Sea_Feast_1_2");
}

}  // namespace
