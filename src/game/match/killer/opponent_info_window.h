#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/scene.h"
#include "game/items/wear/item_category.h"
#include "game/match/player/killer_details.h"

namespace quenzo {

class CategorySlotRow;
class CharacterPreviewHolder;
class ItemOfferRow;
class UILabel;
class UITexture;
class UIWidget;

// Shows the killer while the player waits to respawn: name, level, clan, the weapon that did it and what the killer
// had left, with the seconds to the respawn. Its close button respawns at once.
class OpponentInfoWindow : public ScriptBehaviour {
 public:
  static void Describe(Schema<OpponentInfoWindow>& schema);

  static Ref<OpponentInfoWindow> get_Current() { return current; }

  void Show(const KillerDetails& info);
  // Reads now what the offers will need, their weapons and pictures, so that the first death shows the window without
  // loading them. The window stays hidden.
  void Prepare();
  // Makes the killer's figure, in a frame of its own, with the weapon that players come into play holding in its hands,
  // so that the view of the first killer does not.
  void PrepareFigure();
  // The killer's figure, dressed and armed as in the match, and the worn slots beside it.
  void ShowDetails(const KillerDetails& info);
  // The categories of `slotRows`, in order.
  static constexpr int kSlotCategories[] = {
      ItemCategory::kHat,           ItemCategory::kMask,           ItemCategory::kArmour,
      ItemCategory::kCape,          ItemCategory::kBoots,          ItemCategory::kPet,
      ItemCategory::kSupportGadget, ItemCategory::kThrowingGadget, ItemCategory::kToolGadget};
  // The level that the weapon row shows for the killer's weapon: only the turret and the mech have levels.
  static std::optional<int> WeaponLevel(const KillerDetails& info);
  void SetCountdown(int seconds);
  // The killer is gone from view: only the picture of it stays.
  void ShowPreview(bool preview);
  void CloseAndRespawn();
  void Hide();

  // Buying from a row: the price is paid, or the shop opens when it falls short.
  void OnBuy(Ref<ItemOfferRow> row, Ref<GameObject> button);
  // The currency shop, over the window; the window comes back when the shop closes.
  void OpenShop();
  void OnShopClosed();

  // What the player may buy: the weapons the player lacks, strongest first, then one armour.
  static std::vector<std::string> CandidateWeapons();
  static std::string ArmourSuggestion();
  // The two offers that the window makes: the strongest weapon, and an armour or else the next weapon. None on the
  // store's platform, which sells nothing here.
  struct Suggestions {
    std::string first;
    std::string second;
  };
  static Suggestions Suggest();
  // The second of them, for the candidate weapons as CandidateWeapons lists them.
  static std::string SecondSuggestion(const std::vector<std::string>& weapons);
  // The killer's hat and armour together, at their best; 0 without either.
  static int CombinedItemStat(const KillerDetails& info);
  static constexpr char kPairFormat[] = "{} / {}";

 private:
  static inline Ref<OpponentInfoWindow> current;

  void OnEnable() override;
  void OnDestroy() override;
  void ShowOffers(const KillerDetails& info);
  // Fills the offer rows of the window's `show`th showing, from the next frame on, unless it is hidden or shown again.
  Routine ShowOffersInNextFrame(KillerDetails info, int show);
  void ShowStat(const KillerDetails& info);
  void CompletePurchase(Ref<ItemOfferRow> row, int amount, const std::string& currency);

  void ShowHeader(bool shown);

  KillerDetails shownRecord;
  Ref<UILabel> nameLabel;
  Ref<GameObject> levelRoot;
  Ref<UILabel> levelLabel;
  Ref<GameObject> levelBadge;  // The plain badge with the number, for a rank without a picture.
  Ref<UITexture> logoTexture;  // The picture of the killer's rank.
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
  Ref<ItemOfferRow> weaponRow;
  Ref<ItemOfferRow> firstSuggestionRow;
  Ref<ItemOfferRow> secondSuggestionRow;
  Ref<GameObject> statRoot;
  Ref<GameObject> statEmpty;
  Ref<GameObject> statFull;
  Ref<UILabel> statLabel;
  Ref<UIWidget> statBadge;
  Subscription shopClosedHandler = Subscription::None;
  // How many times the window has been shown.
  int shows = 0;
};

}  // namespace quenzo
