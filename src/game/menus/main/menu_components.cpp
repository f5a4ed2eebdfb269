/*
 * Implements small menu components that scene events, clicks or the frame update drive. The timed
 * offer's panel publishes itself as a static instance, which its button checks before passing a
 * tap on to the currency shop. The others work on their own object or on one linked target.
 */
#include "game/menus/main/menu_components.h"

#include "engine/base/text.h"
#include "engine/ui/ui_label.h"
#include "game/localization/localizer.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_shop_window.h"
#include "game/online/config/remote_settings.h"

namespace quenzo {

QUENZO_REGISTER(BehaviourToggle);
QUENZO_REGISTER(HideIfChildNamed);
QUENZO_REGISTER(TimedEventPanel);
QUENZO_REGISTER(TimedEventButton);
QUENZO_REGISTER(MenuTransformState);
QUENZO_REGISTER(StaticClickRelay);
QUENZO_REGISTER(TransformCache);

void BehaviourToggle::Describe(Schema<BehaviourToggle>& schema) {
  schema.Field("target", &BehaviourToggle::target)
      .Method("DisableTarget", &BehaviourToggle::DisableTarget)
      .Method("SetTargetEnabled", &BehaviourToggle::SetTargetEnabled);
}

void BehaviourToggle::DisableTarget() {
  if (target) target->set_enabled(false);
}

void BehaviourToggle::SetTargetEnabled(bool enabled) {
  if (target) target->set_enabled(enabled);
}

void HideIfChildNamed::Describe(Schema<HideIfChildNamed>& schema) {
  schema.Field("childName", &HideIfChildNamed::childName);
}

// Compares lower-cased names of direct children only, so "Badge" matches "BADGE" but a grandchild
// is not seen. The first match deactivates the object; nothing here activates it again.
void HideIfChildNamed::Apply() {
  if (childName.empty()) return;
  const std::string wanted = Text::ToLower(childName);
  const Ref<Transform> own = transform();
  for (int i = 0; i < own->childCount(); ++i) {
    if (Text::ToLower(own->GetChild(i)->gameObject()->name()) == wanted) return gameObject()->SetActive(false);
  }
}

void TimedEventPanel::Describe(Schema<TimedEventPanel>& schema) {
  schema.Field("countLabel", &TimedEventPanel::countLabel).Method("Refresh", &TimedEventPanel::Refresh);
}

void TimedEventPanel::OnDestroy() {
  // Clears the instance only if it is still this panel, so that destroying an old panel does not
  // drop a newer one that has already registered in Awake.
  if (instance == this) instance = nullptr;
}

void TimedEventPanel::Refresh() {
  const std::optional<JsonObject> offer = RemoteSettings::GetActiveTimedOffer();
  if (!offer) return;
  const JsonValue event(*offer);
  if (!event.Has(RemoteSettings::kOfferCountKey)) return;
  const int count = static_cast<int>(event[RemoteSettings::kOfferCountKey].ToInt64());
  // Refresh runs each frame, so the text is formatted and set only on a change: after 12, another
  // 12 stops here, while 11 goes on to the label.
  if (count == lastCount) return;
  lastCount = count;
  if (countLabel) countLabel->set_text(Text::Format(Localizer::Get(kCountTerm), count));
}

void TimedEventPanel::OnClicked() {
  // The shop opens only while the panel itself is switched on and a main menu exists.
  if (instance && instance->gameObject()->activeSelf() && MainMenuController::instance) {
    MainMenuController::instance->shopWindow->OpenCurrencyShop();
  }
}

void TimedEventButton::OnClick() {
  if (TimedEventPanel::get_Instance()) TimedEventPanel::OnClicked();
}

void MenuTransformState::Describe(Schema<MenuTransformState>& schema) {
  schema.Method("SaveTransform", &MenuTransformState::SaveTransform)
      .Method("RestoreTransform", &MenuTransformState::RestoreTransform)
      .Method("Open", &MenuTransformState::Open)
      .Method("Close", &MenuTransformState::Close);
}

void MenuTransformState::SaveTransform() {
  savedPosition = transform()->position();
  savedRotation = transform()->rotation();
}

// Also resets the state to Closed, without the check and log line of Close. SaveTransform has to
// run first, or the fields' initial values are applied as the pose.
void MenuTransformState::RestoreTransform() {
  transform()->set_position(savedPosition);
  transform()->set_rotation(savedRotation);
  state = State::Closed;
}

void MenuTransformState::Open() {
  if (state != State::Closed) return Log::Info("{} is open already", gameObject()->name());
  state = State::Open;
}

void MenuTransformState::Close() {
  if (state != State::Open) return Log::Warning("{} is closed already", gameObject()->name());
  state = State::Closed;
}

}  // namespace quenzo
