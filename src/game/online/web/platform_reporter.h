#pragma once

#include "engine/scene/scene.h"
#include "game/core/platform/store_edition.h"

namespace quenzo {

// Tells the server, as the game starts and each time it comes back from the background, which platform and version
// this is; the server answers whether a newer version waits in the store.
class PlatformReporter : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlatformReporter>& schema);

  // The number that the server knows this platform by.
  static int PlatformKind(int platform, StoreEdition storeEdition);

  int platformKind = 4;

  // Back from the background, it reports again.
  void OnApplicationPause(bool paused) override;

 private:
  void Awake() override;
  void Start() override { Report(); }
  void Report();
};

}  // namespace quenzo
