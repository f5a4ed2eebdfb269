/*
 * Offers the player a follow-up, one at a time, while the results screen lives. The loop waits
 * until the online services and the offers' configuration exist, then checks about once a second
 * whether something covers the screen and, if not, brings up the first offer that is due. The two
 * share offers become due through flags in the screen's outcome, which LevelEvaluation raises and
 * the loop clears. Share windows are counted here and through the static Shown event, so a single
 * limit of two covers both sources.
 */
#include "game/menus/results/follow_up_offers.h"

#include "engine/device/player_prefs.h"
#include "engine/ui/ui_label.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/platform/device_class.h"
#include "game/localization/localizer.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/results/screen_controller.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/widgets/social_share_panel.h"
#include "game/online/offers/offers_config.h"
#include "game/online/services/online_services.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/premium/premium_account.h"
#include "game/progression/premium/premium_window.h"
#include "game/services/social/social_network_manager.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr float kOfferCycleSeconds = 1;
constexpr char kOfferPrefab[] = "campaign/share_offer";
// The placeholder takes the box's share word: Rustworks gives "Every star of the works is mine!".
constexpr char kStarsShareFormat[] = "Every star of {} is mine!";
constexpr char kLevelsShareFormat[] = "I found every hidden prize of {}!";
// In the order of CampaignBoxes::All(), since the loop indexes this array and the next one with
// the box's position there.
constexpr const char* kStarsOfferTerms[] = {"results.allStars.0", "results.allStars.1", "results.allStars.2"};
constexpr const char* kLevelsOfferTerms[] = {"results.allFinds.0", "results.allFinds.1", "results.allFinds.2"};

}  // namespace

QUENZO_REGISTER(FollowUpOffers);

void FollowUpOffers::Describe(Schema<FollowUpOffers>& schema) {
  schema.Required("screen", &FollowUpOffers::screen);
}

// Added here and removed in OnDestroy, so that the static event does not go on calling a component
// that is gone.
void FollowUpOffers::Awake() {
  SocialSharePanel::Shown.Add(this, &FollowUpOffers::OnShareWindowStarted);
}

void FollowUpOffers::OnDestroy() {
  SocialSharePanel::Shown.Remove(this, &FollowUpOffers::OnShareWindowStarted);
}

// Keyed by the box's name as currentBoxName holds it. The map is built on the first call and kept,
// so the returned reference stays valid.
const OrderedMap<std::string, std::string>& FollowUpOffers::boxShareNames() {
  static const OrderedMap<std::string, std::string> names = {
      {"HarvestHollow", "the farms"}, {"Rustworks", "the works"}, {"Starfall", "the stars"}};
  return names;
}

// A box outside the campaign has no share word, and gets the empty text.
std::string FollowUpOffers::GetBoxShareName() {
  const auto& names = boxShareNames();
  return names.contains(CampaignLevelState::currentBoxName) ? names.at(CampaignLevelState::currentBoxName) : "";
}

// LevelEvaluation::CheckBox asks this first, and does not work out the offer's flag again for a
// box that already has a 1 stored.
bool FollowUpOffers::WasBoxStarsShared() {
  return PlayerPrefs::GetInt(kStarsSharedPrefix + CampaignLevelState::currentBoxName) == 1;
}

bool FollowUpOffers::WasBoxLevelsShared() {
  return PlayerPrefs::GetInt(kLevelsSharedPrefix + CampaignLevelState::currentBoxName) == 1;
}

// The shop, the level display and the leaving indicator may each be absent, and then count as not
// covering. The screen itself is used without a check because the schema requires it.
bool FollowUpOffers::IsCoveredForOffers() const {
  if (ArmouryVisibility::IsLobbyShown()) return true;
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (shop && shop->IsWindowOpen()) return true;
  const Ref<ExperienceController> levels = ExperienceController::Instance;
  if (levels && (levels->get_IsLevelUpWindowShown() || levels->get_IsSequenceRunning())) return true;
  const Ref<GameObject>& leavingIndicator = screen->leavingIndicator;
  if (leavingIndicator && leavingIndicator->activeInHierarchy()) return true;
  return screen->IsPopupOpen();
}

Routine FollowUpOffers::FollowUpRoutine() {
  while (!OnlineServices::Instance || !OffersConfig::get_Instance())
    co_await NextFrame();
  while (true) {
    // The wait stands outside the try and at the head of the loop, so each continue and each
    // caught failure still passes through it. Without that the loop would spin without ever
    // yielding.
    co_await CoroutineHost::WaitRealtime(kOfferCycleSeconds);
    try {
      if (IsCoveredForOffers()) continue;
      const bool noShare = !FacebookManager::IsNotWindowsStore() || DeviceClass::get_IsWeakDevice();
      const auto& boxes = CampaignBoxes::All();
      const auto index = std::ranges::find(boxes, CampaignLevelState::currentBoxName, &CampaignBox::name);
      // A run whose box is not in the list gets -1, which ShowOffer receives as an empty term.
      const int boxIndex = index == boxes.end() ? -1 : static_cast<int>(index - boxes.begin());
      if (screen->outcome.allStarsInBox && shareWindowCount < 2) {
        // The flag is cleared and the key stored before the popup is made, so the offer is used up
        // once it comes due, whether the player shares, closes it, or sharing is unavailable here.
        screen->outcome.allStarsInBox = false;
        PlayerPrefs::SetInt(kStarsSharedPrefix + CampaignLevelState::currentBoxName, 1);
        if (noShare) continue;
        ShowOffer(kOfferPrefab, boxIndex >= 0 ? kStarsOfferTerms[boxIndex] : "",
                  fmt::format(kStarsShareFormat, GetBoxShareName()));
      } else if (screen->outcome.allLevelsListed && shareWindowCount < 2) {
        screen->outcome.allLevelsListed = false;
        PlayerPrefs::SetInt(kLevelsSharedPrefix + CampaignLevelState::currentBoxName, 1);
        if (noShare) continue;
        ShowOffer(kOfferPrefab, boxIndex >= 0 ? kLevelsOfferTerms[boxIndex] : "",
                  fmt::format(kLevelsShareFormat, GetBoxShareName()));
      } else if (Storage::GetInt(ProgressKeys::get_PremiumOfferEnabledKey(), false) == 1) {
        // The premium window, once after the player's last period has ended, as the menu offers it.
        if (PremiumAccount::get_ExpiredNoticePending() && TrainingState::get_IsTrainingFinished() &&
            PremiumWindow::Open(screen->popupRoot->gameObject(), "")) {
          // Cleared only after Open has reported success. A window that did not open leaves the
          // notice pending, and the next cycle tries again.
          PremiumAccount::set_ExpiredNoticePending(false);
        }
      }
    } catch (const std::exception& error) {
      // Caught inside the loop, so one failed offer does not end the offers for the rest of the
      // screen's life.
      Log::Warning("The results screen's offers failed: {}", error.what());
    }
  }
}

void FollowUpOffers::ShowOffer(const std::string& prefab, const std::string& term, const std::string& shareText) {
  const Ref<GameObject> popup = Instantiate(Resources::Load<GameObject>(prefab), screen->popupRoot);
  // An empty term leaves the prefab's own wording in place.
  if (!term.empty()) {
    for (const Ref<UILabel>& label : popup->GetComponentsInChildren<UILabel>(true)) {
      if (label->name() == "Text") label->set_text(Localizer::Get(term));
    }
  }
  ++shareWindowCount;
  popup->transform()->set_localPosition(Vector3{0, 0, -130});
  popup->transform()->set_localRotation(Quaternion::identity);
  popup->transform()->set_localScale(Vector3::one);
  // Copied now, because the static name may have changed by the time the button is clicked.
  const std::string boxName = CampaignLevelState::currentBoxName;
  // The level bar stands on a screen of its own above this one: it steps aside while the offer is up, and comes back
  // once the offer is closed.
  const Ref<ExperienceController> levels = ExperienceController::Instance;
  // Remembered so that closing the offer brings back only a bar that this offer has hidden.
  const bool barWasShown = levels && levels->IsLevelBarShown();
  if (barWasShown) levels->ShowLevelBar(false);
  // Captures by value, since the buttons call it long after ShowOffer has returned. The level
  // display is looked up afresh for the same reason: it may be gone by then.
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
