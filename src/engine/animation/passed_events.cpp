/*
 * Works out which events of a clip lie between two playback times, keeps copies of them in the
 * order playback meets them, and later delivers them to a game object by method name. Collect
 * appends, so the events of several calls wait together until Raise sends them. A separate check
 * compares event names with the methods that an object's components describe.
 */
#include "engine/animation/passed_events.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace quenzo::animation {
namespace {

// A long frame over a very short clip does not raise its events without end.
constexpr int kMostCycles = 8;

// The parameter that suits the method's type; none when it takes none.
std::vector<std::any> ArgumentsFor(const AnimationEvent& event, const GameObject& object) {
  for (const Ref<Component>& component : object.components()) {
    for (const MethodInfo& method : component->GetType().methods) {
      if (method.name != event.functionName || method.parameters.size() != 1) continue;
      // The order decides when a parameter accepts more than one of these: string, then float,
      // then int.
      for (const std::any& argument :
           {std::any(event.stringParameter), std::any(event.floatParameter), std::any(event.intParameter)}) {
        if (method.parameters.front().accepts(argument)) return {argument};
      }
    }
  }
  return {};
}

}  // namespace

void PassedEvents::Collect(const AnimationClip& clip, WrapMode mode, float from, float to, bool justStarted) {
  if (clip.events().empty() || !std::isfinite(from + to)) return;
  const double length = clip.length;
  const bool repeats = length > 0 && Repeats(mode);
  // An event at the clip's very end falls on the start of the next cycle, so the search begins one
  // cycle early. With length 2, running back from 4.5 to 4 passes the event at 2 in cycle 1,
  // though 4 / 2 gives cycle 2.
  const double firstCycle = repeats ? std::floor(std::min(from, to) / length) - 1 : 0;
  const double lastCycle = repeats ? std::floor(std::max(from, to) / length) : 0;

  std::vector<std::pair<double, const AnimationEvent*>> passed;
  for (int offset = 0; offset <= std::min<double>(lastCycle - firstCycle, kMostCycles); ++offset) {
    const double cycle = firstCycle + offset;
    // Compared with 0 because fmod keeps the sign: cycle -1 gives -1 and is a way back too.
    const bool returning = mode == WrapMode::PingPong && std::fmod(cycle, 2) != 0;
    for (const AnimationEvent& event : clip.events()) {
      if (returning && (event.time <= 0 || event.time >= length)) continue;  // Each turn is passed once.
      const double time = cycle * length + (returning ? length - event.time : event.time);
      // The end of a frame counts and its start does not, so an event on the border of two frames
      // is raised once.
      const bool crossed = (from < time && time <= to) || (to <= time && time < from);
      if (crossed || (justStarted && cycle == 0 && time == from)) passed.emplace_back(time, &event);
    }
  }
  std::ranges::stable_sort(passed, {}, [](const auto& entry) { return entry.first; });
  if (to < from) std::ranges::reverse(passed);
  for (const auto& [time, event] : passed) {
    events_.push_back(*event);
  }
}

// An event that nothing receives is no fault: models also play their clips in previews.
void PassedEvents::Raise(const Ref<GameObject>& object) const {
  // The list is kept, so a second call would deliver the same events again.
  for (const AnimationEvent& event : events_) {
    if (object) object->Deliver(event.functionName, ArgumentsFor(event, *object));
  }
}

std::vector<std::string> UnheardEvents(const GameObject& object, const std::vector<Ref<AnimationClip>>& clips) {
  std::set<std::string, std::less<>> described;
  for (const Ref<Component>& component : object.components()) {
    for (const MethodInfo& method : component->GetType().methods)
      described.emplace(method.name);
  }
  // A set names each missing method once, in alphabetical order, however many clips call it.
  std::set<std::string> unheard;
  for (const Ref<AnimationClip>& clip : clips) {
    if (!clip) continue;
    for (const AnimationEvent& event : clip->events()) {
      if (!described.contains(event.functionName)) unheard.insert(event.functionName);
    }
  }
  std::vector<std::string> complaints;
  for (const std::string& name : unheard) {
    complaints.push_back(
        fmt::format("{}: no component here describes the method {} that a clip's event calls", object.Path(), name));
  }
  return complaints;
}

}  // namespace quenzo::animation
