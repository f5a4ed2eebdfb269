#include "game/menus/settings/rating_prompt_state.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

bool RatingPromptState::get_HasUnsentRating() {
  Unbuilt();
  return {};
}

void RatingPromptState::SetUnsentRating(bool) {
  Unbuilt();
}

int RatingPromptState::get_LastRating() {
  Unbuilt();
  return {};
}

std::string RatingPromptState::get_Feedback() {
  Unbuilt();
  return {};
}

void RatingPromptState::CheckEligibility() {
  Unbuilt();
}

bool RatingPromptState::get_IsPending() {
  Unbuilt();
  return {};
}

}  // namespace quenzo
