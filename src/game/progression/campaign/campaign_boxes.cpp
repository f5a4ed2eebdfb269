/*
 * Reads the campaign table on first use and answers the lookups from that one copy. Boxes are read
 * in file order, their levels numbered as they come, and the levels outside the boxes follow. Each
 * level also goes into a flat list, which the search by level name uses, and its reward, if it has
 * one, into a map keyed by scene. Nothing changes after the read, so the references and pointers
 * handed out stay valid while the program runs.
 */
#include "game/progression/campaign/campaign_boxes.h"

#include <algorithm>

#include "engine/base/content_node.h"
#include "engine/base/log.h"
#include "game/core/definitions/rules/wave_rules.h"

namespace quenzo {
namespace {

struct Campaign {
  std::vector<CampaignBox> boxes;
  std::vector<CampaignLevel> allLevels;
  OrderedMap<std::string, std::string> rewards;
};

// Records the level and its reward in the campaign and returns a copy for the box. A reference
// into allLevels would go stale as that vector grows.
CampaignLevel ReadLevel(const ContentNode& row, std::string numberText, Campaign& campaign) {
  const std::string name = row.Require("scene").Text();
  const int kills = row.Get("kills", 0);
  // The clock of a level that names none is the rules'.
  const float clock = WaveRules::Get().LevelClockSeconds(kills);
  if (row.Has("reward")) campaign.rewards[name] = row["reward"].Text();
  return campaign.allLevels.emplace_back(CampaignLevel{.name = name,
                                                       .titleTerm = "campaign.level." + name,
                                                       .numberText = std::move(numberText),
                                                       .number = row.Require("number").As<int>(),
                                                       .killGoal = kills,
                                                       .threshold = row.Get("threshold", clock)});
}

CampaignBox ReadBox(const ContentNode& row, Campaign& campaign) {
  const std::string name = row.Require("name").Text();
  CampaignBox box{.name = name,
                  .titleTerm = "campaign.box." + name,
                  .starsToOpen = row.Get("stars", 0),
                  .experienceBonus = row.Require("experience").As<int>(),
                  .completionCoins = row.Require("coins").As<int>(),
                  .completionGems = row.Require("gems").As<int>()};
  for (const ContentNode& level : row.Require("levels").Items()) {
    // Both numbers count from 1. The box being read is not in campaign.boxes yet, so with one box
    // finished and two levels already in this one, the next level is "2-3".
    const std::string numberText = fmt::format("{}-{}", campaign.boxes.size() + 1, box.levels.size() + 1);
    box.levels.push_back(ReadLevel(level, numberText, campaign));
  }
  return box;
}

const Campaign& TheCampaign() {
  static const Campaign campaign = [] {
    const ContentNode table = ContentFiles::Load("tables/campaign.yaml");
    Campaign read;
    for (const ContentNode& box : table.Require("boxes").Items()) {
      read.boxes.push_back(ReadBox(box, read));
    }
    for (const ContentNode& level : table["unboxed"].Items()) {
      // The returned copy is dropped: a level without a box is found through allLevels alone, and
      // its number text stays empty.
      ReadLevel(level, "", read);
    }
    return read;
  }();
  return campaign;
}

}  // namespace

const std::vector<CampaignBox>& CampaignBoxes::All() {
  return TheCampaign().boxes;
}

const CampaignBox* CampaignBoxes::FindBox(std::string_view name) {
  const auto found = std::ranges::find(All(), name, &CampaignBox::name);
  return found == All().end() ? nullptr : &*found;
}

const CampaignLevel& CampaignBoxes::FindLevel(std::string_view name) {
  if (const CampaignLevel* level = TryFindLevel(name)) return *level;
  Log::Error("There is no campaign level '{}'", name);
  // Callers get a usable level even for an unknown name. This relies on the table having at least
  // one box, and a level in the first.
  return All().front().levels.front();
}

const CampaignLevel* CampaignBoxes::TryFindLevel(std::string_view name) {
  const auto& levels = TheCampaign().allLevels;
  const auto found = std::ranges::find(levels, name, &CampaignLevel::name);
  return found == levels.end() ? nullptr : &*found;
}

const OrderedMap<std::string, std::string>& LevelItemTable::tagByScene() {
  return TheCampaign().rewards;
}

}  // namespace quenzo
