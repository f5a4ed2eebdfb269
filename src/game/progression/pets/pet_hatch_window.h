#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/core/flow/back_button_stack.h"
#include "game/items/widgets/closable_panel.h"

namespace quenzo {

class Animation;
class DragRotator;
class UIProgressBar;
class UITweener;
class ItemPrice;
struct PetRecord;
class Egg;
class UIInput;
class TimedNotice;
class UILabel;
class UISprite;
class UIWidget;

// The window in which a ready egg hatches: three taps, two shakes and the crack, then the new pet with a field for its
// name, or, for a pet the player has already, the copies it now has towards its next stage. The first pet of all is
// made the player's companion when the window closes. The armoury opens the same window on a pet the player owns: its
// model, its name and its stage, and the next stage for sale once it has the copies and the player the tier.
class PetHatchWindow : public ClosablePanel {
 public:
  static void Describe(Schema<PetHatchWindow>& schema);

  static constexpr char kPrefab[] = "menus/pets/pet_hatch_window";
  static constexpr char kShakeClip[] = "Shake";
  static constexpr char kHatchClip[] = "Hatch";
  static constexpr char kModelClip[] = "Idle";
  static constexpr int kTaps = 3;
  static constexpr int kRequiredCountFallback = 999999;
  static constexpr char kLevelTerm[] = "pets.level";
  static constexpr char kMaxLevelCoinsTerm[] = "pets.maxLevelCoins";
  static constexpr Vector3 kEggOffset{-10000, 0, 0};
  static constexpr float kFallbackFade = 1.22f;  // Of the shell, when the hatch clip cannot be read.
  static constexpr float kFallbackDelay = 2.0f;  // Before the shell fades, likewise.
  static constexpr float kResultFade = 0.4f;
  static constexpr float kCloseFade = 0.1f;
  static constexpr float kCloseShrink = 0.2f;
  static constexpr float kCloseShrinkScale = 0.02f;
  static constexpr int kEggEventCountdown = 5;
  static constexpr float kShiftedSelectX = 175.0f;  // Of the select button beside the upgrade button.
  static constexpr float kSelectAndCloseDelay = 1.4f;
  static constexpr char kOwnedLevelTerm[] = "pets.ownedLevel";
  static constexpr char kOwnedTitleTerm[] = "pets.ownedTitle";
  static constexpr char kOwnedTitleIcon[] = "pet";

  // The level rules of a pet's stages. An empty or unknown id is at no last stage and needs more than anyone has.
  static bool IsMaxLevel(const std::string& id);
  static int GetRequiredCount(const std::string& id);
  static int SafeDivisor(int value) { return value > 0 ? value : 1; }
  // What a copy of a pet at its last stage pays instead; the settings of this build carry no table of them.
  static int GetMaxLevelCoins(const std::string& id);

  // Whether one stands open. While it does, the level bar is out of sight and notices wait, so that nothing is bright
  // above its dimmed backdrop or slides over its title.
  static bool IsOpen() { return openWindows > 0; }

  // Opens the window over the screen for the first ready egg; nothing when no egg is ready.
  static Ref<PetHatchWindow> OpenForFirstReadyEgg(const Ref<Transform>& parent);
  static Ref<PetHatchWindow> Create(const Ref<Transform>& parent);

  // The owned pet's layout, without the egg. The opener then sets the pet, shows its model and writes its name.
  void ShowOwnedLayout();
  void set_PetId(const std::string& id);
  // The select button, and beside it the next stage's price once the pet has its copies and the player the tier.
  void ShowUpgradeState(const PetRecord* pet);
  void OnUpgradeClicked();
  void SelectAndClose();

  void SetEgg(std::shared_ptr<Egg> value);
  const std::shared_ptr<Egg>& get_Egg() const { return egg; }
  void OnEggTapped();
  // Closes the result; hatches at once while the egg waits for taps; nothing while it cracks.
  void OnBack();
  void Close() override;
  Ref<Transform> ShowPetModel(const std::string& definitionId);
  void FitOnStage(const Ref<Transform>& model) const;
  void SetPetName(const std::string& name);
  const std::string& get_PetId() const { return petId; }
  int get_TapsLeft() const { return tapsLeft; }
  bool get_IsFirstPet() const { return firstPet; }
  int get_IsOwnedView() const { return ownedView; }
  bool get_Closing() const { return closing; }
  // The egg's animation counts down from a reset; the last count takes the egg away.
  void ResetEggEventCount() { eggEventCountdown = kEggEventCountdown; }
  void CountEggEvent();
  void RemoveEgg();
  // The timing of the crack, from the hatch clip: the shell fades for `fade` seconds after `delay`.
  struct HatchTiming {
    float fade = kFallbackFade;
    float delay = kFallbackDelay;
  };
  HatchTiming ReadHatchTiming() const;

  Ref<Transform> modelRoot;
  Ref<Transform> eggModel;
  Ref<GameObject> eggView;
  Ref<GameObject> petCard;
  Ref<GameObject> copyPanel;
  Ref<GameObject> tapPrompt;
  Ref<UILabel> countLabel;
  Ref<UILabel> nameLabel;
  Ref<UIInput> nameInput;
  Ref<DragRotator> rotator;  // Lets the player spin the new pet.
  // A copy's progress: its level and the next, the bar to the next stage, and the coins at the last stage.
  Ref<UILabel> levelLabel;
  Ref<UIProgressBar> progressBar;
  Ref<GameObject> maxLevelObject;
  Ref<UILabel> coinLabel;
  // The owned pet's layout: the window's title, what only the egg's result shows, and what only the owned pet shows.
  Ref<UILabel> titleLabel;
  Ref<UISprite> titleIcon;
  Ref<GameObject> ownedOnlyObject;
  Ref<GameObject> ownedLayoutObject;
  Ref<UILabel> ownedLevelLabel;
  Ref<UIProgressBar> ownedProgressBar;
  // Choosing the pet, and buying its next stage: the price, the icon of its currency, and the show of a purchase.
  Ref<GameObject> selectButton;
  Ref<GameObject> upgradeButton;
  Ref<UILabel> priceLabel;
  Ref<GameObject> coinIcon;  // Coins.
  Ref<GameObject> gemIcon;   // Gems.
  Ref<GameObject> upgradeEffect;
  Ref<UITweener> upgradeTween;

 protected:
  virtual void Hatch();
  // Tells analytics which pet the egg gave, an empty name when it gave none.
  void ReportHatch(const std::optional<std::string>& petId) const;

 private:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void EquipIfFirstPet();
  void SaveName();
  Routine ShowResult(bool isNew, float delay);
  Routine ReturnEggAfterAFrame();
  void FadeShell(const HatchTiming& timing);
  void FinishClose();
  void ShowCopyProgress(int copiesBefore);
  void AnimateProgress();
  void ShowOwnedProgress(const PetRecord& pet);
  void OnUpgradeBought(const ItemPrice& price);
  void SetButtonsClickable(bool on);

  std::shared_ptr<Egg> egg;
  std::string petId;
  int tapsLeft = kTaps;
  bool firstPet = false;
  int copiesBefore = 0;
  bool closing = false;
  int ownedView = 0;  // 1 when the window shows a pet the player owns rather than an egg.
  int eggEventCountdown = 0;
  BackButtonHandle backHandle;
  bool levelBarWasShown = false;
  static inline int openWindows = 0;
};

// The main menu's button to the eggs: it counts the ready ones and opens the hatch window for the first; with none
// ready it opens the armoury's eggs page.
class EggShelf : public ScriptBehaviour {
 public:
  static void Describe(Schema<EggShelf>& schema);

  void Open();

  Ref<UILabel> countLabel;
  Ref<GameObject> badge;
  Ref<Transform> windowParent;
  // While the armoury's guided first visit is still to come, a tap says so here rather than opening the armoury in
  // the middle of the visit, which can be left only at its end.
  Ref<TimedNotice> lockedNotice;
  Ref<UILabel> lockedLabel;

 private:
  void Update() override;
};

}  // namespace quenzo
