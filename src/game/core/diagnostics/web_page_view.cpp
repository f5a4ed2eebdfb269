/*
 * On start, creates a browser on an object of its own, opens the configured page and adds a script
 * that makes the page report its load event to the log.
 */
#include "game/core/diagnostics/web_page_view.h"

#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/web_view.h"

namespace quenzo {
namespace {

// Turns a message into a navigation: `game.send('loaded')` goes to "game:loaded".
constexpr char kMessageBridgeScript[] = "window.game = {send: function(text) { location = 'game:' + text; }};";
constexpr char kGreetingScript[] = "window.addEventListener('load', function() { game.send('loaded'); });";

bool NeedsMessageBridge() {
  const RuntimePlatform platform = Application::platform();
  return platform == RuntimePlatform::OSXEditor || platform == RuntimePlatform::OSXPlayer ||
         platform == RuntimePlatform::IPhonePlayer;
}

}  // namespace

QUENZO_REGISTER(WebPageView);

void WebPageView::Describe(Schema<WebPageView>& schema) {
  schema.Required("url", &WebPageView::url);
}

void WebPageView::Start() {
  view = GameObject::Create("WebView")->AddComponent<WebView>();
  // Set before the page is requested, so the handler is in place for its first message.
  view->Init([](const std::string& message) { Log::Info("The page says: {}", message); });
  view->LoadURL(url);
  view->SetVisibility(true);
  // Goes ahead of the greeting, whose listener calls the `game.send` defined here.
  if (NeedsMessageBridge()) view->EvaluateJS(kMessageBridgeScript);
  view->EvaluateJS(kGreetingScript);
}

}  // namespace quenzo
