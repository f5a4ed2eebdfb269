#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"
#include "game/menus/social/profile_host.h"

namespace quenzo {

class ClanCardLists;
class Texture2D;
class UIButton;
class UIInput;
class UILabel;
class UITexture;
class UiLoader;

// What the clans screen has over it: nothing, the invitations, or a player's profile.
enum class ClansOverlay { None, Invitations, Profile };

// The clans screen: a player without a clan creates one, with a name and a logo; a member sees the clan, its logo and
// its members, invites friends into it (the lists of cards are its ClanCardLists) and leaves it; the leader renames it
// and repaints the logo. It keeps no clan of its own: each frame it shows what the online services hold.
class ClansController : public ScriptBehaviour, public IProfileHost {
 public:
  friend class ClanCardLists;

  static void Describe(Schema<ClansController>& schema);

  static inline Ref<ClansController> Instance;
  static inline bool leaveDialogOpen = false;
  static inline bool profileShown = false;
  // How often the screen has opened: the clan's data is asked afresh for each time.
  static inline int timesOpened = 0;

  static constexpr float kNoticeSeconds = 3;

  ClansOverlay get_Overlay() const { return overlay; }
  void set_Overlay(ClansOverlay shown) { overlay = shown; }
  Ref<GameObject> get_HintLabel() const { return hintLabel; }
  Ref<UILabel> get_ClanNameLabel() const { return clanNameLabel; }

  void SetProfileShown(bool shown) override;
  void RestartMemberRefresh();
  void OnClanNameChanged(std::string name);
  void UpdateHint();

  ~ClansController() override;

 private:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

  // The screen.
  void ReloadScreen();
  void CloseShareOffer();
  // Posts the story of the new clan to the social network and closes the offer.
  void ShareClan();
  void RenameClan();
  void RequestBack() { backPending = true; }
  void HandleBack();
  void SetPanelButtonsLocked(bool locked);
  void OpenLeaveDialog();
  void OpenConfirmPanel();
  // Shows the clans' invitations to the player over the creation form.
  void OpenInvitations();
  void ConfirmLeave();
  void DropClan();
  void ShowClanPanel();
  void ShowRejectedNotice();
  void ShowErrorNotice();
  Routine NoticeRoutine(Ref<GameObject> notice);
  void LeaveScreen(const std::string& scene);
  void BindButton(const Ref<GameObject>& button, void (ClansController::*handler)());
  void UpdateVisibility();
  void UpdateBadges();
  void UpdateMemberCaption();

  // Creation and the logo.
  void LoadPresetLogos();
  void ShowFormLogo(const Ref<Texture2D>& logo);
  bool ShowClanLogo(const std::string& logoText);
  void SelectPreviousLogo();
  void SelectNextLogo();
  void SelectLogo(int step);
  void EditLogo();
  void OnLogoEditorClosed(std::string savedName);
  void CreateClan();
  void OnCreateFailed(const std::string& problem);
  void OnClanCreated(int id);
  void FinishCreation();
  // Too few coins: the shop opens on the coins, and a purchase that covers the price founds the clan after all.
  void OpenShopForShortfall();
  void OnShopPurchase();
  void OnShopClosed();
  void ClearShopRetry();
  void OnNameInputSelected();
  void OnNameInputDeselected();

  Ref<ClanCardLists> cards;
  Ref<GameObject> shareOfferPopup;
  Subscription shopClosedHandler = Subscription::None;
  bool retryAfterPurchase = false;  // The shop is open for the creation's shortfall.
  Ref<GameObject> createForm;
  Ref<GameObject> processingBox;
  Ref<GameObject> createButton;
  Ref<GameObject> formLogoButton;
  Ref<GameObject> inviteButton;
  Ref<GameObject> previousLogoButton;
  Ref<GameObject> nextLogoButton;
  Ref<UIInput> nameInput;
  Ref<GameObject> clanPanel;
  Ref<GameObject> renameButton;
  Ref<GameObject> memberOnlyButton;
  Ref<GameObject> leaderLogoButton;
  Ref<GameObject> fewMembersHint;
  Ref<GameObject> leaveDialog;
  Ref<GameObject> leaderButton;
  Ref<GameObject> offlineNotice;
  Ref<GameObject> invitePanel;
  Ref<GameObject> rejectedNotice;
  Ref<GameObject> errorNotice;
  Ref<GameObject> screenContent;
  Ref<UITexture> formLogo;
  Ref<UITexture> clanLogo;
  Ref<UILabel> clanNameLabel;
  Ref<UILabel> memberCountLabel;
  Ref<UILabel> formNameLabel;
  Ref<GameObject> leaderLogoMark;
  Ref<GameObject> clanFullNotice;
  Ref<GameObject> hintLabel;
  Ref<GameObject> confirmPanel;
  Ref<GameObject> dialogLeaveButton;
  Ref<GameObject> dialogBackButton;
  Ref<GameObject> confirmButton;
  Ref<GameObject> shareCloseButton;
  Ref<GameObject> shareButton;
  Ref<GameObject> retryButton;
  Ref<GameObject> invitationsButton;
  Ref<GameObject> cancelConfirmButton;
  Ref<GameObject> invitationsPrefab;
  Ref<UIInput> renameInput;
  std::vector<Ref<GameObject>> badges;

  bool inClan = false;
  bool busy = false;  // A request of this screen is under way, or a notice shows.
  std::vector<Ref<Texture2D>> logoChoices;
  int logoIndex = 0;
  std::unique_ptr<UiLoader> socialLoader;
  BackButtonHandle backHandle;
  bool backPending = false;
  float backCooldown = 0;  // Seconds in which the back key does nothing; set by the scene.
  ClansOverlay overlay = ClansOverlay::None;
  bool wasInvitePanelActive = false;
};

}  // namespace quenzo
