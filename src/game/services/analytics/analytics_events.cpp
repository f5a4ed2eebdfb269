/*
 * Decides whether something in the game is to be reported, words the event's name and parameters,
 * and hands it to AnalyticsFacade, where the method chosen here settles which services receive it.
 * Progress steps and once-only events are gated by marks in Storage, and the match start and day
 * counts by PlayerPrefs; the progress step is loaded once and then kept in currentStep. The plain
 * senders check their arguments, build a JsonObject and send it, several of them through
 * LogWithPayerTwin, which repeats the event under a name that tells payers from non-payers. Many
 * of them catch std::exception and log it, so that a failed report does not interrupt the caller.
 */
#include "game/services/analytics/analytics_events.h"

#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/routine.h"
#include "game/core/json/json.h"
#include "game/core/records/item_category_names.h"
#include "game/items/wear/item_category.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/maps/map_entry.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/matchmaking/room_requests.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/shop/store_manager.h"
#include "game/online/config/experiment_cohort.h"
#include "game/online/services/online_reports.h"
#include "game/online/services/online_services.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/progression/skins/skins_store.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/startup/startup_loader.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

constexpr char kSeparator[] = "_";
constexpr char kProgressEvent[] = "Progress";
constexpr char kStepTextKey[] = "step";
constexpr char kTrainingGoalEvent[] = "Training Goal";
constexpr char kConnectOpenedEvent[] = "Connect Opened";
constexpr char kLevelUpEvent[] = "Level Up";
// The two markers differ only in telling which method logged the name. The checks ask whether the
// stored text is non-empty, so either marker blocks both methods.
constexpr char kLoggedOnceMarker[] = "1";
constexpr char kLoggedOnceWithValueMarker[] = "2";
constexpr char kDayCountEvent[] = "Days Played";
constexpr char kCountKey[] = "count";
constexpr char kDateFormat[] = "yyyy-MM-dd";
constexpr const char* kSetText = ItemCategoryNames::kPaintedCategory;

constexpr char kPlayDayEvent[] = "Play Day";
constexpr char kDayKey[] = "day";
constexpr char kScreenEvent[] = "Screen";
constexpr char kNameKey[] = "name";
constexpr char kDetailKey[] = "detail";
constexpr char kModeEvent[] = "Mode";
constexpr char kModeKey[] = "mode";
constexpr char kTierSuffix[] = " tier";
constexpr char kMapEvent[] = "Map";
constexpr char kMapKey[] = "map";
constexpr char kErrorKey[] = "error";
// Serves twice: as the mode text on a peaceful map and as the name of the match length event.
// Changing it changes both reports.
constexpr char kSpecialMapText[] = "Special Map";
constexpr char kLengthPrefix[] = "Minutes ";
constexpr char kOtherLengthKey[] = "Other";
constexpr char kStartText[] = "Start";
constexpr char kEndText[] = "End";
constexpr char kEarlyRatioEvent[] = "Early Ratio";
constexpr char kEarlyOutcomeEvent[] = "Early Outcome";
constexpr char kEarlyPrefix[] = "Match ";
constexpr char kWonText[] = "Won";
constexpr char kLostText[] = "Lost";
constexpr char kConfigEvent[] = "Configuration";
constexpr char kPreviousPrefix[] = "Kept ";
constexpr char kMatchExitEvent[] = "Match Exit";
constexpr char kWaveKey[] = "wave";
constexpr char kWaveBeyondText[] = "Beyond 8";
constexpr char kReasonKey[] = "reason";
constexpr char kLeftText[] = "Left";
constexpr char kProgressText[] = "Died With Progress";
constexpr char kNoneText[] = "Died";
constexpr char kItemEvent[] = "Box Item";
// The twin names end in a space because LogWithPayerTwin appends the payer text directly, giving
// "Box Item Payer" or "Box Item NonPayer".
constexpr char kItemTwin[] = "Box Item ";
constexpr char kItemKey[] = "item";
constexpr char kSkinText[] = "Skin";
constexpr char kPathKey[] = "path";
constexpr char kCallbackText[] = "Callback";
constexpr char kButtonText[] = "Button";
constexpr char kLinkEvent[] = "Link Offer";
constexpr char kKindKey[] = "kind";
constexpr char kOpenedText[] = "Opened";
constexpr char kDeclinedText[] = "Declined";
constexpr char kLevelSuffix[] = " level";
constexpr char kPayerStateSuffix[] = " payer";
constexpr char kRatedEvent[] = "Rated Item";
constexpr char kRatedTwin[] = "Rated Item ";
constexpr char kOfferText[] = "Offer";
constexpr char kTierKey[] = "tier";
constexpr char kLevelKey[] = "level";
constexpr char kOfferTierKey[] = "offer tier";
constexpr char kOfferLevelKey[] = "offer level";
constexpr char kBandPattern[] = "band {}";
constexpr char kPairEvent[] = "Pair";
constexpr char kPairTwin[] = "Pair ";
constexpr char kEggEvent[] = "Egg";
constexpr char kEggTwin[] = "Egg ";
constexpr char kIdKey[] = "id";
constexpr char kAdViewEvent[] = "Ad Views";
constexpr char kAdViewTwin[] = "Ad Views ";
constexpr char kInviteEvent[] = "Battle Invite";
constexpr char kSentText[] = "Sent";
constexpr char kJoinedText[] = "Joined";
constexpr char kCommonSuffix[] = " Bought";
constexpr char kRatingEvent[] = "Rating";
constexpr char kStateKey[] = "state";
constexpr char kRatedText[] = "Rated";
constexpr char kUnratedText[] = "Unrated";
constexpr char kStarsKey[] = "stars";
constexpr char kCommentKey[] = "comment";
constexpr char kYesText[] = "Yes";
constexpr char kNoText[] = "No";
constexpr char kLevelEvent[] = "Level";
constexpr char kLevelTwin[] = "Level ";
constexpr char kFixedItemKey[] = "value";

// The play day is reported only for installations newer than this version; an installation of
// exactly this version is left out.
const Version kPlayDayVersion{11, 2, 3, 0};

// Holds nothing when the cached text does not parse as a version. The two callers treat that case
// differently: LogOnceWithValue lets the event through, while LogPlayDay drops it.
std::optional<Version> InstallVersion() {
  return Version::TryParse(StartupLoader::GetCachedPrefsText());
}

// Only 5, 10 and 15 get a key of their own, which keeps the set of keys small: 10 gives "Minutes
// 10", while 7 gives "Other".
std::string MinutesText(int minutes) {
  return minutes == 5 || minutes == 10 || minutes == 15 ? kLengthPrefix + std::to_string(minutes) : kOtherLengthKey;
}

// The peaceful map is tested first, so there the special text replaces the name of whatever mode
// is current.
std::string ModeText() {
  if (MatchModeState::OnPeacefulMap()) return kSpecialMapText;
  return GameMode::Name(MatchModeState::get_CurrentMode());
}

// The tier as the reports count it, from 1.
int ReportedTier() {
  return ExperienceController::GetCurrentTier() + 1;
}

// Falls back to level 1 while no PlayerExperience instance exists, so events can be sent before it
// is created.
int CurrentLevel() {
  return PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : 1;
}

}  // namespace

// ---- Progress steps

constexpr int Step(ProgressStep step) {
  return static_cast<int>(step);
}

// A number without a name in ProgressStep is returned as its decimal text, so a report never
// carries an empty step name.
std::string AnalyticsEvents::StepName(int step) {
  const std::string name = EnumName(static_cast<ProgressStep>(step));
  return name.empty() ? std::to_string(step) : name;
}

// Reads the stored step once per run; later calls return at once and keep the value in memory. On
// first use it stores -1, which lies below every step in the enum, so even step 1 counts as
// progress.
void AnalyticsEvents::LoadProgressStep() {
  if (loaded) return;
  if (Storage::HasKey(kStepKey)) {
    currentStep = Storage::GetInt(kStepKey);
  } else {
    currentStep = -1;
    Storage::SetInt(kStepKey, -1);
  }
  loaded = true;
}

// Writes nothing before a load, since currentStep then still holds its initial -1 and would
// overwrite the step stored by an earlier run.
void AnalyticsEvents::SaveProgressStep() {
  if (loaded) Storage::SetInt(kStepKey, currentStep);
}

int AnalyticsEvents::GetProgressStep() {
  LoadProgressStep();
  return currentStep;
}

// Takes the step if it is new, words it, and sends it to the online reports, to the metrics
// service and as a general event; three steps also go to the social network as events of their
// own. The meaning of extra depends on the step: for a match start it is a running count that is
// compared with the last one reported, for a match finish it only goes into the text, and for
// other steps it is ignored.
void AnalyticsEvents::LogProgressStep(int step, int extra) {
  try {
    LoadProgressStep();
    const int stored = currentStep;
    // A match start or finish passes even when it is not ahead of the stored step, as long as that
    // step is at most 89. With 18 stored, a new 16 is accepted and the step becomes 16 again; with
    // 100 stored it is refused, so the end of the tutorial closes the loop.
    const bool repeatable = step == Step(ProgressStep::MatchStarted) || step == Step(ProgressStep::MatchFinished);
    if (!(stored < step) && !(repeatable && stored <= 89)) return;
    // The old step has to be copied before the assignment below, because the text for TutorialDone
    // names the step the player came from.
    const int old = currentStep;
    currentStep = step;

    // The text is the number, an optional middle part and the name. Step 7 gives
    // "7_TrainingCompleted", step 16 with extra 3 gives "16_3_MatchStarted", and step 100 reached
    // from 18 gives "100_18_TutorialDone".
    std::string text = std::to_string(step) + kSeparator;
    if (step == Step(ProgressStep::TutorialDone)) {
      text += std::to_string(old) + kSeparator;
    } else if (repeatable) {
      text += std::to_string(extra) + kSeparator;
    }
    text += StepName(step);

    if (step == Step(ProgressStep::MatchStarted)) {
      // Match starts are reported only with a rising count. With 3 in the preferences, an extra of
      // 3 or less ends here and 4 goes on; the default of -1 lets a first count of 0 through.
      if (PlayerPrefs::GetInt(kMatchStartCountPrefKey, -1) >= extra) return;
      PlayerPrefs::SetInt(kMatchStartCountPrefKey, extra);
    }

    OnlineReports::ReportProgressStep(step, text);
    AnalyticsFacade::ReportProgressStep(step);
    AnalyticsFacade::LogEvent(kProgressEvent, JsonObject{{kStepTextKey, JsonValue(text)}});
    if (step == Step(ProgressStep::TrainingGoal)) AnalyticsFacade::LogValueEvent(kTrainingGoalEvent, {});
    if (step == Step(ProgressStep::ConnectOpened)) AnalyticsFacade::LogValueEvent(kConnectOpenedEvent, {});
    if (step == Step(ProgressStep::LevelUp)) AnalyticsFacade::LogValueEvent(kLevelUpEvent, {});
    // Steps before TrainingCompleted are not stored by this method, so a player who quits during
    // training is reported from the start of the training again in the next run. From step 7 on,
    // the step survives a restart.
    if (step >= Step(ProgressStep::TrainingCompleted)) SaveProgressStep();
  } catch (const std::exception& failure) {
    Log::Error("Could not report the progress step: {}", failure.what());
  }
}

// ---- Once per installation

void AnalyticsEvents::LogOnce(const std::optional<std::string>& name) {
  if (!name) throw ArgumentError("name is null");
  const std::string key = kOncePrefix + *name;
  // A key that holds an empty text counts as not logged yet.
  if (Storage::HasKey(key) && !Storage::GetString(key).empty()) return;
  // The mark is written before the event is sent, so a send that throws is not repeated on the
  // next call.
  Storage::SetString(key, kLoggedOnceMarker);
  AnalyticsFacade::LogEventWithObject(*name, {});
}

// Sends to the social network instead of the attribution tracker. The parameters come as a
// function so that they are computed only when the event really goes out; a null function sends
// the event without parameters.
void AnalyticsEvents::LogOnceWithValue(const std::optional<std::string>& name, std::function<JsonObject()> parameters,
                                       std::optional<Version> minimumInstallVersion) {
  if (!name) throw ArgumentError("name is null");
  if (minimumInstallVersion) {
    const std::optional<Version> installed = InstallVersion();
    // Despite the parameter's name, the given version itself is excluded too: only newer
    // installations pass. This check comes before the mark is written, so a refused installation
    // leaves no mark.
    if (installed && *installed <= *minimumInstallVersion) return;
  }
  const std::string key = kOncePrefix + *name;
  if (Storage::HasKey(key) && !Storage::GetString(key).empty()) return;
  Storage::SetString(key, kLoggedOnceWithValueMarker);
  if (parameters) {
    const JsonObject values = parameters();
    // The last argument turns off the debug line, so these events do not appear in the log even
    // while debug logging is on.
    AnalyticsFacade::LogEventWithValue(*name, std::nullopt, &values, false);
  } else {
    AnalyticsFacade::LogEventWithValue(*name, std::nullopt, nullptr, false);
  }
}

// ---- Days played

Routine AnalyticsEvents::StartDailyCounter() {
  co_await WaitUntil([] { return AnalyticsFacade::get_PrimaryTracker() != nullptr; });
  UpdateDailyCounter();
}

// The preference holds a JSON object with one member: the last day counted, in UTC, and the number
// of days so far. The count is of different days on which this ran, not of days in a row. The
// number is reported on every call, whether or not it has changed.
void AnalyticsEvents::UpdateDailyCounter() {
  try {
    const std::string today = Clock::UtcNow().ToString(kDateFormat);
    JsonValue stored = Json::ParseOrNull(PlayerPrefs::GetString(kPlayDaysPrefKey));
    // A missing or unreadable value becomes an empty object, so counting starts again at 1 instead
    // of failing.
    if (!stored.IsObject()) stored = JsonObject();
    if (stored.AsObject().empty()) {
      PlayerPrefs::SetString(kPlayDaysPrefKey, Json::Serialize(JsonObject{{today, JsonValue(1)}}));
      AnalyticsFacade::LogValueEvent(kDayCountEvent, {{kCountKey, JsonValue(1)}});
      return;
    }
    const auto& [day, count] = *stored.AsObject().begin();
    // A second call on the same day reports the stored number again and writes nothing.
    if (day == today) {
      AnalyticsFacade::LogValueEvent(kDayCountEvent, {{kCountKey, count}});
      return;
    }
    // Any day other than the stored one adds one, however long the gap: a count of 3 becomes 4
    // after one day or after thirty. The new object replaces the old one, so the preference never
    // grows beyond one member.
    const int next = count.ToInt() + 1;
    PlayerPrefs::SetString(kPlayDaysPrefKey, Json::Serialize(JsonObject{{today, JsonValue(next)}}));
    AnalyticsFacade::LogValueEvent(kDayCountEvent, {{kCountKey, JsonValue(next)}});
  } catch (const std::exception& failure) {
    Log::Error("Could not count the day played: {}", failure.what());
  }
}

// ---- Texts

std::string AnalyticsEvents::StoreSuffix() {
  return StoreManager::get_HasPurchased() ? kPayerText : kNonPayerText;
}

// Works on the names from the facade's category table, not on category numbers. "Hats Tier" and
// "Gear Set" become "Skins", "Mask Set" and "Cape Set" become the set text, and a text that
// matches none of these comes back unchanged.
std::string AnalyticsEvents::NormalizeCategoryText(const std::string& text) {
  std::string result = text;
  // The unlisted sections of skins and the skins tab's are reported as skins, and the looks of an item as a set.
  const auto isSkinSection = [&text](int category) { return text == AnalyticsFacade::LookupName(category); };
  if (std::ranges::any_of(ItemCategory::kUnlistedSkinSections, isSkinSection) ||
      isSkinSection(ItemCategory::kSkinsTabSkin))
    result = AnalyticsFacade::LookupName(ItemCategory::kSkin);
  // This tests result and not text, so it also sees what the step above put there.
  if (result == AnalyticsFacade::LookupName(ItemCategory::kLeagueHat) ||
      result == AnalyticsFacade::LookupName(ItemCategory::kItemSkin)) {
    return kSetText;
  }
  return result;
}

// Each bound belongs to the band above it: 1.3 gives "1.2-1.5", exactly 0.4 gives "0.4-0.6", and 3
// gives "3 and more". The ninth band has no bound and takes whatever the loop lets through. Both
// arrays must stay in step, with one more band than bounds.
std::string AnalyticsEvents::RatioBand(float ratio) {
  static constexpr float kBounds[] = {0.4f, 0.6f, 0.8f, 1.0f, 1.2f, 1.5f, 2.0f, 3.0f};
  static constexpr const char* kBands[] = {"Below 0.4", "0.4-0.6", "0.6-0.8", "0.8-1.0",   "1.0-1.2",
                                           "1.2-1.5",   "1.5-2",   "2-3",     "3 and more"};
  for (int i = 0; i < 8; ++i) {
    if (ratio < kBounds[i]) return kBands[i];
  }
  return kBands[8];
}

// Sends the same parameters twice, so the plain name covers all players while the second name
// covers payers or non-payers alone. There is no catch here; an exception goes on to the sender
// that called.
void AnalyticsEvents::LogWithPayerTwin(const std::string& name, const std::string& twin, const JsonObject& parameters) {
  AnalyticsFacade::LogEvent(name, parameters);
  AnalyticsFacade::LogEvent(twin + StoreSuffix(), parameters);
}

// ---- Senders

void AnalyticsEvents::LogPlayDay(int day) {
  try {
    const std::optional<Version> installed = InstallVersion();
    // Without a readable install version nothing is sent, since the player cannot be shown to be
    // new enough.
    if (!installed || *installed <= kPlayDayVersion) return;
    AnalyticsFacade::LogEvent(kPlayDayEvent, {{kDayKey, JsonValue(std::to_string(day))}});
  } catch (const std::exception& failure) {
    Log::Error("Could not report the play day: {}", failure.what());
  }
}

void AnalyticsEvents::LogScreenEvent(const std::string& name, const std::optional<std::string>& detail) {
  try {
    if (name.empty()) {
      Log::Error("A screen event needs the screen's name");
      return;
    }
    JsonObject parameters{{kNameKey, JsonValue(name)}};
    // Only the presence of a detail is tested, so an empty text that was passed is still reported.
    if (detail) parameters.emplace(kDetailKey, JsonValue(*detail));
    AnalyticsFacade::LogEvent(kScreenEvent, parameters);
  } catch (const std::exception& failure) {
    Log::Error("Could not report the screen: {}", failure.what());
  }
}

// Sends one event for the mode and one for the map. In each, the mode's text also serves as a key,
// so tiers and maps can be read separately for each mode.
void AnalyticsEvents::LogMatchStart() {
  try {
    const std::string mode = ModeText();
    AnalyticsFacade::LogEvent(kModeEvent,
                              {{kModeKey, JsonValue(mode)}, {mode + kTierSuffix, JsonValue(ReportedTier())}});
    JsonObject map;
    // The inner try keeps the map event alive: when the room has no map or its name cannot be
    // found, the event goes out with the type of the exception under "error" in place of the map.
    try {
      const Ref<MapEntry> entry = RoomRequests::MapOfCurrentRoom();
      if (!entry) throw KeyNotFound("no map in the current room");
      const std::string name = MapCatalogue::GetEntryName(entry);
      map.emplace(kMapKey, JsonValue(name));
      map.emplace(mode, JsonValue(name));
    } catch (const std::exception& failure) {
      // For a reference to a polymorphic class, typeid gives the type that was actually thrown,
      // not std::exception. How its name is spelt depends on the compiler.
      map.emplace(kErrorKey, JsonValue(typeid(failure).name()));
      Log::Info("The match's map is unknown: {}", failure.what());
    }
    AnalyticsFacade::LogEvent(kMapEvent, map);
  } catch (const std::exception& failure) {
    Log::Error("Could not report the match start: {}", failure.what());
  }
}

// The length is the key and the moment is the value, so 10 minutes at the start is sent as
// "Minutes 10" with "Start". Starts and ends of one length can then be compared under one key.
void AnalyticsEvents::LogMatchLength(int minutes, bool atStart) {
  try {
    AnalyticsFacade::LogEvent(kSpecialMapText, {{MinutesText(minutes), JsonValue(atStart ? kStartText : kEndText)}});
  } catch (const std::exception& failure) {
    Log::Error("Could not report the match length: {}", failure.what());
  }
}

void AnalyticsEvents::LogEarlyMatchRatio(int match, float ratio) {
  try {
    AnalyticsFacade::LogEvent(kEarlyRatioEvent, {{kEarlyPrefix + std::to_string(match), JsonValue(RatioBand(ratio))}});
  } catch (const std::exception& failure) {
    Log::Error("Could not report the early ratio: {}", failure.what());
  }
}

void AnalyticsEvents::LogEarlyMatchOutcome(int match, bool won) {
  try {
    AnalyticsFacade::LogEvent(kEarlyOutcomeEvent,
                              {{kEarlyPrefix + std::to_string(match), JsonValue(won ? kWonText : kLostText)}});
  } catch (const std::exception& failure) {
    Log::Error("Could not report the early outcome: {}", failure.what());
  }
}

// A value that is not new gets a prefix, so "on" is sent as "Kept on" and fresh values can be told
// from older ones under the same key.
void AnalyticsEvents::LogConfigEvent(const std::string& key, const std::string& value, bool isNew) {
  try {
    AnalyticsFacade::LogEvent(kConfigEvent, {{key, JsonValue(isNew ? value : kPreviousPrefix + value)}});
  } catch (const std::exception& failure) {
    Log::Error("Could not report the configuration: {}", failure.what());
  }
}

// Shares its event name with LogMatchExit; the two are told apart by their keys, "wave" and
// "reason". Wave 8 is still sent as "8", and 9 and above become "Beyond 8".
void AnalyticsEvents::LogWaveReached(int wave) {
  try {
    AnalyticsFacade::LogEvent(kMatchExitEvent,
                              {{kWaveKey, JsonValue(wave <= 8 ? std::to_string(wave) : std::string(kWaveBeyondText))}});
  } catch (const std::exception& failure) {
    Log::Error("Could not report the wave: {}", failure.what());
  }
}

void AnalyticsEvents::LogMatchExit(int reason, bool played) {
  try {
    // The played flag counts only when the reason is 0; any other reason is reported as leaving.
    const char* text = reason != 0 ? kLeftText : played ? kProgressText : kNoneText;
    AnalyticsFacade::LogEvent(kMatchExitEvent, {{kReasonKey, JsonValue(text)}});
  } catch (const std::exception& failure) {
    Log::Error("Could not report the match exit: {}", failure.what());
  }
}

void AnalyticsEvents::LogRewardBoxDrop(const std::string& itemId, bool fromCallback) {
  try {
    if (itemId.empty()) {
      Log::Error("A reward box drop needs the item's id");
      return;
    }
    // Skins are reported under one common text instead of their own ids, so they count together as
    // a single kind of drop.
    const bool skin = SkinsStore::skinNames.contains(itemId);
    LogWithPayerTwin(kItemEvent, kItemTwin,
                     {{kItemKey, JsonValue(skin ? std::string(kSkinText) : itemId)},
                      {kPathKey, JsonValue(fromCallback ? kCallbackText : kButtonText)}});
  } catch (const std::exception& failure) {
    Log::Error("Could not report the reward box drop: {}", failure.what());
  }
}

// The outcome starts each of the other keys, as in "Opened level" and "Declined level", which
// keeps the figures of the two outcomes apart within one event.
void AnalyticsEvents::LogLinkOffer(bool opened) {
  try {
    const std::string kind = opened ? kOpenedText : kDeclinedText;
    AnalyticsFacade::LogEvent(kLinkEvent, {{kKindKey, JsonValue(kind)},
                                           {kind + kLevelSuffix, JsonValue(CurrentLevel())},
                                           {kind + kTierSuffix, JsonValue(ReportedTier())},
                                           {kind + kPayerStateSuffix, JsonValue(StoreSuffix())}});
  } catch (const std::exception& failure) {
    Log::Error("Could not report the link offer: {}", failure.what());
  }
}

// An offer ignores itemText and is reported as "Offer"; otherwise the item's text is required and
// becomes the kind. The tier and level go under different keys for offers and items.
void AnalyticsEvents::LogRatedItemEvent(bool isOffer, const std::string& itemText) {
  try {
    if (!isOffer && itemText.empty()) {
      Log::Error("A rated item event needs the item's text");
      return;
    }
    const std::string kind = isOffer ? std::string(kOfferText) : itemText;
    JsonObject parameters{{kKindKey, JsonValue(kind)}};
    // The ratio is read before anything is added, so a failure there leaves just the kind, and the
    // event is still sent below.
    try {
      const Ref<PerformanceBalancer> balancer = PerformanceBalancer::get_Instance();
      const float ratio =
          ExperimentCohort::UseBalancer && balancer ? balancer->GetRatio() : MatchRating::get_Instance().ComputeRatio();
      if (!isOffer) {
        parameters.emplace(kItemKey, JsonValue(itemText));
        parameters.emplace(kTierKey, JsonValue(ReportedTier()));
        parameters.emplace(kLevelKey, JsonValue(CurrentLevel()));
      } else {
        parameters.emplace(kOfferTierKey, JsonValue(ReportedTier()));
        parameters.emplace(kOfferLevelKey, JsonValue(CurrentLevel()));
      }
      // These bounds belong to the lower band, unlike those of RatioBand: 0.5 is "low" and 1.2 is
      // "middle". A ratio of 1 for an offer adds the key "band middle" with the value "Offer".
      const char* band = ratio <= 0.5f ? "low" : ratio <= 1.2f ? "middle" : "high";
      parameters.emplace(fmt::format(kBandPattern, band), JsonValue(kind));
    } catch (const std::exception& failure) {
      Log::Error("Could not rate the player for the item event: {}", failure.what());
    }
    LogWithPayerTwin(kRatedEvent, kRatedTwin, parameters);
  } catch (const std::exception& failure) {
    Log::Error("Could not report the rated item: {}", failure.what());
  }
}

void AnalyticsEvents::LogPairEvent(const std::string& parameter, const std::string& value,
                                   const std::string& otherParameter, const std::string& otherValue) {
  try {
    if (parameter.empty() || value.empty()) {
      Log::Error("A pair event needs its first key and value");
      return;
    }
    JsonObject parameters{{parameter, JsonValue(value)}};
    // The second pair is optional and goes in only when both its key and its value are present;
    // half a pair is dropped without a message.
    if (!otherParameter.empty() && !otherValue.empty()) parameters.emplace(otherParameter, JsonValue(otherValue));
    LogWithPayerTwin(kPairEvent, kPairTwin, parameters);
  } catch (const std::exception& failure) {
    Log::Error("Could not report the pair event: {}", failure.what());
  }
}

void AnalyticsEvents::LogEggItem(const std::string& id) {
  if (id.empty()) {
    Log::Warning("An egg event needs the egg's id");
    return;
  }
  LogWithPayerTwin(kEggEvent, kEggTwin, {{kIdKey, JsonValue(id)}});
}

void AnalyticsEvents::LogEggHatched(const std::optional<std::string>& petName, const EggReport* egg) {
  if (!egg) {
    Log::Warning("A hatched egg event needs the egg");
    return;
  }
  const auto kind = static_cast<EggHatchKind>(egg->hatchKind);
  // Instant and league eggs have fixed keys, and only the other kinds name the rarity and the
  // hatch kind in theirs. The pet's name is the value, or an empty text when there is none.
  const std::string key = kind == EggHatchKind::Instant  ? std::string("Hatched from a box")
                          : kind == EggHatchKind::League ? std::string("Hatched in a league")
                                                         : fmt::format("Hatched {} {}", egg->rarity, egg->kindName);
  LogWithPayerTwin(kEggEvent, kEggTwin, {{key, JsonValue(petName.value_or(""))}});
}

void AnalyticsEvents::LogAdViewCount(int count) {
  LogWithPayerTwin(kAdViewEvent, kAdViewTwin, {{kCountKey, JsonValue(std::to_string(count))}});
}

void AnalyticsEvents::LogBattleInviteSent() {
  AnalyticsFacade::LogEvent(kInviteEvent, {{kKindKey, JsonValue(kSentText)}});
}

void AnalyticsEvents::LogBattleInviteJoined() {
  AnalyticsFacade::LogEvent(kInviteEvent, {{kKindKey, JsonValue(kJoinedText)}});
}

void AnalyticsEvents::LogSpecialPackItem(const std::string& tag, int category) {
  try {
    if (tag.empty()) {
      Log::Error("A pack event needs the item's tag");
      return;
    }
    // Only the three group numbers are accepted, and they all have a name in the facade's table,
    // so the event names below cannot start with an empty text.
    if (category != ArmouryCategories::kWeaponsGroup && category != ArmouryCategories::kWearGroup &&
        category != ArmouryCategories::kGadgetsGroup) {
      Log::Error("Category {} has no pack event", category);
      return;
    }
    const std::string pack = AnalyticsFacade::LookupName(category);
    const JsonObject parameters{{pack + " item", JsonValue(tag)}};
    // For the weapons group the two names are "Weapon Pack Bought" and "Weapon Pack Payer" or
    // "Weapon Pack NonPayer". The first does not have the form that LogWithPayerTwin uses, so both
    // events are sent directly.
    AnalyticsFacade::LogEvent(pack + kCommonSuffix, parameters);
    AnalyticsFacade::LogEvent(pack + " " + StoreSuffix(), parameters);
  } catch (const std::exception& failure) {
    Log::Error("Could not report the pack item: {}", failure.what());
  }
}

// The normalized category is the parameter's key, while the group that ItemCategoryNames gives for
// it starts both event names. The normalizing has to come first, or the separate skin sections
// would be looked up one by one.
void AnalyticsEvents::LogItemAction(const std::string& value, const std::string& categoryText, bool withFixedKey) {
  try {
    if (value.empty() || categoryText.empty()) {
      Log::Error("An item event needs the item and its category");
      return;
    }
    const std::string normalized = NormalizeCategoryText(categoryText);
    const std::string group = ItemCategoryNames::GetCategoryName(normalized);
    JsonObject parameters{{normalized, JsonValue(value)}};
    // Repeats the item under a key that is the same for every category, so it can be found without
    // knowing the category.
    if (withFixedKey) parameters.emplace(kFixedItemKey, JsonValue(value));
    AnalyticsFacade::LogEvent(group + kCommonSuffix, parameters);
    AnalyticsFacade::LogEvent(group + " " + StoreSuffix(), parameters);
  } catch (const std::exception& failure) {
    Log::Error("Could not report the item event: {}", failure.what());
  }
}

void AnalyticsEvents::LogRatingDialog(bool rated, int stars, bool withComment) {
  try {
    JsonObject parameters{{kStateKey, JsonValue(rated ? kRatedText : kUnratedText)}};
    if (rated) parameters.emplace(kStarsKey, JsonValue(stars));
    // The answer about a comment is sent only for 1 to 3 stars. A rating of 2 carries "Yes" or
    // "No", and a rating of 5 carries none, even if a comment was written.
    if (stars >= 1 && stars <= 3) parameters.emplace(kCommentKey, JsonValue(withComment ? kYesText : kNoText));
    AnalyticsFacade::LogEvent(kRatingEvent, parameters);
  } catch (const std::exception& failure) {
    Log::Error("Could not report the rating: {}", failure.what());
  }
}

// The tier is sent as it was passed, without the 1 that ReportedTier adds in the other events.
void AnalyticsEvents::LogLevelSnapshot(int level, int tier) {
  LogWithPayerTwin(kLevelEvent, kLevelTwin, {{kTierKey, JsonValue(tier)}, {kLevelKey, JsonValue(level)}});
}

}  // namespace quenzo
