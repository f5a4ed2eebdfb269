#pragma once

#include <memory>
#include <string>

#include "game/core/flow/back_button_stack.h"
#include "game/items/widgets/closable_panel.h"

namespace quenzo {

class Animation;
class DragRotator;
class UIProgressBar;
class Egg;
class UIInput;
class UILabel;
class UIWidget;

// The window in which a ready egg hatches: three taps, two shakes and the crack, then the new pet with a field for its
// name, or, for a pet the player has already, the copies it now has towards its next stage. The first pet of all is
// made the player's companion when the window closes.
class PetHatchWindow : public ClosablePanel {
 public:
  static void Describe(Schema<PetHatchWindow>& schema);

  static constexpr char kPrefab[] = "menus/pets/pet_hatch_window";
  static constexpr char kShakeClip[] = "Shake";
  static constexpr char kHatchClip[] = "Hatch";
  static constexpr char kModelClip[] = "Idle";
  static constexpr int kTaps = 3;
  static constexpr int kRequiredCountFallback = 999999;
  static constexpr int kMaxLevelCoinsFallback = 5;
  static constexpr char kLevelTerm[] = "pets.level";
  static constexpr char kMaxLevelCoinsTerm[] = "pets.maxLevelCoins";

  // The level rules of a pet's stages. An empty or unknown id is at no last stage and needs more than anyone has.
  static bool IsMaxLevel(const std::string& id);
  static int GetRequiredCount(const std::string& id);
  static int SafeDivisor(int value) { return value > 0 ? value : 1; }
  // What a copy of a pet at its last stage pays instead; the settings of this build carry no table of them.
  static int GetMaxLevelCoins(const std::string& id);

  // Opens the window over the screen for the first ready egg; nothing when no egg is ready.
  static Ref<PetHatchWindow> OpenForFirstReadyEgg(const Ref<Transform>& parent);

  void SetEgg(std::shared_ptr<Egg> value);
  const std::shared_ptr<Egg>& get_Egg() const { return egg; }
  void OnEggTapped();
  void OnBack() { Close(); }
  void Close() override;
  Ref<Transform> ShowPetModel(const std::string& definitionId);
  void SetPetName(const std::string& name);
  const std::string& get_PetId() const { return petId; }
  int get_TapsLeft() const { return tapsLeft; }
  bool get_IsFirstPet() const { return firstPet; }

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

 protected:
  virtual void Hatch();

 private:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void EquipIfFirstPet();
  void SaveName();
  Routine ShowResult(bool isNew);
  void ShowCopyProgress(int copiesBefore);

  std::shared_ptr<Egg> egg;
  std::string petId;
  int tapsLeft = kTaps;
  bool firstPet = false;
  int copiesBefore = 0;
  bool closing = false;
  BackButtonHandle backHandle;
};

// The main menu's button to the eggs: it counts the ready ones and opens the hatch window for the first.
class EggShelf : public MonoBehaviour {
 public:
  static void Describe(Schema<EggShelf>& schema);

  void Open();

  Ref<UILabel> countLabel;
  Ref<GameObject> badge;
  Ref<Transform> windowParent;

 private:
  void Update() override;
};

}  // namespace quenzo
