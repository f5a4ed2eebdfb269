/*
 * Places coins and gems in a level and pays the local player for reaching them. Spawn makes one
 * from its prefab; each frame the pickup measures the distance to the local player, and once he is
 * in reach it pays, shows a notice, stores the level's name and removes itself.
 */
#include "game/match/setup/bonus_pickup.h"

#include "engine/audio/audio_source.h"
#include "game/core/definitions/rules/pickup_rules.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/flow/scene_loader.h"
#include "game/match/hud/pickup_notice.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/menus/shop/currency_shop.h"

namespace quenzo {
namespace {

constexpr char kCoinPrefab[] = "match/bonuses/coin";
constexpr char kGemPrefab[] = "match/bonuses/gem";

}  // namespace

QUENZO_REGISTER(BonusMarker);
QUENZO_REGISTER(BonusPickup);

void BonusMarker::Describe(Schema<BonusMarker>& schema) {
  schema.Field("kind", &BonusMarker::kind).Field("target", &BonusMarker::target);
}

void BonusPickup::Describe(Schema<BonusPickup>& schema) {
  schema.Field("kind", &BonusPickup::kind).Field("reach", &BonusPickup::reach).Required("sound", &BonusPickup::sound);
}

Ref<GameObject> BonusPickup::Spawn(CampaignBonus kind, Vector3 position) {
  // Checked first, since the choice of prefab below would turn an undefined kind into a coin.
  if (!IsDefined(kind)) {
    Log::Error("There is no bonus of kind {}", EnumName(kind));
    return nullptr;
  }
  const char* prefab = kind == CampaignBonus::Gem ? kGemPrefab : kCoinPrefab;
  return Instantiate(Resources::Load<GameObject>(prefab), position, Quaternion::identity);
}

void BonusPickup::Update() {
  const Ref<PlayerController> player = PlayerController::Local();
  if (player && Vector3::Distance(player->myTransform->position(), transform()->position()) <= reach) Collect();
}

void BonusPickup::Collect() {
  if (kind == CampaignBonus::Gem) {
    CurrencyShop::AddGems(PickupRules::Get().levelPickupGems);
    PickupNotice::Say("hud.pickup.gem");
  } else {
    CurrencyShop::AddCoins(PickupRules::Get().levelPickupCoins);
    PickupNotice::Say("hud.pickup.coin");
  }
  if (!MatchNetworkPlayer::InOfflineArena()) RememberAsFound();
  // Played at a point in the scene rather than by this object, which is destroyed on the next
  // line.
  if (SoundOptions::SoundEnabled) AudioSource::PlayClipAtPoint(sound, transform()->position());
  Destroy(gameObject());
}

void BonusPickup::RememberAsFound() const {
  const std::string level = SceneLoader::get_ActiveSceneName();
  std::vector<std::string> levels = StoredJsonLists::Load(kind);
  // Keeps each level in the list once, even when a training level offers its bonus again.
  if (std::ranges::count(levels, level) > 0) return;
  levels.push_back(level);
  StoredJsonLists::Save(kind, levels);
}

}  // namespace quenzo
