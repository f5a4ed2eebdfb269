/*
 * Runs one experiment for this player, from the draw to the winner's behaviour. Download stores
 * the server's document and calls Apply, which reads it back from Storage, so EnsureAssigned can
 * act on the last document before any answer arrives. The group is kept in PlayerPrefs and moves
 * from kUnassigned to an arm and then to kOver. Subclasses supply the name and the effect of an
 * arm through ApplyGroup.
 */
#include "game/online/config/experiment_cohort.h"

#include "engine/base/random.h"
#include "engine/device/player_prefs.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/json/json.h"
#include "game/online/services/online_services.h"
#include "game/online/web/document_fetch.h"
#include "game/online/web/server_urls.h"
#include "game/services/analytics/analytics_events.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr int kRunningState = 1;
constexpr int kRetrySeconds = 30;
constexpr int kRetrySpreadSeconds = 10;

std::string KeyOf(const ExperimentCohort& experiment, std::string_view part) {
  // The name is part of each key, as in "experiment.Quests.group", so renaming an experiment loses
  // its stored group and document.
  return fmt::format("experiment.{}.{}", experiment.get_Name(), part);
}

}  // namespace

int ExperimentCohort::get_Group() const {
  return PlayerPrefs::GetInt(KeyOf(*this, "group"), kUnassigned);
}

void ExperimentCohort::set_Group(int value) {
  PlayerPrefs::SetInt(KeyOf(*this, "group"), value);
}

std::string ExperimentCohort::get_GroupName() const {
  return PlayerPrefs::GetString(KeyOf(*this, "groupName"), "none");
}

void ExperimentCohort::set_GroupName(const std::string& name) {
  PlayerPrefs::SetString(KeyOf(*this, "groupName"), name);
}

std::string ExperimentCohort::DocumentKey() const {
  return KeyOf(*this, "document");
}

void ExperimentCohort::Apply(bool ending) {
  const JsonValue document = Json::ParseOrNull(Storage::GetString(DocumentKey()));
  if (!document.Has("state")) return;

  // A player marked kOver gets the winner's arm even while the experiment still runs for others.
  if (document["state"].ToInt() != kRunningState || get_Group() == kOver) {
    // End calls Apply again with ending set, and the flag stops the two from calling each other
    // further. When a player leaves an arm this way, ApplyGroup runs twice with the same arm, so
    // implementations must bear repetition.
    if (!ending) End();
    ApplyGroup(document["secondWins"].ToBool() ? kVariantArm : kControlArm, document["parameters"]);
    return;
  }
  if (get_Group() == kUnassigned) {
    // The name is stored before Announce, whose event carries name and number together, such as
    // "quests2".
    set_GroupName(document["groupName"].ToText());
    // The upper bound is exclusive, so the draw gives 1 or 2.
    set_Group(Random::Range(int{kControlArm}, kVariantArm + 1));
    Announce(true);
  }
  ApplyGroup(get_Group(), document["parameters"]);
}

void ExperimentCohort::End() {
  if (get_Group() == kOver) return;
  // Leaving is announced before the group changes, because afterwards IsInAnArm is false and the
  // old group's number is gone.
  if (IsInAnArm()) Announce(false);
  set_Group(kOver);
  Apply(true);
}

void ExperimentCohort::EnsureAssigned() {
  if (Storage::HasKey(DocumentKey())) {
    Apply(false);
  } else {
    Storage::SetString(DocumentKey(), "");
  }
}

void ExperimentCohort::Announce(bool joined) const {
  AnalyticsEvents::LogConfigEvent(get_Name(), get_GroupText(), joined);
  if (OnlineServices::Instance) OnlineServices::Instance->StartProfileUpload(false);
}

Coroutine ExperimentCohort::StartDownload(ExperimentCohort& experiment) {
  // The routine runs on the CoroutineHost, not on an object of the caller's.
  return CoroutineHost::get_Instance()->StartCoroutine(experiment.Download());
}

Routine ExperimentCohort::Download() {
  // A second call returns at once while a download is under way.
  if (busy) co_return;
  const BusyScope downloading(busy);
  while (true) {
    DocumentFetch fetch(ServerUrls::get_CohortUrl());
    co_await fetch.FromServer();
    if (fetch.outcome == DocumentFetch::Outcome::Answered) {
      // Anything else would only displace the last good document.
      if (!fetch.document.IsObject()) co_return;
      // Storing comes first because Apply takes the document from Storage, not from the fetch.
      Storage::SetString(DocumentKey(), fetch.text);
      Apply(false);
      co_return;
    }
    // Waits 30 to 39 seconds; the random part keeps many clients from retrying in step.
    co_await WaitForSecondsRealtime(static_cast<float>(kRetrySeconds + Random::Range(0, kRetrySpreadSeconds)));
  }
}

}  // namespace quenzo
