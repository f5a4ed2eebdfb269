// A slider whose foreground is a handle as long as the visible share of a scroll view's content.
#pragma once

#include "engine/ui/controls/ui_slider.h"

namespace quenzo {

class UIScrollBar : public UISlider {
 public:
  UIScrollBar() { Set(0, false); }

  static void Describe(Schema<UIScrollBar>& schema);

  // The handle's length, as a fraction of the track.
  float barSize() const { return handleSize; }
  void set_barSize(float size);
  void ForceUpdate() override;

 private:
  void Grab(float at) override;
  void MoveTo(float at) override;
  float HandleCenter() const;

  float handleSize = 1;
  float grabOffset = 0;
};

}  // namespace quenzo
