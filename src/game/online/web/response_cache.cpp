/*
 * Keeps server replies in the secure preferences, each with the marker that the server's manifest
 * gave its endpoint, and serves one only while that marker is still the current one. `Refresh`
 * starts a loop of passes that fetch the manifest into `markers`; `TryGetCached` and `Store` then
 * work from that map. Without a marker for an endpoint nothing is served or stored, so a caller
 * that wants cached replies should first wait for `ready`.
 */
#include "game/online/web/response_cache.h"

#include "engine/base/guard.h"
#include "engine/base/text.h"
#include "engine/base/uri.h"
#include "engine/device/settings.h"
#include "game/core/json/json.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/store_info.h"
#include "game/online/config/experiment_cohort.h"
#include "game/online/config/remote_settings.h"
#include "game/online/offers/offers_config.h"
#include "game/online/web/server_urls.h"
#include "game/online/web/web_requests.h"
#include "game/online/web/www_helpers.h"
#include "game/storage/secure/secure_prefs.h"
#include "protocol/backend/configuration.h"
#include "protocol/backend/request_frame.h"

namespace quenzo {
namespace {

constexpr char kKeySetting[] = "configuration.cacheKey";
constexpr float kEditorPassSeconds = 30;
constexpr float kTestPassSeconds = 60;
constexpr float kPassSeconds = 600;

// Marker and text are saved as one value, so that one cannot be replaced without the other.
struct CachedResponse {
  static void Describe(Schema<CachedResponse>& schema) {
    schema.Field("marker", &CachedResponse::marker).Field("text", &CachedResponse::text);
  }

  std::string marker;
  std::string text;
};

float PassInterval() {
  if (Application::isEditor()) return kEditorPassSeconds;
  return BuildEdition::get_IsTestBuild() ? kTestPassSeconds : kPassSeconds;
}

// Each pass builds this list again, so a change of `UseBalancer` takes effect with the next
// manifest.
std::vector<std::string> CachedEndpoints() {
  std::vector<std::string> endpoints = {
      ServerUrls::get_MainConfigUrl(),
      ServerUrls::get_DefaultMainConfigUrl(),
      ServerUrls::get_EventsUrl(),
      ServerUrls::get_OffersDocUrl(),
      ServerUrls::get_ConfigUrl(),
      ServerUrls::get_PromotionalContentUrl(),
      OffersConfig::get_OffersUrl(),
      ExperimentCohort::UseBalancer ? ServerUrls::get_PerformanceBalancerUrl() : ServerUrls::get_MatchRatingUrl(),
      ServerUrls::get_ItemListDocUrl(),
      ServerUrls::get_TuningUrl(),
      RemoteSettings::get_SettingsUrl(),
  };
  // The markers are kept under the names that the manifest uses, so the names sent must have the
  // same form as those that `TryGetCached` and `Store` look up.
  std::ranges::transform(endpoints, endpoints.begin(), &ResponseCache::NormalizeUrl);
  return endpoints;
}

WWW RequestManifest(const std::vector<std::string>& endpoints) {
  WWWForm form = WebRequests::ClientIdentityForm(StoreInfo::get_StoreKind());
  form.AddField(protocol::kEndpointsField, Json::Serialize(JsonValue::ListOf(endpoints)));
  return WebRequests::Post(ResponseCache::ManifestUrl(), form, "the response cache");
}

ResponseCache::Markers ParseManifest(const std::string& text) {
  ResponseCache::Markers markers;
  const JsonValue manifest = Json::ParseOrNull(text);
  if (!manifest.IsObject()) return markers;
  for (const auto& [endpoint, marker] : manifest.AsObject()) {
    if (marker.IsString() && !marker.AsString().empty()) markers[endpoint] = marker.AsString();
  }
  return markers;
}

}  // namespace

std::string ResponseCache::ManifestUrl() {
  return ServerUrls::Of(protocol::kManifestPath);
}

Task<ResponseCache::Markers> ResponseCache::Refresh() {
  // The old loop is cancelled before its source is replaced, or two loops would go on side by
  // side. Each loop holds its own copy of the token, so the new source does not revive the old
  // one.
  loopCancellation.Cancel();
  loopCancellation = CancellationTokenSource();
  StartCoroutine(RefreshLoop(loopCancellation.Token()));
  return get_Ready();
}

Routine ResponseCache::RefreshLoop(CancellationToken cancellation) {
  for (int pass = 0; !cancellation.IsCancellationRequested(); ++pass) {
    // Started without being awaited, so a slow reply does not shift the rhythm: with 600 seconds
    // between passes, a request that takes 20 still leaves the next pass to begin 600 seconds
    // after this one.
    StartCoroutine(MarkerPass(pass, cancellation));
    co_await WaitForSecondsRealtime(PassInterval());
  }
}

Routine ResponseCache::MarkerPass(int pass, CancellationToken cancellation) {
  const std::vector<std::string> endpoints = CachedEndpoints();
  const WWW request = RequestManifest(endpoints);
  // Also wakes on cancellation, as a pass would otherwise linger until its request ended.
  co_await WaitUntil([&] { return request.isDone() || cancellation.IsCancellationRequested(); });

  // A null request is dealt with here too, so the branches below can read from it. A request that
  // has finished is still used, even if the cancellation came meanwhile.
  if (!request || !request.isDone()) {
    if (request) request.Dispose();
    Log::Warning("Marker pass {} was cancelled", pass);
    ready.TrySetCanceled();
  } else if (!request.error().empty()) {
    Log::Warning("Marker pass {} failed: {}", pass, request.error());
    // Without a manifest nothing shows whether the stored replies are still current, so they are
    // all given up, and `Store` declines until a later pass brings markers.
    DropEverything(endpoints);
    ready.TrySetException(IoError(request.error()));
  } else {
    const Markers received = ParseManifest(WwwHelpers::GetResponseText(request));
    if (BuildEdition::get_IsTestBuild()) {
      Log::Info("Marker pass {}: {}", pass, Json::Serialize(JsonValue::ObjectOf(received)));
    }
    // Merged, not replaced: an endpoint that this manifest does not name keeps its earlier marker.
    // A reply that is no JSON object yields no markers and so changes nothing.
    for (const auto& [endpoint, marker] : received)
      markers[endpoint] = marker;
    // Every pass gets to settle `ready`, which an earlier one may have done already; hence the Try
    // forms.
    ready.TrySetResult(received);
  }
}

std::string ResponseCache::TryGetCached(const std::string& url) {
  const std::string endpoint = NormalizeUrl(url);
  if (endpoint.empty() || !Prefs()) return {};
  const std::string stored = Prefs()->GetString(MakeKey(endpoint));
  if (stored.empty()) return {};

  CachedResponse response;
  // An entry that cannot be read counts as a miss and stays until a later `Store` overwrites it.
  if (!Guard(this, "reading a cached reply", [&] { JsonUtility::FromJsonOverwrite(stored, response); })) return {};
  // A reply stored under "a1" is served while the manifest says "a1"; once it says "a2", the next
  // lookup blanks the entry and reports a miss. An endpoint without a marker is treated like an
  // outdated one.
  if (markers.contains(endpoint) && markers.at(endpoint) == response.marker) return response.text;
  Drop(endpoint);
  return {};
}

bool ResponseCache::Store(const std::string& url, const std::string& text) {
  const std::string endpoint = NormalizeUrl(url);
  // A reply without a marker could never be matched later, so it is not kept.
  if (endpoint.empty() || !markers.contains(endpoint) || !Prefs()) return false;
  Prefs()->SetString(MakeKey(endpoint), JsonUtility::ToJson(CachedResponse{markers.at(endpoint), text}));
  return true;
}

void ResponseCache::DropEverything(const std::vector<std::string>& endpoints) {
  for (const std::string& endpoint : endpoints)
    Drop(endpoint);
  markers.clear();
}

// Blanks the value and leaves the key in place; `TryGetCached` takes an empty value for a miss.
void ResponseCache::Drop(const std::string& endpoint) {
  if (Prefs() && Prefs()->HasKey(MakeKey(endpoint))) Prefs()->SetString(MakeKey(endpoint), "");
}

SecurePrefs* ResponseCache::Prefs() {
  // The attempt is noted before it is made, so a failed opening is not repeated at each call. The
  // result then stays null, and callers go on as if nothing were cached.
  if (!std::exchange(storeOpened, true)) {
    Guard(this, "opening the response cache",
          [this] { store = std::make_shared<SecurePrefs>(Base64::Decode(Settings::GetString(kKeySetting))); });
  }
  return store.get();
}

// Only the path counts, so addresses that differ just in host or query share one entry. The
// document folder is cut off in any letter case, but the rest keeps its case. An address that
// cannot be parsed gives an empty name, which `TryGetCached` and `Store` reject.
std::string ResponseCache::NormalizeUrl(const std::string& url) {
  const std::optional<Uri> uri = Uri::TryParse(url);
  if (!uri) return {};
  const std::string_view folder = protocol::kDocumentPath;
  const bool inFolder = Text::EqualsIgnoreCase(uri->path.substr(0, folder.size()), folder);
  return Text::Trim(uri->path.substr(inFolder ? folder.size() : 0), "/");
}

std::string ResponseCache::MakeKey(const std::string& endpoint) {
  return "response." + endpoint;
}

void ResponseCache::LogCacheHit(const std::string& url) {
  if (BuildEdition::get_IsTestBuild()) Log::Info("From the cache: {}", url);
}

void ResponseCache::LogCacheMiss(const std::string& url) {
  if (BuildEdition::get_IsTestBuild()) Log::Info("Not in the cache: {}", url);
}

}  // namespace quenzo
