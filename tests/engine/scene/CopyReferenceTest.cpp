/*
 * Checks what happens to pointers into a template's own tree when it is copied. Tracked references
 * are redirected to the copy's objects, while a raw pointer keeps its old target and is reported
 * by the scan, which compares the original tree with the copy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "support/CopyReferenceScan.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;

// One field of each kind a component may point into its own tree with.
class Pointers : public engine::ComponentClone<Pointers> {
 public:
  // Left null for the first copy, so that the scan has nothing to report then.
  GameObject* plain = nullptr;
  engine::Ref<GameObject> scene;
  engine::ObjectRef<engine::Transform> weak;
  engine::Ref<GameObject> outside;
};

class CopyReferenceTest : public scenetest::EngineTest {};

TEST_F(CopyReferenceTest, APlainPointerIntoTheTreeIsFoundAndReferencesFollowTheCopy) {
  GameObject* prefab = GameObject::CreateTemplate("Prefab");
  GameObject* child = GameObject::Create("Child", prefab->GetTransform());
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  auto* pointers = prefab->AddComponent<Pointers>();
  pointers->scene = child;
  pointers->weak = child->GetTransform();
  // This target lies outside the template's tree, so the copy must keep it unchanged.
  pointers->outside = elsewhere;

  GameObject* copy = engine::Instantiate(*prefab);
  EXPECT_TRUE(testsupport::CopyReferenceScan::IntoOriginal(*prefab, *copy).empty());
  auto* copied = copy->GetComponent<Pointers>();
  GameObject* copiedChild = copy->GetTransform()->GetChild(0)->GetGameObject();
  EXPECT_EQ(copied->scene.Get(), copiedChild);
  EXPECT_EQ(copied->weak.Get(), copiedChild->GetTransform());
  EXPECT_EQ(copied->outside.Get(), elsewhere);

  pointers->plain = child;
  GameObject* second = engine::Instantiate(*prefab);
  const std::vector<std::string> found = testsupport::CopyReferenceScan::IntoOriginal(*prefab, *second);
  // Only the raw pointer counts: the three tracked fields are still set and must add no entry of
  // their own.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].find("points into Prefab/Child"), std::string::npos) << found[0];
}

}  // namespace
