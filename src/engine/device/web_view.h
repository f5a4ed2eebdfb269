// Stands in for an embedded browser. Showing it opens a dialog that offers the page in the desktop's own browser; no
// page is rendered here, so scripts are dropped and no message ever comes back.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/script_behaviour.h"

namespace quenzo {

class WebView : public ScriptBehaviour {
 public:
  static void Describe(Schema<WebView>& schema);

  void Init(std::function<void(std::string)> onMessage);
  void LoadURL(std::string address);
  void SetVisibility(bool show);
  void EvaluateJS(const std::string& script);

  const std::string& url() const { return url_; }
  bool visible() const { return visible_; }

 private:
  void OfferPage();

  std::function<void(std::string)> onMessage_;
  std::string url_;
  bool visible_ = false;
};

}  // namespace quenzo
