/*
 * Decides whether an ad or a promotional picture comes up around the connect screen, and stops
 * listening for local games while the application is paused. RunEventCheck chooses between the
 * picture and the ad flow, while a return from a pause can lead only to the picture. Each of the
 * two long routines has a busy flag that a guard object clears, so neither runs twice at once.
 * They wait on the same mode panel in opposite ways: the ad until it is in view, the picture until
 * it is not.
 */
#include "game/match/matchmaking/connect_interruptions.h"

#include <algorithm>
#include <list>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/screen.h"
#include "game/core/platform/build_edition.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/local_network_games.h"
#include "game/match/matchmaking/match_counter_service.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/matchmaking/offer_visit_counters.h"
#include "game/match/matchmaking/promo_rules.h"
#include "game/menus/popups/promo_banner.h"
#include "game/online/config/ads_config.h"
#include "game/online/config/client_config.h"
#include "game/online/config/config_store.h"
#include "game/online/config/sections/delay_config_section.h"
#include "game/scene/audio/music_manager.h"
#include "game/services/ads/offers_helper.h"
#include "game/services/ads/promo_counters.h"
#include "game/services/analytics/analytics_facade.h"

namespace quenzo {
namespace {

constexpr char kOfferPlacement[] = "connect_screen";
constexpr char kOfferEvent[] = "Connect Screen Offer";
constexpr char kMusicTag[] = "SceneMusic";
constexpr char kBannerPlacement[] = "connect_screen_return";
// Holds 8 while an ad is on screen, so that a restart in the middle knows it.
constexpr char kOfferShownPrefKey[] = "ads.connectScreenShowing";
constexpr int kOfferShownValue = 8;

// Null when the scene has no object with the music tag; the callers then leave the music alone.
Ref<Component> SceneMusic() {
  const Ref<GameObject> music = GameObject::FindWithTag(kMusicTag);
  return music ? Ref<Component>(music->transform()) : nullptr;
}

// A request that failed in one of the two known ways is dropped, so that the next flow asks again: first those that
// found no ad, then those that the device does not support.
template <class Failure>
bool FailedWith(const Task<KitAd>& task) {
  // The type of a stored exception shows only when it is thrown again, so the failure is rethrown
  // and caught by type. A task that is still running or has succeeded never gets that far.
  if (!task.IsFaulted()) return false;
  try {
    std::rethrow_exception(task.Exception());
  } catch (const Failure&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

QUENZO_REGISTER(ConnectInterruptions);

void ConnectInterruptions::Describe(Schema<ConnectInterruptions>& schema) {
  schema.Required("screen", &ConnectInterruptions::screen);
}

void ConnectInterruptions::OnApplicationPause(bool paused) {
  StartCoroutine(&ConnectInterruptions::PauseRoutine, paused);
}

// A missing configuration or lobby section counts as no delay at all.
double ConnectInterruptions::OfferWaitSeconds() {
  const std::shared_ptr<const ClientConfig> config = ConfigStore::get_Instance()->get_Config();
  if (!config) return 0;
  const std::shared_ptr<const DelayConfigSection> section = config->get_Ads().LobbySection;
  return section ? section->GetDelaySeconds(ConfigStore::SelectVariant(*config)) : 0;
}

Routine ConnectInterruptions::OfferFlowRoutine() {
  // This return comes before the guard is made, so a call that is turned away does not clear the
  // flag of the flow still running.
  if (offerFlowBusy) {
    if (BuildEdition::get_IsTestBuild()) Log::Info("An offer flow is already running");
    co_return;
  }
  offerFlowBusy = true;
  // Cleared however the routine ends, also when the screen goes.
  struct Guard {
    Ref<ConnectInterruptions> flow;
    ~Guard() {
      if (flow) flow->offerFlowBusy = false;
      if (BuildEdition::get_IsTestBuild()) {
        Log::Info("Offer flow over; match action {}", MatchCounterService::get_Instance()->GetCurrentAction());
      }
    }
  } guard{Ref<ConnectInterruptions>(this)};

  const float start = Time::realtimeSinceStartup();
  // The list belongs to OffersHelper and is used by reference, so requests outlive this routine.
  // One left by an earlier flow is used again, and a new one is made only when the list is empty.
  std::list<Task<KitAd>>& pending = OffersHelper::get_Instance().get_PendingRequests();
  if (pending.empty()) pending.push_back(OffersHelper::RequestInterstitial(kOfferPlacement));
  const auto anyGood = [&] {
    return std::ranges::any_of(pending, [](const Task<KitAd>& task) { return task.IsCompletedSuccessfully(); });
  };
  const auto allDone = [&] {
    return std::ranges::all_of(pending, [](const Task<KitAd>& task) { return task.IsCompleted(); });
  };
  // One success is enough to go on. The test for all done ends the wait early when every request
  // has failed, instead of using up the full time.
  while (!anyGood() && !allDone() && Time::realtimeSinceStartup() - start <= kOfferWaitSeconds)
    co_await NextFrame();
  if (BuildEdition::get_IsTestBuild()) {
    Log::Info("Offer wait over: ready {}, all done {}, {:.1f} s", anyGood(), allDone(),
              Time::realtimeSinceStartup() - start);
  }
  const size_t before = pending.size();
  // Requests that are still running or have succeeded stay in the list.
  pending.remove_if(FailedWith<AdsError>);
  pending.remove_if(FailedWith<NotSupported>);
  if (BuildEdition::get_IsTestBuild()) Log::Info("Offer requests dropped: {} of {}", before - pending.size(), before);

  // This wait has no time limit. While the panel is hidden the flow stays busy, and PauseRoutine
  // starts no picture.
  while (!screen->modePanel->activeInHierarchy())
    co_await NextFrame();
  co_await WaitForSeconds(0.5f);

  // The player may have joined a room during the waits above, so the state is read only now, and
  // in a room no ad is shown.
  if (RoomNetwork::connectionStateDetailed() != ClientState::Joined) {
    AnalyticsFacade::LogEventWithObject(kOfferEvent, JsonObject{{"placement", kOfferPlacement}, {"screen", "connect"}});
    const Ref<Component> music = SceneMusic();
    if (music) MusicManager::StopOn(music);
    const Task<KitAdResult> shown =
        OffersHelper::get_Instance().ShowInterstitial(JsonObject{{"reason", "between matches"}}, kOfferPlacement);
    OfferVisitCounters::get_Instance()->IncrementRequests();
    // Written before the continuation is attached, so that its 0 lands after this 8 even when the
    // task has already finished.
    PlayerPrefs::SetInt(kOfferShownPrefKey, kOfferShownValue);
    // Runs after success and failure alike. The component may be gone by then, so `flow` is
    // tested, while the music and the stored mark are put right without it.
    shown.ContinueWith([flow = Ref<ConnectInterruptions>(this), music](Task<KitAdResult> done) {
      if (music) MusicManager::PlayOn(music);
      PlayerPrefs::SetInt(kOfferShownPrefKey, 0);
      if (flow) flow->offerPending = false;
      if (done.IsFaulted()) Log::Warning("The connect screen's offer failed: {}", done.ErrorMessage());
    });
  }
  lastOfferTime = Time::realtimeSinceStartup();
}

Routine ConnectInterruptions::EventPanelRoutine(bool refreshFirst, std::string panelText) {
  if (eventPanelBusy) co_return;
  eventPanelBusy = true;
  struct Guard {
    Ref<ConnectInterruptions> flow;
    ~Guard() {
      if (flow) flow->eventPanelBusy = false;
    }
  } guard{Ref<ConnectInterruptions>(this)};

  if (refreshFirst) {
    const Ref<PromoBanner> panel = PromoBanner::get_Instance();
    // A picture that is being prepared or is ready is not asked for again.
    if (panel && !panel->get_Busy() && !panel->IsReady()) panel->Prepare();
  }
  // The banner is looked up anew on each pass, as it may go between frames. A ready one is shown
  // once, a busy one gets another frame, and one that is neither ends the routine.
  while (true) {
    const Ref<PromoBanner> panel = PromoBanner::get_Instance();
    if (panel && panel->IsReady()) {
      // The busy flag stays set during this wait, so further returns from a pause do not queue a
      // second picture.
      while (screen->modePanel->activeInHierarchy())
        co_await WaitForSeconds(0.5f);
      co_await NextFrame();
      PromoBanner::Show(panelText);
      if (const Ref<PromoBanner> shown = PromoBanner::get_Instance()) shown->ForgetPicture();
      co_return;
    }
    if (!panel || !panel->get_Busy()) co_return;
    co_await NextFrame();
  }
}

Routine ConnectInterruptions::PauseRoutine(bool paused) {
  if (paused) {
    screen->localGames->StopLanListening();
    co_return;
  }
  co_await WaitForSecondsRealtime(1);
  screen->localGames->StartLanListening();
  MatchCounterService::get_Instance()->OnMatchFinished();
  PromoCounters& promotions = PromoCounters::get_Instance();
  // The mark is used up by one return: coming back from an external link brings no picture, but
  // the next pause may.
  if (promotions.get_OpenedExternalLink()) {
    promotions.set_OpenedExternalLink(false);
    co_return;
  }
  const std::string reason = PromoRules::GetEventUnavailableText();
  if (!reason.empty()) {
    Log::Info("No promotional picture after the pause: {}", reason);
    co_return;
  }
  PromoBanner::CountUp();
  // CountUp has run by now, so the return is counted even when a running ad flow holds the picture
  // back.
  if (!offerFlowBusy) StartCoroutine(&ConnectInterruptions::EventPanelRoutine, true, kBannerPlacement);
}

void ConnectInterruptions::RunEventCheck() {
  MatchCounterService::get_Instance()->OnMatchFinished();
  std::string diagnostic;
  // The order of the cases matters: a return from a match rules out both the picture and the ad,
  // whatever is pending, and so does the platform tested next. Otherwise the picture comes first,
  // and the ad is considered only when the picture is unavailable.
  if (MatchModeState::returningFromMatch) {
    diagnostic = "Back from a match: no promotional picture";
  } else if (Application::platform() == RuntimePlatform::WSAPlayerX64) {
    diagnostic.clear();
  } else {
    const std::string unavailable = MatchModeState::eventCheckPending ? PromoRules::GetEventUnavailableText()
                                                                      : "No promotional picture was asked for";
    // An empty text means that nothing stands against the picture. The pending mark is cleared
    // only in this case, so a request that cannot be met now stays for a later check.
    if (unavailable.empty()) {
      MatchModeState::eventCheckPending = false;
      StartCoroutine(&ConnectInterruptions::EventPanelRoutine, false,
                     std::string(ConnectScreenController::kScreenName));
      diagnostic = "The promotional picture is due";
    } else {
      Log::Info("No promotional picture: {}", unavailable);
      if (!MatchModeState::eventRefreshPending) {
        diagnostic = "No ad was asked for";
      } else if (PromoRules::GetEventReasonText().empty()) {
        offerPending = true;
        StartCoroutine(&ConnectInterruptions::OfferFlowRoutine);
      }
    }
  }
  if (!diagnostic.empty()) Log::Info("{}", diagnostic);
}

}  // namespace quenzo
