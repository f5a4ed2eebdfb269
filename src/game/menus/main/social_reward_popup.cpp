/*
 * Runs two menu popups: one offers gems for signing in to the social network, the other pays out a
 * welcome gift. The first keeps its texts in the current language, claims the back button while
 * enabled, and starts the login either from itself or, after a scene change, from a static
 * function. The second settles its amounts in Start, shows them, and on collecting pays exactly
 * those amounts, marks the gift as taken and moves the popup queue on.
 */
#include "game/menus/main/social_reward_popup.h"

#include "engine/audio/audio_clip.h"
#include "engine/base/text.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/core/definitions/sound_options.h"
#include "game/localization/localizer.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_exits.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/shop/currency_shop.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/social/social_network_manager.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kRewardTerm[] = "menu.socialReward";
constexpr char kBackContext[] = "SocialRewardPopup";
constexpr char kLoginContext[] = "menu";
constexpr char kCollectSound[] = "sounds/coins";

}  // namespace

QUENZO_REGISTER(SocialRewardPopup);
QUENZO_REGISTER(WelcomeGiftPopup);

void SocialRewardPopup::Describe(Schema<SocialRewardPopup>& schema) {
  schema.Extends<PopupPanel>()
      .Field("hideWithoutQueue", &SocialRewardPopup::hideWithoutQueue)
      .Field("rewardTexts", &SocialRewardPopup::rewardTexts)
      .Method("Close", &SocialRewardPopup::Close)
      .Method("OnLoginClicked", &SocialRewardPopup::OnLoginClicked);
}

// The amount comes from the economy rules at each refresh and is put into the translated pattern.
// Empty entries in the list are skipped.
void SocialRewardPopup::RefreshTexts() {
  for (const Ref<UILabel>& label : rewardTexts) {
    if (label) label->set_text(Text::Format(Localizer::Get(kRewardTerm), EconomyRules::Get().signInRewardGems));
  }
}

void SocialRewardPopup::Awake() {
  RefreshTexts();
  // Bound from Awake to OnDestroy rather than to enabling, so a language change also reaches the
  // texts while the popup is disabled.
  Localizer::LanguageChanged.Add(this, &SocialRewardPopup::RefreshTexts);
}

void SocialRewardPopup::OnDestroy() {
  Localizer::LanguageChanged.Remove(this, &SocialRewardPopup::RefreshTexts);
}

void SocialRewardPopup::OnEnable() {
  // Drops any earlier registration first, so the popup holds one back-button entry at a time.
  backHandle.Dispose();
  backHandle = BackButtonStack::get_Instance()->Register(this, &SocialRewardPopup::OnBackPressed, kBackContext);
}

void SocialRewardPopup::OnDisable() {
  backHandle.Dispose();
}

void SocialRewardPopup::Show() {
  PopupPanel::Show();
  if (FacebookManager::Instance) FacebookManager::MarkRewardOfferShown();
}

void SocialRewardPopup::Close() {
  ClickSound::Play();
  const Ref<PopupQueue> queue = PopupQueue::get_Instance();
  // The queue is advanced only if this popup is its current one; otherwise the call would dismiss
  // a different popup. With `hideWithoutQueue` set, the popup hides itself and leaves the queue
  // alone.
  if (!hideWithoutQueue && queue && queue->IsCurrent(get_Kind())) {
    queue->HideCurrentAndShowNext();
  } else {
    Hide();
  }
}

// Passes on two ways to log in: one bound to this popup, which reports through `LoginFinished`,
// and a static one that needs no popup.
void SocialRewardPopup::OnLoginClicked() {
  MenuExits::LoadSceneThroughLoader([popup = Ref<SocialRewardPopup>(this)] { popup->LoginNow(); },
                                    &SocialRewardPopup::LoginAfterLoader);
}

void SocialRewardPopup::LoginNow() {
  // The login may finish after the popup has been destroyed, so both callbacks test the reference
  // and then drop the result without raising `LoginFinished`.
  const Ref<SocialRewardPopup> popup(this);
  FacebookManager::Login(
      [popup] {
        if (popup) popup->OnLoginSucceeded();
      },
      [popup] {
        if (popup) popup->OnLoginCancelled();
      },
      kLoginContext);
}

// After the loader's scene change the popup is gone, so nothing is told of the result.
void SocialRewardPopup::LoginAfterLoader() {
  FacebookManager::Login(nullptr, nullptr, kLoginContext);
}

void WelcomeGiftPopup::Describe(Schema<WelcomeGiftPopup>& schema) {
  schema.Extends<PopupPanel>()
      .Field("hideCoins", &WelcomeGiftPopup::hideCoins)
      .Field("hideGems", &WelcomeGiftPopup::hideGems)
      .Required("coinAmountLabels", &WelcomeGiftPopup::coinAmountLabels)
      .Required("gemAmountLabels", &WelcomeGiftPopup::gemAmountLabels)
      .Required("coinRow", &WelcomeGiftPopup::coinRow)
      .Required("gemRow", &WelcomeGiftPopup::gemRow)
      .Field("coinAmount", &WelcomeGiftPopup::coinAmount)
      .Field("gemAmount", &WelcomeGiftPopup::gemAmount)
      .Method("Collect", &WelcomeGiftPopup::Collect);
}

// The amounts must be final before the labels and the layout read them. With both flags set, 500
// coins and 20 gems become 500 and 0, because the coin branch is not reached.
void WelcomeGiftPopup::Start() {
  if (hideGems) {
    gemAmount = 0;
  } else if (hideCoins) {
    coinAmount = 0;
  }
  for (const Ref<UILabel>& label : coinAmountLabels)
    label->set_text(std::to_string(coinAmount));
  for (const Ref<UILabel>& label : gemAmountLabels)
    label->set_text(std::to_string(gemAmount));
  LayoutRows();
  Show();
}

// With a single currency its row is shown and the other hidden; with neither, both rows stay as
// they were.
void WelcomeGiftPopup::LayoutRows() {
  if (coinAmount > 0 && gemAmount == 0) {
    coinRow->gameObject()->SetActive(true);
    gemRow->gameObject()->SetActive(false);
  } else if (coinAmount == 0 && gemAmount > 0) {
    coinRow->gameObject()->SetActive(false);
    gemRow->gameObject()->SetActive(true);
  } else if (coinAmount > 0 && gemAmount > 0) {
    const Ref<Transform> first = coinRow->transform();
    const Ref<Transform> second = gemRow->transform();
    // The rows move apart by half their own heights: at a height of 60 the coins go down 30 and
    // the gems up 30. The shift is relative to the current position, so another call would move
    // them again.
    first->set_localPosition(first->localPosition() - Vector3(0, static_cast<float>(coinRow->height() / 2), 0));
    second->set_localPosition(second->localPosition() + Vector3(0, static_cast<float>(gemRow->height() / 2), 0));
  }
}

void WelcomeGiftPopup::Collect() {
  // An amount that Start set to zero is not granted at all.
  if (coinAmount > 0) CurrencyShop::AddCoins(coinAmount, true, CurrencyGrantSource::Earned);
  if (gemAmount > 0) CurrencyShop::AddGems(gemAmount, true, CurrencyGrantSource::Earned);
  Storage::SetInt(ProgressKeys::get_WelcomeGiftTakenKey(), 1);
  const Ref<AudioClip> clip = Resources::Load<AudioClip>(kCollectSound);
  // The sound needs both the player's sound setting and a clip that loaded; the gift is already
  // paid and marked by then.
  if (SoundOptions::SoundEnabled && clip) NGUITools::PlaySound(clip);
  if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) queue->HideCurrentAndShowNext();
}

}  // namespace quenzo
