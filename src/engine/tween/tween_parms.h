// The description of a property tween or sequence: what moves where, how, how often, and whom to tell.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/tween/ease.h"
#include "engine/tween/tween_property.h"

namespace quenzo {

enum class LoopType { Restart = 0, Yoyo = 1 };

// The clock a tween follows. Every tween is stepped once a frame, between animation and LateUpdate.
enum class TweenUpdateType { Update = 0, TimeScaleIndependentUpdate = 3 };

inline constexpr int kLoopForever = -1;

// One property's journey. `begin` reads the start value and answers the function that applies eased progress.
struct TweenChannel {
  std::string name;
  std::function<std::function<void(float)>()> begin;
};

struct TweenParms {
  // Moves a property from its value at the tween's start (after the delay) to `end`.
  template <typename T>
  TweenParms& Prop(TweenProperty<T> property, std::type_identity_t<T> end) {
    auto route = property.route;
    return AddChannel(std::move(property), [route, end](const T& from) { return route ? route(from, end) : end; });
  }

  // Moves a property by `change`.
  template <typename T>
  TweenParms& PropBy(TweenProperty<T> property, std::type_identity_t<T> change) {
    return AddChannel(std::move(property), [change](const T& from) { return from + change; });
  }

  TweenParms& Ease(EaseType value);
  TweenParms& Delay(float seconds);
  TweenParms& Loops(int count, LoopType type = LoopType::Restart);
  TweenParms& UpdateType(TweenUpdateType value);
  TweenParms& Unscaled() { return UpdateType(TweenUpdateType::TimeScaleIndependentUpdate); }
  TweenParms& OnStart(std::function<void()> callback);
  TweenParms& OnUpdate(std::function<void()> callback);
  // Called at the end of each loop.
  TweenParms& OnStepComplete(std::function<void()> callback);
  // Called once the last loop has ended; never for a tween that was killed.
  TweenParms& OnComplete(std::function<void()> callback);

  std::vector<TweenChannel> channels;
  EaseType ease = EaseType::EaseOutQuad;
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  TweenUpdateType updateType = TweenUpdateType::Update;
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<void()> onComplete;

 private:
  template <typename T, typename EndOf>
  TweenParms& AddChannel(TweenProperty<T> property, EndOf endOf) {
    auto begin = [property, endOf]() -> std::function<void(float)> {
      const T from = property.get();
      const T to = endOf(from);
      return [set = property.set, from, to](float t) { set(TweenBlend(from, to, t)); };
    };
    channels.push_back({property.name, std::move(begin)});
    return *this;
  }
};

}  // namespace quenzo
