/*
 * Shows a panel on a host screen from which the player can post or sign in, and keeps its parts in
 * step with the state of the two networks. Attach creates it under a parent; enabling it registers
 * the back button, starts the animation and calls Refresh, which Update then repeats each frame.
 * Refresh works from a new Inputs reading and derives the buttons, markers, label and background
 * from it in that order, since the later ones depend on the earlier. Post takes its own reading,
 * the sign-ins go through MenuExits, and Close ends the panel's life.
 */
#include "game/menus/widgets/social_share_panel.h"

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/resources.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/layout/ui_layout.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/core/definitions/social_reward_keys.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/platform/device_class.h"
#include "game/items/rewards/level_up_card.h"
#include "game/localization/localizer.h"
#include "game/match/player/player_controller.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_exits.h"
#include "game/menus/widgets/item_offer_card.h"
#include "game/menus/widgets/toggles/toggle_widget.h"
#include "game/progression/levels/player_experience.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/services/social/platform_bridge.h"
#include "game/services/social/social_network_manager.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kContext[] = "Share panel";
constexpr char kContextFormat[] = "{} ({})";
constexpr char kReportContextKey[] = "Shown On";
constexpr char kMicroblogContextKey[] = "Microblog Post On";
constexpr char kSocialContextKey[] = "Social Post On";
constexpr char kSocialKey[] = "Social Network";
constexpr char kMicroblogKey[] = "Microblog";
constexpr char kShownValue[] = "Shown";
constexpr char kPostingValue[] = "Posted";
constexpr char kFirstLevelTrigger[] = "FirstLevel";
constexpr char kLevelSpanTrigger[] = "LevelSpan";
constexpr char kPlainTrigger[] = "Plain";
constexpr char kOpenParameter[] = "Open";
constexpr char kFromMenuTerm[] = "menu.share.fromMenu";
constexpr char kSignInFirstTerm[] = "menu.share.signInFirst";
constexpr char kNothingNowTerm[] = "menu.share.nothingNow";

// Only a change of state touches the object.
bool Show(const Ref<GameObject>& object, bool shown) {
  // An unset object counts as unchanged, so a true result means that something on screen really
  // appeared or went.
  if (!object || object->activeSelf() == shown) return false;
  object->SetActive(shown);
  return true;
}

bool IsShown(const Ref<GameObject>& object) {
  return object && object->activeSelf();
}

// One reading of the platform, reward and sign-in state, taken by the initializers when the object
// is made. Refresh and Post each make their own, so neither acts on a state left from an earlier
// frame. The quotas are not stored: the two methods below ask for them when called.
struct Inputs {
  bool socialAvailable = FacebookManager::IsNotWindowsStore();
  bool microblogAvailable = PlatformBridge::IsNotWindowsStore();
  // Refresh tests these for 0, reward still to be had, and 1, reward taken; with another value
  // neither sign-in button of that network shows.
  int socialRewardTaken = Storage::GetInt(SocialRewardKeys::SocialRewardTakenKey, true);
  int microblogRewardTaken = Storage::GetInt(SocialRewardKeys::MicroblogRewardTakenKey, true);
  bool socialSignedIn = FacebookManager::IsLoggedIn();
  bool microblogSignedIn = PlatformBridge::IsLoggedIn();

  bool CanMicroblogPost(int kind) const {
    // The order matters: Instance is tested before the quota is asked of it. Post relies on this
    // and uses Instance without another test.
    return microblogAvailable && PlatformBridge::Instance && PlatformBridge::Instance->IsBelowLimit(kind) &&
           microblogSignedIn;
  }
  bool CanSocialPost(int kind) const {
    return socialAvailable && FacebookManager::Instance && FacebookManager::Instance->IsBelowLimit(kind) &&
           socialSignedIn;
  }
};

}  // namespace

QUENZO_REGISTER(SocialSharePanel);

// None of the references is declared Required, so the code that uses them tests for null and a
// layout may leave parts out. A new use needs the same test.
void SocialSharePanel::Describe(Schema<SocialSharePanel>& schema) {
  schema.Field("isEnabled", &SocialSharePanel::isEnabled)
      .Field("rewardMarker", &SocialSharePanel::rewardMarker)
      .Field("rewardLabels", &SocialSharePanel::rewardLabels)
      .Field("background", &SocialSharePanel::background)
      .Field("heightWithReward", &SocialSharePanel::heightWithReward)
      .Field("heightWithoutButtons", &SocialSharePanel::heightWithoutButtons)
      .Field("heightWithButtons", &SocialSharePanel::heightWithButtons)
      .Field("socialLoginButton", &SocialSharePanel::socialLoginButton)
      .Field("microblogLoginButton", &SocialSharePanel::microblogLoginButton)
      .Field("idleMarker", &SocialSharePanel::idleMarker)
      .Field("postButton", &SocialSharePanel::postButton)
      .Field("socialReloginButton", &SocialSharePanel::socialReloginButton)
      .Field("microblogReloginButton", &SocialSharePanel::microblogReloginButton)
      .Field("postReadyMarker", &SocialSharePanel::postReadyMarker)
      .Field("alternateIdleMarker", &SocialSharePanel::alternateIdleMarker)
      .Field("alternateIdleLabel", &SocialSharePanel::alternateIdleLabel)
      .Field("alternatePostReadyMarker", &SocialSharePanel::alternatePostReadyMarker)
      .Field("loginButtons", &SocialSharePanel::loginButtons)
      .Field("startToggle", &SocialSharePanel::startToggle)
      .Field("controlsLevelBarCamera", &SocialSharePanel::controlsLevelBarCamera)
      .Field("soundObject", &SocialSharePanel::soundObject)
      .Field("isSuppressed", &SocialSharePanel::isSuppressed)
      .Field("useAlternateLayout", &SocialSharePanel::useAlternateLayout)
      .Field("contextName", &SocialSharePanel::contextName)
      .Method("SocialLoginClicked", &SocialSharePanel::SocialLoginClicked)
      .Method("MicroblogLoginClicked", &SocialSharePanel::MicroblogLoginClicked)
      .Method("PostClicked", &SocialSharePanel::PostClicked)
      .Method("CountUpCardGems", &SocialSharePanel::CountUpCardGems)
      .Method("CountUpCardCoins", &SocialSharePanel::CountUpCardCoins)
      .Method("PostAndCloseClicked", &SocialSharePanel::PostAndCloseClicked)
      .Method("CloseClicked", &SocialSharePanel::CloseClicked)
      .Method("PressPostButton", &SocialSharePanel::PressPostButton)
      .Method("Refresh", &SocialSharePanel::Refresh);
}

Ref<SocialSharePanel> SocialSharePanel::Attach(const Ref<Component>& parent, bool primary) {
  const Ref<GameObject> prefab = Resources::Load<GameObject>(primary ? kPrimaryPrefab : kSecondaryPrefab);
  // The result is null when the prefab does not load or there is no parent, so a host must test it
  // before setting properties.
  if (!prefab || !parent) return nullptr;
  const Ref<GameObject> panel = Instantiate(prefab);
  panel->transform()->SetParent(parent->transform(), false);
  // The whole tree of the panel takes the layer of its parent, not just the root.
  PlayerController::SetLayerRecursively(panel, parent->gameObject()->layer());
  panel->transform()->set_localPosition({0, 0, -130});
  panel->transform()->set_localRotation(Quaternion::identity);
  panel->transform()->set_localScale(Vector3::one);
  return panel->GetComponent<SocialSharePanel>();
}

void SocialSharePanel::Awake() {
  if (startToggle) startToggle->SetValueAndNotify(true);
  animator = GetComponent<Animator>();
  // Removed in OnDestroy and not in OnDisable, so the reward labels also follow a change of
  // language while the panel is inactive.
  Localizer::LanguageChanged.Add(this, &SocialSharePanel::RefreshLabels);
}

void SocialSharePanel::OnEnable() {
  RefreshLabels();
  if (soundObject) soundObject->SetActive(SoundOptions::SoundEnabled);
  if (!Shown.IsEmpty()) Shown.Raise();
  // OnDisable sets the depth to 99 again; the two calls must stay a pair under the same flag.
  if (controlsLevelBarCamera) ItemOfferCard::SetLevelCameraDepth(0);
  StartCoroutine(&SocialSharePanel::ShownReport);
  // An earlier registration is dropped before a new one is made, so the panel holds one at most.
  // The back button then closes it by the same path as the close button.
  backHandle.Dispose();
  backHandle = BackButtonStack::get_Instance()->Register(this, &SocialSharePanel::Close, kContext);
  StartAnimator();
  Refresh();
}

void SocialSharePanel::OnDisable() {
  if (controlsLevelBarCamera) ItemOfferCard::SetLevelCameraDepth(99);
  backHandle.Dispose();
}

// The level-up card under the panel counts its rewards up while the panel plays.
void SocialSharePanel::CountUpCardGems() {
  // The card must sit on the direct parent; without one there, nothing is counted.
  const Ref<Transform> parent = transform()->parent();
  if (const Ref<LevelUpCard> card = parent ? parent->GetComponent<LevelUpCard>() : nullptr)
    StartCoroutine(card->CountUpBonusGems());
}

void SocialSharePanel::CountUpCardCoins() {
  const Ref<Transform> parent = transform()->parent();
  if (const Ref<LevelUpCard> card = parent ? parent->GetComponent<LevelUpCard>() : nullptr)
    StartCoroutine(card->CountUpBonusCoins());
}

void SocialSharePanel::OnDestroy() {
  Localizer::LanguageChanged.Remove(this, &SocialSharePanel::RefreshLabels);
}

// The state follows the sign-ins, the rewards and the quotas while the panel is shown.
void SocialSharePanel::Update() {
  Refresh();
}

void SocialSharePanel::RefreshLabels() {
  for (const Ref<UILabel>& label : rewardLabels) {
    if (label) label->set_text(Text::Format(Localizer::Get(kRewardTerm), EconomyRules::Get().signInRewardGems));
  }
}

void SocialSharePanel::Refresh() {
  // A panel that is not enabled here stays exactly as it is: nothing is hidden either.
  if (!isEnabled) return;
  const Inputs in;
  const bool lowEnd = DeviceClass::IsLowEndDevice;
  const bool trained = TrainingState::get_IsTrainingFinished();
  const bool open = !isSuppressed && isEnabled && !lowEnd;

  // For each network the reward flag chooses between two buttons that exclude each other. A
  // signed-out player past the training sees the login button with flag 0 and the relogin button
  // with flag 1; a signed-in player sees neither. Suppression or a low-end device turns off all
  // four through `open`.
  const bool socialLogin = in.socialAvailable && trained && !in.socialSignedIn && in.socialRewardTaken == 0 && open;
  const bool socialRelogin = in.socialAvailable && !in.socialSignedIn && in.socialRewardTaken == 1 && trained && open;
  const bool microblogLogin =
      in.microblogAvailable && trained && !in.microblogSignedIn && in.microblogRewardTaken == 0 && open;
  const bool microblogRelogin =
      in.microblogAvailable && !in.microblogSignedIn && in.microblogRewardTaken == 1 && trained && open;
  bool buttonsChanged = Show(socialLoginButton, socialLogin);
  // Joined with |= and not with ||, which would skip the later calls to Show once one button had
  // changed.
  buttonsChanged |= Show(socialReloginButton, socialRelogin);
  buttonsChanged |= Show(microblogLoginButton, microblogLogin);
  buttonsChanged |= Show(microblogReloginButton, microblogRelogin);

  // Each flag already includes its network's availability, so this is true exactly when one of the
  // four buttons is wanted.
  const bool anyLogin = in.socialAvailable && (socialLogin || socialRelogin)
                            ? true
                            : in.microblogAvailable && (microblogLogin || microblogRelogin);
  // The gift is offered where a button to take it stands: before the training ends there is none.
  const bool reward =
      ((in.socialAvailable && in.socialRewardTaken == 0) || (in.microblogAvailable && in.microblogRewardTaken == 0)) &&
      open && anyLogin;
  const bool rewardChanged = Show(rewardMarker, reward);
  const bool containerChanged = loginButtons && Show(loginButtons->gameObject(), anyLogin);
  // The container is shown before its buttons are laid out. As this runs each frame, the layout is
  // redone only when a button came or went.
  if (buttonsChanged && anyLogin && loginButtons) loginButtons->Reposition();

  // One network that can post is enough: signed in to the social network below its limit, the
  // player can post even with no microblog.
  const bool noPost = !in.CanMicroblogPost(microblogPostKind) && !in.CanSocialPost(socialPostKind);
  // Of the four markers below, the conditions choose exactly one. Suppression overrides the
  // layout: it picks the alternate idle marker even when useAlternateLayout is false, and rules
  // out both ready markers.
  Show(idleMarker, noPost && !useAlternateLayout && !isSuppressed);
  Show(alternateIdleMarker, (noPost && useAlternateLayout) || isSuppressed);
  // The lock says why nothing can be shared yet, and what opens it: before the training ends the sign-in is the menu's.
  if (alternateIdleLabel && IsShown(alternateIdleMarker)) {
    const bool signedIn = in.socialSignedIn || in.microblogSignedIn;
    // The first reason that fits wins. With a sign-in button on the panel the text points to it;
    // with none and no sign-in it points to the menu, as before the training ends; a signed-in
    // player whose quotas are used up gets the last one.
    const char* why = anyLogin ? kSignInFirstTerm : !signedIn ? kFromMenuTerm : kNothingNowTerm;
    // Comparing addresses is enough, since `why` points to one of three constants. The term starts
    // as null, so the first pass sets the text.
    if (why != alternateIdleTerm) {
      alternateIdleTerm = why;
      alternateIdleLabel->set_text(Localizer::Get(why));
    }
  }
  Show(postReadyMarker, !noPost && !useAlternateLayout && !isSuppressed);
  Show(alternatePostReadyMarker, !noPost && useAlternateLayout && !isSuppressed);

  // The background fits what it holds, from the first frame: a panel that opens without its gift is no taller.
  if (background) {
    // A reward implies a button, so it has to be tested first or its height would not be reached.
    // The cast drops a fraction, 180.5 to 180, before the comparison with the current height.
    const int height = static_cast<int>(reward     ? heightWithReward
                                        : anyLogin ? heightWithButtons
                                                   : heightWithoutButtons);
    if (rewardChanged || containerChanged || background->height() != height) background->set_height(height);
  }
  // Reads the markers as they now stand, so it must come after they are set. A missing marker
  // counts as hidden.
  if (postButton) Show(postButton->gameObject(), IsShown(postReadyMarker) || IsShown(alternatePostReadyMarker));
  // A panel with nothing to tap only says why: it stands back, as dim as what its screen puts behind a window, so that
  // it never reads as a second window beside the one the player answers.
  if (background) {
    const float alpha = !reward && !anyLogin && noPost ? kStandingBackAlpha : 1.f;
    if (background->alpha() != alpha) background->set_alpha(alpha);
  }
}

void SocialSharePanel::Post() {
  ClickSound::Play();
  const Inputs in;
  // One tap can post to both networks; each has its own check and its own event.
  if (in.CanMicroblogPost(microblogPostKind)) {
    // Without a provider the post goes out with an empty text.
    const std::string text = postTextProvider ? postTextProvider() : std::string();
    PlatformBridge::Instance->PostAndRecord(text, microblogPostKind);
    AnalyticsFacade::LogEvent(kEvent, {{kMicroblogContextKey, contextName}, {kMicroblogKey, kPostingValue}});
  }
  // The social post is made by the host's callback. When none is set, nothing is posted and no
  // event is logged.
  if (in.CanSocialPost(socialPostKind) && onSocialPost) {
    onSocialPost();
    AnalyticsFacade::LogEvent(kEvent, {{kSocialContextKey, contextName}, {kSocialKey, kPostingValue}});
  }
}

void SocialSharePanel::PostAndCloseClicked() {
  // Posting comes first because Close destroys the panel, with the callbacks and kinds that Post
  // reads.
  Post();
  Close();
}

void SocialSharePanel::PressPostButton() {
  // Goes through the button's own click list instead of calling Post, so whatever is hooked to the
  // button runs.
  if (postButton) postButton->onClick.Execute();
}

void SocialSharePanel::Close() {
  ClickSound::Play();
  // The callback is moved out before it runs, so it runs once even if it leads back to Close, and
  // it may set onClosed anew without destroying itself. The panel still hangs under its host at
  // this point.
  if (onClosed) std::exchange(onClosed, nullptr)();
  // Detached as well as destroyed, so the host no longer counts the panel among its children,
  // whenever the object itself goes.
  transform()->SetParent(nullptr);
  Destroy(gameObject());
}

void SocialSharePanel::SocialLoginClicked() {
  ClickSound::Play();
  // The lambda uses this panel and may run only while it exists. The static function touches no
  // panel, so it can still run after this one is gone.
  MenuExits::LoadSceneThroughLoader([this] { SocialLogin(); }, &SocialSharePanel::SocialLoginDetached);
}

void SocialSharePanel::MicroblogLoginClicked() {
  ClickSound::Play();
  MenuExits::LoadSceneThroughLoader([this] { MicroblogLogin(); }, &SocialSharePanel::MicroblogLoginDetached);
}

void SocialSharePanel::SocialLogin() {
  // The answer can come after the panel has closed, so the callback tests its Ref before using it.
  // Success and failure share one callback, as Refresh reads the sign-in state for itself.
  const Ref<SocialSharePanel> self(this);
  const auto refresh = [self] {
    if (self) self->Refresh();
  };
  FacebookManager::Login(refresh, refresh, ContextText());
}

void SocialSharePanel::SocialLoginDetached() {
  // With no panel there is nothing to refresh and no contextName to read, so only the fixed
  // context goes along.
  FacebookManager::Login(nullptr, nullptr, kContext);
}

void SocialSharePanel::MicroblogLogin() {
  if (!PlatformBridge::Instance) return;
  const Ref<SocialSharePanel> self(this);
  const auto refresh = [self] {
    if (self) self->Refresh();
  };
  PlatformBridge::Instance->Login(refresh, refresh, ContextText());
}

void SocialSharePanel::MicroblogLoginDetached() {
  if (PlatformBridge::Instance) PlatformBridge::Instance->Login(nullptr, nullptr, kContext);
}

std::string SocialSharePanel::ContextText() const {
  // With contextName "Results" the text is "Share panel (Results)"; with an empty one it is "Share
  // panel", without brackets.
  if (contextName.empty()) return kContext;
  return fmt::format(kContextFormat, kContext, contextName);
}

Routine SocialSharePanel::ShownReport() {
  // The host sets the context, the kinds and the suppression after attaching the panel, so the
  // report waits two frames before it reads them.
  co_await NextFrame();
  co_await NextFrame();
  JsonObject parameters{{kReportContextKey, contextName}};
  // Unlike CanSocialPost, this asks for no sign-in: a network below its limit is reported as shown
  // to a signed-out player too. If neither qualifies, the event still goes out with the context
  // alone.
  if (!isSuppressed && FacebookManager::IsNotWindowsStore() && FacebookManager::Instance &&
      FacebookManager::Instance->IsBelowLimit(socialPostKind)) {
    parameters.emplace(kSocialKey, kShownValue);
  }
  if (!isSuppressed && PlatformBridge::IsNotWindowsStore() && PlatformBridge::Instance &&
      PlatformBridge::Instance->IsBelowLimit(microblogPostKind)) {
    parameters.emplace(kMicroblogKey, kShownValue);
  }
  AnalyticsFacade::LogEvent(kEvent, parameters);
}

void SocialSharePanel::StartAnimator() {
  if (!animator) return;
  const Ref<PlayerExperience> experience = PlayerExperience::Instance;
  // Level 2 has to be tested before the wider case, which it would also meet. Level 2 gives the
  // first trigger, 3 and up the second, and level 1 or no experience object the plain one.
  if (experience && experience->get_CurrentLevel() == 2) {
    animator->SetTrigger(kFirstLevelTrigger);
  } else if (experience && experience->get_CurrentLevel() > 1) {
    animator->SetTrigger(kLevelSpanTrigger);
  } else {
    animator->SetTrigger(kPlainTrigger);
  }
  animator->SetBool(kOpenParameter, true);
}

}  // namespace quenzo
