#pragma once

#include <string>

#include "engine/net/rooms/room_listener.h"
#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class LoadingPanel;
class MapEntry;
class UIButton;
class UIInput;
class UILabel;
class UITexture;

// Offers a priced map before a friend's match on it can be joined.
class BuyMapPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<BuyMapPanel>& schema);

  int get_Price() const { return price; }
  void set_Price(int value);

  Event<> Bought;
  Event<> Cancelled;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnBuy() { Bought.Raise(); }
  void OnCancel() { Cancelled.Raise(); }
  void ShowPrice();

  Ref<UIButton> buyButton;
  Ref<UIButton> cancelButton;
  Ref<UILabel> priceLabel;
  std::vector<Ref<UILabel>> priceTextLabels;
  int price = 15;
};

// Joins a friend's online match from the friends screens: the friend's mode and tier, the room by its name, its
// password when it has one, and then the map.
class MatchConnectWindowLocalized : public ScriptBehaviour, public RoomListener {
 public:
  static void Describe(Schema<MatchConnectWindowLocalized>& schema);
  static inline Ref<MatchConnectWindowLocalized> Instance;

  void JoinFriendMatch(int matchCode, const std::string& roomName, const std::string& mapId);
  void SubmitPassword(const std::string& typed);
  void SubmitTypedPassword();
  void CancelJoin();
  void Close();

 private:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void OnConnectedToMaster() override;
  void OnJoinedLobby() override { OnConnectedToMaster(); }
  void OnJoinedRoom() override;
  void OnJoinRoomFailed(Refusal refusal) override;
  void OnDisconnected() override;
  void OnFailedToConnectToService(DisconnectCause cause) override;
  // A connection that fails or drops before the room is joined is tried again after a pause that doubles each
  // time, as long as the join's patience lasts; false when it is given up.
  bool RetryConnect();
  void ConnectAgain();

  void OnBack();
  void SetPasswordPanelShown(bool shown);
  void ShowError(const std::string& text);
  void ShowBuyMapPanel(const std::string& mapName);
  void ConfirmMapPurchase();
  void CancelMapPurchase();
  Routine WaitItemsThenShowPreview(std::string mapName);
  Routine LoadFriendMatch();
  void ShowMapPreview(const std::string& mapName);
  void DestroyMapPreview();

  Ref<GameObject> windowRoot;
  Ref<UILabel> errorLabel;
  Ref<GameObject> errorBackdrop;
  Ref<GameObject> passwordPanel;
  Ref<UIInput> passwordInput;
  Ref<GameObject> wrongPasswordNotice;
  Ref<UITexture> mapPicture;
  Ref<BuyMapPanel> buyMapPanel;

  std::string roomName;
  std::string roomPassword;  // What the player typed; the service checks it.
  std::string buyingMap;
  BackButtonHandle backHandle;
  Ref<LoadingPanel> mapPreview;
  float wrongPasswordTimer = 0;  // Seconds.
  bool joinFailed = false;
  bool cancelled = false;
  bool askedForPassword = false;
  int connectAttempts = 0;
  float joinStartedAt = 0;  // Game time of the join's first connection.
};

}  // namespace quenzo
