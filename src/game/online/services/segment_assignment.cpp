/*
 * Settles which settings a player runs with and sets settingsReady when that is done. On a first
 * visit without stored settings, SettleSegment has FetchSettingsAssignment ask the server for a
 * document name, and DownloadSettingsDocument fetches and stores that document. Otherwise the
 * settings are ready at once, and with beginner rooms on a watch compares the server's version
 * with the current segment until they differ, then resets the settings.
 */
#include "game/online/services/segment_assignment.h"

#include "engine/base/text.h"
#include "engine/device/system_info.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/player_options.h"
#include "game/online/config/remote_settings.h"
#include "game/online/services/server_request.h"
#include "game/online/services/training_waits.h"
#include "game/online/web/server_urls.h"
#include "game/storage/storage.h"
#include "protocol/backend/configuration.h"

namespace quenzo {
namespace {

constexpr float kRetrySeconds = 1;
constexpr float kWatchRetrySeconds = 60;
constexpr float kWatchSeconds = 900;
constexpr char kVersionMember[] = "version";

bool IsPastFirstVisit() {
  return HasReachedTrainingStep(TrainingStep::FirstMatches);
}

bool HasStoredSettings() {
  // An empty text counts as no settings, because SettleSegment and ResetServerSettings write one
  // to clear the entry.
  return Storage::HasKey(RemoteSettings::PlayerSettingsKey) &&
         !Storage::GetString(RemoteSettings::PlayerSettingsKey).empty();
}

}  // namespace

QUENZO_REGISTER(SegmentAssignment);

void SegmentAssignment::SettleSegment() {
  if (!IsPastFirstVisit() && !HasStoredSettings()) {
    // The entry stays empty until a download succeeds, so a first visit broken off before that
    // asks again in the next run.
    Storage::SetString(RemoteSettings::PlayerSettingsKey, "");
    StartCoroutine(FetchSettingsAssignment());
    return;
  }
  settingsReady = true;
  if (PlayerOptions::get_BeginnerRooms()) StartCoroutine(&SegmentAssignment::WatchSettingsVersion);
}

Routine SegmentAssignment::FetchSettingsAssignment() {
  while (!settingsReady) {
    const ServerRequest request =
        ServerForm::Unsigned(action::kAssignSettings).With(key::kDevice, SystemInfo::deviceUniqueIdentifier()).Post();
    co_await request;
    if (!request.Succeeded() || request.Reply().empty()) {
      co_await WaitRealtime(kRetrySeconds);
    } else if (request.Reply() == protocol::kNoDocumentReply) {
      // The server has no document for this device, which settles the matter without storing
      // anything.
      settingsReady = true;
    } else {
      // The suffix is taken off because the name is compared with the bare default name, and put
      // back when the address is built.
      co_await DownloadSettingsDocument(Text::Replace(request.Reply(), protocol::documents::kSuffix, ""));
    }
  }
}

Routine SegmentAssignment::DownloadSettingsDocument(std::string name) {
  const bool isDefault = name == protocol::documents::kDefaultSettings;
  const std::string url = isDefault ? ServerUrls::get_DefaultSettingsUrl()
                                    : ServerUrls::get_SettingsBaseUrl() + name + protocol::documents::kSuffix;
  while (!settingsReady) {
    const ServerRequest request = ServerRequest::Get(url);
    co_await request;
    // If the player gets past the first visit during the wait, the default document is no longer
    // applied, even if it has arrived. An assigned document still is.
    if (request.WasSent() && isDefault && IsPastFirstVisit()) {
      settingsReady = true;
    } else if (request.Reply().empty()) {
      co_await WaitRealtime(kRetrySeconds);
    } else {
      // Stored first, so that the text is in place when settingsReady turns true and Apply runs.
      Storage::SetString(RemoteSettings::PlayerSettingsKey, request.Reply());
      settingsReady = true;
      if (!isDefault) PlayerOptions::set_CustomSettingsApplied(true);
      if (RemoteSettings::Instance) RemoteSettings::Instance->Apply(true);
    }
  }
}

Routine SegmentAssignment::WatchSettingsVersion() {
  while (true) {
    const ServerRequest request = ServerRequest::Get(ServerUrls::get_LobbyFilterUrl());
    co_await request;
    const JsonValue version = request.Parsed().Get(kVersionMember);
    if (!version.IsNull() && version.ToText() != OnlineTuning::SettingsSegment) break;
    // No version, as after a failed request, is tried again after 60 seconds; an unchanged one is
    // checked again after 900.
    co_await WaitRealtime(version.IsNull() ? kWatchRetrySeconds : kWatchSeconds);
  }
  ResetServerSettings();
}

void SegmentAssignment::ResetServerSettings() {
  Storage::SetString(RemoteSettings::PlayerSettingsKey, "");
  if (RemoteSettings::Instance) RemoteSettings::Instance->Apply(false);
  OnlineTuning::ServerBalanceVariant = RemoteSettings::kNoMode;
  OnlineTuning::SettingsSegment.clear();
  // With this off, a later SettleSegment does not start the version watch.
  PlayerOptions::set_BeginnerRooms(false);
}

}  // namespace quenzo
