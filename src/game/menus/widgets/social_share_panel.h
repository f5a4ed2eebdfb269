#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class Animator;
class ToggleWidget;
class UIButton;
class UILabel;
class UILayout;
class UIWidget;

// Lets the player post about the screen that it sits on, and offers the sign-in to the social network and to the
// microblog, with their one-time reward, while they are not signed in. The host screen sets the properties and
// `onSocialPost` right after attaching it.
class SocialSharePanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<SocialSharePanel>& schema);

  static constexpr char kPrimaryPrefab[] = "menus/widgets/social_share_panel";
  static constexpr char kSecondaryPrefab[] = "menus/widgets/social_share_panel_compact";
  // The panel's opacity while it offers nothing to tap.
  static constexpr float kStandingBackAlpha = 0.45f;
  static constexpr char kRewardTerm[] = "menu.share.reward";
  static constexpr char kEvent[] = "Social Share";

  // Raised whenever a panel becomes active.
  static inline Event<> Shown;

  static Ref<SocialSharePanel> Attach(const Ref<Component>& parent, bool primary);
  static Ref<SocialSharePanel> AttachPrimary(const Ref<Component>& parent) { return Attach(parent, true); }
  static Ref<SocialSharePanel> AttachSecondary(const Ref<Component>& parent) { return Attach(parent, false); }

  void SetPostKinds(int kind) { socialPostKind = microblogPostKind = kind; }
  int get_SocialPostKind() const { return socialPostKind; }
  void set_SocialPostKind(int kind) { socialPostKind = kind; }
  int get_MicroblogPostKind() const { return microblogPostKind; }
  void set_MicroblogPostKind(int kind) { microblogPostKind = kind; }
  bool get_IsSuppressed() const { return isSuppressed; }
  void set_IsSuppressed(bool suppressed) { isSuppressed = suppressed; }

  // The visibility rule: which buttons and markers show, and the background's height.
  void Refresh();
  void RefreshLabels();
  void Post();

  void SocialLoginClicked();
  void MicroblogLoginClicked();
  void PostClicked() { Post(); }
  void PostAndCloseClicked();
  void CloseClicked() { Close(); }
  void PressPostButton();
  void CountUpCardGems();
  void CountUpCardCoins();

  std::function<void()> onSocialPost;
  std::function<void()> onClosed;
  std::function<std::string()> postTextProvider;
  bool useAlternateLayout = false;
  std::string contextName;

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void Close();
  void SocialLogin();
  void MicroblogLogin();
  static void SocialLoginDetached();
  static void MicroblogLoginDetached();
  std::string ContextText() const;
  Routine ShownReport();
  void StartAnimator();

  bool isEnabled = true;
  Ref<GameObject> rewardMarker;
  std::vector<Ref<UILabel>> rewardLabels;
  Ref<UIWidget> background;
  float heightWithReward = 0;
  float heightWithoutButtons = 0;
  float heightWithButtons = 0;
  Ref<GameObject> socialLoginButton;
  Ref<GameObject> microblogLoginButton;
  Ref<GameObject> idleMarker;
  Ref<UIButton> postButton;
  Ref<GameObject> socialReloginButton;
  Ref<GameObject> microblogReloginButton;
  Ref<GameObject> postReadyMarker;
  Ref<GameObject> alternateIdleMarker;
  Ref<UILabel> alternateIdleLabel;  // Beside the lock: why nothing can be shared yet.
  const char* alternateIdleTerm = nullptr;
  Ref<GameObject> alternatePostReadyMarker;
  Ref<UILayout> loginButtons;
  Ref<ToggleWidget> startToggle;
  bool controlsLevelBarCamera = false;
  Ref<GameObject> soundObject;
  bool isSuppressed = false;
  Ref<Animator> animator;
  BackButtonHandle backHandle;
  int socialPostKind = 0;
  int microblogPostKind = 0;
};

}  // namespace quenzo
