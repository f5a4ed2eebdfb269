#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/script_behaviour.h"

namespace quenzo {

class ContentNode;
class RandomGenerator;
class Texture;
class Texture2D;

// A skin that comes with the game: a row of tables/skins.yaml.
struct StockSkinDefinition {
  static StockSkinDefinition FromContent(const ContentNode& row);

  std::string id;
  std::string image;  // A texture's resource name.
  int price = 20;     // 0: free.
  std::string currency;
  std::string titleTerm;
  int requiredRank = -1;
};

// Every skin that the player can wear, stock or painted, as a texture under an id; which one is selected; and the
// painted cape.
class SkinsStore : public ScriptBehaviour {
 public:
  static constexpr int kSkinWidth = 64;
  static constexpr int kSkinHeight = 32;
  static constexpr char DefaultSkinId[] = "skin_ranger";
  static constexpr char SpecialSkinId[] = "skin_superfan";  // The reward for signing in.

  // Of `PlayerPrefs`.
  static constexpr char keySkinPngs[] = "skins.pngs";    // A JSON object: id to Base64.
  static constexpr char keySkinNames[] = "skins.names";  // A JSON object: id to name.
  static constexpr char keyRemovedSkins[] = "skins.removed";
  static constexpr char keyCape[] = "skins.cape";  // A `CapeMemento`.
  static constexpr char keySelectedSkin[] = "skins.selected";
  static constexpr char keyDefaultSkinVariant[] = "skins.defaultVariant";

  static inline Ref<SkinsStore> Instance;

  // Stock textures, then painted ones, then the selection; a frame each.
  Routine LoadSkins();

  // Selection. The event gives the new id and the previous one.
  static void SelectSkin(const std::string& id);
  static inline Event<const std::string&, const std::string&> SelectionChanged;
  static inline std::string selectedSkinId;
  static inline Ref<Texture2D> selectedSkinTexture;
  static inline Ref<Texture2D> customCapeTexture;
  // The clan logo being painted: the clan screen fills it before it opens the editor, and reads it back after.
  static inline Ref<Texture2D> logoTexture;

  // By id.
  static inline OrderedMap<std::string, Ref<Texture2D>> skinTextures;
  static inline OrderedMap<std::string, std::string> skinNames;
  static inline OrderedMap<std::string, std::string> titleTerms;
  static inline OrderedMap<std::string, StockSkinDefinition> definitions;
  // Lists of ids.
  static inline std::vector<std::string> stockSkinIds;
  static inline std::vector<std::string> pricedSkinIds;
  static inline std::vector<std::string> rankGatedSkinIds;
  static inline std::vector<std::string> customSkinIds;
  static const std::vector<std::string>& get_CustomSkinIds() { return customSkinIds; }
  static std::vector<std::string> ListSelectableSkinIds();
  static void RefreshSkinNames();

  static bool IsCustomSkin(const std::string& id);
  static bool IsPricedSkin(const std::string& id);
  static bool IsSkinBought(const std::string& id);
  // Only a priced skin can be owned.
  static bool IsSkinOwned(const std::string& id);
  static bool IsSkinOwned(const std::string& id, bool& isPriced);
  static bool MeetsRankRequirement(const std::string& id);
  // A prize; empty when there is none left.
  static std::string PickRandomUnownedSkin();
  // The same, drawn from a sequence of the caller's.
  static std::string PickRandomUnownedSkin(RandomGenerator& random);

  // Painted skins. Answers the id, which an edited skin keeps.
  static std::string SaveCustomSkin(const std::string& name, Ref<Texture2D> texture,
                                    std::optional<std::string> existingId = {});
  static void DeleteCustomSkin(std::string id);
  static void RerunMigrations();
  static std::vector<std::string> ParseLegacyStockList();

  // Ready-made looks that no shop sells, as Base64 images.
  static constexpr int kGallerySkinCount = 90;
  static std::string GetGallerySkin(int index);

  // Textures. Bytes that are no image leave the texture blank; text that is no Base64 is a `FormatError`.
  static Ref<Texture2D> TextureFromBase64(std::string_view text, int width = kSkinWidth, int height = kSkinHeight);
  static std::string TextureToBase64Png(const Ref<Texture2D>& texture);
  static Ref<Texture2D> GetSolidRedTexture();
  static Ref<Texture2D> GetSolidGreenTexture();
  // On every renderer below the root.
  static void ApplySkinToHierarchy(const Ref<GameObject>& root, const Ref<Texture>& texture);
  static void SetMainTextureRecursive(const Ref<GameObject>& root, const Ref<Texture>& texture) {
    ApplySkinToHierarchy(root, texture);
  }
  // The look that `NamedTextureTable` holds for the object's name.
  static std::string SceneTextureName(const std::string& name);
  static Ref<Texture> ApplySceneTexture(const Ref<GameObject>& object);

  // A figure in that skin, for menus.
  static Ref<Transform> CreateSkinPreviewModel(const std::string& id, int layer, const Ref<Transform>& parent,
                                               Vector3 position, Vector3 scale);
  static void PosePreviewModel(const Ref<Transform>& model);

 private:
  using TextOfSkin = std::function<std::string(const std::string& id)>;

  void Awake() override;

  static std::vector<std::string> UnownedPrizes();
  static void BuildStockCatalogue();
  static void LoadStockTextures();
  static void LoadCustomSkins();
  static void LoadCape();
  static void RestoreSelection();

  static void MigrateSkinIds();
  static void MigrateCape();
  static void ImportLegacyFiles();
  static void StoreCustomEntry(const char* key, const std::string& id, const TextOfSkin& textOf);
  static void SyncAfterChange();
};

}  // namespace quenzo
