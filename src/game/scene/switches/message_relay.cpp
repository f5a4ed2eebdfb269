/*
 * Holds two sets of data filled in through a schema: a relay that forwards one value to a method
 * by name, and the layout and wording of a text box. The relay is a plain member for other
 * classes, not a component.
 */
#include "game/scene/switches/message_relay.h"

#include "engine/render/screen.h"
#include "game/core/definitions/device_screen.h"

namespace quenzo {

void MessageRelay::Describe(Schema<MessageRelay>& schema) {
  schema.Field("target", &MessageRelay::target).Field("methodName", &MessageRelay::methodName);
}

void MessageRelay::Send(const std::any& value) const {
  if (!target || methodName.empty()) return;
  // The span points at the caller's value without copying it, so it is valid only during this
  // call.
  target->gameObject()->Deliver(methodName, std::span<const std::any>(&value, 1));
}

QUENZO_REGISTER(ScreenBoxSettings);

void ScreenBoxSettings::Describe(Schema<ScreenBoxSettings>& schema) {
  schema.Field("box", &ScreenBoxSettings::box)
      .Field("shown", &ScreenBoxSettings::shown)
      .Field("wraps", &ScreenBoxSettings::wraps)
      .Field("fadeSeconds", &ScreenBoxSettings::fadeSeconds)
      .Field("lines", &ScreenBoxSettings::lines)
      .Field("textColour", &ScreenBoxSettings::textColour)
      .Field("text", &ScreenBoxSettings::text)
      .Field("title", &ScreenBoxSettings::title)
      .Field("closeCaption", &ScreenBoxSettings::closeCaption)
      .Field("showSeconds", &ScreenBoxSettings::showSeconds);
}

ScreenBoxSettings::ScreenBoxSettings() {
  const float scale = DeviceScreen::get_ScreenScaleFactor();
  const auto width = static_cast<float>(Screen::width());
  const auto height = static_cast<float>(Screen::height());
  // On a 1920 by 1080 screen with scale 2 this gives x 384, y 970, width 300 and height 110, so y
  // plus height meets the screen's height exactly. It is not worked out again if the screen
  // changes size.
  box = Rect(0.2f * width, height - 55 * scale, 150 * scale, 55 * scale);
}

}  // namespace quenzo
