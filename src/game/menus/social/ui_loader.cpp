#include "game/menus/social/ui_loader.h"

#include "game/online/services/online_services.h"

namespace quenzo {

UiLoader::UiLoader(IProfileHost* owner, bool usePrimaryPrefab) {
  Load(owner, usePrimaryPrefab);
}

UiLoader::UiLoader(std::function<void(bool)> onClosed) : closedCallback(std::move(onClosed)) {
  Load(nullptr, false);
}

// The profile panel is not in this build: without it the dialog stays closed, and shows nothing.
void UiLoader::Load(IProfileHost* owner, bool usePrimaryPrefab) {
  host = owner;
  const char* path = usePrimaryPrefab ? kPrimaryPrefab : kSecondaryPrefab;
  if (!Resources::Exists(path, "prefab")) {
    closed = true;
    return;
  }
  panelObject = Instantiate(Resources::Load<GameObject>(path));
  if (!panelObject) {
    closed = true;
    return;
  }
  panelObject->SetActive(false);
}

void UiLoader::Show(const std::string& id, int shownMode, std::function<void(bool)> onClosed) {
  if (closed) return;
  closedCallback = std::move(onClosed);
  changed = false;
  playerId = id;
  mode = shownMode;
  currentPlayerId = id;
  Refresh();
  if (host) host->SetProfileShown(true);
  if (!OnlineServices::Instance) return;
  OnlineServices::Instance->WatchProfile(id);
  panelObject->SetActive(true);
}

void UiLoader::Hide() {
  if (closed) return;
  panelObject->SetActive(false);
  if (OnlineServices::Instance) OnlineServices::Instance->StopWatchingProfile();
  if (host) {
    host->SetProfileShown(false);
  } else if (closedCallback) {
    closedCallback(changed);
  }
}

void UiLoader::Refresh() {
  // The panel fills itself from the online services' records while it is shown.
}

void UiLoader::Close() {
  if (closed) return;
  if (panelObject) Destroy(panelObject);
  panelObject = nullptr;
  closed = true;
}

}  // namespace quenzo
