#pragma once

namespace quenzo {

// The keys of `Storage` that hold the rewards for signing in to the social services. "Taken" (cloud-mirrored) and
// "pending" are ints that hold 0 or 1. Saved profiles depend on the texts: never change one.
struct SocialRewardKeys {
  static constexpr char SocialRewardTakenKey[] = "social.rewardTaken";  // Also unlocks one weapon and one skin.
  static constexpr char SocialRewardPendingKey[] = "social.rewardPending";
  static constexpr char SocialOfferShownAtKey[] = "social.offerShownAt";  // A local date and time.
  static constexpr char MicroblogRewardTakenKey[] = "microblog.rewardTaken";
  static constexpr char MicroblogRewardPendingKey[] = "microblog.rewardPending";
};

}  // namespace quenzo
