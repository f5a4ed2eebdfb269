/*
 * Reads an animator controller from content and lists the clips it uses. Load goes in a fixed
 * order, parameters, then states, then transitions, because transitions and conditions store
 * indexes that IndexOf looks up by name in the lists already read. A name that is not found is
 * reported through Fail on the node that used it.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

#include "engine/base/text.h"

namespace quenzo {
namespace {

using Controller = RuntimeAnimatorController;
using Test = Controller::Condition::Test;

const ResourceKind kAnimatorKind = ResourceKind::Of<Controller>("animator", &Controller::Load);

constexpr std::pair<std::string_view, Test> kComparisons[] = {
    {"==", Test::Equal}, {"!=", Test::NotEqual}, {">", Test::Greater}, {"<", Test::Less}};

// Gives the first match. The index is stored for good, so parameters and states must not be
// removed or reordered after loading.
template <typename Named>
size_t IndexOf(const std::vector<Named>& items, std::string_view name, std::string_view what,
               const ContentNode& place) {
  const auto found = std::ranges::find(items, name, &Named::name);
  if (found == items.end()) place.Fail(fmt::format("unknown {} '{}'", what, name));
  return found - items.begin();
}

Controller::Parameter ReadParameter(const std::string& name, const ContentNode& value) {
  if (value.Text() == "trigger") return {name, true};
  // Flags are recognised by their text before the number conversion, and kept as 1 or 0.
  if (value.Text() == "true" || value.Text() == "false") return {name, false, value.As<bool>() ? 1.0f : 0.0f};
  return {name, false, value.As<float>()};
}

// "ready", "not ready" or "taps > 2".
Controller::Condition ReadCondition(const Controller& controller, const ContentNode& node) {
  const auto parameter = [&](std::string_view name) { return IndexOf(controller.parameters, name, "parameter", node); };
  // Spaces part the words, so `taps > 2` is three words and becomes Greater with operand 2, while
  // `taps >2` is two and ends in Fail.
  const std::vector<std::string> words = Text::Split(node.Text(), ' ');
  if (words.size() == 1) return {parameter(words[0]), Test::NotEqual, 0};
  if (words.size() == 2 && words[0] == "not") return {parameter(words[1]), Test::Equal, 0};
  for (const auto& [sign, test] : kComparisons) {
    if (words.size() == 3 && words[1] == sign) {
      return {parameter(words[0]), test, ContentNode::MakeScalar(words[2], node).As<float>()};
    }
  }
  node.Fail(fmt::format("cannot read the condition '{}'", node.Text()));
}

// Where a list is wanted, one item may stand alone.
ContentNode::List OneOrMany(const ContentNode& node) {
  // Null is not wrapped as an item: a state without `next` would then seem to have one transition
  // that lacks its `to`.
  return node.IsList() || node.IsNull() ? node.Items() : ContentNode::List{node};
}

std::vector<Controller::Transition> ReadTransitions(const Controller& controller, const ContentNode& list) {
  std::vector<Controller::Transition> transitions;
  for (const ContentNode& node : OneOrMany(list)) {
    node.AllowKeys({"to", "when", "after", "fade"});
    Controller::Transition& transition = transitions.emplace_back();
    transition.destination = IndexOf(controller.states, node.Require("to").Text(), "state", node);
    for (const ContentNode& condition : OneOrMany(node["when"])) {
      transition.conditions.push_back(ReadCondition(controller, condition));
    }
    // `{to: idle}` waits for one full length of the clip. `{to: jump, when: ready}` has no exit
    // time and may leave at any point. With both `when` and `after`, both must be met.
    if (node.Has("after") || transition.conditions.empty()) transition.exitTime = node.Get("after", 1.0f);
    transition.fadeSeconds = node.Get("fade", 0.0f);
  }
  return transitions;
}

Controller::State ReadState(const std::string& name, const ContentNode& node) {
  node.AllowKeys({"clip", "speed", "next"});
  Controller::State state{.name = name, .speed = node.Get("speed", 1.0f)};
  if (node.Has("clip")) {
    FieldCodec<Ref<AnimationClip>>::Read(state.clip, node["clip"], {});
    // A clip written in place takes the name of its state. A scalar refers to a clip that others
    // may share, so its name is left alone.
    if (!node["clip"].IsScalar()) state.clip->set_name(name);
  }
  return state;
}

}  // namespace

Ref<RuntimeAnimatorController> RuntimeAnimatorController::Load(const ContentNode& node) {
  node.AllowKeys({"parameters", "states", "any"});
  const Ref<Controller> controller = Create<Controller>();
  for (const auto& [name, value] : node["parameters"].Entries()) {
    controller->parameters.push_back(ReadParameter(name, value));
  }
  const ContentNode::Map& states = node.Require("states").Entries();
  if (states.empty()) node.Fail("an animator needs a state");
  for (const auto& [name, state] : states) {
    controller->states.push_back(ReadState(name, state));
  }
  // A second pass, so `next` may name a state further down. Index i fits both lists, since the
  // states were added in the order of the entries.
  for (size_t i = 0; i < states.size(); ++i) {
    controller->states[i].transitions = ReadTransitions(*controller, states[i].second["next"]);
  }
  controller->anyStateTransitions = ReadTransitions(*controller, node["any"]);
  return controller;
}

std::vector<Ref<AnimationClip>> RuntimeAnimatorController::animationClips() const {
  std::vector<Ref<AnimationClip>> clips;
  for (const State& state : states) {
    // Keeps the order of first use and skips states without a clip.
    if (state.clip && std::find(clips.begin(), clips.end(), state.clip) == clips.end()) clips.push_back(state.clip);
  }
  return clips;
}

}  // namespace quenzo
