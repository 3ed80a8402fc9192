// The UI pass places only the rectangles that something moved and rebuilds a
// canvas's draw list only when something drawn changed. Each case changes one
// input, then checks what the pass did and that its result is the one a
// whole re-layout or a whole rebuild gives: a cache that is not invalidated
// when it must be shows up as a difference.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using Corners = std::array<Vector3, 4>;

// These counts describe the latest pass only. Read them right after the pass in question:
// ExpectDrawnAsAWholeRebuildWould runs another pass and replaces them.
const UISystem::PassCounts& LastPass() { return UISystem::Get().LastPass(); }

// Its rectangle as two triangles split along one diagonal or the other: the
// same counts of vertices and indices, other indices.
class SplitQuad : public ComponentClone<SplitQuad, Graphic> {
 public:
  // Only marks the mesh for rebuilding; the new triangles appear with the next pass.
  void SplitTheOtherWay() {
    otherDiagonal = !otherDiagonal;
    SetVerticesDirty();
  }

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override {
    vertices.Clear();
    const Rect r = GetRectTransform()->GetRect();
    const Color32 white(Color::White());
    vertices.AddVert(Vector3(r.XMin(), r.YMin(), 0.0f), white, Vector2(0, 0));
    vertices.AddVert(Vector3(r.XMin(), r.YMax(), 0.0f), white, Vector2(0, 1));
    vertices.AddVert(Vector3(r.XMax(), r.YMax(), 0.0f), white, Vector2(1, 1));
    vertices.AddVert(Vector3(r.XMax(), r.YMin(), 0.0f), white, Vector2(1, 0));
    // The vertices run bottom left, top left, top right, bottom right. This branch shares the edge
    // from 1 to 3, the other the edge from 0 to 2. Both give six indices and the same winding, so
    // a comparison of counts cannot tell them apart.
    if (otherDiagonal) {
      vertices.AddTriangle(0, 1, 3);
      vertices.AddTriangle(1, 2, 3);
    } else {
      vertices.AddTriangle(0, 1, 2);
      vertices.AddTriangle(2, 3, 0);
    }
  }

 private:
  bool otherDiagonal = false;
};

void ExpectSameCorners(const Corners& a, const Corners& b, const std::string& what) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].x, b[i].x, 1e-3f) << what << " corner " << i;
    EXPECT_NEAR(a[i].y, b[i].y, 1e-3f) << what << " corner " << i;
  }
}

// The table tests call TearDown and SetUp again for each case, which replaces every element. Their
// lambdas therefore capture this and read the members when they run; a pointer copied while the
// table is built would be stale.
class UiPassCacheTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A stretched panel with a corner badge, a stretched strip in the badge
    // and a second panel to move things into.
    panel = Element("Panel", nullptr, {0, 0}, {0, 0});
    // With no size of its own, the panel takes its size from the anchors: 0.9 - 0.1 = 0.8 of the
    // canvas's width and 0.6 - 0.2 = 0.4 of its height. A change of screen size thus reaches it
    // and what hangs on it.
    panel->SetAnchorMin({0.1f, 0.2f});
    panel->SetAnchorMax({0.9f, 0.6f});
    panel->SetPivot({0.25f, 0.75f});
    panelImage = panel->GetGameObject()->AddComponent<Image>();
    badge = Element("Badge", panel, {-5, -5}, {160, 60});
    // Anchors and pivot all sit at the top right, so the badge's corner stays 5 units in from the
    // panel's corner whatever the panel's size.
    badge->SetAnchorMin({1, 1});
    badge->SetAnchorMax({1, 1});
    badge->SetPivot({1, 1});
    badgeImage = badge->GetGameObject()->AddComponent<Image>();
    // Stretched over the badge and 4 units smaller each way, so 156 by 56. It makes a third level
    // that has to follow when the panel or the badge moves.
    strip = Element("Strip", badge, {0, 0}, {-4, -4});
    strip->SetAnchorMin({0, 0});
    strip->SetAnchorMax({1, 1});
    label = strip->GetGameObject()->AddComponent<Text>();
    label->SetText("Lv.12");
    other = Element("Other", nullptr, {100, -300}, {300, 100});
    other->SetPivot({0, 0});
    otherImage = other->GetGameObject()->AddComponent<Image>();
    texture = std::make_shared<Texture2D>("Atlas", 64, 64);
    // Run twice so that anything the first pass sets off has settled, and the counts a test reads
    // come from its own change.
    Canvas::ForceUpdateCanvases();
    Canvas::ForceUpdateCanvases();
    // With no vertices here, the cases that change the text would have nothing to compare.
    ASSERT_GT(label->BuiltMesh().CurrentVertCount(), 0) << "the label draws";
  }

  std::vector<RectTransform*> Rects() const {
    std::vector<RectTransform*> rects;
    canvasObject->GetComponentsInChildren(rects, true);
    return rects;
  }

  // Every element's corners now, and after the whole tree is placed again.
  void ExpectPlacedAsAWholeRelayoutWould(const std::string& what) {
    std::vector<Corners> now;
    // The list is fetched once and used for both rounds, so index i is the same element before and
    // after. The corners must be saved before the forced placing, which would put right any
    // element left in the wrong place.
    const std::vector<RectTransform*> rects = Rects();
    for (const RectTransform* rect : rects) now.push_back(rect->GetWorldCorners());
    CanvasRect()->ForceUpdateRectTransforms();
    for (std::size_t i = 0; i < rects.size(); ++i) {
      ExpectSameCorners(now[i], rects[i]->GetWorldCorners(), what + ": " + rects[i]->GetGameObject()->Name());
    }
  }

  // The draw list now, against the one a whole rebuild gives.
  void ExpectDrawnAsAWholeRebuildWould(const std::string& what, Canvas* which = nullptr) {
    Canvas& drawing = which != nullptr ? *which : *canvas;
    // A copy, because the rebuild below changes the canvas's own list; with a reference both sides
    // would be the same list.
    const CanvasDrawList now = drawing.DrawList();
    // The mode is set to the value it already has, purely to have the next pass build the list
    // from nothing. The check depends on the setter acting on an unchanged value: if it returned
    // early, the list would be compared with itself.
    drawing.SetRenderMode(drawing.GetRenderMode());
    Canvas::ForceUpdateCanvases();
    const CanvasDrawList& whole = drawing.DrawList();
    // The sizes are asserted first so that the loops can index both lists. A failure returns from
    // this helper only; the calling test goes on with its next case.
    ASSERT_EQ(now.vertices.size(), whole.vertices.size()) << what;
    ASSERT_EQ(now.indices, whole.indices) << what;
    ASSERT_EQ(now.batches.size(), whole.batches.size()) << what;
    for (std::size_t i = 0; i < now.vertices.size(); ++i) {
      // Positions may differ by rounding, as a rewrite and a rebuild can reach them by different
      // steps; colours and uvs must match exactly.
      EXPECT_NEAR(now.vertices[i].position.x, whole.vertices[i].position.x, 1e-3f) << what << " vertex " << i;
      EXPECT_NEAR(now.vertices[i].position.y, whole.vertices[i].position.y, 1e-3f) << what << " vertex " << i;
      EXPECT_EQ(now.vertices[i].color, whole.vertices[i].color) << what << " vertex " << i;
      EXPECT_EQ(now.vertices[i].uv, whole.vertices[i].uv) << what << " vertex " << i;
    }
    for (std::size_t i = 0; i < now.batches.size(); ++i) {
      EXPECT_EQ(now.batches[i].texture, whole.batches[i].texture) << what;
      EXPECT_EQ(now.batches[i].material, whole.batches[i].material) << what;
      EXPECT_EQ(now.batches[i].firstIndex, whole.batches[i].firstIndex) << what;
      EXPECT_EQ(now.batches[i].indexCount, whole.batches[i].indexCount) << what;
      EXPECT_EQ(now.batches[i].hasClip, whole.batches[i].hasClip) << what;
    }
  }

  RectTransform* panel = nullptr;
  Image* panelImage = nullptr;
  RectTransform* badge = nullptr;
  Image* badgeImage = nullptr;
  RectTransform* strip = nullptr;
  Text* label = nullptr;
  RectTransform* other = nullptr;
  Image* otherImage = nullptr;
  // Backs the sprite case, which needs an image to change to another texture.
  std::shared_ptr<Texture2D> texture;
};

TEST_F(UiPassCacheTest, APassWithNothingChangedPlacesAndRebuildsNothing) {
  // Taken by value before the pass. An equal version afterwards shows that the list was not
  // touched, even by a rebuild with the same result.
  const auto version = canvas->DrawList().version;
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(LastPass().placedTrees, 0);
  EXPECT_EQ(LastPass().walkedCanvases, 0);
  EXPECT_EQ(LastPass().rebuiltLists, 0);
  EXPECT_EQ(LastPass().rewrittenGraphics, 0);
  EXPECT_EQ(canvas->DrawList().version, version);
}

// Each input of the layout: the elements end where a whole re-layout puts
// them, and the badge (or the panel) moved.
TEST_F(UiPassCacheTest, EveryLayoutInputPlacesTheElementsItFeeds) {
  struct Case {
    const char* what;
    std::function<void()> change;
    // The pass itself places a linked subtree; setters place theirs at once.
    bool passPlaces;
    // The badge or the panel moves (a copy is new, nothing else moves).
    bool moves = true;
  };
  // A case that leaves out the last value has moves set to true by its default. The cases that
  // expect the pass to place something are those that link an element under a parent, by SetParent
  // or as a copy.
  const std::vector<Case> cases = {
      {"size", [this] { panel->SetSizeDelta({40, 10}); }, false},
      {"anchor min", [this] { panel->SetAnchorMin({0.0f, 0.1f}); }, false},
      {"anchor max", [this] { panel->SetAnchorMax({1.0f, 0.7f}); }, false},
      {"pivot", [this] { panel->SetPivot({0.5f, 0.5f}); }, false},
      {"anchored position", [this] { panel->SetAnchoredPosition({30, 40}); }, false},
      {"offset", [this] { panel->SetOffsetMax({20, -10}); }, false},
      {"scale", [this] { panel->SetLocalScale({0.5f, 2.0f, 1.0f}); }, false},
      {"rotation", [this] { panel->SetLocalRotation(Quaternion::Euler(0, 0, 30)); }, false},
      {"screen size",
       [this] {
         display->SetSize(1440, 2560);
       },
       false},
      {"scale factor", [this] { scaler->SetReferenceResolution({540.0f, 960.0f}); }, false},
      {"parent, local values kept",
       [this] { badge->SetParent(other, false); }, true},
      {"parent, world placement kept",
       [this] {
         // No pass runs between these two lines, so the new parent goes from 300 by 100 to 200 by
         // 80 while the link is still waiting to be placed.
         badge->SetParent(other, true);
         other->SetSizeDelta({200, 80});
       },
       true, false},
      {"linked while its canvas was off, then the canvas on",
       [this] {
         // A pass runs while the canvas is off. It must not use up the pending link: the badge
         // still has to be placed by the pass after the canvas is on again.
         canvas->SetEnabled(false);
         badge->SetParent(other, false);
         Canvas::ForceUpdateCanvases();
         canvas->SetEnabled(true);
       },
       true},
      {"copied under a parent",
       [this] { Instantiate(*badge->GetGameObject(), other, false); }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // gtest has already called SetUp once and will call TearDown at the end, so this order keeps
    // the calls paired and starts each case from the same scene.
    TearDown();
    SetUp();
    const Corners badgeBefore = badge->GetWorldCorners();
    const Corners panelBefore = panel->GetWorldCorners();
    c.change();
    Canvas::ForceUpdateCanvases();
    // Read before the helpers below run, since they place the tree and start passes of their own.
    // Comparing with the flag also fails a case where the pass placed something it did not need
    // to.
    EXPECT_EQ(LastPass().placedTrees > 0, c.passPlaces);
    const Corners badgeAfter = badge->GetWorldCorners();
    const Corners panelAfter = panel->GetWorldCorners();
    if (c.moves) {
      // Guards the case itself: a change that moved nothing would match a whole re-layout without
      // testing anything. Two opposite corners are enough to notice a shift, a resize or a turn.
      EXPECT_TRUE(badgeAfter[0] != badgeBefore[0] || badgeAfter[2] != badgeBefore[2] ||
                  panelAfter[0] != panelBefore[0] || panelAfter[2] != panelBefore[2])
          << "the change moved nothing";
    }
    ExpectPlacedAsAWholeRelayoutWould(c.what);
    ExpectDrawnAsAWholeRebuildWould(c.what);
  }
}

// A move through the Transform is taken in against the rectangle the element
// was in: when its parent later changes size, it keeps its distance from its
// anchors, as when the pass took moves in every frame.
TEST_F(UiPassCacheTest, AMoveThroughTheTransformKeepsToItsAnchorsWhenTheParentResizes) {
  const auto topRight = [](const RectTransform* rect) { return rect->GetWorldCorners()[2]; };
  // Goes past the anchored position on purpose. The badge was 5 units in from the panel's corner
  // and is now 25 in x and still 5 in y.
  badge->SetLocalPosition(badge->LocalPosition() + Vector3(-20, 0, 0));
  Canvas::ForceUpdateCanvases();
  const Vector3 offset = topRight(badge) - topRight(panel);
  // One size widens the panel and the other narrows it while making it taller, so both axes and
  // both directions are covered. The badge hangs on the top right corner, so its distance from
  // that corner must not change.
  for (const Vector2 size : {Vector2(60, 0), Vector2(-30, 40)}) {
    panel->SetSizeDelta(size);
    Canvas::ForceUpdateCanvases();
    const Vector3 now = topRight(badge) - topRight(panel);
    EXPECT_NEAR(now.x, offset.x, 1e-3f);
    EXPECT_NEAR(now.y, offset.y, 1e-3f);
  }
  // Reparented keeping its local values, it takes the same anchored place.
  const Vector2 anchored = badge->AnchoredPosition();
  // The pass after this move takes it into the anchored position, so y goes from -5 to -12.
  // Reparenting with local values kept then has to carry that result along, not the position from
  // before the move.
  badge->SetLocalPosition(badge->LocalPosition() + Vector3(0, -7, 0));
  Canvas::ForceUpdateCanvases();
  badge->SetParent(other, false);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(badge->AnchoredPosition().x, anchored.x, 1e-3f);
  EXPECT_NEAR(badge->AnchoredPosition().y, anchored.y - 7.0f / 1.0f, 1e-3f);
  ExpectPlacedAsAWholeRelayoutWould("reparented");
}

// Each input of a canvas's draw list: what the pass did with it, and a list
// equal to a whole rebuild's.
TEST_F(UiPassCacheTest, EveryDrawnInputReachesTheDrawList) {
  // Rewrite means graphics were written over in a list that kept its shape, Rebuild that the list
  // was made again. walks, in the struct below, tells separately whether the pass went through a
  // canvas's elements.
  enum class Did { Rewrite, Rebuild, WalkOnly };
  struct Case {
    const char* what;
    std::function<void()> change;
    bool walks;
    Did did;
  };
  // The pattern in these cases: a change that keeps the counts, the batches and the order is a
  // Rewrite. Another texture, material or number of vertices is a Rebuild without a walk. A change
  // to which graphics are drawn, their order, group alpha or masking needs the walk too. "Lv.21"
  // has five characters like "Lv.12" and is rewritten, while "L" has one and forces a rebuild.
  const std::vector<Case> cases = {
      {"moved", [this] { badge->SetAnchoredPosition({-15, -5}); }, false, Did::Rewrite},
      {"parent scaled through the transform",
       [this] { panel->SetLocalScale({1.2f, 1.2f, 1.0f}); }, false, Did::Rewrite},
      {"parent turned through the transform",
       [this] { badge->SetLocalRotation(Quaternion::Euler(0, 0, 10)); }, false, Did::Rewrite},
      {"colour", [this] { badgeImage->SetColor({0, 1, 0, 1}); }, false, Did::Rewrite},
      {"tint", [this] { otherImage->CrossFadeColor({0.5f, 0.5f, 1, 1}, 0.0f, true, true); },
       false, Did::Rewrite},
      {"text of the same length", [this] { label->SetText("Lv.21"); }, false, Did::Rewrite},
      {"text of another length", [this] { label->SetText("L"); }, false, Did::Rebuild},
      {"mesh of the same size with other triangles",
       [this] {
         // The quad is added and settled first; otherwise its arrival would cause a walk and a
         // rebuild and hide the change of triangles. As the counts stay equal, only a pass that
         // also writes the indices gives the right list.
         auto* quad = Element("Quad", panel, {0, 0}, {20, 20})->GetGameObject()->AddComponent<SplitQuad>();
         Canvas::ForceUpdateCanvases();
         quad->SplitTheOtherWay();
       },
       false, Did::Rewrite},

      {"sprite",
       [this] {
         // The image had no sprite before, so its batch now needs another texture, though the
         // element has not moved.
         badgeImage->SetSprite(std::make_shared<Sprite>("Icon", texture, Sprite::Rect{0, 0, 32, 32}));
       },
       false, Did::Rebuild},
      {"fill amount",
       [this] {
         // The change of type gets its own pass, so that only the fill amount is left for the
         // measured one. The filled quad keeps its number of vertices, hence a Rewrite.
         otherImage->SetType(Image::Type::Filled);
         otherImage->SetFillMethod(Image::FillMethod::Horizontal);
         Canvas::ForceUpdateCanvases();
         otherImage->SetFillAmount(0.3f);
       },
       false, Did::Rewrite},
      {"material", [this] { badgeImage->SetMaterial(std::make_shared<Material>(Shader::Find("Standard")));
       }, false,
       Did::Rebuild},
      {"canvas group alpha",
       [this] {
         // Adding the group is settled first, so the walk and the rebuild are owed to the alpha
         // alone.
         auto* group = panel->GetGameObject()->AddComponent<CanvasGroup>();
         Canvas::ForceUpdateCanvases();
         group->SetAlpha(0.5f);
       },
       true, Did::Rebuild},
      {"graphic disabled", [this] { badgeImage->SetEnabled(false); }, true, Did::Rebuild},
      {"graphic added",
       [this] { Element("New", panel, {0, 0}, {10, 10})->GetGameObject()->AddComponent<Image>(); },
       true, Did::Rebuild},
      {"graphic destroyed", [this] { Destroy(badgeImage); }, true, Did::Rebuild},
      {"subtree deactivated", [this] { badge->GetGameObject()->SetActive(false); }, true,
       Did::Rebuild},
      {"subtree destroyed", [this] { Destroy(badge->GetGameObject()); }, true, Did::Rebuild},
      {"sibling order", [this] { other->SetAsFirstSibling(); }, true, Did::Rebuild},
      {"reparented", [this] { badge->SetParent(other, false); }, true, Did::Rebuild},
      {"mask enabled", [this] { badge->GetGameObject()->AddComponent<RectMask2D>(); }, true,
       Did::Rebuild},
      {"masked area moved",
       [this] {
         // The badge is pushed 30 and 10 units past the panel's corner so that the mask has
         // something to cut. Moving the panel then moves the masked area, which takes a walk and a
         // rebuild where a plain move is only a Rewrite.
         panel->GetGameObject()->AddComponent<RectMask2D>();
         badge->SetAnchoredPosition({30, 10});
         Canvas::ForceUpdateCanvases();
         panel->SetAnchoredPosition({0, 25});
       },
       true, Did::Rebuild},
      {"nested canvas disabled",
       [this] {
         // The new canvas first takes over the badge in a pass of its own; switching it off is
         // then the one change measured.
         auto* nested = badge->GetGameObject()->AddComponent<Canvas>();
         Canvas::ForceUpdateCanvases();
         nested->SetEnabled(false);
       },
       true, Did::Rebuild},
      {"canvas scale factor", [this] { scaler->SetReferenceResolution({540.0f, 960.0f}); },
       false, Did::Rebuild},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.change();
    // Read after the change, not before, because some cases run passes of their own that already
    // raise the version. Only the pass on the next line is being judged.
    const auto version = canvas->DrawList().version;
    Canvas::ForceUpdateCanvases();
    // Each count is compared with its flag both ways: a Rewrite case fails if the list was
    // rebuilt, just as a Rebuild case fails if graphics were merely rewritten.
    EXPECT_EQ(LastPass().walkedCanvases > 0, c.walks);
    EXPECT_EQ(LastPass().rebuiltLists > 0, c.did == Did::Rebuild);
    EXPECT_EQ(LastPass().rewrittenGraphics > 0, c.did == Did::Rewrite);
    EXPECT_GT(canvas->DrawList().version, version) << "the list did not change";
    ExpectDrawnAsAWholeRebuildWould(c.what);
    // Settled: the next pass does nothing.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(LastPass().walkedCanvases + LastPass().rebuiltLists + LastPass().rewrittenGraphics, 0);
  }
}

// A world-space canvas that rides on a moving object draws where the
// object is in every frame.
TEST_F(UiPassCacheTest, AWorldSpaceCanvasFollowsTheObjectItRidesOn) {
  GameObject* actor = GameObject::Create("Actor");
  GameObject* tagObject = GameObject::Create<RectTransform>("Tag", actor->GetTransform());
  auto* tagCanvas = tagObject->AddComponent<Canvas>();
  tagCanvas->SetRenderMode(RenderMode::WorldSpace);
  auto* tagRect = tagObject->GetComponent<RectTransform>();
  tagRect->SetSizeDelta({2, 1});
  tagObject->AddComponent<Image>();
  Canvas::ForceUpdateCanvases();
  for (int frame = 0; frame < 3; ++frame) {
    // Only the actor moves; nothing is set on the canvas or its rectangle, so the pass has to
    // notice the parent's new place by itself.
    actor->GetTransform()->SetPosition({static_cast<float>(frame) * 3.0f, 1.0f, 5.0f});
    Canvas::ForceUpdateCanvases();
    ASSERT_EQ(tagCanvas->DrawList().vertices.size(), 4u);
    // The rectangle is 2 by 1 around the actor, so its first vertex, the bottom left, is 1 to the
    // left and 0.5 below. For x at 0, 3 and 6 that gives -1, 2 and 5, and y stays at 1 - 0.5 =
    // 0.5.
    EXPECT_NEAR(tagCanvas->DrawList().vertices[0].position.x, static_cast<float>(frame) * 3.0f - 1.0f, 1e-4f);
    EXPECT_NEAR(tagCanvas->DrawList().vertices[0].position.y, 0.5f, 1e-4f);
  }
}

// Linking or reordering an element walks the canvases above the place it
// left and the place it joined, and no other: each list still equals a whole
// rebuild, and a canvas the change did not reach is left alone.
TEST_F(UiPassCacheTest, AnElementLinkedOrMovedWalksOnlyTheCanvasesItLeftAndJoined) {
  // The second canvas is made anew inside the loop, after this table is built, so each change
  // receives it as an argument instead of capturing it.
  struct Case {
    const char* what;
    std::function<void(RectTransform& second)> change;
    int walked;
  };
  // A move between two canvases walks 2, the one left and the one joined. Adding or reordering
  // within one canvas walks 1, and so does leaving for no canvas at all.
  const std::vector<Case> cases = {
      {"moved from this canvas into another", [this](RectTransform& second) { badge->SetParent(&second, false); },
       2},
      {"moved from another canvas into this one",
       [this](RectTransform& second) { second.GetChild(0)->SetParent(panel, false); }, 2},
      {"made in another canvas",
       [this](RectTransform& second) { Element("New", &second, {0, 0}, {10, 10})->GetGameObject()->AddComponent<Image>(); },
       1},
      {"reordered in another canvas", [](RectTransform& second) { second.GetChild(1)->SetAsFirstSibling(); }, 1},
      {"moved out of every canvas", [this](RectTransform&) { badge->SetParent(nullptr, true); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    GameObject* secondObject = GameObject::Create<RectTransform>("Second");
    auto* second = secondObject->AddComponent<Canvas>();
    second->SetSortingOrder(1);
    RectTransform* secondRect = second->GetRectTransform();
    // Two children, so that one can be moved out and the reordering case has a second one to bring
    // to the front.
    for (const char* name : {"A", "B"}) {
      Element(name, secondRect, {20, 20}, {40, 40})->GetGameObject()->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    }
    // No case touches this canvas. If a pass walked every canvas, it would push the count above
    // the expected number.
    GameObject* bystanderObject = GameObject::Create<RectTransform>("Bystander");
    auto* bystander = bystanderObject->AddComponent<Canvas>();
    Element("C", bystander->GetRectTransform(), {0, 0}, {40, 40})->GetGameObject()->AddComponent<Image>();
    Canvas::ForceUpdateCanvases();
    Canvas::ForceUpdateCanvases();
    // Without a settled start, walks left over from building the scene would be counted as the
    // change's own.
    ASSERT_EQ(LastPass().walkedCanvases, 0);
    c.change(*secondRect);
    Canvas::ForceUpdateCanvases();
    // An exact number, so a walk too many fails as well as one too few. It is read before the
    // helpers below, whose passes replace it.
    EXPECT_EQ(LastPass().walkedCanvases, c.walked);
    ExpectDrawnAsAWholeRebuildWould(c.what);
    ExpectDrawnAsAWholeRebuildWould(std::string(c.what) + ", second canvas", second);
    ExpectDrawnAsAWholeRebuildWould(std::string(c.what) + ", bystander", bystander);
  }
}

}  // namespace
}  // namespace engine
