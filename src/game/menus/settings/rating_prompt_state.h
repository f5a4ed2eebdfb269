#pragma once

#include <string>

namespace quenzo {

// Whether to ask for a rating of the game, and the player's answer.
class RatingPromptState {
 public:
  static bool get_IsPending();
  static bool get_HasUnsentRating();
  static void SetUnsentRating(bool unsent);
  static int get_LastRating();
  static std::string get_Feedback();
  static void CheckEligibility();
};

}  // namespace quenzo
