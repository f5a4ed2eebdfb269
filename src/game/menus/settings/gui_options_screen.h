#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/immediate/gui_style.h"

namespace quenzo {

class Texture;

// A whole options screen drawn in immediate mode over a 768-unit-high layout: background, panel and title pictures,
// the sound switch, the second option, the sensitivity slider from 6 to 18, a way back to the main menu and a
// purchase button that the store's busy state locks.
class GuiOptionsScreen : public ScriptBehaviour {
 public:
  static constexpr float kReferenceHeight = 768;
  static constexpr float kMargin = 21;
  static constexpr float kSliderLow = 6;
  static constexpr float kSliderHigh = 18;

  static void Describe(Schema<GuiOptionsScreen>& schema);

  GUIStyle exitStyle;
  GUIStyle toggleStyle;
  GUIStyle storeStyle;
  GUIStyle sliderStyle;
  GUIStyle thumbStyle;
  Ref<Texture> panelPicture;
  Ref<Texture> titlePicture;
  Ref<Texture> background;
  Ref<Texture> sliderTrack;
  Ref<Texture> sliderThumb;
  std::string productId;  // What the purchase button buys.
  float sliderValue = 0;

 private:
  void Update() override;
  void OnGUI() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool Toggle(const GUIStyle& style, float centreY, bool value, float scale) const;
};

}  // namespace quenzo
