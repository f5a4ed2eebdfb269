/*
 * Works out the number for this platform and store when the object wakes, then starts a store
 * check-in with it at the start and at each return from a pause.
 */
#include "game/online/web/platform_reporter.h"

#include "engine/base/log.h"
#include "engine/device/application.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/core/platform/store_edition.h"
#include "game/online/web/store_check_in.h"

namespace quenzo {

QUENZO_REGISTER(PlatformReporter);

void PlatformReporter::Describe(Schema<PlatformReporter>& schema) {
  schema.Field("platformKind", &PlatformReporter::platformKind);
}

int PlatformReporter::PlatformKind(int platform, StoreEdition storeEdition) {
  switch (platform) {
    case PlatformInfo::kIos:
      return 0;
    case PlatformInfo::kAndroid:
      // Android is told apart by its store: 3 for the regional one, 1 for the main one, and for
      // any other edition 4, the same as for an unlisted platform.
      return storeEdition == StoreEdition::RegionalAndroidStore ? 3
             : storeEdition == StoreEdition::MainAndroidStore   ? 1
                                                                : 4;
    case PlatformInfo::kWindowsStore:
      return 2;
    default:
      return 4;
  }
}

void PlatformReporter::Awake() {
  // Under the persistent root it lasts as the root does.
  if (!transform()->parent()) DontDestroyOnLoad(gameObject());
  // Replaces any value that the described field was given. It is set here and not in `Start`,
  // because `Start` already reports it.
  platformKind = PlatformKind(PlatformInfo::get_Platform(), BuildEdition::get_StoreEdition());
}

void PlatformReporter::OnApplicationPause(bool paused) {
  if (Application::isEditor()) Log::Debug("The platform's report hears of a pause: {}", paused);
  if (!paused) Report();
}

void PlatformReporter::Report() {
  // Runs as a routine, so neither `Start` nor the pause handler waits for the server.
  StartCoroutine(StoreCheckIn::Run(platformKind));
}

}  // namespace quenzo
