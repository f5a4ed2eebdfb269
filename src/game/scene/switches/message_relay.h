#pragma once

#include <any>
#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// Hands a value on to a method named in data, on the object of a behaviour, for callbacks wired up in a scene. Nothing
// happens when the behaviour has gone or nothing there has that method.
class MessageRelay {
 public:
  static void Describe(Schema<MessageRelay>& schema);

  void Send(const std::any& value) const;

  Ref<Behaviour> target;
  std::string methodName;
};

// Where a screen's box of text goes and how it looks, laid out for the screen it starts on.
class ScreenBoxSettings : public ScriptBehaviour {
 public:
  static void Describe(Schema<ScreenBoxSettings>& schema);

  ScreenBoxSettings();

  Rect box;
  bool shown = true;
  bool wraps = true;
  float fadeSeconds = 0.5f;
  int lines = 1;
  Color textColour{1, 1, 1, 1};
  std::string text;
  std::string title = "Notice";
  std::string closeCaption = "OK";
  std::string emptyTitle = "Notice";  // Until a title of its own is set.
  float showSeconds = 5;
};

}  // namespace quenzo
