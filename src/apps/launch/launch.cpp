#include "apps/launch/launch.h"

#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "engine/net/network_settings.h"
#include "engine/scene/scene_manager.h"
#include "game/core/definitions/scene_names.h"
#include "game/startup/startup_loader.h"

namespace quenzo {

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

void LaunchGame(const std::string& scene) {
  if (!scene.empty() && !SceneManager::Exists(scene)) throw ArgumentError("There is no scene \"" + scene + "\".");
  StartupLoader::requestedScene = scene;
  SceneManager::LoadScene(SceneNames::kLauncher);
}

}  // namespace quenzo
