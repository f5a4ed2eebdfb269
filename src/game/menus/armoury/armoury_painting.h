#pragma once

#include <optional>
#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class LobbyHub;
struct HubSelection;

// The armoury's way into the skin editor and back: the chosen skin is painted (a painted one edited, a stock one
// painted over as a new skin) or the painted cape; the first card of the skins, the painter's slot for a new skin, is
// sold once; and a skin of the player's own is deleted. Back from the editor, the armoury chooses what was painted.
class ArmouryPainting : public ScriptBehaviour {
 public:
  static void Describe(Schema<ArmouryPainting>& schema);

  static constexpr char kNewSkinTerm[] = "armoury.newSkin";
  // What the new skin's slot is, before it is bought and after.
  static constexpr char kNewSkinOfferTerm[] = "armoury.newSkin.offer";
  static constexpr char kNewSkinOwnedTerm[] = "armoury.newSkin.owned";
  static constexpr char kSkinSlotPrompt[] = "armoury.skinSlotBought";
  static constexpr char kDeleteSkinTerm[] = "armoury.deleteSkin.confirm";

  // Any skin can be painted; a cape only once the player owns the painted cape.
  static bool CanPaint(const HubSelection& selection);
  // The painter's slot for a new skin is sold at the price of ItemRegistry::kDefaultSkinTag; once bought it opens the
  // editor on a blank skin.
  static bool IsNewSkinSlotBought();
  void BuyNewSkinSlot();
  // The editor, over the armoury, for the armoury's choice; not while the armoury dresses a player in a match.
  void OpenEditorUnlessApplying();
  void OpenEditor();
  // Asks, then deletes the chosen skin of the player's own; the figure goes back to the default skin if it wore it.
  void ConfirmDeleteSkin();

 private:
  void OnEditorClosed(std::string savedId);
  // Chooses a tag of the category shown; without one, the skin chosen or the player's cape.
  void SelectTagInCurrentCategory(std::optional<std::string> tag);

  Ref<LobbyHub> hub;
};

}  // namespace quenzo
