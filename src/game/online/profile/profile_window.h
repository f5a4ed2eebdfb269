#pragma once

#include <string>

#include "engine/scene/mono_behaviour.h"

namespace quenzo {

// The player's profile. Its static side (name, lifetime counters, tiers) needs no open window.
class ProfileWindow : public MonoBehaviour {
 public:
  // The window.
  static Ref<ProfileWindow> get_Instance();
  bool get_IsOpen() const;
  void ShowPage(int page);

  // The name: the chosen one, else the platform account's, else one drawn for this installation.
  static constexpr char kNicknameKey[] = "profile.nickname";  // Of `PlayerPrefs`.
  static constexpr int kMaxNicknameLength = 20;
  static std::string GetNickname();
  static std::string GetDefaultNickname();
  static std::string PickDefaultNickname();
  // Keeps the name that the player chose, trimmed and cut to kMaxNicknameLength.
  static void ApplyNickname(const std::string& name);

  // Lifetime counters, saved at the end of a match.
  static void AddKill() { ++kills; }
  static void AddDeath() { ++deaths; }
  static void AddShot() { ++shots; }
  static void AddHit() { ++hits; }
  static void AddKillCredit() { ++killCredits; }
  static void LoadStats();
  static void SaveStats();

  static inline int kills = 0;
  static inline int deaths = 0;
  static inline int shots = 0;
  static inline int hits = 0;
  static inline int killCredits = 0;

  // Such as "7/30".
  static std::string GetCampaignBoxStarsText(int boxIndex);
  static std::string GetStoredListFillText(int listType);

  // Tiers as ranges of levels, or -1. The level that begins a tier still counts to the one before.
  static int GetTierLowerBound(int tier);
  static int GetTierUpperBound(int tier);
  static int GetTierIndex();
  static float GetTierProgress(int tier, int level);
};

}  // namespace quenzo
