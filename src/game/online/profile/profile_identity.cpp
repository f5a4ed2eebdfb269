/*
 * Works out the texts and numbers that the profile shows about the player: nickname, battle
 * counters, campaign stars, list fill and level tier. A nickname comes from the player's own
 * choice first, then from the social account, then from a default that is drawn once and stored.
 * The counters live in static fields, so LoadStats has to run before SaveStats, which writes all
 * of them over the stored values. The tier functions build on GetTierLowerBound and use -1 for a
 * tier that does not exist.
 */
#include <algorithm>
#include <span>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/base/utf.h"
#include "engine/device/player_prefs.h"
#include "engine/device/social.h"
#include "game/localization/localizer.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/storage/records/saved_stats_table.h"
#include "game/storage/storage.h"
#include "game/storage/stored_json_lists.h"

namespace quenzo {

namespace {

constexpr char kSocialNameKey[] = "profile.socialName";
constexpr char kDefaultNameKey[] = "profile.defaultName";
constexpr int kDefaultNameCount = 19;
constexpr int kStarsPerLevel = 3;
constexpr int kListCapacity = 20;

// The order matters: LoadStats creates the entries at the front of this table and only reads the
// last one.
constexpr std::pair<const char*, int*> kCounters[] = {
    {"stats.kills", &ProfileWindow::kills},
    {"stats.deaths", &ProfileWindow::deaths},
    {"stats.shots", &ProfileWindow::shots},
    {"stats.hits", &ProfileWindow::hits},
    {"stats.killCredits", &ProfileWindow::killCredits},
};

int TierCount() {
  return static_cast<int>(ExperienceController::tierThresholds().size());
}

}  // namespace

std::string ProfileWindow::GetNickname() {
  if (PlayerPrefs::HasKey(kNicknameKey))
    return Utf::Substring(PlayerPrefs::GetString(kNicknameKey), 0, kMaxNicknameLength);

  // The last known social name is kept in the preferences, so the player keeps it when the account
  // is not signed in at a later start.
  std::string socialName = PlayerPrefs::GetString(kSocialNameKey);
  const auto& user = Social::localUser();
  // The local stand-in's name would give every player of this build the same nickname.
  if (user.authenticated && !user.standIn && !user.userName.empty() && user.userName != socialName) {
    socialName = user.userName;
    PlayerPrefs::SetString(kSocialNameKey, socialName);
  }
  return socialName.empty() ? GetDefaultNickname() : socialName;
}

std::string ProfileWindow::GetDefaultNickname() {
  // The drawn text itself is stored, not its term, so a later change of language does not rename
  // the player.
  if (!PlayerPrefs::HasKey(kDefaultNameKey)) {
    cachedDefaultNickname = PickDefaultNickname();
    PlayerPrefs::SetString(kDefaultNameKey, *cachedDefaultNickname);
  }
  if (!cachedDefaultNickname) cachedDefaultNickname = PlayerPrefs::GetString(kDefaultNameKey);
  return *cachedDefaultNickname;
}

void ProfileWindow::ApplyNickname(const std::string& name) {
  const std::string trimmed = Text::Trim(name);
  // A name of nothing but spaces leaves the stored nickname as it was.
  if (trimmed.empty()) return;
  PlayerPrefs::SetString(kNicknameKey, Utf::Substring(trimmed, 0, kMaxNicknameLength));
}

std::string ProfileWindow::PickDefaultNickname() {
  return Localizer::Get(fmt::format("nickname.{}", Random::Range(0, kDefaultNameCount)));
}

void ProfileWindow::LoadStats() {
  // The first start stores zeros for all but the kill credits, which are only read.
  constexpr size_t kCreatedCounters = 4;
  for (const auto& [key, counter] : std::span(kCounters).first(kCreatedCounters)) {
    if (!Storage::HasKey(key)) Storage::SetInt(key, 0);
  }
  for (const auto& [key, counter] : kCounters) {
    *counter = Storage::GetInt(key);
  }
}

void ProfileWindow::SaveStats() {
  for (const auto& [key, counter] : kCounters) {
    Storage::SetInt(key, *counter);
  }
}

std::string ProfileWindow::GetCampaignBoxStarsText(int boxIndex) {
  if (boxIndex >= std::ssize(CampaignBoxes::All())) {
    Log::Warning("There is no campaign box {}", boxIndex);
    return {};
  }
  const CampaignBox& box = At(CampaignBoxes::All(), boxIndex);
  int stars = 0;
  if (const auto saved = SavedStatsTable::table().find(box.name); saved != SavedStatsTable::table().end()) {
    for (const CampaignLevel& level : box.levels) {
      // A level without a saved entry counts as zero stars, and saved entries for levels outside
      // the box are not counted.
      if (saved->second.contains(level.name)) stars += saved->second.at(level.name);
    }
  } else {
    Log::Warning("No stars are saved for the box {}", box.name);
  }
  return fmt::format("{}/{}", stars, kStarsPerLevel * box.levels.size());
}

std::string ProfileWindow::GetStoredListFillText(CampaignBonus found) {
  return fmt::format("{}/{}", std::min<size_t>(StoredJsonLists::Load(found).size(), kListCapacity), kListCapacity);
}

int ProfileWindow::GetTierLowerBound(int tier) {
  return tier >= 0 && tier < TierCount() ? ExperienceController::tierThresholds()[tier] : -1;
}

// The bound is the first level of the next tier, so neighbours share it; the last tier ends at the
// highest level.
int ProfileWindow::GetTierUpperBound(int tier) {
  if (tier < 0) return -1;
  return tier == TierCount() - 1 ? PlayerExperience::kMaxLevel : GetTierLowerBound(tier + 1);
}

int ProfileWindow::GetTierIndex() {
  const int level = PlayerExperience::Instance->get_CurrentLevel();
  for (int tier = 0; tier < TierCount(); ++tier) {
    if (GetTierLowerBound(tier) <= level && level <= GetTierUpperBound(tier)) return tier;
  }
  return -1;
}

float ProfileWindow::GetTierProgress(int tier, int level) {
  const int first = GetTierLowerBound(tier);
  // A missing tier has the bound -1 and yields 0 here, as does a level at or below the tier's
  // start, so the division is reached only above the first level.
  if (first < 0 || level <= first) return 0;
  return static_cast<float>(level - first) / static_cast<float>(GetTierUpperBound(tier) - first);
}

}  // namespace quenzo
