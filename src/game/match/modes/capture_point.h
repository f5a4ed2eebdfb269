#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/net/rooms/room_listener.h"
#include "engine/scene/scene.h"

namespace quenzo {

class LineRenderer;
class NamePlate;
class NetworkView;
class PlayerController;

// A zone that a team captures by standing in it unopposed. Every client advances it, and the master corrects the others
// once a second.
class CapturePoint : public ScriptBehaviour, public RoomListener {
 public:
  static void Describe(Schema<CapturePoint>& schema);

  // Progress a second while only one side is inside; positive for team 1.
  static float CaptureRate(int teamOneInside, int teamTwoInside);

  // It can be captured, and is shown, only while both teams have players.
  void SetActive(bool active);
  void ResetPoint();
  float GetProgress() const { return progress; }
  // The HUD's panel for the point that the local player stands in.
  void ShowPanel();
  void HidePanel();

  // The points on active objects, so that a kill or a player's leaving need not search the whole scene for them.
  static inline std::vector<Ref<CapturePoint>> standing;

  std::string pointName;
  std::vector<Ref<PlayerController>> players;  // Those inside.
  int ownerTeam = 0;

 private:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(Ref<Collider> other) override;
  void OnTriggerExit(Ref<Collider> other) override;
  void OnPlayerJoined(NetworkPlayer player) override;

  void PlayerEntered(int id, double sendTime);
  void PlayerLeft(int id);
  void SetCapturedBy(int team);
  void SetProgress(float value);
  void ReceiveState(float value, int team);

  void Add(const Ref<PlayerController>& player);
  int CountInside(int team) const;
  bool IsLocalInside() const;
  void Advance(float amount);
  void WatchForCapture(int team);
  void ReportCapture(int team) const;
  void Announce(int team, std::string_view ownTerm, std::string_view enemyTerm);
  bool LeansToLocalTeam() const;
  void DrawRing();
  void ColourRing(Color colour);
  void UpdateMarker();
  void UpdatePanel() const;

  Ref<GameObject> displayObject;
  Ref<LineRenderer> ring;
  float radius = 4;
  // The HUD panel's bar, and its tinted backdrop, while the point leans away from the player's team or towards it.
  Color enemyColour = Color(1, 0, 0, 1);
  Color ownColour = Color(0, 0, 1, 1);
  Color enemyFillColour = Color(212 / 255.0f, 0, 0, 130 / 255.0f);
  Color ownFillColour = Color(0, 0, 225 / 255.0f, 130 / 255.0f);
  float syncInterval = 1;  // Seconds between the master's corrections.

  Ref<NetworkView> networkView;
  Ref<NamePlate> marker;
  float progress = 0;  // Team 1 owns it at 100, and team 2 at -100.
  float syncTimer = 0;
  bool isActive = true;
  bool panelShown = false;
  bool localInside = false;
  // The teams of the last two kinds of announcement.
  int announcedCapture = 0;
  int announcedCapturing = 0;

  // The local player's captures made alone, in this match.
  static inline Ref<PlayerController> soloCapturer;
  static inline int soloCaptures = 0;
};

}  // namespace quenzo
