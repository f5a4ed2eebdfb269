/*
 * Parses stored values, counts visits and days played, builds ray masks, changes whole object
 * hierarchies and cuts small icons out of player skins. The visit methods keep their state in
 * PlayerPrefs and pass dates on through VisitDates. For an icon, MakeIconTexture first gets a
 * usable skin, then has a clear texture filled block by block, and applies the pixels last.
 */
#include "game/core/util/game_util.h"

#include <algorithm>

#include "engine/base/bytes.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/layers.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/interface_constants.h"
#include "game/core/definitions/layer_names.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/resource_paths.h"
#include "game/core/definitions/visit_dates.h"
#include "game/core/platform/build_edition.h"
#include "game/services/analytics/analytics_events.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// Less than a day, so that whoever plays at the same hour is counted every day.
TimeSpan DayLength() {
  // Playing at 20:00 and at 19:30 the next evening is 23.5 hours apart and counts as a new day; a
  // limit of 24 hours would miss it.
  return BuildEdition::get_IsTestBuild() ? TimeSpan(0, 3, 0) : TimeSpan(23, 0, 0);
}

int MaskExcept(std::initializer_list<std::string_view> layers) {
  // The shift binds tighter than the |, so the Ignore Raycast bit joins the named layers before ~
  // inverts the whole. If the names gave 0x100 and the ignored layer were number 2, the set would
  // be 0x104 and the mask every bit but those two.
  return ~(LayerMask::GetMask(layers) | 1 << LayerNames::kIgnoreRaycastLayer);
}

}  // namespace

bool GameUtil::TryGetStoredDouble(const std::string& key, double& value) {
  const std::optional<double> stored = TryParse<double>(Storage::GetString(key));
  // Written on failure too, so a default that the caller put in beforehand is lost.
  value = stored.value_or(0);
  return stored.has_value();
}

bool GameUtil::TryGetStoredDateTime(const std::string& key, DateTime& value) {
  const std::optional<DateTime> stored = DateTime::TryParse(Storage::GetString(key));
  value = stored.value_or(DateTime::MinValue);
  return stored.has_value();
}

void GameUtil::CheckDailyMarker() {
  const std::string visitsKey = PreferenceKeys::get_VisitCountKey();
  // Stands before the early return below, so every call counts as a visit. With nothing stored the
  // default of 1 applies: the first call stores 2, the second 3.
  PlayerPrefs::SetInt(visitsKey, PlayerPrefs::GetInt(visitsKey, 1) + 1);

  // Only the first run has no date; a date that cannot be read counts no day.
  const std::string now = DateTime::Now().ToString("s");
  const std::string stored = PlayerPrefs::GetString(PreferenceKeys::get_LastCountedDayKey());
  if (!stored.empty()) {
    const auto lastCounted = DateTime::TryParse(stored);
    // Exactly the day's length is not yet enough, and a clock that was set back gives a negative
    // difference, which counts nothing either. Returning here leaves the stored date as it was, so
    // several short visits cannot keep pushing the next counted day away.
    if (!lastCounted || DateTime::Parse(now) - *lastCounted <= DayLength()) return;
  }

  const int day = PlayerPrefs::GetInt(PreferenceKeys::get_DaysPlayedKey(), 0) + 1;
  PlayerPrefs::SetInt(PreferenceKeys::get_DaysPlayedKey(), day);
  // The date moves only together with the count, and starts the next day's span from this visit.
  PlayerPrefs::SetString(PreferenceKeys::get_LastCountedDayKey(), now);
  VisitDates::set_CounterDifference(VisitDates::GetCounterDifference());
  AnalyticsEvents::LogPlayDay(day);
}

void GameUtil::ReadPreviousVisit() {
  const std::string key = PreferenceKeys::get_DailyWindowFromPrefKey();
  // Taken before the key is rewritten below, so the rest of the game sees the earlier date and not
  // this visit's. A second call after a rewrite would read the new time and lose the earlier one.
  VisitDates::PreviousVisitDate = PlayerPrefs::GetString(key);
  const DateTime now = DateTime::Now();
  const std::optional<DateTime> previous = DateTime::TryParse(VisitDates::PreviousVisitDate);
  // A full 24 hours here, unlike the shorter DayLength. A visit after 23.5 hours keeps the old
  // start, and so does a clock that was set back, as the difference is then negative.
  if (previous && (now - *previous).TotalDays() < 1) return;
  PlayerPrefs::SetString(key, now.ToString("s"));
}

int GameUtil::MaskExceptSensors() {
  return MaskExcept({LayerNames::kSensor});
}

int GameUtil::MaskExceptPlacedDeployable() {
  return MaskExcept({LayerNames::kPlacing});
}

int GameUtil::MaskExceptThreeLayers() {
  return MaskExcept({LayerNames::kSensor, LayerNames::kProjectile, LayerNames::kBarrier});
}

int GameUtil::MaskExceptTwoLayers() {
  return MaskExcept({LayerNames::kSensor, LayerNames::kEnemy});
}

void GameUtil::SetLayerRecursively(const Ref<GameObject>& object, int layer) {
  // A missing object is accepted and nothing happens.
  if (object) object->SetLayerRecursively(layer);
}

bool GameUtil::StartsWithMarker(std::string_view text) {
  return text.starts_with(InterfaceConstants::StickerLinePrefix);
}

}  // namespace quenzo

namespace quenzo {
namespace {

constexpr float kMessageBandHeight = 0.105f;  // Of the screen's height.
constexpr float kHiddenAlpha = 0.001f;
// Enlarged icons keep hard edges between texels.
constexpr float kIconMipMapBias = -0.5f;
constexpr int kSkinWidth = 64;
constexpr int kSkinHeight = 32;

// The front of a body part on a skin, from the bottom left.
struct SkinBlock {
  // In texels, with x and y at the block's lower left corner.
  int x, y, width, height;
};
// Covers x 8 to 15 and y 16 to 23. Together the three blocks reach no further than x 47 and y 23,
// inside the smallest skin that SkinOrDefault accepts.
constexpr SkinBlock kFace{8, 16, 8, 8};
constexpr SkinBlock kChest{20, 6, 8, 6};
// One arm serves both sides of the bust; BustIcon mirrors it for the second.
constexpr SkinBlock kArm{44, 6, 4, 6};

// The text comes from other players, so it may be anything.
Ref<Texture2D> SkinOrDefault(std::string_view skinText) {
  const std::optional<Bytes> image =
      skinText == GameUtil::kDefaultSkinMarker ? std::nullopt : Base64::TryDecode(skinText);
  if (image && !image->empty()) {
    const Ref<Texture2D> skin = Create<Texture2D>(kSkinWidth, kSkinHeight);
    // The size is checked after loading, since an image can decode well and still be too small for
    // the blocks that are cut from it. Whatever fails here ends at the stock skin below.
    if (skin->LoadImage(*image) && skin->width() >= kSkinWidth && skin->height() >= kSkinHeight) return skin;
  }
  return Resources::Load<Texture2D>(ResourcePaths::get_StockSkinsFolder() + "/" + ResourcePaths::DefaultSkinName);
}

Ref<Texture2D> ClearTexture(int width, int height) {
  const Ref<Texture2D> texture = Create<Texture2D>(width, height, TextureFormat::ARGB32, false);
  // The bust never writes the two areas of 4 by 8 texels beside the head, so this fill is what
  // shows there.
  texture->SetPixels(std::vector(static_cast<size_t>(width * height), Color::clear));
  texture->filterMode = FilterMode::Point;
  return texture;
}

void CopyBlock(const Texture2D& skin, SkinBlock block, Texture2D& icon, int x, int y, bool mirrored = false) {
  std::vector<Color> colors = skin.GetPixels(block.x, block.y, block.width, block.height);
  // Mirrors the colours within the block; its size and its place on the icon stay the same.
  if (mirrored) colors = GameUtil::FlipColorGrid(colors, block.width, block.height);
  icon.SetPixels(x, y, block.width, block.height, colors);
}

Ref<Texture2D> HeadIcon(const Texture2D& skin) {
  const Ref<Texture2D> icon = ClearTexture(kFace.width, kFace.height);
  CopyBlock(skin, kFace, *icon, 0, 0);
  return icon;
}

Ref<Texture2D> BustIcon(const Texture2D& skin) {
  // 8 + 2 * 4 = 16 texels wide and 6 + 8 = 14 high. The arms stand at x 0 and x 12 with the chest
  // between them at x 4, and the face sits above the chest from y 6.
  const Ref<Texture2D> icon = ClearTexture(kChest.width + 2 * kArm.width, kChest.height + kFace.height);
  CopyBlock(skin, kFace, *icon, kArm.width, kChest.height);
  CopyBlock(skin, kChest, *icon, kArm.width, 0);
  CopyBlock(skin, kArm, *icon, 0, 0);
  // Mirrored, so that the same edge of the arm faces outwards on both sides.
  CopyBlock(skin, kArm, *icon, kArm.width + kChest.width, 0, true);
  return icon;
}

}  // namespace

Rect GameUtil::GetCentreRect() {
  const auto middle = static_cast<float>(Screen::width() / 2);
  const auto height = static_cast<float>(Screen::height());
  // As wide as the screen is high, and centred both ways. On 1920 by 1080 the middle is 960, which
  // gives x 420, y 483.3, width 1080 and height 113.4.
  return {middle - height / 2, height * (1 - kMessageBandHeight) / 2, height, height * kMessageBandHeight};
}

void GameUtil::SetMainTextureRecursive(const Ref<GameObject>& root, const Ref<Texture>& texture,
                                       const std::vector<Ref<GameObject>>& excluded) {
  if (!root) return;
  for (const Ref<Transform>& child : root->transform()->liveChildren()) {
    // Skips the recursion as well, which is what spares everything below an excluded object.
    if (std::find(excluded.begin(), excluded.end(), child->gameObject()) != excluded.end()) continue;
    const Ref<Renderer> renderer = child->GetComponent<Renderer>();
    if (renderer && renderer->material()) renderer->material()->mainTexture = texture;
    SetMainTextureRecursive(child->gameObject(), texture, excluded);
  }
}

void GameUtil::SetWidgetAlpha(const Ref<GameObject>& object, bool visible) {
  // The object must exist, unlike in the hierarchy methods above; one without a widget is left
  // alone.
  if (const Ref<UIWidget> widget = object->GetComponent<UIWidget>()) widget->set_alpha(visible ? 1 : kHiddenAlpha);
}

Ref<Texture2D> GameUtil::MakeIconTexture(std::string_view skinText, SkinIcon mode) {
  const Ref<Texture2D> skin = SkinOrDefault(skinText);
  const Ref<Texture2D> icon = mode == SkinIcon::Head ? HeadIcon(*skin) : BustIcon(*skin);
  icon->anisoLevel = 1;
  icon->mipMapBias = kIconMipMapBias;
  // Comes after the last block and the sampling settings, so that it takes in the finished icon.
  icon->Apply();
  return icon;
}

std::vector<Color> GameUtil::FlipColorGrid(const std::vector<Color>& colors, int width, int rows) {
  std::vector flipped(colors.size(), Color::clear);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < width; ++column) {
      // In a row of 4, column 0 takes column 3 and column 1 takes column 2; the rows keep their
      // order. The grid needs at least width * rows colours, and any beyond that stay clear in the
      // result.
      At(flipped, row * width + column) = At(colors, row * width + width - 1 - column);
    }
  }
  return flipped;
}

}  // namespace quenzo
