#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class PromoBannerSection;
class Texture2D;

// Downloads one of the server's promotional pictures, chosen at random, in a size that suits the screen, and keeps
// it with its link until a menu shows it in the picture popup. One lives on the persistent root.
class PromoBanner : public ScriptBehaviour {
 public:
  static void Describe(Schema<PromoBanner>& schema);

  static Ref<PromoBanner> get_Instance() { return instance; }
  static void set_Instance(Ref<PromoBanner> banner) { instance = std::move(banner); }

  // Callers show the banner only every n-th time they count.
  static void CountUp() { ++countdown; }
  static bool ShouldShow();
  static int get_Countdown() { return countdown; }
  static int get_ShownCount() { return shownCount; }

  // Hands the picture and its link to the picture popup, which then shows them.
  static void Show(const std::string& placement);
  // The address of the picture in the size for a screen `screenHeight` pixels high.
  static std::string BuildPictureUrl(const std::string& address, int screenHeight);
  static std::string BuildPictureUrl(const std::string& address);

  static constexpr char kMediumSuffix[] = "_medium";
  static constexpr char kLargeSuffix[] = "_large";
  static constexpr int kMediumScreenHeight = 500;
  static constexpr int kLargeScreenHeight = 900;
  static constexpr int kNarrowestPicture = 20;

  void Prepare();
  bool IsReady() const { return picture && link.has_value(); }
  // The picture popup owns the picture once it has been shown.
  void ForgetPicture() { picture = nullptr; }

  Ref<Texture2D> get_Picture() const { return picture; }
  const std::optional<std::string>& get_Link() const { return link; }
  bool get_Busy() const { return busy; }

  void OnApplicationPause(bool paused) override;

 private:
  void Awake() override;
  void OnDestroy() override;
  Routine Download(std::shared_ptr<const PromoBannerSection> section, int index);

  static inline Ref<PromoBanner> instance;
  static inline int countdown = -1;
  static inline int shownCount = 0;

  Ref<Texture2D> picture;
  std::optional<std::string> link;
  int64_t pausedAt = 0;  // Unix seconds.
  bool busy = false;
};

}  // namespace quenzo
