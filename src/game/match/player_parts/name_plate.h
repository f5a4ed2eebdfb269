#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class PetBehaviour;
class PlayerController;
class UIBasicSprite;
class UILabel;
class UITexture;
class UIWidget;

enum class NamePlateKind {
  Free = 0,
  Player = 1,
  Pet = 2,
  Info = 3,     // A capture point's letter.
  OwnCard = 4,  // Name, clan and level over the menu's figure.
  Pointer = 5,
  RewardCountdown = 6,
  GiftTimer = 7,
  LobbyMarker = 8,
};

// A label on the screen that follows an object in the world. Take one from the `NamePlatePool`; it frees itself when
// its target goes.
class NamePlate : public ScriptBehaviour {
 public:
  static void Describe(Schema<NamePlate>& schema);

  void Setup(NamePlateKind newKind, Ref<Transform> newTarget);
  void Release();
  // Switched on ahead, parked and showing nothing, with the parts of a player's plate and nobody to follow, so that
  // giving it a player later (Setup) switches nothing on or off in the interface. It is free until then.
  void HoldReadyForPlayer();
  bool IsHeldReady() const { return heldReady; }
  void SetVisibleTime(float value) { visibleTime = value; }
  // An info plate shows while it has a text.
  void SetInfoText(const std::string& text);
  // Follows the target for this frame: shown over it, or parked. The pool calls it for each of its plates, then
  // spreads out those that stand on one another.
  void Follow();
  // Shown this frame, over a thing of the world at that distance in front of the camera.
  bool IsPlaced() const { return placed; }
  float get_Depth() const { return depth; }
  // Stepped aside to keep clear of a nearer plate, or parked where it finds no room.
  void MoveBy(float up);
  void Park();
  // Moves a player's or a pet's plate off what the HUD shows, where it stands now; the screen is that many units wide.
  void KeepClearOfTheHud(float screenWidth);
  // Whether the plate steps off the HUD as it follows: a player's or a pet's does. The others mark a place of the
  // world, and pass behind the HUD as the place does.
  bool KeepsClearOfTheHud() const { return kind == NamePlateKind::Player || kind == NamePlateKind::Pet; }

  Ref<Transform> target;
  NamePlateKind kind = NamePlateKind::Free;
  Vector3 worldOffset;
  Ref<UILabel> nameLabel;
  Ref<UILabel> infoLabel;
  Ref<UIWidget> infoMarker;
  Ref<UIBasicSprite> infoFill;  // A ring round the info marker, filled to a share.
  Ref<GameObject> giftTimerObject;
  Ref<UILabel> giftClockLabel;

 private:
  // Switches on the parts that a plate of that kind shows, and off the others.
  void ShowPartsOf(NamePlateKind shown);
  void ApplyVisibilityRules();
  void Refresh();
  void RefreshName();
  void RefreshOwnCard();
  void RefreshCountdown();
  void KeepOnScreen(float screenWidth);
  void ShowNameOnPlate(bool shown);

  Ref<UIWidget> healthBar;
  Ref<GameObject> healthBarRoot;
  Ref<GameObject> clanRoot;
  Ref<UILabel> clanLabel;
  Ref<UITexture> clanLogo;
  Ref<UIWidget> levelBar;
  Ref<UILabel> levelLabel;
  Ref<UILabel> levelProgressLabel;
  Ref<GameObject> pointerObject;
  Ref<GameObject> rewardObject;
  Ref<GameObject> rewardCountdownObject;  // Shown while the box counts down.
  Ref<UILabel> rewardCountdownLabel;
  Vector3 rewardReadyPosition;        // Where the box stands once it can be opened.
  Vector3 rewardWaitPosition;         // Where it stands while it counts down: its place at set-up.
  Vector3 mountedOffset{0, 0.5f, 0};  // Higher over a mounted player.
  Ref<GameObject> lobbyMarkerObject;

  Ref<PlayerController> targetPlayer;
  Ref<PetBehaviour> petSource;
  float visibleTime = 0;
  bool placed = false;
  bool heldReady = false;
  float depth = 0;
};

// The thirty plates of the whole run.
class NamePlatePool : public ScriptBehaviour {
 public:
  static void Describe(Schema<NamePlatePool>& schema);
  static inline Ref<NamePlatePool> instance;

  // Empty when all are in use.
  Ref<NamePlate> TakeNext();
  // For a player's name: a plate held ready for one where one is, else the next free plate.
  Ref<NamePlate> TakeForPlayer();
  // Holds free plates switched off ready for players' names until `count` are held so (NamePlate::HoldReadyForPlayer).
  // Answers how many it switched on. Until it is asked again, the plate of a player who has gone is held ready again
  // while fewer than `count` are, so that the player who takes his place takes a plate already on.
  int HoldReadyForPlayers(int count);
  Ref<NamePlate> Current() const { return At(plates, lastIndex); }
  // Every plate, in use or free.
  const std::vector<Ref<NamePlate>>& get_Plates() const { return plates; }

 private:
  void Awake() override;
  void LateUpdate() override;
  // Plates over things far off stand close on the screen: each farther one steps up above the nearer ones it would
  // stand on, or hides where that finds no room.
  void SpreadOut();
  // How many plates are held ready for players' names.
  int HeldReady() const;

  Ref<NamePlate> plateTemplate;
  std::vector<Ref<NamePlate>> plates;
  int poolSize = 30;
  int lastIndex = 0;
  // How many plates the last HoldReadyForPlayers asked to be held ready.
  int heldWanted = 0;
};

}  // namespace quenzo
