/*
 * Plays the state graph of an animator controller on a game object. Bind flattens the graph into
 * tables that refer to each other by index, and ResetState gives parameters and layers their
 * starting values. Callers steer through the parameter setters and Play; Advance then moves each
 * layer's clock, collects clip events, takes at most one transition per layer, samples the clips
 * onto the transform and sends the events last. EnsureBound rebuilds the tables when the
 * controller's version changes, so no index or pointer into them may be kept across a rebind.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationModule.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Words a parameter type for the mismatch warning in ParameterFor; a value outside the enumerators
// falls past the switch to "?".
const char* TypeName(AnimatorControllerParameterType type) {
  switch (type) {
    case AnimatorControllerParameterType::Float: return "float";
    case AnimatorControllerParameterType::Int: return "int";
    case AnimatorControllerParameterType::Bool: return "bool";
    case AnimatorControllerParameterType::Trigger: return "trigger";
  }
  return "?";
}

// A state without a clip lasts one second, as an empty state does.
constexpr float kEmptyStateLength = 1.0f;

}  // namespace

// Only the two bases are copied. A member declared in Animator itself starts from its own
// initializer, so a copy does not take over such members from the source.
Animator::Animator(const Animator& other) : ComponentClone<Animator>(other), AnimatorSettings(other) {}

// The module lists animators by plain pointer, so one must leave the list before its memory goes.
// Leaving twice does no harm: Erase returns at once when the slot is already 0.
Animator::~Animator() { AnimationModule::Remove(*this); }

// The result is the id that parameters and states are looked up by, so callers can hash a name
// once and use the int overloads. It may be negative: "a" gives 0xE40C292C, which is -468965076 as
// an int.
int Animator::StringToHash(std::string_view name) {
  // 32-bit FNV-1a: cheap, stable across runs and machines.
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    // Without the cast a char of 128 or more could be sign-extended and change the upper bits of
    // the hash on platforms where char is signed.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

// Binds at once instead of waiting for the next step, so missing clips, states and parameters are
// reported here. The values and playing states of the former controller are discarded.
void Animator::SetController(std::shared_ptr<RuntimeAnimatorController> controller) {
  controller_ = std::move(controller);
  boundVersion_ = 0;
  Bind();
  ResetState();
}

void Animator::OnEnable() {
  AnimationModule::Add(*this);
  EnsureBound();
  ResetState();
}

void Animator::OnDisable() { AnimationModule::Remove(*this); }

// Rebuilds the tables even when the controller's version is unchanged, a case EnsureBound would
// skip, and puts parameters and layers back to their defaults.
void Animator::Rebind() {
  boundVersion_ = 0;
  Bind();
  ResetState();
}

// Brings the tables up to date with the controller and tells whether there is a layer to play. It
// is cheap when nothing changed, as it then only compares versions, so the entry points that need
// current tables call it first.
bool Animator::EnsureBound() {
  if (!controller_) {
    // The controller is gone but its tables remain: Bind empties them and sets the version to 0,
    // so this happens once.
    if (boundVersion_ != 0) Bind();
    return false;
  }
  if (boundVersion_ != controller_->Version()) {
    Bind();
    // Bind leaves the layers without a starting state, and state indices from the old tables may
    // mean something else now, so playback starts over.
    ResetState();
  }
  return !layers_.empty();
}

// Rebuilds all tables from the controller's graph. Each layer owns one unbroken slice of states_,
// each state or any-state list one slice of transitions_, and each transition one slice of
// conditions_, all given as first index and count. Bad references are logged and binding goes on.
// A caller must run ResetState afterwards if layers were bound, as layerStates_ is only sized
// here.
void Animator::Bind() {
  parameters_.clear();
  conditions_.clear();
  transitions_.clear();
  states_.clear();
  layers_.clear();
  layerStates_.clear();
  // Recorded before the early return, so a controller without a graph is not bound again on each
  // call while its version stays the same.
  boundVersion_ = controller_ ? controller_->Version() : 0;
  const AnimatorController* graph = controller_ ? controller_->Graph() : nullptr;
  if (!graph) return;

  for (const AnimatorControllerParameter& p : graph->Parameters()) {
    // Parameters keep the order of the graph, which ResetState needs to match values with defaults
    // by index.
    parameters_.push_back(ParameterValue{StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt,
                                         p.defaultBool, p.name});
  }

  const std::string owner = GetGameObject() ? GetGameObject()->Name() : std::string();
  for (const AnimatorControllerLayer& layer : graph->Layers()) {
    // The slice begins at the current end of states_. The default state starts as 0, so a layer
    // whose default is unnamed or not found begins in its first state.
    BoundLayer bound{layer.name, static_cast<int>(states_.size()), static_cast<int>(layer.states.size()), 0, 0, 0,
                     layer.defaultWeight};
    for (const AnimatorState& state : layer.states) {
      std::shared_ptr<AnimationClip> clip;
      if (!state.clipName.empty()) {
        // Clips are asked of the controller and not of the graph, so the controller decides which
        // clip a name stands for. A state whose clip is missing stays in the table and plays as an
        // empty one.
        clip = controller_->ResolveClip(state.clipName);
        if (!clip) {
          Log::Warning("Animator on '" + owner + "': state '" + state.name + "' plays a missing clip '" +
                       state.clipName + "'");
        }
      }
      // Two hashes are kept so that a state can be found as "Run" or, with its layer, as
      // "Base.Run".
      states_.push_back(BoundState{StringToHash(state.name), StringToHash(layer.name + "." + state.name),
                                   std::move(clip), state.speed, 0, 0, {}});
      // Room for the clip's targets now: a state first played in a match
      // binds without taking memory. Animators of one graph mostly play in
      // step (a shoal woken together), so they share the clip's samples.
      if (AnimationClip* bound = states_.back().clip.get()) {
        states_.back().bindings.Reserve(*bound);
        bound->ShareSamples();
      }
    }
    if (!layer.defaultState.empty()) {
      const auto found = std::find_if(layer.states.begin(), layer.states.end(),
                                      [&](const AnimatorState& s) { return s.name == layer.defaultState; });
      if (found == layer.states.end()) {
        Log::Warning("Animator on '" + owner + "': default state '" + layer.defaultState + "' of layer '" +
                     layer.name + "' does not exist");
      } else {
        bound.defaultState = static_cast<int>(found - layer.states.begin());
      }
    }

    // Transitions point at states by index within the layer's slice.
    auto bindTransitions = [&](const std::vector<AnimatorStateTransition>& source, int& first, int& count) {
      first = static_cast<int>(transitions_.size());
      for (const AnimatorStateTransition& t : source) {
        const auto destination =
            std::find_if(layer.states.begin(), layer.states.end(),
                         [&](const AnimatorState& s) { return s.name == t.destinationState; });
        if (destination == layer.states.end()) {
          Log::Warning("Animator on '" + owner + "': a transition leads to a missing state '" +
                       t.destinationState + "'");
          continue;
        }
        // With nothing to test, TransitionReady would accept such a transition in every step.
        if (t.conditions.empty() && !t.hasExitTime) {
          Log::Warning("Animator on '" + owner + "': a transition to '" + t.destinationState +
                       "' has neither a condition nor an exit time and is ignored");
          continue;
        }
        const int firstCondition = static_cast<int>(conditions_.size());
        for (const AnimatorCondition& c : t.conditions) {
          const int parameter = FindParameter(StringToHash(c.parameter));
          if (parameter < 0) {
            Log::Warning("Animator on '" + owner + "': a condition tests a missing parameter '" +
                         c.parameter + "'");
          }
          // A condition on a missing parameter is kept with index -1 instead of being dropped.
          // TransitionReady then refuses the whole transition; without the entry it could fire on
          // its remaining conditions.
          conditions_.push_back(BoundCondition{c.mode, parameter, c.threshold});
        }
        // The destination is stored as an index into states_, not into the layer: if the layer's
        // slice starts at 5, its second state becomes 6.
        transitions_.push_back(BoundTransition{
            bound.firstState + static_cast<int>(destination - layer.states.begin()), firstCondition,
            static_cast<int>(t.conditions.size()), t.hasExitTime, t.exitTime, t.offset, t.canTransitionToSelf});
      }
      // Counted from the table and not from the source list, because skipped transitions were not
      // appended.
      count = static_cast<int>(transitions_.size()) - first;
    };
    bindTransitions(layer.anyStateTransitions, bound.firstAnyTransition, bound.anyTransitionCount);
    for (int i = 0; i < bound.stateCount; ++i) {
      // The reference stays valid while transitions are bound, since all states of this layer are
      // already in place and the lambda adds none.
      BoundState& state = states_[static_cast<std::size_t>(bound.firstState + i)];
      bindTransitions(layer.states[static_cast<std::size_t>(i)].transitions, state.firstTransition,
                      state.transitionCount);
    }
    layers_.push_back(std::move(bound));
  }
  layerStates_.resize(layers_.size());
  pendingEvents_.reserve(8);
}

// Puts parameters back to the graph's defaults and each layer at the start of its default state.
// It relies on the tables of the last Bind and does not rebuild them.
void Animator::ResetState() {
  const AnimatorController* graph = controller_ ? controller_->Graph() : nullptr;
  if (graph) {
    const auto& defaults = graph->Parameters();
    // Both sizes are tested, since the graph's list may have changed length since it was bound.
    for (std::size_t i = 0; i < parameters_.size() && i < defaults.size(); ++i) {
      parameters_[i].floatValue = defaults[i].defaultFloat;
      parameters_[i].intValue = defaults[i].defaultInt;
      parameters_[i].boolValue = defaults[i].defaultBool;
    }
  }
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const BoundLayer& layer = layers_[i];
    LayerState& state = layerStates_[i];
    // defaultState counts within the layer, so the start of its slice is added. A layer without
    // states gets -1, which Advance and the state query test for.
    state.state = layer.stateCount > 0 ? layer.firstState + layer.defaultState : -1;
    state.elapsed = 0.0;
    // The first layer starts at full weight whatever its defaultWeight says, as it carries the
    // pose the others are laid over.
    state.weight = i == 0 ? 1.0f : Mathf::Clamp01(layer.defaultWeight);
  }
}

// A linear search that returns the first match, or -1; if two names had the same hash, the earlier
// parameter would be found.
int Animator::FindParameter(int hash) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].hash == hash) return static_cast<int>(i);
  }
  return -1;
}

// Warnings are held back per hash and not per text, so after one message about a parameter a
// different mistake with the same hash stays silent. This keeps a setter called every frame from
// flooding the log.
void Animator::WarnOnce(int hash, const std::string& text) const {
  if (std::find(warned_.begin(), warned_.end(), hash) != warned_.end()) return;
  warned_.push_back(hash);
  Log::Warning(text);
}

Animator::ParameterValue* Animator::ParameterFor(int hash, std::string_view name,
                                                 AnimatorControllerParameterType type, const char* caller) {
  // Spawners set parameters on copies whose animator has not woken yet.
  EnsureBound();
  // The const overload does the lookup and the checks. Casting const away is sound because this
  // animator is not const here. The pointer is good only until the next Bind.
  return const_cast<ParameterValue*>(std::as_const(*this).ParameterFor(hash, name, type, caller));
}

// Finds a parameter and checks its type, returning null after a warning if either fails. This
// overload is const and does not bind, so it reads the tables as they were last built.
const Animator::ParameterValue* Animator::ParameterFor(int hash, std::string_view name,
                                                       AnimatorControllerParameterType type,
                                                       const char* caller) const {
  // Built only on the error path: a steady frame sets parameters without allocating.
  auto owner = [this] {
    return "Animator on '" + (GetGameObject() ? GetGameObject()->Name() : std::string()) + "'";
  };
  const int index = FindParameter(hash);
  if (index < 0) {
    // Calls by id pass an empty name, so the message can only show the hash.
    const std::string which =
        name.empty() ? "with hash " + std::to_string(hash) : "'" + std::string(name) + "'";
    WarnOnce(hash, owner() + "." + caller + ": parameter " + which + " does not exist");
    return nullptr;
  }
  const ParameterValue& value = parameters_[static_cast<std::size_t>(index)];
  // The exception works one way: a Bool call may touch a trigger, but SetTrigger or ResetTrigger
  // on a plain bool is refused.
  const bool valueBoolLike = value.type == AnimatorControllerParameterType::Bool ||
                             value.type == AnimatorControllerParameterType::Trigger;
  // A trigger is a bool underneath: reading or writing it as a bool is allowed.
  if (value.type != type && !(type == AnimatorControllerParameterType::Bool && valueBoolLike)) {
    WarnOnce(hash, owner() + "." + caller + ": parameter '" + value.name + "' is a " + TypeName(value.type) +
                       ", not a " + TypeName(type));
    return nullptr;
  }
  return &value;
}

// The name is hashed on each call and is also passed on so that a warning can show it. A missing
// or mistyped parameter leaves everything unchanged.
void Animator::SetFloat(std::string_view name, float value) {
  if (ParameterValue* p = ParameterFor(StringToHash(name), name, AnimatorControllerParameterType::Float, "SetFloat")) {
    p->floatValue = value;
  }
}

// Takes an id from StringToHash and so saves the hashing; the other id overloads work the same
// way.
void Animator::SetFloat(int id, float value) {
  if (ParameterValue* p = ParameterFor(id, {}, AnimatorControllerParameterType::Float, "SetFloat")) {
    p->floatValue = value;
  }
}

// Reads 0 when the parameter is missing or not a float, so a caller cannot tell that from a stored
// 0 except by the warning.
float Animator::GetFloat(std::string_view name) const {
  const ParameterValue* p = ParameterFor(StringToHash(name), name, AnimatorControllerParameterType::Float, "GetFloat");
  return p ? p->floatValue : 0.0f;
}

float Animator::GetFloat(int id) const {
  const ParameterValue* p = ParameterFor(id, {}, AnimatorControllerParameterType::Float, "GetFloat");
  return p ? p->floatValue : 0.0f;
}

// Types are matched strictly: an integer call on a float parameter is refused, not converted.
void Animator::SetInteger(std::string_view name, int value) {
  if (ParameterValue* p = ParameterFor(StringToHash(name), name, AnimatorControllerParameterType::Int, "SetInteger")) {
    p->intValue = value;
  }
}

void Animator::SetInteger(int id, int value) {
  if (ParameterValue* p = ParameterFor(id, {}, AnimatorControllerParameterType::Int, "SetInteger")) {
    p->intValue = value;
  }
}

int Animator::GetInteger(std::string_view name) const {
  const ParameterValue* p = ParameterFor(StringToHash(name), name, AnimatorControllerParameterType::Int, "GetInteger");
  return p ? p->intValue : 0;
}

int Animator::GetInteger(int id) const {
  const ParameterValue* p = ParameterFor(id, {}, AnimatorControllerParameterType::Int, "GetInteger");
  return p ? p->intValue : 0;
}

// Works on triggers too: true arms one as SetTrigger does, and false clears it.
void Animator::SetBool(std::string_view name, bool value) {
  if (ParameterValue* p = ParameterFor(StringToHash(name), name, AnimatorControllerParameterType::Bool, "SetBool")) {
    p->boolValue = value;
  }
}

void Animator::SetBool(int id, bool value) {
  if (ParameterValue* p = ParameterFor(id, {}, AnimatorControllerParameterType::Bool, "SetBool")) {
    p->boolValue = value;
  }
}

bool Animator::GetBool(std::string_view name) const {
  const ParameterValue* p = ParameterFor(StringToHash(name), name, AnimatorControllerParameterType::Bool, "GetBool");
  return p ? p->boolValue : false;
}

bool Animator::GetBool(int id) const {
  const ParameterValue* p = ParameterFor(id, {}, AnimatorControllerParameterType::Bool, "GetBool");
  return p ? p->boolValue : false;
}

// The trigger stays armed over any number of steps until a transition that tests it is taken,
// ResetTrigger clears it or the parameters are reset.
void Animator::SetTrigger(std::string_view name) {
  if (ParameterValue* p =
          ParameterFor(StringToHash(name), name, AnimatorControllerParameterType::Trigger, "SetTrigger")) {
    p->boolValue = true;
  }
}

void Animator::SetTrigger(int id) {
  if (ParameterValue* p = ParameterFor(id, {}, AnimatorControllerParameterType::Trigger, "SetTrigger")) {
    p->boolValue = true;
  }
}

// Disarms a trigger that no transition has used yet, so that it cannot fire later.
void Animator::ResetTrigger(std::string_view name) {
  if (ParameterValue* p =
          ParameterFor(StringToHash(name), name, AnimatorControllerParameterType::Trigger, "ResetTrigger")) {
    p->boolValue = false;
  }
}

void Animator::ResetTrigger(int id) {
  if (ParameterValue* p = ParameterFor(id, {}, AnimatorControllerParameterType::Trigger, "ResetTrigger")) {
    p->boolValue = false;
  }
}

// Searches one layer's slice and returns an index into states_, or -1. The caller must have
// checked the layer number, as it is used unchecked.
int Animator::FindStateInLayer(int layer, int hash) const {
  const BoundLayer& bound = layers_[static_cast<std::size_t>(layer)];
  for (int i = 0; i < bound.stateCount; ++i) {
    const BoundState& state = states_[static_cast<std::size_t>(bound.firstState + i)];
    if (state.nameHash == hash || state.fullPathHash == hash) return bound.firstState + i;
  }
  return -1;
}

// Answers false for a layer out of range without a warning, which lets Play use it as a plain
// test.
bool Animator::HasState(int layer, int stateNameHash) const {
  if (layer < 0 || layer >= LayerCount()) return false;
  return FindStateInLayer(layer, stateNameHash) >= 0;
}

// Looks the state up first only so that a failure can be reported by name; the overload taking a
// hash does the work. A negative layer means any layer.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  EnsureBound();
  const int hash = StringToHash(stateName);
  const bool found = layer >= 0 ? HasState(layer, hash)
                                : std::any_of(layers_.begin(), layers_.end(), [&](const BoundLayer& l) {
                                    // The layer's index is its distance from the start of layers_,
                                    // as any_of passes only the element.
                                    return HasState(static_cast<int>(&l - layers_.data()), hash);
                                  });
  if (!found) {
    Log::Warning("Animator.Play: state '" + std::string(stateName) + "' could not be found");
    return;
  }
  Play(hash, layer, normalizedTime);
}

// Switches a layer to a state at once, without blending. The pose follows in the next Advance.
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  EnsureBound();
  if (layer >= LayerCount()) {
    Log::Warning("Animator.Play: no layer " + std::to_string(layer));
    return;
  }
  int state = -1;
  if (layer < 0) {
    // The first layer that has the state wins, and layer is set to it, so the lookup in
    // layerStates_ below has a valid index.
    for (int i = 0; i < LayerCount() && state < 0; ++i) {
      state = FindStateInLayer(i, stateNameHash);
      if (state >= 0) layer = i;
    }
  } else {
    state = FindStateInLayer(layer, stateNameHash);
  }
  if (state < 0) {
    Log::Warning("Animator.Play: no state with hash " + std::to_string(stateNameHash));
    return;
  }
  LayerState& current = layerStates_[static_cast<std::size_t>(layer)];
  const BoundState& target = states_[static_cast<std::size_t>(state)];
  // Negative infinity means "play unless already playing": the current state then keeps its time,
  // and another one starts at 0. Any other value moves the clock even if the state is current.
  if (std::isinf(normalizedTime) && normalizedTime < 0.0f) {
    if (current.state == state) return;
    normalizedTime = 0.0f;
  }
  if (std::isnan(normalizedTime)) normalizedTime = 0.0f;
  current.state = state;
  // Normalized time is in lengths of the state: 0.5 on a clip of 2 seconds starts 1 second in.
  current.elapsed = static_cast<double>(normalizedTime) * StateLength(target);
}

// A bad layer number, or a layer without states, gives a default-constructed info; only the first
// is logged.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount()) {
    Log::Warning("Animator.GetCurrentAnimatorStateInfo: no layer " + std::to_string(layer));
    return {};
  }
  const LayerState& current = layerStates_[static_cast<std::size_t>(layer)];
  if (current.state < 0) return {};
  const BoundState& state = states_[static_cast<std::size_t>(current.state)];
  const float length = StateLength(state);
  AnimatorStateInfo info;
  info.shortNameHash = state.nameHash;
  info.fullPathHash = state.fullPathHash;
  info.length = length;
  // Loops are not folded away, so the whole part counts them: 2.5 means halfway through the third
  // pass. The division is done in double, which elapsed is kept in.
  info.normalizedTime = static_cast<float>(current.elapsed / length);
  info.speed = state.speed;
  info.loop = state.clip && state.clip->Loop();
  return info;
}

// The weight is kept in the layer's running state, so ResetState replaces it with the layer's
// default.
void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= LayerCount()) {
    Log::Warning("Animator.SetLayerWeight: no layer " + std::to_string(layer));
    return;
  }
  // NaN is caught first because clamping by comparisons may let it through.
  layerStates_[static_cast<std::size_t>(layer)].weight = std::isnan(weight) ? 0.0f : Mathf::Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= LayerCount()) {
    Log::Warning("Animator.GetLayerWeight: no layer " + std::to_string(layer));
    return 0.0f;
  }
  return layerStates_[static_cast<std::size_t>(layer)].weight;
}

std::string Animator::GetLayerName(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return {};
  return layers_[static_cast<std::size_t>(layer)].name;
}

// The first layer of that name, or -1 without a warning.
int Animator::GetLayerIndex(std::string_view layerName) const {
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].name == layerName) return static_cast<int>(i);
  }
  return -1;
}

void Animator::SetSpeed(float speed) {
  // Written as a negated test so that NaN, which fails every comparison, is turned into 0 as well.
  if (!(speed >= 0.0f)) {
    Log::Warning("Animator.SetSpeed: the speed must be 0 or more, using 0");
    speed = 0.0f;
  }
  speed_ = speed;
}

// Gives states without a usable clip a length of one second, so normalized time can be computed
// without dividing by zero.
float Animator::StateLength(const BoundState& state) {
  if (!state.clip || state.clip->Length() <= 0.0f) return kEmptyStateLength;
  return state.clip->Length();
}

// True when the exit time, if there is one, has been reached and all conditions hold. It changes
// nothing; triggers are cleared only once the transition is taken.
bool Animator::TransitionReady(const BoundTransition& transition, double normalizedTime) const {
  // An exit time of 0.75 on a clip of 2 seconds is reached at 1.5 seconds. As normalizedTime is
  // not folded back on loops, it stays reached in later passes.
  if (transition.hasExitTime && normalizedTime < transition.exitTime) return false;
  for (int i = 0; i < transition.conditionCount; ++i) {
    const BoundCondition& c = conditions_[static_cast<std::size_t>(transition.firstCondition + i)];
    if (c.parameter < 0) return false;
    const ParameterValue& p = parameters_[static_cast<std::size_t>(c.parameter)];
    // The numeric modes compare every type as a float, with a bool or trigger counting as 1 or 0.
    const float value = p.type == AnimatorControllerParameterType::Float ? p.floatValue
                        : p.type == AnimatorControllerParameterType::Int ? static_cast<float>(p.intValue)
                                                                         : (p.boolValue ? 1.0f : 0.0f);
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: holds = p.boolValue; break;
      case AnimatorConditionMode::IfNot: holds = !p.boolValue; break;
      case AnimatorConditionMode::Greater: holds = value > c.threshold; break;
      case AnimatorConditionMode::Less: holds = value < c.threshold; break;
      case AnimatorConditionMode::Equals: holds = value == c.threshold; break;
      case AnimatorConditionMode::NotEqual: holds = value != c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

// Moves the layer to the destination. It must follow a successful TransitionReady, which has ruled
// out conditions with parameter -1, so the index below needs no test.
void Animator::TakeTransition(LayerState& layer, const BoundTransition& transition) {
  // The triggers that let the transition through are used up by it.
  for (int i = 0; i < transition.conditionCount; ++i) {
    const BoundCondition& c = conditions_[static_cast<std::size_t>(transition.firstCondition + i)];
    ParameterValue& p = parameters_[static_cast<std::size_t>(c.parameter)];
    // Parameters are shared by all layers, so a trigger used here is already clear when later
    // layers are tested in the same step.
    if (p.type == AnimatorControllerParameterType::Trigger) p.boolValue = false;
  }
  layer.state = transition.destination;
  // The new state starts at its offset, not at the time left over from the old one: 0.25 on a clip
  // of 2 seconds starts at 0.5.
  layer.elapsed = static_cast<double>(transition.offset) *
                  StateLength(states_[static_cast<std::size_t>(transition.destination)]);
}

// Runs one step in three passes: clocks, events and transitions for all layers, then the pose,
// then the messages. The order keeps handlers away from half-updated layers and lets them see the
// new pose.
void Animator::Advance(float deltaTime) {
  if (!EnsureBound()) return;
  // A zero, negative or non-finite delta stops the clocks only; transitions are still tested and
  // the pose is still written.
  const double step = std::isfinite(deltaTime) && deltaTime > 0.0f ? static_cast<double>(deltaTime) * speed_ : 0.0;
  pendingEvents_.clear();

  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const BoundLayer& layer = layers_[i];
    LayerState& current = layerStates_[i];
    if (current.state < 0) continue;
    const BoundState& state = states_[static_cast<std::size_t>(current.state)];
    const double before = current.elapsed;
    current.elapsed += step * state.speed;
    // Layers above the first stay silent while their weight is 0, though their clocks and
    // transitions go on. Events are looked for between the old and the new time, before a
    // transition can replace the state.
    if (state.clip && (i == 0 || current.weight > 0.0f)) {
      state.clip->VisitEvents(before, current.elapsed, state.clip->Loop(), [&](const AnimationEvent& event) {
        pendingEvents_.push_back(PendingEvent{state.clip, &event});
        return true;
      });
    }

    // One transition a step: from any state first, then the state's own.
    const double normalized = current.elapsed / StateLength(state);
    const BoundTransition* taken = nullptr;
    for (int t = 0; t < layer.anyTransitionCount && !taken; ++t) {
      const BoundTransition& transition = transitions_[static_cast<std::size_t>(layer.firstAnyTransition + t)];
      // Without this test, an any-state transition whose condition stays true would restart its
      // own destination in every step.
      if (!transition.canTransitionToSelf && transition.destination == current.state) continue;
      if (TransitionReady(transition, normalized)) taken = &transition;
    }
    for (int t = 0; t < state.transitionCount && !taken; ++t) {
      const BoundTransition& transition = transitions_[static_cast<std::size_t>(state.firstTransition + t)];
      if (TransitionReady(transition, normalized)) taken = &transition;
    }
    // Taken only after both searches, so a state entered in this step cannot be left again before
    // the next one.
    if (taken) TakeTransition(current, *taken);
  }

  if (Transform* root = GetTransform()) {
    // Layers are sampled in order, the first at full weight and later ones over its result. The
    // state is read again here, so one entered in this step already shows in this frame.
    for (std::size_t i = 0; i < layers_.size(); ++i) {
      const LayerState& current = layerStates_[i];
      if (current.state < 0) continue;
      BoundState& state = states_[static_cast<std::size_t>(current.state)];
      if (!state.clip) continue;
      const double length = state.clip->Length();
      // elapsed is not wrapped when a clip loops, so it is mapped into the clip here: at 5 seconds
      // a looping clip of 2 seconds is sampled at 1, and one that does not loop holds its end at
      // 2. A length of 0 must not reach fmod, which would return NaN.
      const double time = length <= 0.0 ? 0.0
                          : state.clip->Loop() ? std::fmod(current.elapsed, length)
                                               : std::min(current.elapsed, length);
      state.clip->SampleAnimation(*root, static_cast<float>(time), i == 0 ? 1.0f : current.weight, state.bindings);
    }
  }

  // Messages go out after the step, as a handler may change this animator.
  if (pendingEvents_.empty()) return;
  GameObject* object = GetGameObject();
  for (std::size_t i = 0; i < pendingEvents_.size(); ++i) {
    // Tested before each message, since the handler of the one before may have disabled or
    // destroyed this animator; the remaining events are then dropped.
    if (IsDestroyed() || !IsActiveAndEnabled() || !object) break;
    // The entry holds the clip alive even if a handler swaps the controller.
    const PendingEvent pending = pendingEvents_[i];
    object->SendMessage(pending.event->functionName);
  }
  // Also lets go of the clips that the entries were holding.
  pendingEvents_.clear();
}

}  // namespace engine
