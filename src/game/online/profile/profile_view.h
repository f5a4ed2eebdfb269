#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class ButtonHandler;
class CharacterPreviewHolder;
class UIButton;
class UIInput;
class UILabel;
class UITexture;

// The nickname that the player submitted.
struct NicknameEventArgs {
  explicit NicknameEventArgs(std::string value) : text(std::move(value)) {}
  const std::string& get_Text() const { return text; }
  void set_Text(std::string value) { text = std::move(value); }

  std::string text;
};

// The widgets of the profile window: a text for each label, the nickname field and its event, the close button, the
// id row, the logo and the figure that wears what the player wears. Any widget may be left out.
class ProfileView : public ScriptBehaviour {
 public:
  static void Describe(Schema<ProfileView>& schema);

  static constexpr char kIdPrefix[] = "ID: ";

  static std::string GetLabelText(const Ref<UILabel>& label);
  static void SetLabelText(const Ref<UILabel>& label, const std::string& text);
  // Puts the label's icon just left of its text.
  static void SetLabelWithIcon(const Ref<UILabel>& label, const std::string& text);
  void SetIdText(const std::string& id);

  std::string get_Nickname() const;
  void set_Nickname(const std::string& text);
  Event<Ref<ProfileView>, NicknameEventArgs> NicknameSubmitted;
  void SubmitNickname();

  void CopyId();
  // An empty or broken logo hides it; a good one shows it again.
  void SetLogo(const std::string& base64);

  void ShowPreviewItem(const std::string& weaponTag);
  void SetHat(const std::string& id);
  void ClearHat();
  void SetMask(const std::string& id);
  void ClearMask();
  void SetBoots(const std::string& id);
  void ClearBoots();
  void SetArmour(const std::string& id);
  void ClearArmour();
  void SetCape(const std::string& id);
  void ClearCape();
  Ref<Transform> get_PreviewTransform() const;

  static bool HasServerId();
  Routine WaitForServerId();

  Ref<UILabel> idLabel;
  Ref<GameObject> windowRoot;
  Ref<UILabel> serverValueLabel;
  std::vector<Ref<UILabel>> modeCounterLabels;  // In the order of the mode counters' keys.
  Ref<UILabel> modeCounterTotalLabel;
  Ref<UILabel> killsLabel;
  Ref<UILabel> killDeathRatioLabel;
  Ref<UILabel> accuracyLabel;
  Ref<UILabel> killCreditsLabel;
  Ref<UILabel> matchCounterLabel;
  Ref<UILabel> bestWaveLabel;
  Ref<UILabel> arenaBestLabel;
  Ref<UILabel> bestScoreLabel;
  std::vector<Ref<UILabel>> boxStarsLabels;
  std::vector<Ref<UILabel>> listFillLabels;
  Ref<UIInput> nicknameField;
  Ref<UITexture> logo;
  Ref<ButtonHandler> closeButton;
  Ref<UIButton> achievementsButton;
  Ref<UIButton> gameBoardsButton;
  Ref<GameObject> idRow;
  Ref<GameObject> offlineNote;  // Says that the server has not been reached, while there is no id.
  Ref<CharacterPreviewHolder> preview;

 private:
  void Start() override;
  void OnEnable() override;
};

}  // namespace quenzo
