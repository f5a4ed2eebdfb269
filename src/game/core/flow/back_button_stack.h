#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// A screen's registration with the `BackButtonStack`. Keep it in a field: disposing of it, assigning another or
// destroying it ends the registration.
class [[nodiscard]] BackButtonHandle {
 public:
  BackButtonHandle() = default;
  BackButtonHandle(BackButtonHandle&&) = default;
  BackButtonHandle& operator=(BackButtonHandle&&) = default;

  void Dispose() { entry.reset(); }
  bool get_IsReleased() const { return !entry; }
  explicit operator bool() const { return !get_IsReleased(); }
  std::string get_Context() const { return entry ? entry->context : ""; }
  void Invoke() const;

 private:
  friend class BackButtonStack;

  struct Entry {
    std::function<void()> handler;
    std::string context;
  };

  std::shared_ptr<Entry> entry;
};

// Gives each release of the back key to the screen that registered last. The stack pops nothing: the handler closes
// its screen, which then disposes of its handle.
class BackButtonStack : public ScriptBehaviour {
 public:
  static Ref<BackButtonStack> get_Instance();
  // Whoever reads Escape directly leaves it alone while this is true.
  static bool get_HandlesEscape() { return true; }

  // The context names the screen in diagnostic lines.
  BackButtonHandle Register(std::function<void()> handler, std::string context = {});
  template <class T, class Owner>
  BackButtonHandle Register(T* screen, void (Owner::*method)(), std::string context = {}) {
    return Register(std::bind_front(method, screen), std::move(context));
  }

  // Bottom first.
  std::vector<std::string> GetContextNames() const;
  std::string ToString() const;

 private:
  void Update() override;
  void GoBack();
  void DropReleased();

  std::vector<std::weak_ptr<BackButtonHandle::Entry>> entries;
};

}  // namespace quenzo
