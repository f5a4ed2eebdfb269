/*
 * Loads a fixed list of prefabs one at a time in a coroutine and keeps references to them.
 * LoadBehind starts it on the registered instance, so it does nothing before Awake has run, and
 * the instance's own flags and index record the progress.
 */
#include "game/match/setup/resource_preloader.h"

#include "engine/base/clock.h"
#include "engine/scene/resources.h"

namespace quenzo {

QUENZO_REGISTER(ResourcePreloader);

void ResourcePreloader::Awake() {
  DontDestroyOnLoad(gameObject());
  instance = this;
}

void ResourcePreloader::OnDestroy() {
  // A later instance may have taken the pointer by now, and it must not be cleared for that one.
  if (instance == this) instance = nullptr;
}

std::vector<std::string> ResourcePreloader::Names() {
  std::vector<std::string> names{kPlayerPrefab};
  for (const char* folder : kFolders) {
    for (std::string& name : Resources::Names({}, folder))
      names.push_back(std::move(name));
  }
  return names;
}

void ResourcePreloader::LoadBehind() {
  if (!instance || instance->loaded || instance->loadingBehind) return;
  instance->StartCoroutine(&ResourcePreloader::LoadBehindRoutine);
}

Routine ResourcePreloader::LoadBehindRoutine() {
  loadingBehind = true;
  const std::vector<std::string> names = Names();
  double frameStart = Clock::ThreadMilliseconds();
  while (!loaded && read < names.size()) {
    if (const Ref<GameObject> prefab = Resources::Load<GameObject>(names[read])) prefabs.push_back(prefab);
    // Advances even when the load gave nothing, so a missing prefab is skipped and not tried
    // again.
    ++read;
    // Checked after a load, so a frame reads at least one prefab even if that one alone takes
    // longer than the budget.
    if (Clock::ThreadMilliseconds() - frameStart >= kBehindMilliseconds) {
      co_await NextFrame();
      frameStart = Clock::ThreadMilliseconds();
    }
  }
  loaded = true;
  loadingBehind = false;
}

}  // namespace quenzo
