#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/scene.h"

namespace quenzo {

class NetworkView;
class Texture;
class UILabel;

// A picture drawn over the local player's view, at its own size for a screen 640 pixels high, scaled to the real
// height and centred; hidden while the pause menu or the HUD's own overlay shows.
class ScopeOverlay : public ScriptBehaviour {
 public:
  static void Describe(Schema<ScopeOverlay>& schema);

  static constexpr char kMenuStateTag[] = "PauseMenu";
  static constexpr char kHudStateTag[] = "HudOverlay";

  // In pixels from the top-left; whole-number arithmetic, as the original screens were sized.
  static Rect ScreenRect(int screenWidth, int screenHeight, int textureWidth, int textureHeight);

  Ref<Texture> overlay;

 private:
  void Start() override;
  void OnGUI() override;
  bool IsOwn() const;

  Rect screenRect;
  Ref<GameObject> menuState;
  Ref<GameObject> hudState;
  Ref<NetworkView> networkView;
};

// A localized text filled with one stored number, kept in the current language.
class StoredCountLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<StoredCountLabel>& schema);

  Ref<UILabel> label;
  std::string formatTerm;  // "{0}" takes the number.
  std::string storageKey;

 private:
  void Start() override { Refresh(); }
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();
};

// The count of a shown item kept in the device's preferences, as a plain number.
class ShownCountLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<ShownCountLabel>& schema);

  Ref<UILabel> label;

 private:
  void Start() override;
};

}  // namespace quenzo
