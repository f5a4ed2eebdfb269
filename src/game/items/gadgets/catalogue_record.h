#pragma once

#include <string>
#include <vector>

#include "game/items/gadgets/gadget_category.h"
#include "game/match/scoring/score_event.h"

namespace quenzo {

// One level of one gadget. Its stats come from the server's settings on every call, or else are common defaults.
struct CatalogueRecord {
  int RequiredTier = 0;
  std::vector<CatalogueStat> DisplayedStats;
  std::vector<int> Features;
  GadgetCategory Category = GadgetCategory::Throwing;
  std::string Tag;
  std::string PreviousTag;  // Empty at the ends of the chain.
  std::string NextTag;
  std::string NameTerm;
  std::string DescriptionTerm;
  ScoreEvent KillEvent = ScoreEvent::None;  // What the announcer reports for a kill.

  // The seconds until the gadget can be used again, and the seconds for which its effect lasts. Windows label them
  // "Recharge" and "Lasts", as the settings do; of the stats a gadget shows, Duration is the recharge and Cooldown
  // the effect's length.
  float get_RechargeSeconds() const;
  float get_EffectSeconds() const;

  float get_Strength() const;  // Only shown.
  float get_HitPoints() const;
  float get_HealAmount() const;
  float get_Damage() const;  // To players.
  float get_BuffPercent() const;
  float get_AreaHeal() const;
  int get_Amount() const;  // Damage to creatures.
};

}  // namespace quenzo
