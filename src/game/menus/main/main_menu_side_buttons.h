#pragma once

#include <string>

#include "engine/device/application.h"
#include "engine/scene/scene.h"

namespace quenzo {

class ButtonHandler;
class UILabel;

// The panel of small buttons at the side of the main menu: outside links, the store page, sharing and posting, the
// external page and the way back. It also keeps the reward badge in step with the social network's offer, and hides
// its hint while the shop or the armoury is open. The hint tells what became of the last link tapped.
class MainMenuSideButtons : public ScriptBehaviour {
 public:
  static void Describe(Schema<MainMenuSideButtons>& schema);

  void Show(bool shown);
  void OpenRewardPopup();
  void OnRewardOfferChanged(bool offered);

  static constexpr char kCommunityUrl[] = "https://example.org/quenzo/community";
  static constexpr char kVideosUrl[] = "https://example.org/quenzo/videos";
  static constexpr char kHelpUrl[] = "https://example.org/quenzo/help";
  static constexpr char kBlogUrl[] = "https://example.org/quenzo/news";
  static constexpr char kPostText[] = "Playing Quenzo, a bright blocky shooter: https://example.org/quenzo";

 private:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnCommunityClicked() { OpenLink(kCommunityUrl); }
  void OnVideosClicked() { OpenLink(kVideosUrl); }
  void OnHelpClicked();
  void OnBlogClicked() { OpenLink(kBlogUrl); }
  void OnStoreLinkClicked();
  void OnSocialShareClicked();
  void OnMicroblogClicked();
  void OnExternalPageClicked();
  void OnBackClicked();
  void OpenLink(const char* url);
  // Says under the links what became of the last one: opened, kept from leaving this machine, or not openable.
  void Report(UrlOpening outcome, std::string_view address);
  void OnEnable() override;

  Ref<GameObject> startupHiddenObject;
  Ref<GameObject> menuHint;
  Ref<GameObject> rewardBadge;
  Ref<ButtonHandler> communityButton;
  Ref<ButtonHandler> storeLinkButton;
  Ref<ButtonHandler> socialShareButton;
  Ref<ButtonHandler> microblogButton;
  Ref<ButtonHandler> externalPageButton;
  Ref<ButtonHandler> backButton;
  Ref<ButtonHandler> videosButton;
  Ref<ButtonHandler> helpButton;
  Ref<ButtonHandler> blogButton;
  Ref<UILabel> rewardLabel;
};

// Marks an object of the side panel that makes room for the reward badge.
class SideBadgeMarker : public ScriptBehaviour {
 public:
  static void Describe(Schema<SideBadgeMarker>&) {}
};

}  // namespace quenzo
