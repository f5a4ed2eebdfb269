#include "game/online/config/remote_config.h"

#include "game/online/config/config_store.h"
#include "game/online/config/content_downloads.h"
#include "game/online/web/document_fetch.h"
#include "game/online/web/response_cache.h"
#include "game/online/web/server_urls.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

constexpr float kTickSeconds = 1;
constexpr int kRegionalOfferFrames = 120;
constexpr int kResumeDelayFrames = 3;

}  // namespace

QUENZO_REGISTER(RemoteConfig);

void RemoteConfig::Awake() {
  LoadNewItems();
  mainConfigUrl = ServerUrls::get_MainConfigUrl();
}

void RemoteConfig::Start() {
  Instance = this;
  DontDestroyOnLoad(gameObject());
  const AnyTask readyTask = ResponseCache::get_Instance()->Refresh();
  StartCoroutine(MainConfigLoop(readyTask));
  StartCoroutine(OffersLoop(readyTask));
  StartCoroutine(ItemListLoop(readyTask));
  StartCoroutine(MultiplierLoop());
  StartCoroutine(ServerEventLoop());
  StartCoroutine(ConfigStore::PeriodicRefresh(readyTask));
  StartCoroutine(ContentDownloads::get_Instance()->StartAutoRefresh(readyTask));
}

void RemoteConfig::Update() {
  if (Time::realtimeSinceStartup() - lastTickTime < kTickSeconds) return;
  lastTickTime = Time::realtimeSinceStartup();
  EvaluateServerEvent();
  if (Time::frameCount() % kRegionalOfferFrames == 0) RegionalOfferUpdated.Raise();
  EvaluateMultiplier();
}

void RemoteConfig::OnApplicationPause(bool paused) {
  if (paused) {
    SaveNewItems();
  } else {
    StartCoroutine(DownloadAllAfterResume());
  }
}

Routine RemoteConfig::DownloadAllAfterResume() {
  for (int frame = 0; frame < kResumeDelayFrames; ++frame)
    co_await NextFrame();
  StartCoroutine(DownloadMainConfig());
  StartCoroutine(DownloadServerEvent());
  StartCoroutine(DownloadRegionalOffer());
  StartCoroutine(DownloadOffers());
  StartCoroutine(DownloadItemList());
  StartCoroutine(DownloadMultiplier());
}

// Each download is a routine of its own, so that a fault in one does not end its loop.

Routine RemoteConfig::MainConfigLoop(AnyTask readyTask) {
  co_await readyTask;
  co_await WaitForTrainingLevelEnd();
  while (true) {
    StartCoroutine(DownloadMainConfig());
    co_await WaitUntilDue(mainRequestTime, kMainConfigInterval);
  }
}

Routine RemoteConfig::OffersLoop(AnyTask readyTask) {
  co_await readyTask;
  co_await WaitForTrainingLevelEnd();
  while (true) {
    co_await StartCoroutine(DownloadOffers());
    co_await WaitUntilDue(offersRequestTime, kOffersInterval);
  }
}

Routine RemoteConfig::ItemListLoop(AnyTask readyTask) {
  co_await readyTask;
  while (true) {
    co_await StartCoroutine(DownloadItemList());
    co_await WaitUntilDue(itemListRequestTime, kItemListInterval);
  }
}

Routine RemoteConfig::MultiplierLoop() {
  co_await WaitUntil(&TrainingState::get_IsTrainingFinished);
  while (true) {
    co_await StartCoroutine(DownloadMultiplier());
    co_await WaitUntilDue(multiplierRequestTime, kMultiplierInterval);
  }
}

Routine RemoteConfig::ServerEventLoop() {
  LoadStoredWindow();
  while (true) {
    co_await StartCoroutine(DownloadServerEvent());
    co_await StartCoroutine(DownloadRegionalOffer());
    co_await WaitUntilDue(eventRequestTime, kServerEventInterval);
  }
}

}  // namespace quenzo
