/*
 * Settles which group the player belongs to and applies what that group sets for the ads and the
 * client configuration. The downloaded text goes into `Storage` first, and ApplyExperiment reads
 * it back from there, so it needs no download of its own when a text is already stored. From there
 * either TakePart draws and applies a group, or LeaveExperiment ends it. Nothing here moves the
 * group on from kOver.
 */
#include "game/online/services/online_experiment.h"

#include "engine/base/random.h"
#include "engine/device/player_prefs.h"
#include "game/core/definitions/player_options.h"
#include "game/core/json/json.h"
#include "game/online/config/config_store.h"
#include "game/online/config/experiment_cohort.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"
#include "game/online/services/training_waits.h"
#include "game/online/web/server_urls.h"
#include "game/services/ads/ad_scheduler.h"
#include "game/services/analytics/analytics_events.h"
#include "game/storage/storage.h"
#include "protocol/backend/configuration.h"

namespace quenzo {
namespace {

using enum ExperimentCohort::Group;

constexpr char kCohortNameKey[] = "online.cohortName";
constexpr char kAnalyticsKey[] = "Ad experiment";
constexpr float kRetrySeconds = 30;

int Group() {
  return PlayerOptions::get_ExperimentGroup();
}

// The upload tells the server of the new cohort.
void Announce(const std::string& cohort, bool joined) {
  AnalyticsEvents::LogConfigEvent(kAnalyticsKey, cohort, joined);
  if (OnlineServices::Instance) OnlineServices::Instance->StartProfileUpload(false);
}

void TakePart(const JsonValue& document) {
  if (!document.Get("first").IsObject() || !document.Get("second").IsObject()) {
    Log::Warning("The experiment does not describe both of its groups");
    return;
  }
  // The name is stored before the draw, because Announce below sends get_CohortText, which reads
  // it back.
  OnlineExperiment::set_CohortName(document.Get("name").ToText());
  // Drawn only while unassigned, so a later document changes the settings but not the group.
  if (Group() == kUnassigned) {
    PlayerOptions::set_ExperimentGroup(Random::Range(int{kControlArm}, int{kOver}));
    Announce(OnlineExperiment::get_CohortText(), true);
  }
  const JsonValue& arm = document.Get(Group() == kVariantArm ? "second" : "first");
  AdScheduler::experimentApplicationId = arm.Get("adApplication").ToText();
  AdScheduler::experimentSecurityToken = arm.Get("adToken").ToText();
  // Only the variant arm gets a configuration; the control arm leaves the override as it is.
  if (Group() == kVariantArm) ConfigStore::TextOverride = Json::Serialize(document.Get("configuration"));
}

}  // namespace

QUENZO_REGISTER(OnlineExperiment);

std::string OnlineExperiment::get_CohortName() {
  return PlayerPrefs::GetString(kCohortNameKey, protocol::documents::kDefaultSettings);
}

void OnlineExperiment::set_CohortName(const std::string& name) {
  PlayerPrefs::SetString(kCohortNameKey, name);
}

std::string OnlineExperiment::get_CohortText() {
  if (Group() != kControlArm && Group() != kVariantArm) return {};
  // A control player in a cohort named "spring" gets "A_spring", a variant player "B_spring".
  return (Group() == kControlArm ? "A_" : "B_") + get_CohortName();
}

Routine OnlineExperiment::DownloadExperimentDocument() {
  co_await WaitForTrainingStep(TrainingStep::Finished);
  // The group is read anew each round, so leaving the experiment during the wait ends the retries.
  while (Group() != kOver) {
    const ServerRequest request = ServerRequest::Get(ServerUrls::get_StoredSettingsUrl());
    co_await request;
    if (!request.Reply().empty()) {
      Storage::SetString(kExperimentDocumentKey, request.Reply());
      ApplyExperiment(false);
      co_return;
    }
    co_await WaitRealtime(kRetrySeconds);
  }
}

void OnlineExperiment::ApplyExperiment(bool stay) {
  // A finished experiment is settled without a document; otherwise an empty store leaves the flag
  // alone.
  if (Group() == kOver) experimentApplied = true;
  const std::string text = Storage::GetString(kExperimentDocumentKey);
  if (text.empty()) return;
  const JsonValue document = Json::ParseOrNull(text);
  experimentApplied = true;
  if (!document.Has("enabled")) return;
  if (document.Get("enabled").ToInt() == 1 && Group() != kOver) {
    TakePart(document);
  } else if (!stay) {
    LeaveExperiment();
  }
}

void OnlineExperiment::LeaveExperiment() {
  experimentApplied = true;
  if (Group() == kOver) return;
  // Taken before the group changes, since at kOver the text is empty. It is also empty for a
  // player never drawn, who then leaves unannounced.
  const std::string cohort = get_CohortText();
  PlayerOptions::set_ExperimentGroup(kOver);
  if (!cohort.empty()) Announce(cohort, false);
  AdScheduler::experimentApplicationId = AdScheduler::kDefaultApplicationId;
  AdScheduler::experimentSecurityToken = AdScheduler::kDefaultSecurityToken;
  ConfigStore::TextOverride.clear();
}

}  // namespace quenzo
