#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Gives back the memory of assets that nothing uses, telling those who hold some first, and afterwards (through
// SelfHider::Notified) telling them that they may take theirs again.
class AssetUnloader {
 public:
  static inline Event<> Unloading;

  static void UnloadUnused();
};

// Lets a button or a clip hide its own object.
class SelfHider : public ScriptBehaviour {
 public:
  static void Describe(Schema<SelfHider>& schema);

  // The counterpart of AssetUnloader::Unloading, raised once the unused assets are gone.
  static inline Event<> Notified;

  void Hide() { gameObject()->SetActive(false); }
};

}  // namespace quenzo
