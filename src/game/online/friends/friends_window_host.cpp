/*
 * Opens and closes the friends window by switching one root object on and off. Open stores the
 * opener's callback and starts the fade-in, while Close runs that callback before hiding the root.
 * Both go through SetShown, which keeps the back key's registration in step with visibility.
 */
#include "game/online/friends/friends_window_host.h"

#include "game/online/friends/friends_window.h"
#include "game/startup/busy_overlay.h"

namespace quenzo {
namespace {

constexpr char kBackContext[] = "FriendsWindow";

}  // namespace

QUENZO_REGISTER(FriendsWindowHost);

void FriendsWindowHost::Describe(Schema<FriendsWindowHost>& schema) {
  schema.Required("root", &FriendsWindowHost::root)
      .Required("window", &FriendsWindowHost::window)
      .Method("Close", &FriendsWindowHost::Close);
}

void FriendsWindowHost::Awake() {
  Instance = Ref<FriendsWindowHost>(this);
  SetShown(false);
}

void FriendsWindowHost::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void FriendsWindowHost::Open(std::function<void()> onClose) {
  // The root has to be active before the fade-in starts a coroutine on the window.
  SetShown(true);
  closeAction = std::move(onClose);
  window->StartFadeIn();
}

void FriendsWindowHost::Close() {
  if (closeAction) closeAction();
  BusyOverlay::Show(false);
  window->ReleaseFriendsTabToggle();
  SetShown(false);
}

void FriendsWindowHost::SetShown(bool shown) {
  root->SetActive(shown);
  // Released first in either case, so opening twice still leaves a single registration.
  backHandle.Dispose();
  if (shown) backHandle = BackButtonStack::get_Instance()->Register(this, &FriendsWindowHost::Close, kBackContext);
}

bool FriendsWindowHost::IsOpen() const {
  return root && root->activeSelf();
}

}  // namespace quenzo
