/*
 * Gives code fixed names for the gadgets' base tags, so that it need not spell them out. The tags
 * themselves are built from the table's rows, and these constants have to match them letter for
 * letter.
 */
#pragma once

namespace quenzo {

// The base tags of the gadgets of tables/gadgets.yaml, in its order. Each is also the tag of its chain's first level.
struct GadgetTags {
  // LevelTag puts this before a row's id. Ownership is stored under the whole tag, so another
  // prefix would also mean other storage keys.
  static constexpr char kPrefix[] = "gadget_";  // The server's settings leave it out.

  // The prefix is written out in each constant, not taken from kPrefix: the row id "smoke_bomb"
  // must go with "gadget_smoke_bomb".
  static constexpr char kSmokeBomb[] = "gadget_smoke_bomb";
  static constexpr char kSeekerBee[] = "gadget_seeker_bee";
  static constexpr char kShockPylon[] = "gadget_shock_pylon";
  static constexpr char kSkyWyvern[] = "gadget_sky_wyvern";
  static constexpr char kJammer[] = "gadget_jammer";
  static constexpr char kDragonHorn[] = "gadget_dragon_horn";
  static constexpr char kPopMine[] = "gadget_pop_mine";
  static constexpr char kEmberTotem[] = "gadget_ember_totem";
  static constexpr char kProximityMine[] = "gadget_proximity_mine";
  // Equals the first level's tag only. The second level is "gadget_frag_grenade_up1", so strip the
  // suffix before comparing a tag of unknown level.
  static constexpr char kFragGrenade[] = "gadget_frag_grenade";  // Everyone starts with it.
  static constexpr char kJetpack[] = "gadget_jetpack";
  static constexpr char kWarDrum[] = "gadget_war_drum";
  static constexpr char kBattleMech[] = "gadget_battle_mech";
  static constexpr char kHealingPost[] = "gadget_healing_post";
  static constexpr char kFirstAidKit[] = "gadget_first_aid_kit";
  static constexpr char kZapSpike[] = "gadget_zap_spike";
  static constexpr char kFireFlask[] = "gadget_fire_flask";
  static constexpr char kGravityBomb[] = "gadget_gravity_bomb";
  static constexpr char kGuardDrone[] = "gadget_guard_drone";
  static constexpr char kGamblersBox[] = "gadget_gamblers_box";
  static constexpr char kPetTreat[] = "gadget_pet_treat";
  static constexpr char kMirrorCharm[] = "gadget_mirror_charm";
  static constexpr char kPhoenixFeather[] = "gadget_phoenix_feather";
  static constexpr char kEnergyWall[] = "gadget_energy_wall";
  static constexpr char kCharmBomb[] = "gadget_charm_bomb";
  static constexpr char kHexDoll[] = "gadget_hex_doll";
  static constexpr char kStealthBand[] = "gadget_stealth_band";
  static constexpr char kFrostSeeker[] = "gadget_frost_seeker";
  static constexpr char kRewindWatch[] = "gadget_rewind_watch";
  static constexpr char kSentryTurret[] = "gadget_sentry_turret";
};

}  // namespace quenzo
