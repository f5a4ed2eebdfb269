#include "game/match/player_parts/player_damage_receiver.h"

#include "game/core/definitions/rules/combat_rules.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_identity.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_conditions.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_effects.h"
#include "game/progression/appearance/player_appearance.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(PlayerDamageReceiver);

void PlayerDamageReceiver::Awake() {
  if (const Ref<PlayerAppearance> body = GetComponent<PlayerAppearance>()) player = body->player;
}

void PlayerDamageReceiver::ApplyDamage(Ref<IDamageable> attacker, HitKind hitKind, int weaponId,
                                       const std::string& weaponName, int attackerId, float amount) {
  if (MatchNetworkPlayer::OnPeacefulMap() || !player) return;
  const Vector3 source = attacker ? attacker.As<Component>()->transform()->position() : Vector3::zero;
  if (attacker && hitKind != HitKind::Reflected && player->effects->Has(EffectId::Reflect)) {
    const float reflected = amount * CombatRules::Get().reflectedShare;
    attacker->ApplyDamage(this, HitKind::Reflected, weaponId, weaponName, player->networkIdentity->get_Id(), reflected);
    amount -= reflected;
  }
  player->damageIntake->ReceiveDamage(amount, hitKind, weaponId, source, attackerId, weaponName);
}

bool PlayerDamageReceiver::CanBeHitBy(Ref<PlayerController> attacker) {
  if (!MatchNetworkPlayer::IsMultiplayer() || !player) return false;
  if (attacker == player) return true;
  if (PlayerController::MatchMode() == GameMode::kCoop) return false;
  return !ConnectScreenController::IsTeamMode() || player->get_Team() != attacker->get_Team();
}

bool PlayerDamageReceiver::IsDead() {
  return !player || player->get_IsDead() || player->damageIntake->get_SpawnProtected();
}

}  // namespace quenzo
