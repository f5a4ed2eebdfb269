// The star animation of the results screen, and the offers that follow it while the screen lives.
#include "engine/audio/audio_clip.h"
#include "engine/device/player_prefs.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/platform/device_class.h"
#include "game/localization/localizer.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/results/screen_controller.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/offers/offers_config.h"
#include "game/online/services/online_services.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/premium/premium_account.h"
#include "game/progression/premium/premium_window.h"
#include "game/services/social/platform_bridge.h"
#include "game/services/social/social_network_manager.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "game/storage/stored_json_lists.h"

namespace quenzo {
namespace {

constexpr float kStarSeconds = 0.7f;
constexpr float kSlotSpacing = 140;
constexpr float kLineStep = 45;
constexpr float kOfferCycleSeconds = 1;
constexpr char kOfferPrefab[] = "campaign/share_offer";
constexpr char kStarsShareFormat[] = "Every star of {} is mine!";
constexpr char kLevelsShareFormat[] = "I found every hidden prize of {}!";
// Indexed by the box's place in CampaignBoxes, so the order of the terms has to follow the order
// of the boxes.
constexpr const char* kStarsOfferTerms[] = {"results.allStars.0", "results.allStars.1", "results.allStars.2"};
constexpr const char* kLevelsOfferTerms[] = {"results.allFinds.0", "results.allFinds.1", "results.allFinds.2"};

Ref<GameObject> CopyUnderParent(const Ref<GameObject>& source) {
  const Ref<GameObject> copy = Instantiate(source, source->transform()->parent());
  copy->transform()->set_localScale(source->transform()->localScale());
  return copy;
}

void PlayOnce(const Ref<AudioClip>& clip) {
  if (clip && SoundOptions::SoundEnabled) NGUITools::PlaySound(clip);
}

}  // namespace

// Plays the stars, then hands over to FollowUpRoutine. starsAnimating stays true through the
// closing wait, although the buttons are back by then.
Routine ScreenController::StarsRoutine() {
  starsAnimating = true;
  struct ClearOnExit {
    ScreenController* screen;
    ~ClearOnExit() { screen->starsAnimating = false; }
  } clear{this};

  for (const Ref<GameObject>& button : actionButtons)
    button->SetActive(false);
  feedShareAllowed = false;
  microblogShareAllowed = false;

  std::vector<Ref<GameObject>> slots;
  slots.reserve(3);
  const Vector3 slotBase = emptyStarTemplate->transform()->localPosition();
  for (int u = 0; u < 3; ++u) {
    const Ref<GameObject> slot = CopyUnderParent(emptyStarTemplate);
    // Puts the slots at x = -140, 0 and 140, around the parent's origin, at the template's own
    // height.
    slot->transform()->set_localPosition(Vector3{u * kSlotSpacing - kSlotSpacing, slotBase.y, 0});
    slot->SetActive(true);
    slots.push_back(slot);
  }
  int placed = 0;
  for (int starIndex = 0; starIndex <= 2; ++starIndex) {
    // Index 0 has no condition, so the first star is placed in every run. A missed condition skips
    // the wait as well, and the slots left empty are those on the right.
    if (starIndex == 1 && !CampaignLevelState::noDamageStar) continue;
    if (starIndex == 2 && !CampaignLevelState::inTimeStar) continue;
    co_await WaitForSeconds(kStarSeconds);
    const Ref<GameObject> star = CopyUnderParent(filledStarTemplate);
    star->transform()->set_localPosition(slots.at(placed)->transform()->localPosition());
    star->transform()->set_localScale(slots.at(placed)->transform()->localScale());
    star->SetActive(true);
    Destroy(slots.at(placed));
    if (starLineTemplate) {
      const Ref<GameObject> line = CopyUnderParent(starLineTemplate);
      line->transform()->set_localPosition(starLineTemplate->transform()->localPosition() +
                                           Vector3{0, -kLineStep * starIndex, 0});
      line->SetActive(true);
    }
    if (placed < static_cast<int>(starSounds.size())) PlayOnce(starSounds[placed]);
    ++placed;
  }
  Destroy(filledStarTemplate);
  Destroy(emptyStarTemplate);
  // Has to come before the check on failed, or it would switch the next button on again.
  for (const Ref<GameObject>& button : actionButtons)
    button->SetActive(true);
  // The next button has no level to go to after a defeat.
  if (failed) actionButtons.at(2)->SetActive(false);
  // The shares come back as far as the platform checks permit, so these can stay false after the
  // animation.
  feedShareAllowed = FacebookManager::IsNotWindowsStore();
  microblogShareAllowed = PlatformBridge::IsNotWindowsStore();
  if (coinsGranted) StoredJsonLists::Changed.Raise(0, 2);
  if (gemsGranted) StoredJsonLists::Changed.Raise(1, 2);
  co_await WaitForSeconds(kStarSeconds);
  // Started as a routine of its own because it loops without end: awaited here, it would keep this
  // frame alive and starsAnimating true.
  StartCoroutine(FollowUpRoutine());
}

// True while something stands over the results, in which case FollowUpRoutine tries again a cycle
// later. A shop or level controller that does not exist counts as not covering.
bool ScreenController::IsCoveredForOffers() const {
  if (ArmouryVisibility::IsLobbyShown()) return true;
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (shop && shop->IsWindowOpen()) return true;
  const Ref<ExperienceController> levels = ExperienceController::Instance;
  if (levels && (levels->get_IsLevelUpWindowShown() || levels->get_IsSequenceRunning())) return true;
  if (leavingIndicator && leavingIndicator->activeInHierarchy()) return true;
  return IsPopupOpen();
}

// Looks once a cycle for one thing to offer: the stars share first, then the levels share, then
// the premium window. The later ones wait until the earlier flags are cleared or two share offers
// have been shown.
Routine ScreenController::FollowUpRoutine() {
  while (!OnlineServices::Instance || !OffersConfig::get_Instance())
    co_await NextFrame();
  while (true) {
    // Stands at the head of the loop so that each continue below still leads to a wait; at the end
    // it would be skipped and the loop would spin without yielding.
    co_await CoroutineHost::WaitRealtime(kOfferCycleSeconds);
    try {
      if (IsCoveredForOffers()) continue;
      const bool noShare = !FacebookManager::IsNotWindowsStore() || DeviceClass::get_IsWeakDevice();
      const auto& boxes = CampaignBoxes::All();
      const auto index = std::ranges::find(boxes, CampaignLevelState::currentBoxName, &CampaignBox::name);
      // An unknown box gives -1 and so an empty term, with which ShowOffer keeps the prefab's own
      // text. The second box in the list gives 1 and results.allStars.1.
      const int boxIndex = index == boxes.end() ? -1 : static_cast<int>(index - boxes.begin());
      if (allStarsInBox && shareWindowCount < 2) {
        // Cleared and recorded before anything can leave the branch: an offer that is skipped for
        // noShare, or that throws, is not tried again every second.
        allStarsInBox = false;
        PlayerPrefs::SetInt(kStarsSharedPrefix + CampaignLevelState::currentBoxName, 1);
        if (noShare) continue;
        ShowOffer(kOfferPrefab, boxIndex >= 0 ? kStarsOfferTerms[boxIndex] : "",
                  fmt::format(kStarsShareFormat, GetBoxShareName()));
      } else if (allLevelsListed && shareWindowCount < 2) {
        allLevelsListed = false;
        PlayerPrefs::SetInt(kLevelsSharedPrefix + CampaignLevelState::currentBoxName, 1);
        if (noShare) continue;
        ShowOffer(kOfferPrefab, boxIndex >= 0 ? kLevelsOfferTerms[boxIndex] : "",
                  fmt::format(kLevelsShareFormat, GetBoxShareName()));
      } else if (Storage::GetInt(ProgressKeys::get_PremiumOfferEnabledKey(), false) == 1) {
        // The premium window, once after the player's last period has ended, as the menu offers it.
        if (PremiumAccount::get_ExpiredNoticePending() && TrainingState::get_IsTrainingFinished() &&
            PremiumWindow::Open(popupRoot->gameObject(), "")) {
          // Set back only when Open returned true; otherwise the notice stays pending and the next
          // free cycle tries again.
          PremiumAccount::set_ExpiredNoticePending(false);
        }
      }
    } catch (const std::exception& error) {
      Log::Warning("The results screen's offers failed: {}", error.what());
    }
  }
}

void ScreenController::ShowOffer(const std::string& prefab, const std::string& term, const std::string& shareText) {
  const Ref<GameObject> popup = Instantiate(Resources::Load<GameObject>(prefab), popupRoot);
  if (!term.empty()) {
    for (const Ref<UILabel>& label : popup->GetComponentsInChildren<UILabel>(true)) {
      if (label->name() == "Text") label->set_text(Localizer::Get(term));
    }
  }
  // Counts towards the limit of two in FollowUpRoutine; an exception before this point leaves the
  // count as it was.
  ++shareWindowCount;
  popup->transform()->set_localPosition(Vector3{0, 0, -130});
  popup->transform()->set_localRotation(Quaternion::identity);
  popup->transform()->set_localScale(Vector3::one);
  const std::string boxName = CampaignLevelState::currentBoxName;
  // The level bar stands on a screen of its own above this one: it steps aside while the offer is up, and comes back
  // once the offer is closed.
  const Ref<ExperienceController> levels = ExperienceController::Instance;
  const bool barWasShown = levels && levels->IsLevelBarShown();
  if (barWasShown) levels->ShowLevelBar(false);
  // Both buttons close through this, and it is what brings the bar back, so a new way to close the
  // popup has to call it too. It captures no screen and looks the level controller up again, as
  // either may be gone by the time of the click.
  const auto closeOffer = [popup, barWasShown] {
    if (popup) Destroy(popup);
    if (barWasShown && ExperienceController::Instance) ExperienceController::Instance->ShowLevelBar(true);
  };
  if (const Ref<Transform> share = popup->transform()->FindDescendant("Share")) {
    share->GetComponent<ButtonHandler>()->Clicked.Add([shareText, boxName, closeOffer] {
      FacebookManager::PostStory("share", shareText, 0, {{"box", boxName}});
      closeOffer();
    });
  }
  if (const Ref<Transform> close = popup->transform()->FindDescendant("Close")) {
    close->GetComponent<ButtonHandler>()->Clicked.Add(closeOffer);
  }
}

}  // namespace quenzo
