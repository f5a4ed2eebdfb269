#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class WebView;

// Opens a page in the embedded browser, and logs the messages that the page sends.
class WebPageView : public ScriptBehaviour {
 public:
  static void Describe(Schema<WebPageView>& schema);

 private:
  void Start() override;

  std::string url;
  Ref<WebView> view;
};

}  // namespace quenzo
