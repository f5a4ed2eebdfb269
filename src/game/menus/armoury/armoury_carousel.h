#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/menus/armoury/item_grants.h"

namespace quenzo {

class LobbyHub;
class LobbyItemCard;
class ScrollCenterOnChild;
class UIGrid;
class UIScrollView;
struct HubSelection;

// The armoury's carousel of armour, shown in the list's place while the armour is open: one card for each chain's step
// that the player can look at, with its model; the card in the middle is the chosen one, and it grows while the others
// shrink. The armoury builds it, and drives its choosing and growing each frame.
class ArmouryCarousel : public ScriptBehaviour {
 public:
  static void Describe(Schema<ArmouryCarousel>& schema);

  static constexpr char kCardPrefab[] = "menus/armoury/lobby_item_card";
  // Never a card of its own after the first visit: the armour that the first visit gives, by its pair of flags.
  static std::string ExcludedArmourTag();
  // Never locked on a card: the armours of the first visit.
  static constexpr const char* kNeverLockedPlate = ItemGrants::kStarterPlate;
  static constexpr const char* kNeverLockedVest = ItemGrants::kStarterVest;
  // A tier above this one never locks a card.
  static constexpr int kHighestShownTier = 99;

  // The cards of the armours shown, the chosen one (or the armoury's current one) in the middle.
  void Build(const std::optional<HubSelection>& selection);
  // The carousel starts again from its first card.
  void ScrollToStart();
  // The armours that the carousel shows, chain by chain, step by step.
  static std::vector<std::string> GetShownArmours();
  static void AddIfChainStepShown(std::vector<std::string>& list, const std::string& model, int category);
  static void AddTagIfChainStepShown(const std::string& tag, int category, std::vector<std::string>& list);
  void SelectCard(const std::optional<HubSelection>& selection, bool centre);
  // Each frame while the armour is open: the card nearest the middle is chosen.
  void SelectCardAtScrollOffset();
  static int IndexAtOffset(float x, float cell, int count);
  // Each frame while the armoury is shown: cards grow towards the middle.
  void ScaleCards();
  static float Expansion(float distance, float half, float minScale);
  int get_FocusedCellIndex() const { return focusedCellIndex; }

 private:
  void OnCentered();
  void OnCardCentered(Ref<GameObject> card);
  void OnCardModelLoaded(Ref<LobbyItemCard> card, Ref<GameObject> holder, int requiredTier, Vector3 offset,
                         Vector3 rotation, float scale);

  Ref<LobbyHub> hub;
  Ref<UIScrollView> view;
  Ref<UIGrid> grid;  // The cards.
  Ref<ScrollCenterOnChild> centring;
  bool disabled = false;  // Cards at full size, and scrolling chooses nothing.
  float minScale = 0.5f;  // Of cards far from the middle.
  Ref<GameObject> lastCenteredCard;
  int focusedCellIndex = -1;
};

}  // namespace quenzo
