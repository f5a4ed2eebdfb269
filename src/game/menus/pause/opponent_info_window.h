#pragma once

#include <vector>

#include "engine/scene/scene.h"
#include "game/match/player/value_record.h"

namespace quenzo {

class CategorySlotRow;
class CharacterPreviewHolder;
class UILabel;
class UITexture;

// Shows the killer while the player waits to respawn: name, level, clan, the weapon that did it and what the killer
// had left, with the seconds to the respawn. Its close button respawns at once.
class OpponentInfoWindow : public MonoBehaviour {
 public:
  static void Describe(Schema<OpponentInfoWindow>& schema);

  static Ref<OpponentInfoWindow> get_Current() { return current; }

  void Show(const ValueRecord& info);
  // The killer's figure, dressed and armed as in the match, and the worn slots beside it.
  void ShowDetails(const ValueRecord& info);
  // The categories of `slotRows`, in order: hat, mask, armour, cape, boots.
  static constexpr int kSlotCategories[] = {6, 12, 7, 9, 10};
  void SetCountdown(int seconds);
  // The killer is gone from view: only the picture of it stays.
  void ShowPreview(bool preview);
  void CloseAndRespawn();
  void Hide();

 private:
  static inline Ref<OpponentInfoWindow> current;

  void Awake() override;
  void OnDestroy() override;

  Ref<UILabel> nameLabel;
  Ref<UILabel> levelLabel;
  Ref<UILabel> clanLabel;
  Ref<UITexture> clanLogo;
  Ref<UILabel> weaponLabel;
  Ref<UILabel> healthLabel;
  Ref<UILabel> armourLabel;
  Ref<UILabel> countdownLabel;
  Ref<GameObject> followView;
  Ref<GameObject> previewView;
  Ref<CharacterPreviewHolder> preview;
  std::vector<Ref<CategorySlotRow>> slotRows;
};

}  // namespace quenzo
