// What the queued popups' buttons do. The buttons play the click themselves.
#include "engine/audio/audio_clip.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/ui/controls/ui_tools.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/util/game_util.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_promotions.h"
#include "game/menus/main/menu_shop_window.h"
#include "game/menus/popups/picture_panel.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/popups/promo_entry.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/services/online_services.h"
#include "game/online/web/www_request.h"
#include "game/startup/app_store_info.h"
#include "game/storage/prefs/pref_values.h"

namespace quenzo {
namespace {

constexpr char kRewardSoundPath[] = "sounds/coin";

// A missing key counts as atFirst, so with atFirst at 3 the first call stores 2. The prompt is no
// longer raised once the stored count reaches 0.
void CountShowing(const std::string& key, int atFirst) {
  PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, atFirst) - 1);
  PlayerPrefs::Save();
}

void StampStorePrompt() {
  PlayerPrefs::SetString(PreferenceKeys::get_StorePromptShownAtKey(), DateTime::Now().ToString("s"));
  PlayerPrefs::Save();
}

}  // namespace

void PopupQueue::OnClose() {
  // The kind is read before the popup is hidden, because HideCurrentAndShowNext replaces current.
  // With no current popup the kind is empty and matches none of the cases below.
  const std::optional<PopupKind> kind = current ? std::optional(current->get_Kind()) : std::nullopt;
  if (kind == PopupKind::Tutorial) PlayerPrefs::SetInt(tutorialDueKey, 0);
  if (kind == PopupKind::TopLeague) TopLeaguePopupDue::Set(false);
  if (kind == PopupKind::LeagueResult) LeagueResultPopupDue::Set(false);
  if (kind == PopupKind::LeagueReward) LeagueRewardPopupDue::Set(false);
  if (kind) ForgetOffered(*kind);
  HideCurrentAndShowNext();
}

void PopupQueue::OnPictureClose() {
  // Hiding comes first: it makes the PicturePanel release its picture, so HasPicture is false by
  // the next scan. Dropping the kind from pending and offered then lets a picture that arrives
  // later be raised again.
  HideCurrentAndShowNext();
  pending.erase(PopupKind::Picture);
  ForgetOffered(PopupKind::Picture);
}

void PopupQueue::OpenPictureLink() {
  Application::OpenURL(PicturePanel::LinkUrl);
}

void PopupQueue::OnPromoClose() {
  if (promoDownloader) promoDownloader->Release();
  // An unlimited promo neither uses up a showing nor records when it was shown.
  if (const std::optional<ContentEntry> promo = CurrentPromoEntry(); promo && !promo->get_Unlimited()) {
    CountShowing(PreferenceKeys::get_PromoShowingsLeftKey(), kPromoShowings);
    PlayerPrefs::SetString(PreferenceKeys::get_PromoShownAtKey(), std::to_string(GameUtil::NowUnixSeconds()));
    PlayerPrefs::Save();
  }
  HideCurrentAndShowNext();
}

void PopupQueue::OnPromoOpenLink() {
  if (const std::optional<ContentEntry> promo = CurrentPromoEntry()) Application::OpenURL(promo->get_LinkUrl());
  // Following the link ends the promo just as closing it does, so it costs a showing too.
  OnPromoClose();
}

void PopupQueue::OnStorePromptLater() {
  CountShowing(PreferenceKeys::get_StorePromptShowingsLeftKey(), kStorePromptShowings);
  StampStorePrompt();
  HideCurrentAndShowNext();
}

void PopupQueue::OnStorePromptOpen() {
  // Zero stops CollectDailyPopups from raising this prompt again, whereas the "later" answer takes
  // off only one showing.
  PlayerPrefs::SetInt(PreferenceKeys::get_StorePromptShowingsLeftKey(), 0);
  StampStorePrompt();
  Application::OpenURL(AppStoreInfo::GetStoreTag());
  HideCurrentAndShowNext();
}

void PopupQueue::OnShopPromptLater() {
  CountShowing(PreferenceKeys::get_ShopPromptShowingsLeftKey(), kShopPromptShowings);
  HideCurrentAndShowNext();
}

// The main menu opens the shop its own way; elsewhere the shop's window is shown directly.
void PopupQueue::OnShopPromptOpen() {
  // Opening the shop costs one showing, as declining does, and the prompt is hidden before the
  // shop's window comes up.
  OnShopPromptLater();
  if (const Ref<MainMenuController> menu = MainMenuController::instance) return menu->shopWindow->OpenCurrencyShop();
  if (const Ref<CurrencyShop> shop = CurrencyShop::get_Instance()) shop->SetWindowShown(true);
}

void PopupQueue::OnHideMenuElement() {
  const Ref<MainMenuController> menu = MainMenuController::instance;
  if (menu && menu->promotions->get_OfferButton()) menu->promotions->get_OfferButton()->SetActive(false);
  HideCurrentAndShowNext();
}

void PopupQueue::OnBonusClaim() {
  // The due flag is cleared along with the payment, so the claim does not leave the gift marked as
  // due.
  OnlineServices::dailyGiftDue = false;
  CurrencyShop::EnsureCurrencyKeys();
  CurrencyShop::AddCoins(PriceRules::Get().dailyGiftCoins);
  if (SoundOptions::SoundEnabled) NGUITools::PlaySound(Resources::Load<AudioClip>(kRewardSoundPath));
  HideCurrentAndShowNext();
}

}  // namespace quenzo
