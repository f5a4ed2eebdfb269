#pragma once

#include "engine/base/bytes.h"
#include "engine/net/network_player.h"
#include "engine/net/rooms/room_listener.h"
#include "engine/scene/scene.h"
#include "game/core/definitions/rules_of_play.h"
#include "game/match/modes/team_side.h"

namespace quenzo {

class CharacterPreview;
class DuelPanel;
class Texture2D;
class MatchNetworkPlayer;
class NetworkView;

// Runs a duel: finds the opponent, counts down, keeps the two minutes, waits for an opponent who has vanished, and
// offers a rematch. The master decides each step. Times are seconds.
class DuelController : public ScriptBehaviour, public RoomListener {
 public:
  enum class State {
    Created = 0,
    Waiting = 1,
    Pausing = 2,  // Before the countdown.
    Countdown = 3,
    Running = 4,
    OpponentGone = 5,
    LastGrace = 6,  // Too late for the opponent to come back.
    Over = 7,
    Suspended = 8,  // This player has lost the connection.
    Acknowledged = 9,
  };

  // What the room's property tells a joining client.
  enum RoomState { kPreparing = 0, kRoomOver = 1, kRoomRunning = 2 };

  static void Describe(Schema<DuelController>& schema);

  static inline Ref<DuelController> instance;
  static int GetDuelState();
  static void SetDuelState(int value);

  // By the local participant, when it starts.
  void Setup();
  void PressReady();
  // Leaves the result for the rematch offer.
  void ShowEndView(bool opponentLeft);
  float ElapsedSeconds() const { return RulesOfPlay::Get().duelSeconds - timeLeft; }
  bool IsOpponentShown() const;

  // The two figures of the panel: this player's, dressed from storage, and the opponent's, dressed by the look
  // messages. Built once, on the panel's stands.
  static constexpr char kModelPrefab[] = "menus/social/profile_figure";
  Ref<CharacterPreview> CreateModel(const Ref<Transform>& anchor);
  void ShowOwnSkin();
  void ShowOwnCape();
  void ShowOwnMask();
  void ShowOwnHat();
  void ShowOwnBoots();
  void ShowOwnWeapon();
  void ShowOwnArmour();
  void ShowOwnPet();
  void ShowOwnAccessories();
  void SendHidden();
  void SendSkin();
  void SendCape();
  void SendMask();
  void SendHat();
  void SendBoots();
  void SendWeapon();
  void SendArmour();
  void SendPet();
  void SendWholeLook();

  // The opponent's look, by wire name: "AccessoriesHiddenMessage" (shared with the figures of other modes),
  // "DuelSkinMessage", "DuelCapeMessage" in two forms, "DuelSlot4Message", "DuelExtraSlotMessage",
  // "DuelSlot3Message", "DuelSlot2Message", "DuelWeaponMessage" and "DuelPetMessage".
  void OnDuelHidden(bool hidden);
  void OnDuelSkin(Bytes png);
  void OnDuelCape(std::string id);
  void OnDuelCustomCape(std::string id, Bytes png);
  void OnDuelArmour(std::string id, bool hidden);
  void OnDuelMask(std::string id);
  void OnDuelBoots(std::string id);
  void OnDuelHat(std::string id);
  void OnDuelWeapon(std::string prefabName, std::string fallbackName);
  void OnDuelPet(std::string id);

  // Follow the player's changes in the armoury while the duel room is open: each reaches this player's figure and
  // the opponent. A repeated Hook never doubles a handler.
  void Hook();
  void Unhook();
  bool get_OpponentAtEnd() const { return opponentAtEnd; }

  Ref<DuelPanel> get_Panel() const { return panel; }

  Ref<CharacterPreview> ownModel;
  Ref<CharacterPreview> opponentModel;
  bool opponentHidden = false;

  State state = State::Created;
  float timeLeft = RulesOfPlay::Get().duelSeconds;
  Ref<MatchNetworkPlayer> opponent;
  int side = 1;  // Whose spawn areas this player uses.

 private:
  void Awake() override;
  void Update() override;
  void OnPlayerLeft(NetworkPlayer player) override;
  void OnLeftRoom() override;
  void OnEnable() override;
  void OnDestroy() override;
  void UpdateModels();
  // "DuelEndedMessage": the opponent has left the result and stands at the end, where a rematch is offered.
  void DuelEndedMessage(NetworkPlayer player);

  void OnWornItemChanged(int category);
  void OnPetChanged();
  void OnAccessoriesToggled();
  void OnDetailedGearToggled();
  void OnWeaponChanged();
  void OnSkinChanged();
  bool FromOpponent();

  void FindOpponent();
  void UpdateCountdown();
  void UpdateClock();
  void UpdateGrace();
  void BeginCountdown();
  void LaunchMatch();
  void StartMatch();
  void WaitForOpponent();
  void ResumeMatch();
  void EndMatch();
  int OtherSide() const { return side == TeamSide::kRed ? TeamSide::kBlue : TeamSide::kRed; }

  void DuelCountdownMessage(float seconds);
  void DuelStartMessage(float duration, int ownSide);
  void DuelResumeMessage(float remaining, int ownSide);
  void DuelClockMessage(float remaining);
  void DuelReadyMessage();
  void StartCountdown(float seconds);
  void ForceCountdown();
  void Pause();
  // The side that the receiver of a start or a resume takes.
  int ReceiverSide() const { return side == TeamSide::kRed ? TeamSide::kBlue : TeamSide::kRed; }
  static bool FromMaster();

  Ref<NetworkView> networkView;
  Ref<DuelPanel> panel;
  float graceLeft = 0;
  float nextTimeSend = 0;
  float phaseTimer = 0;
  bool iAmReady = false;
  bool opponentReady = false;
  bool matchStarted = false;
  bool opponentLeftAfterEnd = false;
  bool opponentAtEnd = false;
  bool hooksSet = false;  // The pet's two hub events are hooked.
  int countdownShown = -1;
};

}  // namespace quenzo
