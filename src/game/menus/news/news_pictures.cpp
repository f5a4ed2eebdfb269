#include "game/menus/news/news_pictures.h"

#include <algorithm>

#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/device/player_prefs.h"
#include "engine/render/texture_2d.h"
#include "game/online/web/web_content_cache.h"
#include "game/online/web/web_requests.h"

namespace quenzo {
namespace {

constexpr char kCachedPicturesKey[] = "news.cachedPictures";

Ref<Texture2D> Decode(ByteView bytes) {
  const Ref<Texture2D> texture = Create<Texture2D>(2, 2);
  return texture->LoadImage(bytes) ? texture : nullptr;
}

void Keep(const std::filesystem::path& file, ByteView bytes) {
  try {
    std::filesystem::create_directories(file.parent_path());
    Files::WriteAtomically(file, bytes);
  } catch (const std::exception& error) {
    Log::Warning("A news picture could not be kept: {}", error.what());
  }
}

std::vector<std::string> RememberedUrls() {
  std::vector<std::string> urls;
  const std::optional<JsonValue> list = JsonValue::Parse(PlayerPrefs::GetString(kCachedPicturesKey));
  if (list && list->IsList()) std::ranges::transform(list->AsList(), std::back_inserter(urls), &JsonValue::ToText);
  return urls;
}

void StoreUrls(const std::vector<std::string>& urls) {
  PlayerPrefs::SetString(kCachedPicturesKey, JsonValue::ListOf(urls).ToString());
}

}  // namespace

Routine NewsPictures::Load(std::string url, std::function<void(Ref<Texture2D>)> show) {
  // The cache confines the file to its own folder, and has none for an address that would leave it.
  const std::string file = WebContentCache::get_Instance().MakeKey(url);
  if (file.empty()) co_return;
  if (const std::optional<std::string> kept = Files::TryReadText(file)) {
    if (const Ref<Texture2D> texture = Decode(*kept)) {
      show(texture);
      co_return;
    }
  }
  const WWW request = WebRequests::Get(url);
  if (!request) co_return;
  co_await request;
  const Ref<Texture2D> texture = request.error().empty() ? Decode(request.bytes()) : nullptr;
  if (!texture) {
    Log::Warning("The news picture {} could not be loaded: {}", url, request.error());
    co_return;
  }
  Keep(file, texture->EncodeToPNG());
  show(texture);
}

void NewsPictures::Remember(const std::string& url) {
  std::vector<std::string> urls = RememberedUrls();
  if (std::ranges::count(urls, url) > 0) return;
  urls.push_back(url);
  StoreUrls(urls);
}

Routine NewsPictures::CleanUp(std::vector<std::string> urlsInUse) {
  for (const std::string& url : RememberedUrls()) {
    if (std::ranges::count(urlsInUse, url) > 0) continue;
    std::error_code ignored;
    std::filesystem::remove(WebContentCache::get_Instance().MakeKey(url), ignored);
    std::vector<std::string> kept = RememberedUrls();
    std::erase(kept, url);
    StoreUrls(kept);
    co_await NextFrame();
  }
}

}  // namespace quenzo
