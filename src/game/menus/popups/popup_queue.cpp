#include "game/menus/popups/popup_queue.h"

#include "engine/render/texture_2d.h"
#include "game/core/definitions/connect_scene_names.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/premium_rules.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/menus/popups/item_offer_popup.h"
#include "game/menus/popups/picture_panel.h"
#include "game/menus/popups/promo_entry.h"
#include "game/online/config/remote_config.h"
#include "game/online/web/www_request.h"
#include "game/startup/busy_overlay.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr float kQuietStartSeconds = 3;
constexpr float kScanIntervalSeconds = 1;
constexpr int kResumeFrames = 3;

}  // namespace

QUENZO_REGISTER(PopupQueue);

void PopupQueue::Describe(Schema<PopupQueue>& schema) {
  schema.Field("popups", &PopupQueue::popups)
      .Field("promoDownloader", &PopupQueue::promoDownloader)
      .Method("OnClose", &PopupQueue::OnClose)
      .Method("OnPictureClose", &PopupQueue::OnPictureClose)
      .Method("OpenPictureLink", &PopupQueue::OpenPictureLink)
      .Method("OnPromoClose", &PopupQueue::OnPromoClose)
      .Method("OnPromoOpenLink", &PopupQueue::OnPromoOpenLink)
      .Method("OnStorePromptLater", &PopupQueue::OnStorePromptLater)
      .Method("OnStorePromptOpen", &PopupQueue::OnStorePromptOpen)
      .Method("OnShopPromptLater", &PopupQueue::OnShopPromptLater)
      .Method("OnShopPromptOpen", &PopupQueue::OnShopPromptOpen)
      .Method("OnBonusClaim", &PopupQueue::OnBonusClaim)
      .Method("OnHideMenuElement", &PopupQueue::OnHideMenuElement);
}

void PopupQueue::Start() {
  startTime = Time::realtimeSinceStartup() + kQuietStartSeconds;
  inSingleShowScene = SceneLoader::get_ActiveSceneName() == ConnectSceneNames::kConnect;
  // A window that another scene held the popups back for went with that scene.
  popupShown = false;
  Rearm();
}

void PopupQueue::OnApplicationPause(bool paused) {
  if (!paused) StartCoroutine(&PopupQueue::RearmAfterResume);
}

Routine PopupQueue::RearmAfterResume() {
  for (int frame = 0; frame < kResumeFrames; ++frame) {
    co_await NextFrame();
  }
  Rearm();
}

void PopupQueue::Rearm() {
  RemoteConfig::IsReminderDue();
  dailyBlocked = !IsDailyWindowOpen();
}

void PopupQueue::Update() {
  const float now = Time::realtimeSinceStartup();
  if (IsSpent() || now < startTime || now - lastCheckTime < kScanIntervalSeconds) return;
  lastCheckTime = now;
  CollectPending();
  if (!pending.empty() && !popupShown && !BusyOverlay::get_IsShown() && !IsScreenTaken()) ShowFirstPending();
}

void PopupQueue::ShowFirstPending() {
  const auto first = std::ranges::find_if(
      pending, [&](PopupKind kind) { return (kind == PopupKind::Picture || !shownLatch) && PassesSceneGates(kind); });
  if (first == pending.end()) return;
  const PopupKind kind = pending.extract(first).value();
  if (kind == PopupKind::Promo) {
    ShowPromo();
  } else if (kind != PopupKind::Picture || PicturePanel::HasPicture()) {
    ShowIndex(kind);
  }
  shownLatch = true;
}

bool PopupQueue::PassesSceneGates(PopupKind kind) const {
  const bool inMainMenu = SceneLoader::get_ActiveSceneName() == SceneNames::kMainMenu;
  if (kind <= PopupKind::MenuSecond && !inMainMenu) return false;
  if (kind == PopupKind::Multiplier && inMainMenu &&
      !PremiumRules::Get().IsMultiplierPopupDue(Storage::GetInt(ProgressKeys::get_MenuHintRunsKey()))) {
    return false;
  }
  return !inSingleShowScene || kind == PopupKind::Tutorial || !pending.contains(PopupKind::Tutorial);
}

void PopupQueue::ShowPromo() {
  if (!promoDownloader || !promoDownloader->get_Texture()) return;
  const Ref<PopupPanel> popup = ShowIndex(PopupKind::Promo);
  const std::optional<ContentEntry> entry = CurrentPromoEntry();
  if (!popup || !entry) return;
  popup->SetBadgeActive(entry->get_PopupOption());
  popup->SetPicture(promoDownloader->get_Texture());
}

Ref<PopupPanel> PopupQueue::ShowIndex(PopupKind kind) {
  const Ref<PopupPanel> popup = popups.contains(kind) ? popups[kind] : nullptr;
  if (IsSpent() || !popup || popup->gameObject()->activeSelf()) return nullptr;
  popup->set_Kind(kind);
  if (current) {
    if (std::ranges::count(waiting, popup) == 0) waiting.push_back(popup);
    return popup;
  }
  current = popup;
  if (inSingleShowScene) ++shownCount;
  popup->Show();
  return popup;
}

void PopupQueue::Show(PopupKind kind) {
  if (IsCurrent(kind)) return;
  if (current) HideCurrentAndShowNext();
  ShowIndex(kind);
}

void PopupQueue::HideCurrent() {
  if (const Ref<PopupPanel> popup = std::exchange(current, nullptr)) popup->Hide();
}

void PopupQueue::HideCurrentAndShowNext() {
  // A purchase made later in another offer must not be reported as one made from the menu.
  ItemOfferPopup::OpenedFromMenu = false;
  HideCurrent();
  if (IsSpent() || waiting.empty()) return;
  current = waiting.front();
  waiting.pop_front();
  current->Show();
}

void PopupQueue::CloseCurrent() {
  if (current) current->Close();
}

void PopupQueue::Register(Ref<PopupPanel> popup, PopupKind kind) {
  popup->gameObject()->SetLayerRecursively(gameObject()->layer());
  popups[kind] = std::move(popup);
}

void PopupQueue::ForgetOffered(PopupKind kind) {
  offered.erase(kind);
  shownLatch = false;
}

}  // namespace quenzo
