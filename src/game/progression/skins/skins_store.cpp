/*
 * Keeps the stock and painted skins in static maps and lists by id, and moves them between the
 * content table, PlayerPrefs, textures and the cloud sync. Awake must come first: it fills the
 * catalogue and upgrades saved ids, which LoadSkins then turns into textures before it restores
 * the selection. A change to a painted skin goes to memory, then to PlayerPrefs, and then to
 * SkinsSync. Painted pictures are stored as Base64 PNG text and pass through TextureFromBase64 and
 * TextureToBase64Png on the way in and out. The last part dresses scene objects and menu figures
 * in textures.
 */
#include "game/progression/skins/skins_store.h"

#include <algorithm>

#include "engine/base/bytes.h"
#include "engine/base/content_node.h"
#include "engine/base/date_time.h"
#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/json_utility.h"
#include "engine/scene/scene.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/resource_paths.h"
#include "game/core/definitions/social_reward_keys.h"
#include "game/core/json/json.h"
#include "game/core/platform/platform_info.h"
#include "game/core/util/game_util.h"
#include "game/items/registry/item_id_table.h"
#include "game/localization/localizer.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/online/web/web_requests.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/skins/named_texture_table.h"
#include "game/progression/skins/skin_files.h"
#include "game/progression/skins/skins_memento.h"
#include "game/progression/skins/skins_sync.h"
#include "game/startup/training_state.h"
#include "game/storage/prefs/typed_prefs.h"
#include "game/storage/storage.h"

namespace quenzo {

namespace {

// Three sections are read from it: `stock` for the catalogue, `defaultVariants` for the default
// skin's looks, and `legacyOrder` for selections saved as a position.
constexpr char kTable[] = "tables/skins.yaml";
constexpr int kBlankCapeSize = 32;

bool Holds(const std::vector<std::string>& ids, const std::string& id) {
  return std::ranges::find(ids, id) != ids.end();
}

// The store's textures are written to, so none is a shared resource.
Ref<Texture2D> CopyOfResource(const std::string& name) {
  // SelectSkin overwrites alpha and GetGallerySkin pastes in a head; done on the loaded resource
  // itself, either would show wherever that resource is used.
  return Create<Texture2D>(Resources::Load<Texture2D>(name)->image());
}

// Each installation draws its own look for the default skin.
std::string DefaultVariant() {
  const auto variants = ContentFiles::Load(kTable).Require("defaultVariants").As<std::vector<std::string>>();
  // -1 stands for not drawn yet. The range check also covers a table that has become shorter: a
  // saved 4 with only 4 variants is drawn again and saved.
  int index = PlayerPrefs::GetInt(SkinsStore::keyDefaultSkinVariant, -1);
  if (index < 0 || index >= std::ssize(variants)) {
    index = Random::Range(0, variants.size());
    PlayerPrefs::SetInt(SkinsStore::keyDefaultSkinVariant, index);
  }
  return variants[index];
}

}  // namespace

// A row named "ranger" gets the id "skin_ranger", which is DefaultSkinId, and the title term
// "skin.ranger". A row without a price costs 20, so a free skin must say 0; one without a rank
// gets -1, which means no requirement.
StockSkinDefinition StockSkinDefinition::FromContent(const ContentNode& row) {
  const std::string name = row.Require("name").Text();
  return {.id = "skin_" + name,
          .image = ResourcePaths::get_StockSkinsFolder() + "/" + name,
          .price = row.Get("price", 20),
          .currency = CoinsCurrency::CoinsKey,
          .titleTerm = "skin." + name,
          .requiredRank = row.Get("rank", -1)};
}

QUENZO_REGISTER(SkinsStore);

// The ids are upgraded here, before LoadSkins reads the painted skins and the selection from the
// same keys.
void SkinsStore::Awake() {
  Instance = this;
  BuildStockCatalogue();
  RerunMigrations();
}

// The lists are appended to and not cleared, so this is to run once. stockSkinIds keeps the order
// of the table, which ListSelectableSkinIds and GetGallerySkin follow.
void SkinsStore::BuildStockCatalogue() {
  for (const StockSkinDefinition& skin :
       ContentFiles::Load(kTable).Require("stock").As<std::vector<StockSkinDefinition>>()) {
    // A skin priced 0 stays out of pricedSkinIds: it can be selected at once, is never a prize,
    // and does not count as owned.
    if (skin.price > 0) {
      pricedSkinIds.push_back(skin.id);
      ItemIdTable::AddAmount(skin.id, skin.price);
    }
    if (skin.requiredRank != -1) rankGatedSkinIds.push_back(skin.id);
    stockSkinIds.push_back(skin.id);
    titleTerms[skin.id] = skin.titleTerm;
    definitions[skin.id] = skin;
  }
  RefreshSkinNames();
  Localizer::LanguageChanged.Add(&SkinsStore::RefreshSkinNames);
}

// Goes through titleTerms, which holds stock skins only, so a change of language leaves the names
// that players gave their painted skins alone.
void SkinsStore::RefreshSkinNames() {
  for (const auto& [id, term] : titleTerms) {
    skinNames[id] = Localizer::Get(term);
  }
}

// The order matters. Stock textures come first because LoadCustomSkins skips an id that is already
// taken; the legacy import comes before LoadCape so that an imported cape is shown at once; the
// selection comes last because it needs the textures of both kinds.
Routine SkinsStore::LoadSkins() {
  LoadStockTextures();
  co_yield 0;
  LoadCustomSkins();
  ImportLegacyFiles();
  LoadCape();
  co_yield 0;
  RestoreSelection();
}

void SkinsStore::LoadStockTextures() {
  for (const auto& [id, skin] : definitions) {
    skinTextures[id] = CopyOfResource(id == DefaultSkinId ? DefaultVariant() : skin.image);
  }
}

void SkinsStore::LoadCustomSkins() {
  const JsonValue pngs = Json::ParseOrNull(PlayerPrefs::GetString(keySkinPngs));
  const JsonValue names = Json::ParseOrNull(PlayerPrefs::GetString(keySkinNames));
  if (!pngs.IsObject()) return;
  for (const auto& [id, png] : pngs.AsObject()) {
    // Checked first because TextureFromBase64 raises an error on text that is no Base64, and one
    // bad entry would end the loading of all the rest. The skipped entry stays in PlayerPrefs.
    if (skinTextures.contains(id) || !Base64::TryDecode(png.ToText())) {
      Log::Warning("The painted skin {} is damaged, and is left out", id);
      continue;
    }
    skinTextures[id] = TextureFromBase64(png.ToText());
    skinNames[id] = names[id].ToText();
    customSkinIds.push_back(id);
  }
}

void SkinsStore::LoadCape() {
  const auto cape = WebRequests::FromJsonOrDefault<CapeMemento>(PlayerPrefs::GetString(keyCape));
  // Without a readable cape the empty text leaves a blank texture of 32 by 32, so
  // customCapeTexture is set either way.
  customCapeTexture = TextureFromBase64(Base64::TryDecode(cape.png) ? cape.png : "", kBlankCapeSize, kBlankCapeSize);
}

// The saved text is tried as an id first, since painted skins have numbers for ids too. Only an
// unknown one is taken as a position: "2" becomes the third entry of the legacy list, while text
// that is no number gives -1 and ends at the default skin.
void SkinsStore::RestoreSelection() {
  std::string id = PlayerPrefs::GetString(keySelectedSkin, DefaultSkinId);
  if (!skinTextures.contains(id)) {
    // Older versions saved a place in their list of stock skins.
    const std::vector<std::string> oldList = ParseLegacyStockList();
    const int index = TryParse<int>(id).value_or(-1);
    if (index >= 0 && index < std::ssize(oldList)) id = oldList[index];
  }
  // Looked up once more, because an id from the legacy list need not have a texture any longer.
  SelectSkin(skinTextures.contains(id) ? id : DefaultSkinId);
}

std::vector<std::string> SkinsStore::ParseLegacyStockList() {
  return ContentFiles::Load(kTable).Require("legacyOrder").As<std::vector<std::string>>();
}

// An empty id means the default skin. An id without a texture changes nothing and raises no event.
// The default skin's texture must be loaded before this is called, as it stands in for a texture
// of the wrong size.
void SkinsStore::SelectSkin(const std::string& id) {
  const std::string requested = id.empty() ? DefaultSkinId : id;
  if (!skinTextures.contains(requested)) return;

  const Ref<Texture2D> texture = skinTextures.at(requested);
  const bool fits = texture->width() == kSkinWidth && texture->height() == kSkinHeight;
  const std::string previous = std::exchange(selectedSkinId, fits ? requested : DefaultSkinId);
  selectedSkinTexture = skinTextures.at(selectedSkinId);
  // Nobody hides behind a see-through skin.
  for (Color32& texel : selectedSkinTexture->image().texels) {
    // This writes to the texture held in skinTextures, not to a copy, so the skin stays opaque
    // there after another one is selected.
    texel.a = 255;
  }
  // The requested id is saved even when its texture did not fit, whereas the event reports the id
  // that is really worn.
  PlayerPrefs::SetString(keySelectedSkin, requested);
  // The new id is passed as a copy, so that a handler which selects another skin does not change
  // the argument under the handlers after it.
  SelectionChanged.Raise(std::string(selectedSkinId), previous);
}

// Painted skins are not listed, and rank is not looked at; MeetsRankRequirement answers that
// separately. The sign-in reward is left out of the loop whatever its price and goes last once its
// key is set.
std::vector<std::string> SkinsStore::ListSelectableSkinIds() {
  std::vector<std::string> ids;
  for (const std::string& id : stockSkinIds) {
    if (id != SpecialSkinId && (!IsPricedSkin(id) || IsSkinBought(id))) ids.push_back(id);
  }
  if (Storage::GetInt(SocialRewardKeys::SocialRewardTakenKey, true) > 0) ids.push_back(SpecialSkinId);
  return ids;
}

bool SkinsStore::IsCustomSkin(const std::string& id) {
  return Holds(customSkinIds, id);
}

bool SkinsStore::IsPricedSkin(const std::string& id) {
  return Holds(pricedSkinIds, id);
}

bool SkinsStore::IsSkinBought(const std::string& id) {
  return Storage::GetInt(id, true) > 0;
}

bool SkinsStore::IsSkinOwned(const std::string& id) {
  return IsPricedSkin(id) && IsSkinBought(id);
}

// `isPriced` tells the two kinds of false apart: a priced skin not yet bought, and one that has no
// price and so cannot be owned.
bool SkinsStore::IsSkinOwned(const std::string& id, bool& isPriced) {
  isPriced = IsPricedSkin(id);
  return IsSkinOwned(id);
}

// Skins without a gate pass, painted and unknown ones included, and an empty id is logged but
// still gets an answer. The lookup in `definitions` finds its entry because BuildStockCatalogue
// fills both for each gated skin.
bool SkinsStore::MeetsRankRequirement(const std::string& id) {
  if (id.empty()) Log::Error("A skin without an id has no rank requirement");
  return !Holds(rankGatedSkinIds, id) || RankProgress::get_CurrentRank() >= definitions.at(id).requiredRank;
}

// The priced skins that may be won: not the sign-in reward, none that a rank unlocks, none already owned.
std::vector<std::string> SkinsStore::UnownedPrizes() {
  std::vector<std::string> prizes = pricedSkinIds;
  std::erase_if(prizes, [](const std::string& id) {
    return id == SpecialSkinId || Holds(rankGatedSkinIds, id) || IsSkinBought(id);
  });
  return prizes;
}

std::string SkinsStore::PickRandomUnownedSkin() {
  const std::vector<std::string> prizes = UnownedPrizes();
  return prizes.empty() ? std::string() : Random::Pick(prizes);
}

// The same state of `random` gives the same prize only while the same skins are unowned, since the
// draw is a position in the remaining list. With none left, nothing is drawn from it.
std::string SkinsStore::PickRandomUnownedSkin(RandomGenerator& random) {
  const std::vector<std::string> prizes = UnownedPrizes();
  return prizes.empty() ? std::string() : prizes.at(random.Next(static_cast<int>(prizes.size())));
}

// With 20 stock skins, index 45 takes outfit 45 % 20 = 5 and head (45 + 45 / 20) % 20 = 7. Each
// full round moves the heads on by one, and the first round pairs every outfit with its own head.
// The pairs start to repeat at the square of the count, so 90 different looks need at least 10
// stock skins.
std::string SkinsStore::GetGallerySkin(int index) {
  if (index < 0 || index >= kGallerySkinCount) ThrowBadIndex(index, kGallerySkinCount);
  // Every outfit of the stock, under the heads of the skins that follow it.
  const int count = static_cast<int>(stockSkinIds.size());
  const Ref<Texture2D> skin = CopyOfResource(definitions.at(At(stockSkinIds, index % count)).image);
  const Ref<Texture2D> head = skinTextures.at(stockSkinIds[(index + index / count) % count]);
  // Half of 32 is 16, which serves both as the first row copied and as the number of rows.
  constexpr int kHeadRow = kSkinHeight / 2;
  skin->SetPixels(0, kHeadRow, kSkinWidth, kHeadRow, head->GetPixels(0, kHeadRow, kSkinWidth, kHeadRow));
  return TextureToBase64Png(skin);
}

}  // namespace quenzo

namespace quenzo {

namespace {

// What older versions left behind.
constexpr char keyLegacySkinsImported[] = "skins.legacyImported";
// Files and names are parallel lists, matched by position in ImportLegacyFiles.
constexpr char keyLegacySkinFiles[] = "skins.legacyFiles";
constexpr char keyLegacySkinNames[] = "skins.legacyNames";
constexpr char keyLegacyCape[] = "skins.legacyCape";
constexpr std::string_view kLegacyFilePrefix = "Painted_Skin_No_";
constexpr char kLegacyCapeFile[] = "custom_cape.png";
// Numeric ids below this came from a small counter; ids made from the time in ticks lie far above
// it.
constexpr int64_t kFirstCurrentId = 10'000;

JsonValue LoadJson(const char* key) {
  return Json::ParseOrNull(PlayerPrefs::GetString(key));
}

void StoreJson(const char* key, const JsonValue& value) {
  PlayerPrefs::SetString(key, Json::Serialize(value));
}

// The answer tells DeleteCustomSkin whether there was a stored picture, and so whether the removal
// is to be recorded.
bool RemoveEntry(const char* key, const std::string& id) {
  JsonValue entries = LoadJson(key);
  if (!entries.Has(id)) return false;
  entries.AsObject().erase(id);
  StoreJson(key, entries);
  return true;
}

// The time, or one past the highest id if the clock has been turned back.
std::string NewSkinId() {
  // With the clock at 500 and a highest id of 900 the new id is 901; with the clock at 1000 it is
  // 1001. Skins saved within one tick differ too, as the first is already in the list.
  int64_t highest = DateTime::UtcNow().Ticks();
  for (const std::string& id : SkinsStore::customSkinIds) {
    highest = std::max(highest, TryParse<int64_t>(id).value_or(0));
  }
  return std::to_string(highest + 1);
}

// "9999" is a legacy id and "10000" is not. Text that is no number falls back to the limit itself
// and so is not legacy, which keeps it away from the Parse in UpgradedId.
bool IsLegacyId(const std::string& id) {
  return TryParse<int64_t>(id).value_or(kFirstCurrentId) < kFirstCurrentId;
}

// Subtracting keeps different legacy ids different: with `now` at 1000000, "3" becomes "999997"
// and "4" becomes "999996".
std::string UpgradedId(const std::string& id, int64_t now) {
  return IsLegacyId(id) ? std::to_string(now - Parse<int64_t>(id)) : id;
}

// An entry whose id is no number is damaged: no skin was ever saved under one. It is left out of the upgraded list.
void UpgradeIds(const char* key, int64_t now) {
  const JsonValue entries = LoadJson(key);
  JsonObject upgraded;
  if (entries.IsObject()) {
    for (const auto& [id, value] : entries.AsObject()) {
      if (!TryParse<int64_t>(id)) {
        Log::Error("A skin saved under \"{}\", which is no number, is dropped", id);
        continue;
      }
      upgraded[UpgradedId(id, now)] = value;
    }
  }
  StoreJson(key, upgraded);
}

void ImportLegacyCape() {
  // The picture is tested and not the key, because MigrateCape has by then stored a record even
  // for a player without a cape.
  if (!WebRequests::FromJsonOrDefault<CapeMemento>(PlayerPrefs::GetString(SkinsStore::keyCape)).png.empty()) return;
  const Ref<Texture2D> cape = std::filesystem::exists(SkinFiles::GetPath(kLegacyCapeFile))
                                  ? SkinFiles::LoadTexture(kLegacyCapeFile, ResourcePaths::get_SkinTextureWidth(),
                                                           ResourcePaths::get_SkinTextureHeight(), true)
                                  : Resources::Load<Texture2D>(ResourcePaths::get_CustomCapeTexturePath());
  // Dated so that any painted cape wins a merge.
  if (cape)
    PlayerPrefs::SetString(SkinsStore::keyCape,
                           JsonUtility::ToJson(CapeMemento{-1, SkinsStore::TextureToBase64Png(cape)}));
}

}  // namespace

std::string SkinsStore::SaveCustomSkin(const std::string& name, Ref<Texture2D> texture,
                                       std::optional<std::string> existingId) {
  // An existing id must be a number, and is written back in plain form, so "007" becomes "7". An
  // edited skin keeps its id but moves to the end of the list.
  const std::string id = existingId ? std::to_string(Parse<int64_t>(*existingId)) : NewSkinId();
  std::erase(customSkinIds, id);
  customSkinIds.push_back(id);
  skinTextures[id] = std::move(texture);
  skinNames[id] = name;

  // Memory is updated first because the lambdas read it, and a rebuild of a damaged object goes
  // through customSkinIds.
  StoreCustomEntry(keySkinPngs, id, [](const std::string& skin) { return TextureToBase64Png(skinTextures.at(skin)); });
  StoreCustomEntry(keySkinNames, id, [](const std::string& skin) { return skinNames[skin]; });
  SyncAfterChange();
  return id;
}

// A damaged object is rebuilt from the skins in memory.
void SkinsStore::StoreCustomEntry(const char* key, const std::string& id, const TextOfSkin& textOf) {
  JsonValue entries = LoadJson(key);
  if (!entries.IsObject()) {
    entries = JsonObject();
    for (const std::string& other : customSkinIds) {
      entries[other] = textOf(other);
    }
  }
  entries[id] = textOf(id);
  StoreJson(key, entries);
}

// The id is taken by value: a reference into customSkinIds would change its text as soon as the
// entry is erased.
void SkinsStore::DeleteCustomSkin(std::string id) {
  if (std::erase(customSkinIds, id) > 0) {
    skinTextures.erase(id);
    skinNames.erase(id);
  }
  if (id == selectedSkinId) SelectSkin(DefaultSkinId);

  JsonValue removed = LoadJson(keyRemovedSkins);
  if (!removed.IsList()) removed = JsonList();
  // Only an id that had a stored picture is recorded, so deleting the same skin twice lists it
  // once.
  if (RemoveEntry(keySkinPngs, id)) removed.AsList().push_back(id);
  StoreJson(keyRemovedSkins, removed);
  RemoveEntry(keySkinNames, id);
  SyncAfterChange();
}

void SkinsStore::SyncAfterChange() {
  if (PlatformInfo::get_Platform() == PlatformInfo::kIos) {
    SkinsSync::get_Instance().Sync();
  } else {
    SkinsSync::get_Instance().PushAfterLocalChange();
  }
}

// Both steps first check whether there is work left, so calling this again changes nothing that is
// already upgraded.
void SkinsStore::RerunMigrations() {
  MigrateSkinIds();
  MigrateCape();
}

void SkinsStore::MigrateSkinIds() {
  const JsonValue names = LoadJson(keySkinNames);
  if (!names.IsObject() || std::ranges::none_of(names.AsObject().Keys(), &IsLegacyId)) return;

  const int64_t now = DateTime::UtcNow().Ticks();
  UpgradeIds(keySkinNames, now);
  UpgradeIds(keySkinPngs, now);
  SyncAfterChange();
  const std::string selected = PlayerPrefs::GetString(keySelectedSkin);
  // `names` was read before the upgrade and still holds the old ids, which is why the old
  // selection can be found in it. A stock id is not among them and stays.
  if (names.Has(selected)) PlayerPrefs::SetString(keySelectedSkin, UpgradedId(selected, now));
}

void SkinsStore::MigrateCape() {
  if (!PlayerPrefs::GetString(keyCape).empty()) return;
  const CapeMemento cape{DateTime::UtcNow().Ticks(), PlayerPrefs::GetString(keyLegacyCape)};
  PlayerPrefs::SetString(keyCape, JsonUtility::ToJson(cape));
}

void SkinsStore::ImportLegacyFiles() {
  if (PlayerPrefs::GetInt(keyLegacySkinsImported) != 0) return;
  // Set before the work: SaveCustomSkin gives each file a new id, so a second pass would add every
  // skin again.
  PlayerPrefs::SetInt(keyLegacySkinsImported, 1);

  const std::vector<std::string> files =
      TypedPrefs::GetStringArray(keyLegacySkinFiles).value_or(std::vector<std::string>());
  std::vector<std::string> names = TypedPrefs::GetStringArray(keyLegacySkinNames).value_or(std::vector<std::string>());
  // Brings both lists to one length, so a file without a name gets an empty one and surplus names
  // are dropped.
  names.resize(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].size() <= kLegacyFilePrefix.size() || !files[i].starts_with(kLegacyFilePrefix)) continue;
    const Ref<Texture2D> texture = SkinFiles::LoadTexture(files[i], kSkinWidth, kSkinHeight, true);
    texture->filterMode = FilterMode::Point;
    SaveCustomSkin(names[i], texture);
  }
  ImportLegacyCape();
}

}  // namespace quenzo

namespace quenzo {

namespace {

constexpr char kPreviewPrefab[] = "figure/player";

// `cache` is the caller's static, so each colour has one texture shared by all who ask for it;
// painting on it would show everywhere.
Ref<Texture2D> SolidTexture(Ref<Texture2D>& cache, Color color) {
  if (cache) return cache;
  cache = Create<Texture2D>(1, 1);
  cache->filterMode = FilterMode::Point;
  cache->SetPixel(0, 0, color);
  cache->Apply();
  return cache;
}

}  // namespace

// The size counts for the blank texture; whether a loaded picture has the size of a skin is
// checked in SelectSkin.
Ref<Texture2D> SkinsStore::TextureFromBase64(std::string_view text, int width, int height) {
  const Ref<Texture2D> texture = Create<Texture2D>(width, height);
  texture->LoadImage(Base64::Decode(text));
  texture->filterMode = FilterMode::Point;
  texture->Apply();
  return texture;
}

std::string SkinsStore::TextureToBase64Png(const Ref<Texture2D>& texture) {
  return Base64::Encode(texture->EncodeToPNG());
}

Ref<Texture2D> SkinsStore::GetSolidRedTexture() {
  static Ref<Texture2D> red;
  return SolidTexture(red, {1, 0, 0, 1});
}

Ref<Texture2D> SkinsStore::GetSolidGreenTexture() {
  static Ref<Texture2D> green;
  return SolidTexture(green, {0, 1, 0, 1});
}

void SkinsStore::ApplySkinToHierarchy(const Ref<GameObject>& root, const Ref<Texture>& texture) {
  GameUtil::SetMainTextureRecursive(root, texture);
}

// An object "Rock" looks for "Rock" in the offline arena, "Rock_training" until the training is
// finished, and then "Rock_level3" on level 3. The arena is asked first, so it wins over
// unfinished training.
std::string SkinsStore::SceneTextureName(const std::string& name) {
  if (WaveSpawner::InOfflineArena()) return name;
  if (!TrainingState::get_IsTrainingFinished()) return name + "_training";
  return fmt::format("{}_level{}", name, CampaignLevelState::GetLevelNumber());
}

Ref<Texture> SkinsStore::ApplySceneTexture(const Ref<GameObject>& object) {
  if (!NamedTextureTable::Instance) return nullptr;
  const std::string key = SceneTextureName(object->name());
  const Ref<Texture> texture = NamedTextureTable::Instance->Find(key);
  // Without a look for this scene, the object keeps its own.
  if (texture) SetMainTextureRecursive(object, texture);
  return texture;
}

Ref<Transform> SkinsStore::CreateSkinPreviewModel(const std::string& id, int layer, const Ref<Transform>& parent,
                                                  Vector3 position, Vector3 scale) {
  Ref<Transform> model;
  Guard(nullptr, "a skin's preview", [&] {
    model = Instantiate(Resources::Load<GameObject>(kPreviewPrefab), parent)->transform();
    ApplySkinToHierarchy(model->gameObject(), skinTextures.at(id));
    // With a parent its layer is used and `layer` is ignored.
    model->gameObject()->SetLayerRecursively(parent ? parent->gameObject()->layer() : layer);
    PosePreviewModel(model);
    // These replace the position and scale that PosePreviewModel has just set, so only its
    // rotation remains; the other way round, the caller's values would be lost.
    model->set_localPosition(position);
    model->set_localScale(scale);
  });
  return model;
}

void SkinsStore::PosePreviewModel(const Ref<Transform>& model) {
  model->set_localPosition({1.398438f, 0.2295647f, 0});
  model->set_localRotation(Quaternion::Euler(6.837349f, 164.8903f, -1.841095f));
  model->set_localScale(Vector3::one * 30.1665f);
}

}  // namespace quenzo
