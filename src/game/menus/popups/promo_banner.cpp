/*
 * Downloads one promotional picture named by the configuration and keeps it, with its link, until
 * it is time to hand both to the picture panel. Prepare drops the earlier pair and starts the
 * Download coroutine, which fills in the picture and then the link. Show does nothing until both
 * are there, so Prepare has to run well before it. A long enough pause of the application starts
 * the counts of shown offers afresh.
 */
#include "game/menus/popups/promo_banner.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/device/player_prefs.h"
#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "game/core/definitions/preference_keys.h"
#include "game/match/matchmaking/offer_visit_counters.h"
#include "game/menus/popups/picture_panel.h"
#include "game/online/config/client_config.h"
#include "game/online/config/config_store.h"
#include "game/online/config/remote_config.h"
#include "game/online/web/server_urls.h"
#include "game/online/web/web_requests.h"
#include "game/progression/premium/premium_account.h"
#include "game/services/ads/offers_helper.h"
#include "game/services/ads/promo_banner_section.h"

namespace quenzo {
namespace {

// The size goes before the file's extension.
constexpr char kExtensionMarker[] = ".";

}  // namespace

QUENZO_REGISTER(PromoBanner);

void PromoBanner::Describe(Schema<PromoBanner>&) {}

void PromoBanner::Awake() {
  instance = this;
}

void PromoBanner::OnDestroy() {
  // Clears the shared pointer only while it still names this object, so a banner that woke later
  // keeps its place.
  if (instance.Get() == this) instance = nullptr;
}

// True on multiples of the interval: with an interval of 3, a countdown of 6 passes and 7 does
// not, while 0 passes for any positive interval. The check for zero or less also keeps the
// remainder from dividing by zero.
bool PromoBanner::ShouldShow() {
  const int interval = RemoteConfig::get_PromoSettings().interval;
  if (interval <= 0) return false;
  return countdown % interval == 0;
}

void PromoBanner::Prepare() {
  try {
    if (busy) return Log::Info("The promotional picture is still downloading");
    // The old pair goes before the configuration is looked at, so when no new download starts,
    // Show has nothing left to show.
    if (picture) Destroy(std::exchange(picture, nullptr));
    link.reset();
    const auto config = ConfigStore::get_Instance()->get_Config();
    if (!config) return Log::Info("No promotional picture: the configuration has not arrived");
    const std::shared_ptr<const PromoBannerSection> section = config->MenuRecord;
    if (section->imageUrls.empty()) return Log::Info("The configuration names no promotional pictures");
    StartCoroutine(&PromoBanner::Download, section, Random::Range(0, static_cast<int>(section->imageUrls.size())));
  } catch (const std::exception& error) {
    Log::Error("Preparing the promotional picture failed: {}", error.what());
  }
}

Routine PromoBanner::Download(std::shared_ptr<const PromoBannerSection> section, int index) {
  // Stays set across the wait, so that Prepare starts no second download; each return below must
  // clear it, or later calls to Prepare would give up at once.
  busy = true;
  const std::vector<std::string>& pictures = section->imageUrls;
  if (pictures.empty()) {
    Log::Info("The configuration names no promotional pictures");
    busy = false;
    co_return;
  }
  const std::string address = pictures[index % pictures.size()];
  const WWW request = WebRequests::Get(ServerUrls::Resolve(BuildPictureUrl(address)));
  if (!request) {
    // Nothing is downloaded inside a match room.
    busy = false;
    co_return;
  }
  co_await request;
  if (!request.error().empty()) {
    Log::Info("The promotional picture {} did not download: {}", address, request.error());
    busy = false;
    co_return;
  }
  // The texture is taken out before the request that holds it is disposed of.
  const Ref<Texture2D> texture = request.texture();
  request.Dispose();
  if (!texture) {
    busy = false;
    co_return Log::Info("The promotional picture {} is not a picture", address);
  }
  if (texture->width() < kNarrowestPicture) {
    busy = false;
    Destroy(texture);
    co_return Log::Info("The promotional picture {} is only {} pixels wide", address, texture->width());
  }
  picture = texture;
  // Links pair with pictures by position and wrap round when there are fewer: with five pictures
  // and two links, index 4 takes link 0. With no links at all the picture is kept, but Show
  // refuses it.
  const std::vector<std::string>& links = section->pairedTexts;
  if (links.empty()) {
    Log::Info("The promotional picture {} has no link", address);
  } else {
    link = links[index % links.size()];
  }
  busy = false;
}

void PromoBanner::Show(const std::string& placement) {
  if (!instance || !instance->picture || !instance->link) return;
  PicturePanel::Picture = instance->picture;
  PicturePanel::LinkUrl = *instance->link;
  PicturePanel::Placement = placement;
  PlayerPrefs::SetString(PreferenceKeys::get_AdLastShownAtKey(), Clock::UtcNow().ToString("o"));
  OffersHelper::get_Instance().IncrementTodayCounter();
  ++shownCount;
  OfferVisitCounters::get_Instance()->IncrementShown();
}

// A return after exactly the gap still belongs to the same visit; only a longer absence resets
// both counts.
void PromoBanner::OnApplicationPause(bool paused) {
  if (paused) {
    pausedAt = PremiumAccount::UnixTimeNow();
    return;
  }
  // Back within the visit's gap, the visit goes on.
  if (static_cast<double>(PremiumAccount::UnixTimeNow() - pausedAt) <= OfferVisitCounters::kVisitGapSeconds) return;
  shownCount = 0;
  OfferVisitCounters::get_Instance()->Reset();
}

// Puts the size suffix between name and extension: on a large screen "pics/a.png" becomes
// "pics/a", the large suffix, then ".png". Screens below the medium height get the address
// unchanged.
std::string PromoBanner::BuildPictureUrl(const std::string& address, int screenHeight) {
  if (screenHeight < kMediumScreenHeight) return address;
  const std::size_t marker = address.rfind(kExtensionMarker);
  // Past the last "/" the dot would be in a folder's or host's name: such an address has one size.
  const std::size_t slash = address.rfind('/');
  // In "shop.v2/banner" the last dot is at 4 and the last slash at 7, so the address is returned
  // as it is.
  if (marker == std::string::npos || (slash != std::string::npos && marker < slash)) return address;
  const char* suffix = screenHeight >= kLargeScreenHeight ? kLargeSuffix : kMediumSuffix;
  return address.substr(0, marker) + suffix + address.substr(marker);
}

std::string PromoBanner::BuildPictureUrl(const std::string& address) {
  return BuildPictureUrl(address, Screen::height());
}

}  // namespace quenzo
