#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;
class MatchConnectWindowLocalized;
class UILabel;

// A button of the offline levels that fades to white and leaves, once.
class LevelExitButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<LevelExitButton>& schema);

  void OnClick() override;

  Ref<GameObject> buttonObject;
  bool pressed = false;
};

// Turns its object about its own axes in real time, so it keeps turning while the game is paused.
class RealtimeRotator : public ScriptBehaviour {
 public:
  static void Describe(Schema<RealtimeRotator>& schema);

  Vector3 degreesPerSecond = {0, 0, 1};

 private:
  void Awake() override { cachedTransform = transform(); }
  void Update() override;

  Ref<Transform> cachedTransform;
};

// Plays its clip when pressed, while sound effects are on.
class SoundClipPlayer : public ScriptBehaviour {
 public:
  static void Describe(Schema<SoundClipPlayer>& schema);

  void OnClick() override;

  Ref<AudioClip> clip;
};

// Dresses the renderers below its object in the player's own painted cape, drawn without smoothing.
class CustomCapeTextureApplier : public ScriptBehaviour {
 public:
  static void Describe(Schema<CustomCapeTextureApplier>& schema);

  bool applyOnStart = true;

 private:
  void Start() override;
};

// Shown only where the store's banner may be: on iOS, or on Android's store edition 1, while the banner is allowed.
class PlatformGatedObject : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlatformGatedObject>& schema);
  static bool IsShown();

 private:
  void Start() override;
};

// Hands the typed password to the connect window.
class RoomPasswordButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<RoomPasswordButton>& schema);

  void OnClick() override;

  Ref<UILabel> passwordLabel;
  Ref<MatchConnectWindowLocalized> connectWindow;
};

}  // namespace quenzo
