#include "apps/launch/launch.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/errors.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "engine/net/network_settings.h"
#include "engine/render/display.h"
#include "engine/scene/resource_index.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/drawing/ui_sheet.h"
#include "game/core/definitions/loading_scene_names.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/startup/startup_loader.h"

namespace quenzo {
namespace {

// Each map of online and local matches has its entry in the map catalogue; the offline levels and arenas have none.
constexpr std::string_view kMatchMapEntries = "maps/entries";

}  // namespace

ServerAddress ParseServerAddress(std::string_view text, int httpPort, int roomPort) {
  constexpr std::string_view kUsage =
      "--server takes a host, and its HTTP port if not the usual, such as "
      "play.example.org, play.example.org:5080 or [2001:db8::1]:5080.";
  std::string_view host = text;
  std::optional<std::string_view> port;
  if (host.starts_with('[')) {
    const size_t close = host.find(']');
    if (close == std::string_view::npos) throw ArgumentError(std::string(kUsage));
    const std::string_view rest = host.substr(close + 1);
    host = host.substr(1, close - 1);
    if (!rest.empty()) {
      if (rest.front() != ':') throw ArgumentError(std::string(kUsage));
      port = rest.substr(1);
    }
  } else if (std::ranges::count(host, ':') == 1) {  // More than one is a bare IPv6 address, which has no port.
    const size_t colon = host.find(':');
    port = host.substr(colon + 1);
    host = host.substr(0, colon);
  }
  if (host.empty()) throw ArgumentError(std::string(kUsage));
  if (port) {
    const std::optional<int> number = TryParse<int>(*port);
    if (!number || *number < 1 || *number > 65535) throw ArgumentError(std::string(kUsage));
    httpPort = *number;
  }
  return ServerAddress{std::string(host), httpPort, roomPort};
}

void UseServer(const std::optional<ServerAddress>& server) {
  if (!server) {
    Application::set_internetReachability(NetworkReachability::NotReachable);
    return;
  }
  Settings::Set("server.host", server->host);
  Settings::Set("server.httpPort", server->httpPort);
  NetworkSettings::roomHost = server->host;
  NetworkSettings::roomPort = static_cast<uint16_t>(server->roomPort);
}

void CheckFirstScene(const std::string& scene) {
  if (!scene.empty() && !SceneManager::Exists(scene)) throw ArgumentError("There is no scene \"" + scene + "\".");
  // A map of online and local matches is played in a room that only the menus set up: opened by itself, its match
  // would wait for a connection that nothing makes.
  if (!scene.empty() && Resources::Exists(fmt::format("{}/{}", kMatchMapEntries, scene), kPrefabKind)) {
    throw ArgumentError(fmt::format(
        "The scene \"{}\" is a map of online and local matches: choose it in the game, under Online or Local network.",
        scene));
  }
}

std::future<void> ReadFirstContentAhead() {
  return std::async(std::launch::async, [] {
    // A fault found here is found again, and reported, where the game first reads the same.
    try {
      ResourceIndex::Get();
      FixedWeapons::storageKeyByAltKey();
      FixedWeapons::altKeyByTag();
    } catch (const std::exception&) {
    }
  });
}

void LaunchGame(const std::string& scene) {
  CheckFirstScene(scene);
  // The first picture's interface sheet is filled while the first scene loads.
  if (Display::drawsEveryFrame()) UISheet::FillAhead();
  StartupLoader::requestedScene = scene;
  SceneManager::LoadScene(LoadingSceneNames::kLauncher);
}

}  // namespace quenzo
