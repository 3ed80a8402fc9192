/*
 * Collects the text that registered callbacks draw in a frame into one draw list. RunFrame empties
 * the list, opens the pass, invokes the callbacks and closes it again; a Label call made meanwhile
 * has the generator lay out its text and appends the resulting quads. Everything lives in one
 * shared state, and the finished list stays readable until the next RunFrame clears it.
 */
#include "engine/ui/ImmediateGui.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

struct GuiState {
  Action<> callbacks;
  CanvasDrawList drawList;
  TextGenerator generator;
  bool inPass = false;
  int labels = 0;
  bool warnedOutside = false;
};

// Built on first use, so it exists whatever order static objects start up in.
GuiState& State() {
  static GuiState state;
  return state;
}

}  // namespace

ActionId ImmediateGui::Add(std::function<void()> callback) {
  // The UI module is what calls RunFrame, so it must be registered for the callback to run.
  UISystem::Get().EnsureRegistered();
  return State().callbacks.Add(std::move(callback));
}

void ImmediateGui::Remove(ActionId id) { State().callbacks.Remove(id); }

bool ImmediateGui::InPass() { return State().inPass; }

const CanvasDrawList& ImmediateGui::DrawList() { return State().drawList; }

int ImmediateGui::LabelCount() { return State().labels; }

void ImmediateGui::RunFrame() {
  GuiState& state = State();
  state.drawList.Clear();
  state.labels = 0;
  state.inPass = true;
  state.callbacks.Invoke();
  state.inPass = false;
  // Counted up after the callbacks, once the list is complete, and even when nothing was drawn.
  ++state.drawList.version;
}

void ImmediateGui::Label(const Rect& rect, std::string_view text, const GUIStyle& style) {
  GuiState& state = State();
  if (!state.inPass) {
    // The flag limits the warning to one, as a misplaced call would probably repeat every frame.
    if (!state.warnedOutside) {
      Log::Warning("ImmediateGui::Label is only drawn from an ImmediateGui callback");
      state.warnedOutside = true;
    }
    return;
  }
  // Counted before the font is looked up, so LabelCount includes labels that have no font to draw
  // with.
  ++state.labels;
  const std::shared_ptr<Font> font = Font::GetDefault();
  if (font == nullptr) return;
  TextGenerationSettings settings;
  settings.font = font.get();
  settings.color = style.textColor;
  settings.fontSize = style.fontSize;
  settings.fontStyle = style.fontStyle;
  settings.textAnchor = style.alignment;
  settings.horizontalOverflow = style.wordWrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
  settings.verticalOverflow = VerticalWrapMode::Overflow;
  settings.generationExtents = rect.Size();
  settings.pivot = {0.0f, 0.0f};
  state.generator.Populate(text, settings);
  // GUI rectangles count from the top; the draw list from the bottom.
  const float screenHeight = static_cast<float>(Platform::Display().Height());
  const float originX = rect.x;
  // A label at y 10 and 20 high on a screen 600 high has its bottom edge at 570.
  const float originY = screenHeight - rect.y - rect.height;
  CanvasDrawList& list = state.drawList;
  // Consecutive labels with the same font share a batch; a new one starts where the indices now
  // end.
  if (list.batches.empty() || list.batches.back().font != font.get()) {
    CanvasDrawList::Batch batch;
    batch.font = font.get();
    batch.firstIndex = static_cast<int>(list.indices.size());
    list.batches.push_back(batch);
  }
  const std::vector<UIVertex>& verts = state.generator.Verts();
  // Four vertices make one quad; an incomplete group at the end is left out.
  for (std::size_t i = 0; i + 3 < verts.size(); i += 4) {
    const auto start = static_cast<std::uint32_t>(list.vertices.size());
    for (std::size_t k = 0; k < 4; ++k) {
      const UIVertex& v = verts[i + k];
      list.vertices.push_back({Vector3(originX + v.position.x, originY + v.position.y, 0.0f), v.color, v.uv0});
    }
    // Shifted by start because the generator's vertices join those of earlier labels in one list.
    for (std::uint32_t index : {0u, 1u, 2u, 2u, 3u, 0u}) list.indices.push_back(start + index);
    list.batches.back().indexCount += 6;
  }
}

void ImmediateGui::ResetForTests() {
  GuiState& state = State();
  state.callbacks.Clear();
  state.drawList.Clear();
  state.inPass = false;
  state.labels = 0;
  state.warnedOutside = false;
}

}  // namespace engine
