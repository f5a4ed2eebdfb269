// The news panel's detail pictures: downloaded once, kept as PNG files in the web cache, and deleted when no stored
// item uses them any more.
#include <filesystem>

#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/device/player_prefs.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/layout/ui_table.h"
#include "engine/ui/ui_texture.h"
#include "game/core/json/json.h"
#include "game/menus/news/news_item.h"
#include "game/menus/news/news_panel.h"
#include "game/online/web/server_urls.h"
#include "game/online/web/web_content_cache.h"
#include "game/online/web/web_requests.h"

namespace quenzo {
namespace {

// So wide a picture has no height: the detail column closes up while there is none.
constexpr float kFlatAspect = 200;

// Entries are turned into text one by one, in the stored order. RememberCachedPicture and
// CleanUpRoutine both start from this list and write it back through StoreUrls.
std::vector<std::string> CachedUrls(const std::string& key) {
  const JsonValue list = Json::ParseOrNull(PlayerPrefs::GetString(key, "[]"));
  std::vector<std::string> urls;
  if (list.IsList()) std::ranges::transform(list.AsList(), std::back_inserter(urls), &JsonValue::ToText);
  return urls;
}

void StoreUrls(const std::string& key, const std::vector<std::string>& urls) {
  PlayerPrefs::SetString(key, Json::Serialize(JsonValue::ListOf(urls)));
}

// A file that cannot be examined counts as absent, which leads PictureRoutine to the download.
bool IsFile(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(file, ignored);
}

}  // namespace

// The address is taken by value and moved on, since the routine outlives the call in which
// ShowItem's own string exists.
Routine NewsPanel::LoadPicture(int index, std::string url) {
  return PictureRoutine(index, std::move(url));
}

Routine NewsPanel::CleanUpPictureCache() {
  return CleanUpRoutine();
}

// Frees the shown texture first, then closes the gap between the two halves of the text. The
// caller repositions the column.
void NewsPanel::FlattenPicture() {
  ReleasePicture();
  picture->keepAspectRatio = UIWidget::AspectRatioSource::BasedOnWidth;
  picture->aspectRatio = kFlatAspect;
  picture->set_width(picture->width());
}

void NewsPanel::ShowPicture(Ref<Texture2D> texture) {
  texture->filterMode = FilterMode::Point;
  picture->set_mainTexture(texture);
  picture->keepAspectRatio = UIWidget::AspectRatioSource::BasedOnWidth;
  // A picture of 512 by 256 has a ratio of 2, so in a column 400 wide it becomes 200 high.
  picture->aspectRatio = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
  picture->set_width(picture->width());
  detail->Reposition();
}

// Tries the kept file, then the network, and ends quietly with the flat picture when neither gives
// a texture. Unlike a row's preview, it does not try again by itself; opening the item again does.
Routine NewsPanel::PictureRoutine(int index, std::string url) {
  FlattenPicture();
  const std::string address = ServerUrls::Resolve(url);
  const std::filesystem::path file = WebContentCache::get_Instance().MakeKey(address);
  // Without a cache key nothing is loaded at all, not even from the network.
  if (file.empty()) co_return;
  co_await NextFrame();

  Ref<Texture2D> texture;
  if (IsFile(file)) {
    try {
      texture = Create<Texture2D>(2, 2);
      if (!texture->LoadImage(Files::ReadBytes(file))) throw FormatError("not a picture");
    } catch (const std::exception& error) {
      Log::Warning("A kept news picture could not be read: {}", error.what());
      texture = nullptr;
    }
  }
  if (!texture) {
    const WWW request = WebRequests::Get(address);
    if (!request) co_return;
    co_await request;
    if (!request.error().empty()) {
      Log::Warning("A news picture could not be downloaded: {}", request.error());
      co_return;
    }
    texture = request.texture();
    if (!texture) {
      Log::Warning("A news picture from {} is not a picture", address);
      co_return;
    }
    try {
      std::filesystem::create_directories(file.parent_path());
      Files::WriteAtomically(file, texture->EncodeToPNG());
      // Comes after the write, so that an address is listed only once its file exists. The address
      // goes in as the item gives it, unresolved, because the clean-up compares it with the items'
      // own.
      RememberCachedPicture(url);
    } catch (const std::exception& error) {
      Log::Warning("A news picture could not be kept: {}", error.what());
    }
  }
  // The player has opened another item meanwhile.
  if (selectedIndex != index) co_return;
  ShowPicture(texture);
}

void NewsPanel::RememberCachedPicture(const std::string& url) {
  std::vector<std::string> urls = CachedUrls(cachedPicturesKey);
  // Keeps each address in the list once, even when its file is downloaded again.
  if (std::ranges::count(urls, url) > 0) return;
  urls.push_back(url);
  StoreUrls(cachedPicturesKey, urls);
}

// One file a frame, so that a large purge does not stall the menu.
Routine NewsPanel::CleanUpRoutine() {
  std::vector<std::string> kept = CachedUrls(cachedPicturesKey);
  // A second copy, because the loop below removes addresses from kept while it walks through this
  // one.
  std::vector<std::string> stale = kept;
  for (const JsonValue& item : items) {
    std::erase(stale, NewsItem(item).Plain(NewsKeyPictureUrl));
  }
  for (const std::string& url : stale) {
    const std::string file = WebContentCache::get_Instance().MakeKey(ServerUrls::Resolve(url));
    std::error_code ignored;
    // A file that is already gone is no error, and its address leaves the list all the same.
    if (!file.empty()) std::filesystem::remove(file, ignored);
    std::erase(kept, url);
    co_await NextFrame();
  }
  // Stored once, after the last deletion. If the routine is stopped earlier, the stored list still
  // names the deleted files, and the next clean-up goes over them again without harm.
  StoreUrls(cachedPicturesKey, kept);
}

}  // namespace quenzo
