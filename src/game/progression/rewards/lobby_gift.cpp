/*
 * Runs the lobby's gift from its waiting clock to the egg it gives, and the one-time hint that
 * points at it. The schedule rests on a step and a last claim time kept in the preferences; Update
 * turns them into the gift's visibility, the animator's due flag and the plate's clock. A tap only
 * starts the opening clip, whose cue calls GiveGift to add the egg, book the claim and show the
 * window. The opening flag spans that path and blocks further taps. GiftHint passes a tap on the
 * hint to the gift's own tap handler.
 */
#include "game/progression/rewards/lobby_gift.h"

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_root.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/core/util/common_utils.h"
#include "game/match/player_parts/name_plate.h"
#include "game/menus/info/info_panel.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_guards.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_clock.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/levels/player_experience.h"
#include "game/scene/hints/hint_overlay.h"
#include "game/services/analytics/analytics_events.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

int CurrentLevel() {
  return PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel()
                                    : PlayerExperience::GetStoredLevel();
}

// The menu's own windows that stand between the player and the lobby: the armoury, the shop, and any page that takes
// the central page's place.
bool IsLobbyCovered(const MainMenuController& menu) {
  if (MenuGuards::IsHubOpenOnMenu()) return true;
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (shop && shop->IsWindowOpen()) return true;
  const Ref<GameObject> central = menu.get_CentralPanel();
  if (central && !central->activeInHierarchy()) return true;
  return menu.IsOverlayWindowShown();
}

}  // namespace

QUENZO_REGISTER(LobbyGift);
QUENZO_REGISTER(GiftHint);

void LobbyGift::Describe(Schema<LobbyGift>& schema) {
  schema.Required("giftObject", &LobbyGift::giftObject)
      .Required("animator", &LobbyGift::animator)
      .Required("animationHub", &LobbyGift::animationHub)
      .Field("windowPrefabPath", &LobbyGift::windowPrefabPath)
      .Field("plateOffset", &LobbyGift::plateOffset)
      .Field("plateTimerOffset", &LobbyGift::plateTimerOffset)
      .Method("OnGiftTapped", &LobbyGift::OnGiftTapped);
}

// ---- The schedule.

int64_t LobbyGift::GetServerTime() {
  return ServerClock::get_ServerTimeSeconds();
}

// Prefers the exact text and falls back to the float when the text is missing or does not parse.
// With neither stored the result is 0, which the rest of the class reads as no claim.
int64_t LobbyGift::ReadLastClaimTime() {
  if (PlayerPrefs::HasKey(lastClaimTextKey)) {
    if (const std::optional<int64_t> exact = TryParse<int64_t>(PlayerPrefs::GetString(lastClaimTextKey))) return *exact;
    Log::Warning("The gift's claim time '{}' is unreadable; the older copy is used",
                 PlayerPrefs::GetString(lastClaimTextKey));
  }
  return static_cast<int64_t>(PlayerPrefs::GetFloat(lastClaimKey, 0));
}

void LobbyGift::WriteLastClaimTime(int64_t seconds) {
  PlayerPrefs::SetString(lastClaimTextKey, std::to_string(seconds));
  // For times between 2^30 and 2^31 a float holds only multiples of 128 seconds: 1,700,000,100 is
  // kept as 1,700,000,128.
  PlayerPrefs::SetFloat(lastClaimKey, static_cast<float>(seconds));
}

int LobbyGift::GetStep() {
  const int last = static_cast<int>(GiftDelays.size()) - 1;
  // The flag also acts while step is still -1, before the stored step has been read. With 14
  // delays the jump goes to step 13; a loaded step of 13 or more is left as it is.
  if (step < last && PlayerPrefs::GetInt(skipToLastStep, 0) > 0) {
    step = last;
    PlayerPrefs::SetInt(stepKey, step);
  }
  if (step < 0) step = PlayerPrefs::GetInt(stepKey, 0);
  return step;
}

void LobbyGift::SetStep(int value) {
  step = value;
  PlayerPrefs::SetInt(stepKey, value);
}

int64_t LobbyGift::GetCurrentDelay() {
  const int current = GetStep();
  if (GiftDelays.empty()) return 0;
  if (current < 0) return GiftDelays.front();
  // Step 3 waits 1800 seconds; step 20 is past the end and waits the last delay, 43200.
  return current >= static_cast<int>(GiftDelays.size()) ? GiftDelays.back() : GiftDelays[current];
}

bool LobbyGift::IsDue() {
  if (GetStep() == 0) return true;
  const int64_t now = GetServerTime();
  if (now <= 0 || lastClaimTime <= 0) return false;
  // A gift claimed at second 10000 and now on step 3 is due from second 11800.
  return now >= lastClaimTime + GetCurrentDelay();
}

// Empty while either time is unknown. Once the wait is over the result is zero or negative, since
// nothing is clamped here.
std::optional<int64_t> LobbyGift::GetSecondsLeft() {
  const int64_t now = GetServerTime();
  if (now <= 0 || lastClaimTime <= 0) return std::nullopt;
  return lastClaimTime + GetCurrentDelay() - now;
}

void LobbyGift::Claim() {
  const int64_t now = GetServerTime();
  if (now > 0) {
    lastClaimTime = now;
    WriteLastClaimTime(now);
  }
  // The step moves on even when the server's time is unknown; the claim time then keeps its
  // earlier value.
  SetStep(GetStep() + 1);
}

bool LobbyGift::IsOpenAtLevel(int level) {
  return level >= PriceRules::Get().lobbyGiftLeastLevel;
}

bool LobbyGift::IsAvailable() {
  if (GetServerTime() <= 0 || !TrainingState::get_IsTrainingFinished() || !IsOpenAtLevel(CurrentLevel())) return false;
  if (const Ref<MainMenuController> menu = MainMenuController::instance; menu && IsLobbyCovered(*menu)) return false;
  const Ref<InfoPanel> info = InfoPanel::get_Instance();
  return !info || !info->gameObject()->activeInHierarchy();
}

// ---- Life in the lobby.

void LobbyGift::Start() {
  Instance = this;
  StartCoroutine(WaitForMenu());
  // Update takes 0 for a lost claim and calls Claim, which also moves the step on, so the stored
  // time has to be loaded before Update runs.
  lastClaimTime = ReadLastClaimTime();
  animationHub->ClipEventRaised.Add(this, &LobbyGift::OnAnimationEvent);
}

void LobbyGift::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
  if (animationHub) animationHub->ClipEventRaised.Remove(this, &LobbyGift::OnAnimationEvent);
  if (timerPlate) timerPlate->Release();
}

Routine LobbyGift::WaitForMenu() {
  while (!MainMenuController::instance)
    co_await NextFrame();
  windowHolder = PrefabInstance<GiftEggWindow>(windowPrefabPath, MainMenuController::instance->gameObject());
}

void LobbyGift::Update() {
  if (!IsAvailable()) {
    if (giftObject->activeSelf()) giftObject->SetActive(false);
    if (timerPlate) timerPlate->gameObject()->SetActive(false);
    if (windowHolder.get_IsCreated()) windowHolder.get_Value()->SetContentVisible(false);
    return;
  }
  if (!giftObject->activeInHierarchy()) giftObject->SetActive(true);
  // Set on every available frame, because the branch above switches the plate off whenever the
  // gift is unavailable. plateVisible carries the hint's wish across that.
  if (const Ref<NamePlate> plate = GetTimerPlate()) plate->gameObject()->SetActive(plateVisible);
  if (GetStep() != 0) {
    // A lost claim time starts the clock again.
    if (lastClaimTime <= 0) Claim();
    animator->SetBool(dueParam, IsDue());
    UpdateTimerPlate(true, GetSecondsLeft().value_or(0));
  } else {
    animator->SetBool(dueParam, true);
    UpdateTimerPlate(false, 0);
  }
}

// Takes one plate from the pool on first need and keeps it until OnDestroy. While there is no
// pool, or the pool gives none, each call tries again, so callers must expect null.
Ref<NamePlate> LobbyGift::GetTimerPlate() {
  if (timerPlate) return timerPlate;
  const Ref<NamePlatePool> pool = NamePlatePool::instance;
  if (!pool) return nullptr;
  timerPlate = pool->TakeNext();
  if (timerPlate) timerPlate->Setup(NamePlateKind::GiftTimer, giftObject->transform());
  return timerPlate;
}

void LobbyGift::UpdateTimerPlate(bool show, int64_t seconds) {
  const Ref<NamePlate> plate = GetTimerPlate();
  if (!plate) return;
  const bool clock = show && !opening && seconds > 0;
  plate->giftClockLabel->gameObject()->SetActive(clock);
  // The height follows the seconds alone, while the clock is also hidden during an opening. With
  // 65 seconds left the plate sits at the higher offset; at 0 or below it drops to the lower one.
  const Vector3 position = seconds > 0 ? plateTimerOffset : plateOffset;
  if (position != lastPlatePosition) {
    plate->worldOffset = position;
    plate->giftClockLabel->MarkAsChanged();
    lastPlatePosition = position;
  }
  if (clock) plate->giftClockLabel->set_text(CommonUtils::FormatClock(seconds));
}

void LobbyGift::SetPlateVisible(bool visible) {
  if (!timerPlate) return;
  plateVisible = visible;
  timerPlate->gameObject()->SetActive(visible);
}

bool LobbyGift::IsWindowShown() const {
  return windowHolder.get_IsCreated() &&
         const_cast<PrefabInstance<GiftEggWindow>&>(windowHolder).get_Value()->IsShown();
}

// ---- Opening.

void LobbyGift::OnGiftTapped() {
  if (MenuGuards::IsMenuInputBlocked()) return;
  if (const Ref<MainMenuController> menu = MainMenuController::instance; menu && menu->get_WindowOpening()) return;
  TryOpen();
}

// Only starts the opening; the egg comes with the clip's cue. The flag raised here stays up until
// the window closes or the opening is cancelled, so a second tap in between does nothing.
void LobbyGift::TryOpen() {
  if (!IsDue() || !giftObject->activeInHierarchy() || opening) return;
  opening = true;
  SetIdle(false);
  animator->SetBool(openParam, true);
}

void LobbyGift::OnAnimationEvent(const std::string& name, ClipEventKind kind) {
  // The open clip's cue is the moment the lid comes off.
  if (kind == ClipEventKind::OnClipCue && name == openClipName && opening) GiveGift();
}

void LobbyGift::GiveGift() {
  if (!IsDue()) return CancelOpening();
  const Ref<EggsManager> eggs = EggsManager::get_Instance();
  std::shared_ptr<Egg> egg;
  if (GetStep() == 0) {
    egg = eggs->AddEgg(eggs->FindDefinition(firstEggId));
  } else {
    egg = eggs->AddRandomEgg();
  }
  if (egg && egg->get_Definition()) AnalyticsEvents::LogEggItem(egg->get_Definition()->id);
  // Booked before the checks below, so that returning early through one of them still moves the
  // schedule on. An opening that yields no egg uses up its step as well.
  Claim();
  if (!windowHolder.get_IsCreated() && !MainMenuController::instance) {
    // The egg is the player's already; without the menu there is nothing to show it in.
    Log::Warning("The gift's egg came before its window");
    return CancelOpening();
  }
  if (!egg) {
    Log::Warning("The gift held no egg");
    return CancelOpening();
  }
  const Ref<GiftEggWindow> window = windowHolder.get_Value();
  // Subscribed anew for each opening and removed in both OnWindowClosed and CancelOpening; a
  // handler left behind would pile up with the next one.
  window->Closed.Add(this, &LobbyGift::OnWindowClosed);
  window->Show(egg);
}

void LobbyGift::OnWindowClosed() {
  if (windowHolder.get_IsCreated()) windowHolder.get_Value()->Closed.Remove(this, &LobbyGift::OnWindowClosed);
  SetIdle(true);
  opening = false;
}

void LobbyGift::CancelOpening() {
  if (windowHolder.get_IsCreated()) windowHolder.get_Value()->Closed.Remove(this, &LobbyGift::OnWindowClosed);
  animator->SetBool(openParam, false);
  animator->SetBool(dueParam, false);
  SetIdle(true);
  opening = false;
}

void LobbyGift::SetIdle(bool idle) {
  if (windowHolder.get_IsCreated()) windowHolder.get_Value()->SetContentVisible(!idle);
}

// ---- The hint.

void GiftHint::Describe(Schema<GiftHint>& schema) {
  schema.Required("anchor", &GiftHint::anchor).Method("OnHintTapped", &GiftHint::OnHintTapped);
}

// The interface is centred on the screen.
void GiftHint::FollowGift() {
  const Ref<LobbyGift> gift = LobbyGift::Instance;
  const Ref<Camera> camera = Camera::main();
  if (!gift || !camera) return;
  const Vector3 seen = camera->WorldToViewportPoint(gift->giftObject->transform()->position() + Vector3{0, 0.5f, 0});
  const float height = UIRoot::UnitsHigh();
  // The interface's width follows from its height and the screen's proportions; the casts keep the
  // division from dropping its fraction. With 800 units high on a 2000 by 1000 screen the width is
  // 1600, and a gift seen at (0.75, 0.5) puts the anchor at (400, 0).
  const float width = height * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  anchor->set_localPosition({(seen.x - 0.5f) * width, (seen.y - 0.5f) * height, 0});
}

void GiftHint::Update() {
  FollowGift();
  const Ref<HintOverlay> overlay = HintOverlay::get_Instance();
  // The hints belong to the menu: a window or popup opened over it covers them until it closes.
  const Ref<MainMenuController> shownMenu = MainMenuController::instance;
  const bool covered = shownMenu && (shownMenu->IsAnyWindowShown() || MenuGuards::IsMenuInputBlocked());
  // Acts only when the cover changes, so the overlay gets one suspend or resume per change and not
  // one per frame.
  if (hintsShown && overlay && covered != hintsCovered) {
    hintsCovered = covered;
    if (covered) {
      overlay->SuspendView();
    } else {
      overlay->ResumeView();
    }
  }
  // Only a shown hint takes the tap; else it goes through to the gift.
  const bool takesTaps = hintsShown && !hintsCovered;
  if (const Ref<UIHitArea> area = anchor->GetComponent<UIHitArea>(); area && area->enabled() != takesTaps) {
    area->set_enabled(takesTaps);
  }
  if (hintsShown) return;
  if (!overlay || !LobbyGift::IsOpenAtLevel(CurrentLevel()) || !LobbyGift::Instance || !LobbyGift::IsAvailable())
    return;
  // Not over the menu's cover, nor before the gift stands in the lobby. The cover comes back with the menu on every
  // visit, while the start-up flag is cleared only once a run.
  const Ref<MainMenuController> menu = MainMenuController::instance;
  if (MainMenuController::startupBusy || (menu && menu->IsStartupCoverShown()) ||
      !LobbyGift::Instance->giftObject->activeInHierarchy()) {
    return;
  }
  // The key is written in HideHints, not when the hints appear, so a run that ends before they are
  // hidden leaves them to be shown again.
  if (covered || PlayerPrefs::GetInt(shownKey, 0) != 0) return;
  hintsShown = true;
  LobbyGift::Instance->SetPlateVisible(false);  // The arrow takes its place.
  overlay->Show(kArrowHint, 0);
  overlay->Show(kTextHint, 0);
}

void GiftHint::OnHintTapped() {
  if (LobbyGift::Instance) LobbyGift::Instance->OnGiftTapped();
  HideHints();
}

void GiftHint::HideHints() {
  const Ref<HintOverlay> overlay = HintOverlay::get_Instance();
  if (!hintsShown || !overlay) return;
  hintsShown = false;
  // A suspended overlay is resumed before the hints are hidden; otherwise it would stay suspended
  // after its hints are gone.
  if (hintsCovered) overlay->ResumeView();
  hintsCovered = false;
  if (LobbyGift::Instance) LobbyGift::Instance->SetPlateVisible(true);
  overlay->Hide(kArrowHint);
  overlay->Hide(kTextHint);
  PlayerPrefs::SetInt(shownKey, 1);
}

}  // namespace quenzo
