#include "game/progression/skins/skins_store.h"

#include <algorithm>

#include "engine/base/content_node.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/scene.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/resource_paths.h"
#include "game/core/definitions/social_reward_keys.h"
#include "game/core/json/json.h"
#include "game/items/registry/item_id_table.h"
#include "game/localization/localizer.h"
#include "game/online/web/web_requests.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/skins/skins_memento.h"
#include "game/storage/storage.h"

namespace quenzo {

namespace {

constexpr char kTable[] = "tables/skins.yaml";
constexpr int kBlankCapeSize = 32;

bool Holds(const std::vector<std::string>& ids, const std::string& id) {
  return std::ranges::find(ids, id) != ids.end();
}

// The store's textures are written to, so none is a shared resource.
Ref<Texture2D> CopyOfResource(const std::string& name) {
  return Create<Texture2D>(Resources::Load<Texture2D>(name)->image());
}

// Each installation draws its own look for the default skin.
std::string DefaultVariant() {
  const auto variants = ContentFiles::Load(kTable).Require("defaultVariants").As<std::vector<std::string>>();
  int index = PlayerPrefs::GetInt(SkinsStore::keyDefaultSkinVariant, -1);
  if (index < 0 || index >= std::ssize(variants)) {
    index = Random::Range(0, variants.size());
    PlayerPrefs::SetInt(SkinsStore::keyDefaultSkinVariant, index);
  }
  return variants[index];
}

}  // namespace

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

void SkinsStore::Awake() {
  Instance = this;
  BuildStockCatalogue();
  RerunMigrations();
}

void SkinsStore::BuildStockCatalogue() {
  for (const StockSkinDefinition& skin :
       ContentFiles::Load(kTable).Require("stock").As<std::vector<StockSkinDefinition>>()) {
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

void SkinsStore::RefreshSkinNames() {
  for (const auto& [id, term] : titleTerms) {
    skinNames[id] = Localizer::Get(term);
  }
}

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
  customCapeTexture = TextureFromBase64(Base64::TryDecode(cape.png) ? cape.png : "", kBlankCapeSize, kBlankCapeSize);
}

void SkinsStore::RestoreSelection() {
  std::string id = PlayerPrefs::GetString(keySelectedSkin, DefaultSkinId);
  if (!skinTextures.contains(id)) {
    // Older versions saved a place in their list of stock skins.
    const std::vector<std::string> oldList = ParseLegacyStockList();
    const int index = TryParse<int>(id).value_or(-1);
    if (index >= 0 && index < std::ssize(oldList)) id = oldList[index];
  }
  SelectSkin(skinTextures.contains(id) ? id : DefaultSkinId);
}

std::vector<std::string> SkinsStore::ParseLegacyStockList() {
  return ContentFiles::Load(kTable).Require("legacyOrder").As<std::vector<std::string>>();
}

void SkinsStore::SelectSkin(const std::string& id) {
  const std::string requested = id.empty() ? DefaultSkinId : id;
  if (!skinTextures.contains(requested)) return;

  const Ref<Texture2D> texture = skinTextures.at(requested);
  const bool fits = texture->width() == kSkinWidth && texture->height() == kSkinHeight;
  const std::string previous = std::exchange(selectedSkinId, fits ? requested : DefaultSkinId);
  selectedSkinTexture = skinTextures.at(selectedSkinId);
  // Nobody hides behind a see-through skin.
  for (Color32& texel : selectedSkinTexture->image().texels) {
    texel.a = 255;
  }
  PlayerPrefs::SetString(keySelectedSkin, requested);
  SelectionChanged.Raise(std::string(selectedSkinId), previous);
}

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

bool SkinsStore::IsSkinOwned(const std::string& id, bool& isPriced) {
  isPriced = IsPricedSkin(id);
  return IsSkinOwned(id);
}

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

std::string SkinsStore::PickRandomUnownedSkin(RandomGenerator& random) {
  const std::vector<std::string> prizes = UnownedPrizes();
  return prizes.empty() ? std::string() : prizes.at(random.Next(static_cast<int>(prizes.size())));
}

std::string SkinsStore::GetGallerySkin(int index) {
  if (index < 0 || index >= kGallerySkinCount) ThrowBadIndex(index, kGallerySkinCount);
  // Every outfit of the stock, under the heads of the skins that follow it.
  const int count = static_cast<int>(stockSkinIds.size());
  const Ref<Texture2D> skin = CopyOfResource(definitions.at(At(stockSkinIds, index % count)).image);
  const Ref<Texture2D> head = skinTextures.at(stockSkinIds[(index + index / count) % count]);
  constexpr int kHeadRow = kSkinHeight / 2;
  skin->SetPixels(0, kHeadRow, kSkinWidth, kHeadRow, head->GetPixels(0, kHeadRow, kSkinWidth, kHeadRow));
  return TextureToBase64Png(skin);
}

}  // namespace quenzo
