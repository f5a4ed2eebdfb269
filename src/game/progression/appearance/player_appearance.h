#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/base/bytes.h"
#include "engine/base/vector.h"
#include "engine/net/lan/local_network.h"
#include "engine/net/network_player.h"
#include "engine/net/rooms/room_listener.h"
#include "engine/scene/scene.h"
#include "game/match/network/state_playback.h"

namespace quenzo {

class AudioClip;
class AudioSource;
class CharacterController;
class DecayingImpactMover;
class FirstPersonMovement;
class PlayerController;
class PlayerStateSync;
class Texture2D;

// The dressed figure of a player, on the root of its body, on the local player and on its copies alike. The local
// player's reads the worn items, the cape, the pet and the gadgets from storage and tells the copies; a copy builds
// the worn models from what it is told. It also turns the body's motion into the pose that the copies play.
class PlayerAppearance : public ScriptBehaviour, public RoomListener, public LanListener {
 public:
  static void Describe(Schema<PlayerAppearance>& schema);

  // The cape that the player painted; its picture travels with it.
  static constexpr char kCustomCapeId[] = "custom_cape";
  static constexpr int kCapeWidth = 12;
  static constexpr int kCapeHeight = 16;

  // Senders. Without a player they tell all others.
  void SyncAccessoriesHidden(std::optional<NetworkPlayer> target = {});
  void SyncCape(std::optional<NetworkPlayer> target = {});
  void SyncHat(std::optional<NetworkPlayer> target = {});
  void SyncBoots(std::optional<NetworkPlayer> target = {});
  void SyncArmour(std::optional<NetworkPlayer> target = {});
  void SyncMask(std::optional<NetworkPlayer> target = {});
  void SyncPet(std::optional<NetworkPlayer> target = {});
  void SyncGadgets(std::optional<NetworkPlayer> target = {});
  void ResendToPlayer(NetworkPlayer player);
  void ResendOnLocalNetworkJoin(NetworkPlayer player);

  // Receivers, on the copies. The wire names are the messages' own: "CapeMessage" and so on; the hidden flag's is
  // "AccessoriesHiddenMessage", also in the duel.
  void OnAccessoriesHidden(bool hidden);
  void OnCape(std::string id);
  void OnCustomCapePng(Bytes png);
  void OnCustomCapeBase64(std::string base64);
  void OnHat(std::string id, bool hidden);
  void OnBoots(std::string id);
  void OnArmour(std::string id, bool hidden);
  void OnMask(std::string id);
  void OnPet(std::string petId);
  void OnGadgets(std::string supportGadget, std::string throwingGadget, std::string toolGadget);

  void ApplyCape(const std::string& id, Ref<Texture2D> texture, bool hidden);
  void ApplyHat(const std::string& id, bool hidden);
  void ApplyBoots(const std::string& id, bool hidden);
  void ApplyMask(const std::string& id, bool hidden);
  void UpdateWornBonuses();

  // Movement poses: 0 standing, 1 to 6 on foot, 7 to 11 flying (see the clip table).
  void SetCharacterMode(MovementPose mode, bool silent);
  void SetCharacterModeSilent(MovementPose mode) { SetCharacterMode(mode, true); }
  void UpdateGroundedMode();
  void RefreshCharacterMode();  // Restarts the present movement clip, for the figure now in use.
  Ref<AudioClip> get_StepClip() const;
  void DisableMovement();
  void ForwardLook(float x, float y);
  static MovementPose ModeOfMotion(Vector2 input, bool flying);
  // A jump pad or a booster has thrown the body, and it has not touched anything since.
  bool get_IsThrown() const { return static_cast<bool>(pusher); }

  Ref<PlayerController> player;
  Ref<GameObject> bodyModel;
  Ref<CharacterController> characterController;
  Ref<GameObject> hatHolder;
  Ref<GameObject> armourHolder;
  Ref<GameObject> capeHolder;
  Ref<GameObject> maskHolder;
  Ref<GameObject> leftBootHolder;
  Ref<GameObject> rightBootHolder;
  std::string nickname;
  std::string capeId;
  Ref<Texture2D> capeTexture;  // The painted cape a copy was sent; none for a stock cape.
  std::string maskId;
  std::string hatId;
  std::string bootsId;
  std::string armourId;
  std::string petId;
  std::string supportGadgetTag;
  std::string throwingGadgetTag;
  std::string toolGadgetTag;
  bool accessoriesHidden = false;

  // Motion, read by the movement.
  MovementPose movementMode = MovementPose::Idle;
  MovementPose characterMode = MovementPose::Idle;
  bool stepsOn = false;
  bool falling = false;
  bool padLock = false;
  bool onIce = false;
  bool onBelt = false;
  Vector3 beltVelocity;  // Metres a second that the belt under the player adds.

  // An object of this name kills whoever touches it.
  static constexpr char kKillObjectName[] = "KillObject";
  static constexpr float kPadLockSeconds = 0.1f;

  // The push with which a booster throws the player: more than the speed of the belt that carried him onto it.
  float BoosterThrowSpeed() const;

 private:
  enum class Slot { Cape, Hat, Boots, Armour, Mask, Count };

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnPlayerJoined(NetworkPlayer player) override;
  void OnPlayerConnected(NetworkPlayer player) override;
  void OnControllerColliderHit(const ControllerColliderHit& hit) override;
  void OnTriggerEnter(Ref<Collider> other) override;
  void OnTriggerExit(Ref<Collider> other) override;
  void Throw(const ControllerColliderHit& hit, bool booster);
  Routine PadLock();

  bool IsSending() const;
  void UpdateLocalMode();
  template <class... Arguments, class... Values>
  void Send(void (PlayerAppearance::*message)(Arguments...), std::optional<NetworkPlayer> target, Values... values);
  bool IsKnownItem(const std::string& id) const;
  void ClearHolder(const Ref<GameObject>& holder);
  Routine LoadWorn(Slot slot, std::string path, Ref<GameObject> holder, int generation);
  int NextGeneration(Slot slot);
  void DressLoaded(Slot slot, const Ref<GameObject>& model);

  Ref<FirstPersonMovement> movement;
  Ref<AudioSource> stepSource;
  Ref<PlayerStateSync> stateSync;
  Ref<AudioClip> stepClip;
  Ref<AudioClip> jumpClip;
  Ref<AudioClip> landClip;
  Ref<AudioClip> specialSceneStepClip;
  Ref<GameObject> firstPersonRig;
  Ref<DecayingImpactMover> pusher;
  bool isMine = false;
  bool isMultiplayer = false;
  bool usesRealtimeService = true;
  bool usesLocalNetwork = false;
  bool usageCounted = false;
  bool wasGrounded = true;
  std::array<int, static_cast<size_t>(Slot::Count)> generations{};
};

}  // namespace quenzo
