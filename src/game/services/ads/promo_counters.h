#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quenzo {

// Where a promotion would show: the menu's own, or an ad between screens.
enum class PromotionKind { Menu = 1, BetweenScreens = 2 };

// Rotation over the server's two promotion lists, the gate of promotional interruptions, the flag raised before the
// player is sent to an outside page, why rewarded videos are unavailable, and the installation's stable cohort.
class PromoCounters {
 public:
  static constexpr char kFallbackMatchPromotion[] = "promo.default";
  static constexpr char kFallbackAdPromotion[] = "promo.defaultB";
  static constexpr char kNoConfigReason[] = "No configuration has arrived";
  static constexpr char kMenuVisitPrefKey[] = "menu.visits";
  static constexpr char kFirstLaunchPrefKey[] = "visits.firstLaunch";  // A date and time with its offset.
  static constexpr char kInstallIdPrefKey[] = "install.id";

  static PromoCounters& get_Instance();

  bool get_OpenedExternalLink() const { return openedExternalLink; }
  void set_OpenedExternalLink(bool opened) { openedExternalLink = opened; }

  bool ShouldShow(PromotionKind kind, bool writeDiagnostics, bool allowForPayers, bool allowWhileEarly) const;
  static bool IsEarlyPlayer();
  static bool IsPayer();
  static bool IsAdGapOver();

  // The match promotions, whose group moves on as matches go by, and the ad promotions, whose place
  // the ad scheduler sets back each time it clears its failed loads.
  std::string CurrentMatchPromotion() const;
  std::string CurrentAdPromotion() const;
  const std::vector<std::string>& ActiveMatchPromotions() const;
  const std::vector<std::string>& ActiveAdPromotions() const;
  int MatchPromotionIndex() const;
  int AdPromotionIndex() const;
  // Each answers true when a full cycle has ended.
  bool AdvanceMatchPromotion();
  bool AdvanceAdPromotion();
  bool NextMatchPromotionGroup();
  bool NextAdPromotionGroup();
  bool ResetMatchPromotions();
  bool ResetAdPromotions();
  void OnMatchAction() {}

  // Empty while rewarded videos are available.
  static std::string GetAdUnavailableReason();

  static std::array<std::uint8_t, 16> GetInstallIdBytes();
  static void SaveInstallId();
  static int GetInstallCohort();
  static bool IsFirstWeek();
  static std::string CutAtSlash(const std::string& entry);

 private:
  int matchPromotionIndex = 0;
  int matchPromotionGroup = 0;
  int adPromotionIndex = 0;
  int adPromotionGroup = 0;
  bool openedExternalLink = false;
};

}  // namespace quenzo
