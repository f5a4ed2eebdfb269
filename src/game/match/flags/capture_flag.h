#pragma once

#include "engine/net/rooms/room_listener.h"
#include "engine/scene/scene.h"

namespace quenzo {

class NetworkView;
class PlayerController;
class WorldMarker;

// Whose flag it is, as the local player sees it.
enum class FlagView { Unset = -1, None = 0, Own = 1, Enemy = 2 };

// The stand on a team's base, in the colour of friend or foe.
class FlagTeamVisual : public ScriptBehaviour {
 public:
  static void Describe(Schema<FlagTeamVisual>& schema);

  void SetView(FlagView view);

 private:
  Ref<GameObject> ownTeamLook;
  Ref<GameObject> enemyTeamLook;
};

// One team's flag: at its base, carried, or lying in the field until it goes home by itself. Players decide when it is
// taken, returned or captured; the flag tells every device.
class CaptureFlag : public ScriptBehaviour, public RoomListener {
 public:
  // Scene objects, which the master instantiates.
  static constexpr char kTeamOnePrefab[] = "match/flags/team_one";
  static constexpr char kTeamTwoPrefab[] = "match/flags/team_two";
  static constexpr char kTeamOneBaseTag[] = "BlueBase";
  static constexpr char kTeamTwoBaseTag[] = "RedBase";

  static void Describe(Schema<CaptureFlag>& schema);

  // On every device.
  void ReturnToBase();
  void SetCarrier(int ownerId);
  void DropAt(Vector3 position, Quaternion rotation);
  // On this device only.
  void ClearCarrier();
  void SetView(FlagView view);

  bool isTeamOneFlag = false;
  bool isCarried = false;
  bool atBase = false;
  int carrierId = -1;  // The carrier's player id.
  Ref<Transform> carrierTransform;
  Ref<GameObject> baseObject;
  Ref<GameObject> bothTeamsIndicator;  // Active while both teams have players; only then can it be taken.
  float returnTimer = 10;
  float returnDelay = 10;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnPlayerJoined(NetworkPlayer player) override;

  void OnReturnToBase();
  void OnSetCarrier(int ownerId);
  void OnDropped(Vector3 position, Quaternion rotation);
  void OnSyncPose(Vector3 position, Quaternion rotation, bool standsAtBase);

  Ref<WorldMarker> SpawnMarker(const Ref<Transform>& target) const;
  Ref<PlayerController> FindCarrier() const;
  FlagView LocalView() const;
  void FollowCarrier();
  void WaitForBothTeams();
  void CountDownToReturn();

  Ref<NetworkView> networkView;
  Ref<GameObject> spotSparks;  // These two mark where it stands or lies.
  Ref<GameObject> spotShadow;
  Ref<GameObject> ownViewObject;
  Ref<GameObject> enemyViewObject;
  Ref<GameObject> flagVisual;
  Ref<FlagTeamVisual> flagModel;
  Ref<WorldMarker> markerAtBase;
  Ref<WorldMarker> markerOnFlag;
  FlagView currentView = FlagView::Unset;
};

}  // namespace quenzo
