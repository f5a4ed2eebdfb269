#include "game/online/web/web_content_cache.h"

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/uri.h"
#include "engine/device/application.h"

namespace quenzo {
namespace {

// The server chooses the names, so they get a folder in which they cannot meet the player's own files.
constexpr char kFolderName[] = "web_cache";

}  // namespace

WebContentCache& WebContentCache::get_Instance() {
  static WebContentCache instance;
  return instance;
}

WebContentCache::WebContentCache() {
  try {
    const std::filesystem::path folder = std::filesystem::path(Application::persistentDataPath()) / kFolderName;
    Files::CreateFolders(folder);
    directory = folder;
  } catch (const std::exception& error) {
    Log::Warning("Downloads will not be cached: {}", error.what());
  }
}

std::string WebContentCache::MakeKey(const std::string& url) const {
  const std::optional<Uri> uri = Uri::TryParse(url);
  if (!uri || directory.empty()) return {};
  const std::string relative = Text::Trim(uri->path, "/");
  if (relative.empty()) return directory;
  return Files::StaysInside(relative) ? Files::Inside(directory, relative).string() : std::string();
}

}  // namespace quenzo
