#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class Renderer;

// Components that keep a material moving.

// Fades its material through a list of colours, for ever.
class ColorCycler : public ScriptBehaviour {
 public:
  static void Describe(Schema<ColorCycler>& schema);

 private:
  void OnEnable() override { StartCoroutine(&ColorCycler::Cycle); }
  void OnDisable() override { StopAllCoroutines(); }
  Routine Cycle();

  std::vector<Color> colours;
  float fadeTime = 1;
  int index = -1;
};

// Slides the texture of its first textured material sideways, on the real clock.
class TextureScroller : public ScriptBehaviour {
 public:
  static void Describe(Schema<TextureScroller>& schema);

  float speed = -0.5f;  // Texture widths a second.

 private:
  void Update() override;

  float offset = 0;
};

// Lets the ripples of a shared water material drift.
class ScrollingWater : public ScriptBehaviour {
 public:
  static void Describe(Schema<ScrollingWater>& schema);

 private:
  void Update() override;

  Vector2 waveSpeed{4, 2};
  float waveScale = 0.2f;
};

// After a while, fades away the overlay that its renderer draws as its second material.
class OverlayMaterialFade : public ScriptBehaviour {
 public:
  static void Describe(Schema<OverlayMaterialFade>& schema);

 private:
  void Start() override;
  void Update() override;

  float fadeDelay = 6;
  float fadeRate = 0.05f;
  bool fading = false;
};

// Trails behind a target, then fades together with a companion renderer and takes its whole hierarchy with it.
class TrailAndFade : public ScriptBehaviour {
 public:
  static void Describe(Schema<TrailAndFade>& schema);

 private:
  void Start() override;
  void Update() override;

  Ref<Transform> target;
  Ref<Renderer> companionRenderer;
  float followRate = 0;
  float fadeDelay = 0;
  float fadeRate = 0;
  float companionFadeRate = 0;
  bool fading = false;
};

}  // namespace quenzo
