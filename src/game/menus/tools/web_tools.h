// Two small tools: a web page shown inside the game, and a developer's panel that turns a date and a count into lines
// for the configuration documents.
#pragma once

#include <string>

#include "engine/base/date_time.h"
#include "engine/scene/scene.h"

namespace quenzo {

class UIInput;
class UILabel;
class WebView;

class WebPageOpener {
 public:
  // The caller closes the page by destroying the view's object.
  static Ref<WebView> Open(const std::string& url);
  static void OnWebViewMessage(const std::string& message);
};

class TimestampClipboardTool : public ScriptBehaviour {
 public:
  static void Describe(Schema<TimestampClipboardTool>& schema);

  // The date's clock value taken as UTC.
  static int64_t ToUnixSeconds(DateTime date);
  void BuildAndCopy();

 private:
  Ref<UIInput> dateInput;
  Ref<UIInput> timeInput;
  Ref<UIInput> countInput;
  Ref<UILabel> resultLabel;
};

}  // namespace quenzo
