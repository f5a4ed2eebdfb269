/*
 * Puts the texture it is given on the slot's picture; the result sequence calls it for slots that
 * have a reward.
 */
#include "game/match/results/league_reward_slot.h"

#include "engine/render/texture_2d.h"
#include "engine/ui/ui_texture.h"

namespace quenzo {

QUENZO_REGISTER(LeagueRewardSlot);

void LeagueRewardSlot::Describe(Schema<LeagueRewardSlot>& schema) {
  schema.Required("picture", &LeagueRewardSlot::picture);
}

void LeagueRewardSlot::ShowReward(Ref<Texture2D> shown) {
  picture->set_mainTexture(std::move(shown));
}

}  // namespace quenzo
