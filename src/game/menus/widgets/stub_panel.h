#pragma once

#include <optional>

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

// A panel whose only working parts are its bookkeeping: the scene's one instance and a place on the back-button
// stack while it is shown. Its other handlers are left empty.
class StubPanel : public ScriptBehaviour {
 public:
  static inline Ref<StubPanel> instance;
  static constexpr char kBackContext[] = "StubPanel";
  static constexpr int kBuildsPerEntry = 100;

  // What the panel would show.
  struct State {
    bool chosen = false;
  };

  static void Describe(Schema<StubPanel>& schema);

  void RegisterBack();
  void ReleaseBack();
  void OnChoose() { chosen = true; }
  void OnConfirm() { chosen = true; }
  void OnBack() {}
  static bool IsActiveAndEnabled(const Ref<Behaviour>& behaviour);
  static State NewState() { return {}; }
  // Builds each definition's entry over and over, to time it; nothing in the game calls it.
  static void StressBuildEntries();

  bool chosen = false;

 private:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void OnEnable() override { RegisterBack(); }
  void OnDisable() override { ReleaseBack(); }

  std::optional<BackButtonHandle> backHandle;
};

}  // namespace quenzo
