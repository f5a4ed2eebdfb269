#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// The window of messages and notices.
class PopupWindow : public MonoBehaviour {
 public:
  static Ref<PopupWindow> get_Instance();
  void ShowNoticeC(const std::string& text);
  static void ShowMessage(const std::string& text);
  static void ShowWithCallback(const std::string& text, std::function<void()> callbackA,
                               std::function<void()> callbackB);
};

}  // namespace quenzo
