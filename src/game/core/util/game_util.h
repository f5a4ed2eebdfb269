#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/scene/scene.h"

namespace quenzo {

class Texture;
class Texture2D;

// 8 by 8, and 16 by 14 texels.
enum class SkinIcon { Head = 0, Bust = 1 };

// Helpers of gameplay and menu code: dates, ray masks, whole-hierarchy changes and skin icons.
class GameUtil {
 public:
  // A text of `Storage`, parsed. False, with 0 or the earliest date, when it is absent or does not parse.
  static bool TryGetStoredDouble(const std::string& key, double& value);
  static bool TryGetStoredDateTime(const std::string& key, DateTime& value);
  static DateTime FromUnixSeconds(int64_t seconds) { return DateTime::FromUnixSeconds(seconds); }
  static int64_t NowUnixSeconds() { return DateTime::UtcNow().ToUnixSeconds(); }
  // Counts this visit, and a new day played if more than 23 hours have passed since the last one.
  static void CheckDailyMarker();
  // Reads into `VisitDates::PreviousVisitDate` when the day's popups were last let open, and when a full day
  // has passed since, or none was stored or it cannot be read, stores this visit's time as the new start: the popups
  // that nag once a day come once a day, however often the game is started in it.
  static void ReadPreviousVisit();

  // Every layer but Ignore Raycast and:
  static int MaskExceptSensors();           // sensors;
  static int MaskExceptPlacedDeployable();  // the deployable being placed;
  static int MaskExceptThreeLayers();       // sensors, projectiles and barriers;
  static int MaskExceptTwoLayers();         // sensors and enemies.

  // The band in the middle of the screen where messages stand, in pixels from the top left.
  static Rect GetCentreRect();
  static void SetLayerRecursively(const Ref<GameObject>& object, int layer);
  // On the renderers below the root, but for the excluded objects and all below those.
  static void SetMainTextureRecursive(const Ref<GameObject>& root, const Ref<Texture>& texture,
                                      const std::vector<Ref<GameObject>>& excluded = {});
  // Hidden is nearly transparent, so that the widget still takes taps.
  static void SetWidgetAlpha(const Ref<GameObject>& object, bool visible);
  // Whether a chat line names a sticker.
  static bool StartsWithMarker(std::string_view text);

  // What a player sends in place of a skin image to mean the default skin.
  static constexpr char kDefaultSkinMarker[] = "default";
  // Cut from a skin in Base64; from the default skin when the text is empty, the marker, or no usable image.
  static Ref<Texture2D> MakeIconTexture(std::string_view skinText, SkinIcon mode);
  // Mirrors each row.
  static std::vector<Color> FlipColorGrid(const std::vector<Color>& colors, int width, int rows);
};

}  // namespace quenzo
