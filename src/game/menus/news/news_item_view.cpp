/*
 * Fills a news row's preview, first from the file kept in the web cache and otherwise by a
 * download that is then written there as PNG. LoadPreview only starts PreviewRoutine, which works
 * across frames and ends in ShowPreview. Rows share the static pendingDownloads map: a row enters
 * its task there before it waits for the reply, and another row with the same address waits on
 * that task and then looks for the file. A failed download is taken out of the map again, so that
 * a later try starts afresh.
 */
#include "game/menus/news/news_item_view.h"

#include <filesystem>

#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/online/web/server_urls.h"
#include "game/online/web/web_content_cache.h"
#include "game/online/web/web_requests.h"

namespace quenzo {

namespace {

// With the error code overload a failing query reads as "no file" instead of throwing.
bool IsFile(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(file, ignored);
}

constexpr int kPreviewWidth = 100;
// Seconds to wait for another row that fetches the same picture.
constexpr float kSharedDownloadWait = 5;
constexpr float kRetryInRoomSeconds = 60;
constexpr float kRetrySeconds = 1;
// An error that is worth another try.
constexpr char kPreviewRetryMarker[] = "timed out";

// Null means that the caller has to download. A file that cannot be decoded throws into the
// handler below, so it ends the same way as one that cannot be read, and the next download writes
// over it.
Ref<Texture2D> ReadKept(const std::string& file) {
  if (file.empty() || !IsFile(file)) return nullptr;
  try {
    const Ref<Texture2D> texture = Create<Texture2D>(2, 2);
    if (!texture->LoadImage(Files::ReadBytes(file))) throw FormatError("not a picture");
    return texture;
  } catch (const std::exception& error) {
    Log::Warning("A kept news preview could not be read: {}", error.what());
    return nullptr;
  }
}

}  // namespace

QUENZO_REGISTER(NewsItemView);

void NewsItemView::Describe(Schema<NewsItemView>& schema) {
  schema.Required("unreadMarker", &NewsItemView::unreadMarker)
      .Required("titleLabel", &NewsItemView::titleLabel)
      .Required("textLabel", &NewsItemView::textLabel)
      .Required("dateLabel", &NewsItemView::dateLabel)
      .Required("preview", &NewsItemView::preview)
      .Required("toggle", &NewsItemView::toggle)
      .Required("plate", &NewsItemView::plate);
}

void NewsItemView::LoadPreview(const std::string& url) {
  StartCoroutine(&NewsItemView::PreviewRoutine, url);
}

// Does not free an earlier texture: PreviewRoutine has already destroyed it. The address is
// recorded with the texture so that the routine can tell when there is nothing to do.
void NewsItemView::ShowPreview(Ref<Texture2D> texture, const std::string& url) {
  shownUrl = url;
  texture->filterMode = FilterMode::Point;
  preview->set_mainTexture(texture);
  preview->set_width(kPreviewWidth);
}

Routine NewsItemView::PreviewRoutine(std::string url) {
  // The panel refills its rows whenever an item is opened, so the same address arrives here again
  // and again.
  if (preview->mainTexture() && shownUrl == url) co_return;
  preview->set_width(kPreviewWidth);
  if (const Ref<Texture> old = preview->mainTexture()) {
    Destroy(old);
    preview->set_mainTexture(nullptr);
  }
  if (const auto pending = pendingDownloads.find(url); pending != pendingDownloads.end()) {
    // Copied out of the map, as the downloading row may erase the entry during the wait.
    const Task<> download = pending->second;
    // A wait begun at 12 seconds ends at 17 at the latest; the row then goes on and downloads for
    // itself if there is still no file.
    const float giveUpAt = Time::realtimeSinceStartup() + kSharedDownloadWait;
    co_await WaitUntil(
        [download, giveUpAt] { return download.IsCompleted() || Time::realtimeSinceStartup() >= giveUpAt; });
  }

  const std::string address = ServerUrls::Resolve(url);
  const std::string file = WebContentCache::get_Instance().MakeKey(address);
  if (const Ref<Texture2D> kept = ReadKept(file)) {
    ShowPreview(kept, url);
    co_return;
  }

  const WWW request = WebRequests::Get(address);
  if (!request) {
    // Inside a match room nothing is downloaded; try again later.
    co_await WaitForSeconds(kRetryInRoomSeconds);
    LoadPreview(url);
    co_return;
  }
  const TaskCompletionSource<> download;
  pendingDownloads[url] = download.task();
  co_await request;

  if (request.error().empty()) {
    const Ref<Texture2D> texture = request.texture();
    // Shown before it is kept, so a full disk or an empty cache key costs the file but not the
    // picture.
    if (texture) ShowPreview(texture, url);
    try {
      if (!texture) throw FormatError("the reply is not a picture");
      if (file.empty()) throw InvalidOperation("the preview has no place in the cache");
      std::filesystem::create_directories(std::filesystem::path(file).parent_path());
      Files::WriteAtomically(file, texture->EncodeToPNG());
      // Only now is the file in place, which the waiting rows read as soon as the task completes.
      download.SetResult();
    } catch (const std::exception& error) {
      Log::Warning("A news preview could not be kept: {}", error.what());
      download.SetException(InvalidOperation(error.what()));
      pendingDownloads.erase(url);
    }
    request.Dispose();
    co_return;
  }

  download.SetException(InvalidOperation(request.error()));
  pendingDownloads.erase(url);
  Log::Warning("A news preview could not be downloaded: {}", request.error());
  // Other errors are final for this call; a timeout starts a new routine after a second.
  if (request.error().find(kPreviewRetryMarker) != std::string::npos) {
    co_await WaitForSeconds(kRetrySeconds);
    LoadPreview(url);
  }
}

}  // namespace quenzo
