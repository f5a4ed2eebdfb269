/*
 * Offers a page in a system dialog and opens it in the browser if the player agrees. An offer
 * needs both an address and visibility, so LoadURL and SetVisibility may come in either order.
 */
#include "engine/device/web_view.h"

#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/system_dialogs.h"
#include "engine/scene/scene.h"

namespace quenzo {
namespace {

constexpr int kOpenButton = 1;

}  // namespace

QUENZO_REGISTER(WebView);

void WebView::Describe(Schema<WebView>& schema) {
  schema.Field("url", &WebView::url_);
}

void WebView::Init(std::function<void(std::string)> onMessage) {
  onMessage_ = std::move(onMessage);
}

void WebView::LoadURL(std::string address) {
  url_ = std::move(address);
  OfferPage();
}

void WebView::SetVisibility(bool show) {
  if (std::exchange(visible_, show) != show) OfferPage();
}

void WebView::EvaluateJS(const std::string& script) {
  Log::Debug("{} has no page to run {} bytes of script in", Path(), script.size());
}

void WebView::OfferPage() {
  if (!visible_ || url_.empty()) return;
  const SystemDialog dialog{
      .title = "Web page", .message = "This page opens in your browser:\n" + url_, .buttons = {"Close", "Open"}};
  // The view may be gone or hold another address by the time the answer comes, hence the checked
  // reference and the copied address.
  SystemDialogs::Show(dialog, [view = Ref<WebView>(this), address = url_](int button) {
    // Either button hides the view, so the next SetVisibility(true) is a change and offers the
    // page again.
    if (view) view->visible_ = false;
    if (button == kOpenButton) Application::OpenURL(address);
  });
}

}  // namespace quenzo
