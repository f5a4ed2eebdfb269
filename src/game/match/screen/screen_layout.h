#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Places things that live in the scene under the orthographic interface camera on any shape of screen: a virtual
// screen 768 layout units wide and as tall as the screen's shape makes it, measured from its left and top edges.
// The component sits on the camera's object, or an object at the camera; the last one to wake sets the layout that
// every caller shares. When that one goes, everything is at the origin again, as before any woke.
class ScreenLayout : public ScriptBehaviour {
 public:
  static constexpr float kReferenceWidth = 768;
  static constexpr float kHalfWidth = 384;
  static constexpr float kMaxVirtualHeight = 1366;

  static void Describe(Schema<ScreenLayout>& schema);

  // World x of a layout x.
  static float OffsetFromReferenceCentre(float x);
  // World y of a layout y, counted down from the top edge.
  static float FromTopEdge(float y);
  static Vector3 ToWorld(float x, float y, float z);
  static Vector3 ScaleVector(float a, float b, float c);
  static float ScaleWidth(float v);
  static float ScaleHeight(float v);
  static Vector3 DepthVector(float z) { return {0, 0, z}; }
  // A backdrop of one unit square that covers the virtual screen, with a unit to spare on every side.
  static void FitBackdrop(const Ref<GameObject>& backdrop);
  // The virtual screen's height for a screen of that many pixels.
  static float VirtualHeightFor(int width, int height);

  static float get_UnitScale() { return unitScale; }
  static float get_VirtualHeight() { return virtualHeight; }

 private:
  void Awake() override;
  void OnDestroy() override;

  static inline Ref<Transform> uiCamera;
  static inline float unitScale = 0;  // World size of one layout unit.
  static inline float virtualHeight = 0;
  static inline float cameraY = 0;
};

}  // namespace quenzo
