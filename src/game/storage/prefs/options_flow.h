#pragma once

#include <functional>

#include "engine/base/event.h"
#include "game/core/definitions/control_options.h"

namespace quenzo {

// Stores the options that the settings window and the pause menu share. Each callback runs only after a real change.
class OptionsFlow {
 public:
  using Callback = std::function<void()>;

  // Chat in matches.
  static void SetHudSwitch(bool on, const Callback& changed = {});
  // The toggle shows the inverse of ControlOptions::optionalButtonEnabled.
  static void SetHudVariant(bool toggleValue, const Callback& changed = {});
  static void SetLayoutSide(bool controlsOnRight, const Callback& changed = {});

  static inline Event<> LayoutChanged;
  // An options panel has closed.
  static inline Event<> Closed;
};

}  // namespace quenzo
