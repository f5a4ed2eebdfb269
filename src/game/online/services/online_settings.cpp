/*
 * Keeps the server's settings as one text in the preferences and applies it through a table that
 * pairs each setting's name with a function to store or announce its value. A refresh loop
 * downloads the text, saves it and applies it from the preferences, the same path that serves the
 * copy kept from an earlier run. Most values land in static variables that other areas read when
 * they need them. Three settings are raised as events instead, so a listener has to be subscribed
 * before the settings are applied.
 */
#include "game/online/services/online_settings.h"

#include "engine/base/guard.h"
#include "engine/device/player_prefs.h"
#include "game/core/definitions/match_travel.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/diagnostics/device_log.h"
#include "game/core/json/json.h"
#include "game/core/social/cooldown_registry.h"
#include "game/online/services/cached_download.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"
#include "game/online/web/server_urls.h"
#include "game/progression/rewards/lobby_gift.h"

namespace quenzo {
namespace {

constexpr char kStoredSettingsKey[] = "online.serverSettings";

int WholeMember(const JsonValue& section, const std::string& name) {
  return static_cast<int>(At(section.AsObject(), name).AsInt64());
}

// The list is built aside and moved in whole, so a delay that throws while being converted leaves
// the old delays in place.
void ApplyGiftDelays(const JsonValue& list) {
  std::vector<int> delays;
  for (const JsonValue& delay : list.AsList())
    delays.push_back(delay.ToInt());
  LobbyGift::GiftDelays = std::move(delays);
}

void ApplyDiagnosticIds(const JsonValue& list) {
  if (std::ranges::any_of(ToIdList(list), &OnlineServices::IsLocalPlayer)) DeviceLog::EnableForced();
}

void RaisePair(const JsonValue& section) {
  OnlineSettings::SettingsPairReceived.Raise(WholeMember(section, "first"), WholeMember(section, "second"));
}

void RaiseQuad(const JsonValue& section) {
  OnlineSettings::SettingsQuadReceived.Raise(WholeMember(section, "first"), WholeMember(section, "second"),
                                             WholeMember(section, "third"), WholeMember(section, "fourth"));
}

// Flattens the two ranges in the order that listeners receive them: lower start, lower end, upper
// start, upper end.
void RaiseRanges(const JsonValue& section) {
  const JsonValue& lower = section.Get("lower");
  const JsonValue& upper = section.Get("upper");
  OnlineSettings::SettingsRangesReceived.Raise(WholeMember(lower, "start"), WholeMember(lower, "end"),
                                               WholeMember(upper, "start"), WholeMember(upper, "end"));
}

// Seconds are whole numbers too.
template <auto* target>
void SetWhole(const JsonValue& value) {
  *target = static_cast<std::remove_pointer_t<decltype(target)>>(value.ToInt());
}

struct Setting {
  const char* name;
  void (*apply)(const JsonValue&);
};

// Applied in this order, whatever the order in the document.
const Setting kSettings[] = {
    {"mainAddress", [](const JsonValue& value) { ServerUrls::MainServerUrl() = ServerUrls::Resolve(value.ToText()); }},
    {key::kFriendLimit, &SetWhole<&OnlineTuning::FriendLimit>},
    {key::kClanMemberLimit, &SetWhole<&OnlineTuning::clanMemberLimit>},
    {"friendsRefreshSeconds", &SetWhole<&OnlineTuning::friendsRefreshInterval>},
    {"presenceSeconds", &SetWhole<&OnlineTuning::presenceInterval>},
    {"leaderboardRetrySeconds", &SetWhole<&OnlineTuning::leaderboardRetryDelay>},
    {"friendsRecheckSeconds", &SetWhole<&OnlineTuning::friendsScreenRecheckDelay>},
    {"leaderboardMinutes", &SetWhole<&OnlineTuning::leaderboardRequestInterval>},
    {"longPollSeconds", &SetWhole<&OnlineTuning::linkOfferInterval>},
    {"messagesPerFriend", &SetWhole<&OnlineTuning::maxEntriesPerPartner>},
    {"inviteCooldownMinutes",
     [](const JsonValue& value) {
       // Read as a double, so fractions of a minute count: 1.5 gives a cooldown of 90 seconds.
       CooldownRegistry::get_Instance()->SetCooldown(TimeSpan::FromMinutes(value.ToDouble()));
     }},
    {"giftDelays", &ApplyGiftDelays},
    {"signInRetrySeconds", &SetWhole<&OnlineTuning::signInRetryDelay>},
    {"profileUploadSeconds", &SetWhole<&OnlineServices::profileUploadInterval>},
    {"diagnosticIds", &ApplyDiagnosticIds},
    {"socialPostLimits", &RaisePair},
    {"microblogPostLimits", &RaiseQuad},
    {"ranges", &RaiseRanges},
    {"filteredLobby", [](const JsonValue& value) { MatchTravel::usesFilteredLobby = value.ToInt() == 1; }},
};

}  // namespace

QUENZO_REGISTER(OnlineSettings);

// A malformed setting is logged, and costs the others nothing.
void OnlineSettings::ApplyStoredServerSettings() {
  const JsonValue document = Json::ParseOrNull(PlayerPrefs::GetString(kStoredSettingsKey));
  // The friend limit serves as the mark of a real settings document. Without it, as when nothing
  // has been kept yet, every current value stays.
  if (!document.Has(key::kFriendLimit)) return;
  for (const Setting& setting : kSettings) {
    // A setting that the document leaves out keeps its current value.
    if (const JsonValue* value = document.Find(setting.name))
      Guard(nullptr, setting.name, [&] { setting.apply(*value); });
  }
}

Routine OnlineSettings::DownloadServerSettings() {
  std::string text;
  co_await DownloadThroughCache(ServerUrls::get_TuningUrl(), &text);
  if (text.empty()) co_return;
  // Saved before it is applied, because ApplyStoredServerSettings reads the text back from the
  // preferences.
  PlayerPrefs::SetString(kStoredSettingsKey, text);
  PlayerPrefs::Save();
  ApplyStoredServerSettings();
}

Routine OnlineSettings::SettingsRefreshLoop() {
  while (true) {
    // Set before the download, so that a RequestSettingsRefresh during it still counts: the -1
    // survives, and the loop downloads again a frame later. It also means that a new
    // `longPollSeconds` governs the next round, not this one.
    settingsRefreshCountdown = OnlineTuning::linkOfferInterval;
    co_await DownloadServerSettings();
    // At least one frame passes between downloads, even with an interval of zero.
    do {
      co_await NextFrame();
      settingsRefreshCountdown -= Time::unscaledDeltaTime();
    } while (settingsRefreshCountdown > 0);
  }
}

}  // namespace quenzo
