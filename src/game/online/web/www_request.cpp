/*
 * Runs the promotional picture through a state machine. `Begin` starts a download, and `Update`
 * moves it on by one step per frame through decoding to `Ready`. A failed download waits and calls
 * `Begin` again, and `Release` clears the way for the next picture.
 */
#include "game/online/web/www_request.h"

#include "engine/render/texture_2d.h"
#include "game/online/config/config_store.h"
#include "game/online/config/content_downloads.h"
#include "game/online/web/server_urls.h"
#include "game/online/web/web_requests.h"

namespace quenzo {
namespace {

constexpr char kLocalImage[] = "offers/promo_picture";
constexpr float kRetrySeconds = 300;

// Empty when this player is to be shown none.
std::string PictureUrl() {
  const auto config = ConfigStore::get_Instance()->get_Config();
  if (!config) return {};
  // An entry's error is only logged. Whether a picture is wanted depends on `enabled` alone.
  const ContentEntry entry = ContentDownloads::get_Instance()->ReadEntry(ConfigStore::SelectVariant(*config));
  if (!entry.error.empty()) Log::Warning("No promotional picture: {}", entry.error);
  if (!entry.enabled) return {};
  if (entry.imageUrl.empty()) Log::Warning("The promotion names no picture");
  return entry.imageUrl;
}

}  // namespace

QUENZO_REGISTER(WwwRequest);

void WwwRequest::Describe(Schema<WwwRequest>& schema) {
  schema.Field("useLocalImage", &WwwRequest::useLocalImage).Field("previewLocalImage", &WwwRequest::previewLocalImage);
}

void WwwRequest::Begin() {
  if (state != State::Idle && state != State::WaitingRetry && state != State::Released) {
    Log::Error("The promotional picture cannot be requested in state {}", static_cast<int>(state));
    return;
  }
  DisposeRequest();
  const std::string url = PictureUrl();
  // Leaves the state as it was, so a component that waits for a retry goes on waiting. The
  // built-in picture is subject to this test too.
  if (url.empty()) return;
  if (useLocalImage || previewLocalImage) {
    texture = Resources::Load<Texture2D>(kLocalImage);
    state = State::Ready;
  } else {
    // May be a request that was never started, when the player is in a room. `WatchDownload`
    // notices that at the next update.
    request = WebRequests::Get(ServerUrls::Resolve(url));
    state = State::Downloading;
  }
}

void WwwRequest::Release() {
  if (state != State::Ready) {
    Log::Error("The promotional picture cannot be released in state {}", static_cast<int>(state));
    return;
  }
  texture = nullptr;
  DisposeRequest();
  state = State::Released;
}

void WwwRequest::Update() {
  if (state == State::Downloading) {
    WatchDownload();
  } else if (state == State::Decoding) {
    // After a failure at 100 s the next try comes once the clock has passed 400 s.
    Decode();
  } else if (state == State::WaitingRetry && Time::time() - failureTime > kRetrySeconds) {
    // Should there be nothing to request now, the next try is as far off again.
    failureTime = Time::time();
    Begin();
  }
}

void WwwRequest::WatchDownload() {
  // Goes back to `Idle`, not to `WaitingRetry`, so nothing happens until someone calls `Begin`
  // again.
  if (!request) {
    Log::Warning("The promotional picture is not requested inside a match room");
    state = State::Idle;
  } else if (!request.error().empty()) {
    Log::Warning("The promotional picture did not arrive: {}", request.error());
    DisposeRequest();
    failureTime = Time::time();
    state = State::WaitingRetry;
  } else if (request.isDone()) {
    state = State::Decoding;
  }
}

void WwwRequest::Decode() {
  texture = request.texture();
  if (!texture) Log::Warning("{} is no picture", request.url());
  // `Failed` is final, as neither `Begin` nor `Release` accepts it.
  state = texture ? State::Ready : State::Failed;
}

void WwwRequest::DisposeRequest() {
  if (request) request.Dispose();
  // Emptying the handle lets this run again harmlessly, for instance from `OnDestroy` after
  // `Release`.
  request = {};
}

}  // namespace quenzo
