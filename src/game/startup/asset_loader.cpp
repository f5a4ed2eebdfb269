/*
 * Keeps one request per cached path in a function-local map; a known path is returned whatever
 * `cache` says.
 */
#include "game/startup/asset_loader.h"

#include <map>

namespace quenzo {

AssetLoader AssetLoader::Get(const std::string& path, bool cache) {
  static std::map<std::string, AssetLoader> loaders;
  if (const auto known = loaders.find(path); known != loaders.end()) return known->second;
  const AssetLoader loader(path);
  if (cache) loaders.emplace(path, loader);
  return loader;
}

}  // namespace quenzo
