#include "game/core/flow/back_button_stack.h"

#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "game/core/json/json.h"

namespace quenzo {

QUENZO_REGISTER(BackButtonStack);

void BackButtonHandle::Invoke() const {
  if (!entry) {
    Log::Warning("A released back handler was invoked");
    return;
  }
  // A copy, because the handler usually disposes of this handle.
  if (const std::function<void()> handler = entry->handler) handler();
}

Ref<BackButtonStack> BackButtonStack::get_Instance() {
  static Ref<BackButtonStack> instance;
  if (instance) return instance;
  instance = FindObjectOfType<BackButtonStack>();
  if (!instance) instance = GameObject::Create("BackButtonStack")->AddComponent<BackButtonStack>();
  DontDestroyOnLoad(instance->gameObject());
  return instance;
}

BackButtonHandle BackButtonStack::Register(std::function<void()> handler, std::string context) {
  DropReleased();
  BackButtonHandle handle;
  handle.entry = std::make_shared<BackButtonHandle::Entry>(std::move(handler), std::move(context));
  entries.push_back(handle.entry);
  if (Application::isEditor()) Log::Info("Back stack after registering: {}", ToString());
  return handle;
}

std::vector<std::string> BackButtonStack::GetContextNames() const {
  std::vector<std::string> names;
  for (const auto& entry : entries) {
    if (const auto live = entry.lock()) names.push_back(live->context);
  }
  return names;
}

std::string BackButtonStack::ToString() const {
  return Json::Serialize(JsonValue::ListOf(GetContextNames()));
}

void BackButtonStack::Update() {
  // While a scene gives way to the next, the screen on view is going: the back key was meant for the one that comes,
  // as a tap then is, and the one going must not take it to ask whether to leave the game.
  if (SceneManager::IsLoading()) return;
  if (Input::GetKeyUp(KeyCode::Escape)) {
    Input::ResetInputAxes();  // So that nobody else sees the same release.
    GoBack();
  } else if (Application::isEditor() && Input::GetKeyUp(KeyCode::Backspace)) {
    Log::Info("Back stack: {}", ToString());
  }
}

void BackButtonStack::GoBack() {
  DropReleased();
  if (entries.empty()) return;
  const std::string before = Application::isEditor() ? ToString() : "";
  if (const std::function<void()> handler = entries.back().lock()->handler) handler();
  if (Application::isEditor()) Log::Info("Back stack went from {} to {}", before, ToString());
}

void BackButtonStack::DropReleased() {
  std::erase_if(entries, [](const auto& entry) { return entry.expired(); });
}

}  // namespace quenzo
