#pragma once

#include <optional>
#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class ButtonHandler;
class UILabel;
class UITexture;
class UIWidget;

// The player's own badge on the main menu: nickname, league points, level and an experience bar with its text, and the
// clan with its logo. A tap opens the profile on its leagues page. The bar blinks when the level or the experience
// changes; after a level-up its trail empties and catches up when the blinking ends.
class ProfileBadge : public ScriptBehaviour {
 public:
  static void Describe(Schema<ProfileBadge>& schema);

  static constexpr float kClanNameWidth = 168;  // A longer clan name loses letters from its end.
  static constexpr float kNoClanDrop = 16;      // Without a clan the nickname sits this much lower.
  static constexpr float kBlinkSeconds = 0.15f;
  static constexpr int kBlinks = 4;
  static constexpr char kTopLevelTerm[] = "player.topLevel";

  static inline Ref<ProfileBadge> instance;
  // Whether the lobby lets the badge show its content.
  static inline bool contentUnlocked = true;

  void ShowOwnNickname();
  void ShowRankPoints();
  void Refresh();
  void SetLevel(int level);
  std::string GetExperienceText() const;
  void SetExperienceText(std::optional<std::string> text);  // None writes an empty text.
  void SetFill(float fraction);
  void SetTrail(float fraction);
  float GetFill() const;
  float GetTrail() const;
  static void OnBadgeClicked();
  static int GetCurrentRank();
  static int GetCurrentRankValue();

  int get_ShownLevel() const { return shownLevel; }
  int get_ShownExperience() const { return shownExperience; }
  bool get_Blinking() const { return blinking; }

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnClicked(Ref<ButtonHandler>);
  void ShowClan();
  void Animate();
  // Shows the level and the experience on the label, and answers how full the bar is to be; none at the top level,
  // whose bar it fills.
  std::optional<float> ShowProgress();
  Routine Blink();

  Ref<UILabel> rankPointsLabel;
  std::string rankPointsText;
  Ref<UILabel> experienceLabel;
  Ref<UIWidget> barFill;
  Ref<UIWidget> barTrail;
  Ref<UILabel> levelLabel;
  int shownExperience = 0;
  int shownLevel = 1;
  Ref<UILabel> nicknameLabel;
  Ref<UITexture> clanLogo;
  Ref<UILabel> clanNameLabel;
  Vector3 nicknameRestPosition;
  Ref<GameObject> content;
  Ref<ButtonHandler> button;
  bool blinking = false;
};

}  // namespace quenzo
