/*
 * Checks the table that links layer numbers to names, and the bit masks built from those names.
 * Built-in names are tested as parameters, and game layers are added, combined and cleared again.
 * Bad numbers or names must be logged and leave the earlier entries as they were.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::LayerMask;

// One number and name pair, checked in both directions.
struct BuiltIn {
  int layer;
  const char* name;
};

class LayerMaskBuiltInTest : public scenetest::EngineTest, public ::testing::WithParamInterface<BuiltIn> {};

TEST_P(LayerMaskBuiltInTest, NamesAndNumbersMatch) {
  EXPECT_EQ(LayerMask::NameToLayer(GetParam().name), GetParam().layer);
  EXPECT_EQ(LayerMask::LayerToName(GetParam().layer), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerMaskBuiltInTest,
                         ::testing::Values(BuiltIn{0, "Default"}, BuiltIn{1, "TransparentFX"},
                                           BuiltIn{2, "Ignore Raycast"}, BuiltIn{4, "Water"}, BuiltIn{5, "UI"}));

class LayerMaskTest : public scenetest::EngineTest {};

TEST_F(LayerMaskTest, GameLayersNameMasksAndResetClearsThem) {
  LayerMask::SetLayerName(8, "PlayerBody");
  LayerMask::SetLayerName(9, "Shark");
  EXPECT_EQ(LayerMask::NameToLayer("Shark"), 9);
  const LayerMask mask(LayerMask::GetMask({"PlayerBody", "Shark"}));
  // Each layer sets the bit of its own number: 256 | 512 = 768.
  EXPECT_EQ(mask.Value(), (1 << 8) | (1 << 9));
  EXPECT_TRUE(mask.Contains(9));
  EXPECT_FALSE(mask.Contains(0));
  // A number beyond the 32 layers must give false, not wrap round to bit 8, which is set here.
  EXPECT_FALSE(mask.Contains(40));

  LayerMask::ResetForTests();
  EXPECT_EQ(LayerMask::NameToLayer("Shark"), -1);
  EXPECT_EQ(LayerMask::LayerToName(9), "");
}

TEST_F(LayerMaskTest, BadInputIsLoggedAndIgnored) {
  LayerMask::SetLayerName(8, "Player");
  engine::LogCapture log;
  // The unknown name adds no bit, while the known one still counts.
  EXPECT_EQ(LayerMask::GetMask({"Player", "Nowhere"}), 1 << 8);
  EXPECT_TRUE(log.Contains("no layer is named 'Nowhere'"));
  LayerMask::SetLayerName(32, "Beyond");
  LayerMask::SetLayerName(-1, "Below");
  // The name already belongs to layer 8, so layer 10 stays unnamed and the first owner keeps it.
  LayerMask::SetLayerName(10, "Player");
  EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
  EXPECT_EQ(LayerMask::LayerToName(10), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  // One line each for the unknown name, 32, -1 and the duplicate; the failed look-ups add none.
  EXPECT_EQ(log.Lines().size(), 4u);

  engine::GameObject* object = engine::GameObject::Create("X");
  object->SetLayer(31);
  // Just past the last layer, so the object keeps 31.
  object->SetLayer(32);
  EXPECT_EQ(object->Layer(), 31);
}

}  // namespace
