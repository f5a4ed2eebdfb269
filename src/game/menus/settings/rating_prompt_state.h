#pragma once

#include <string>

namespace quenzo {

// Whether to ask for a rating of the game, and the player's answer until the online services have sent it.
class RatingPromptState {
 public:
  static constexpr char kPendingKey[] = "rating.pending";
  static constexpr char kShownKey[] = "rating.shown";
  static constexpr char kUnsentKey[] = "rating.unsent";
  static constexpr char kRatingKey[] = "rating.stars";
  static constexpr char kFeedbackKey[] = "rating.feedback";
  static constexpr int kMinimumLevel = 4;
  static constexpr int kMinimumCounterDifference = 3;

  // Arms the prompt for a player who has played enough and was never asked.
  static void CheckEligibility();

  static bool get_IsPending();
  static void SetPending(bool pending);
  static bool get_WasShown();
  static void SetWasShown(bool shown);
  static bool get_HasUnsentRating();
  static void SetUnsentRating(bool unsent);
  static int get_LastRating();
  static void SetLastRating(int rating);
  static std::string get_Feedback();
  static void SetFeedback(const std::string& feedback);

  // Keeps the answer for the upload; five stars also open the store's page.
  static void Submit(int rating, const std::string& feedback);

 private:
  static inline int pendingCache = -1;  // -1: not read yet.
  static inline int unsentCache = -1;
};

}  // namespace quenzo
