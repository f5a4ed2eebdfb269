/*
 * Keeps in the preferences whether the rating prompt is due and what the player last answered,
 * with the pending and unsent flags mirrored in memory after their first read. CheckEligibility
 * arms the prompt through SetPending. Submit stores an answer and marks it unsent, and while that
 * mark stands SetPending refuses to arm the prompt.
 */
#include "game/menus/settings/rating_prompt_state.h"

#include "engine/device/application.h"
#include "game/core/definitions/visit_dates.h"
#include "game/core/platform/platform_helper.h"
#include "game/online/services/online_reports.h"
#include "game/online/services/online_services.h"
#include "game/progression/levels/player_experience.h"
#include "game/storage/prefs/typed_prefs.h"

namespace quenzo {

// Any check that fails leaves the pending flag as it was, so a prompt armed earlier is not
// disarmed here. Both limits are inclusive: a counter difference of 3 at level 4 passes, level 3
// does not.
void RatingPromptState::CheckEligibility() {
  const Ref<PlayerExperience> experience = PlayerExperience::Instance;
  if (!experience) return;
  if (VisitDates::GetCounterDifference() < kMinimumCounterDifference) return;
  if (experience->get_CurrentLevel() < kMinimumLevel) return;
  if (get_WasShown()) return;
  SetPending(true);
}

bool RatingPromptState::get_IsPending() {
  if (pendingCache < 0) pendingCache = TypedPrefs::GetBool(kPendingKey) ? 1 : 0;
  return pendingCache == 1;
}

// A rating that still waits for its upload keeps the prompt from being armed again.
void RatingPromptState::SetPending(bool pending) {
  if (get_HasUnsentRating() && pending) return;
  // get_IsPending fills the cache from the preferences on first use, so this compares with the
  // stored value and writes only on a change.
  if (pending != get_IsPending()) ExtendedPrefs::SetBool(kPendingKey, pending);
  pendingCache = pending ? 1 : 0;
}

bool RatingPromptState::get_WasShown() {
  return TypedPrefs::GetBool(kShownKey);
}

void RatingPromptState::SetWasShown(bool shown) {
  ExtendedPrefs::SetBool(kShownKey, shown);
}

bool RatingPromptState::get_HasUnsentRating() {
  if (unsentCache < 0) unsentCache = TypedPrefs::GetBool(kUnsentKey) ? 1 : 0;
  return unsentCache == 1;
}

void RatingPromptState::SetUnsentRating(bool unsent) {
  ExtendedPrefs::SetBool(kUnsentKey, unsent);
  unsentCache = unsent ? 1 : 0;
}

int RatingPromptState::get_LastRating() {
  return TypedPrefs::GetIntOrZero(kRatingKey);
}

void RatingPromptState::SetLastRating(int rating) {
  ExtendedPrefs::SetInt(kRatingKey, rating);
}

std::string RatingPromptState::get_Feedback() {
  return TypedPrefs::GetStringOrEmpty(kFeedbackKey);
}

void RatingPromptState::SetFeedback(const std::string& feedback) {
  ExtendedPrefs::SetString(kFeedbackKey, feedback);
}

void RatingPromptState::Submit(int rating, const std::string& feedback) {
  SetLastRating(rating);
  SetFeedback(feedback);
  // Marked unsent only after the rating and the feedback are stored, so whoever finds the mark
  // also finds the whole answer. The upload loop is restarted last for the same reason.
  SetUnsentRating(true);
  if (rating == 5) Application::OpenURL(PlatformHelper::GetPlatformText());
  OnlineReports::RestartPendingRatingLoop();
}

}  // namespace quenzo
