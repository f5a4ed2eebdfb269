// The named looks of text (content/ui/theme/label_styles.yaml).
#pragma once

#include <string>

#include "engine/base/enum_names.h"
#include "engine/base/math.h"

namespace quenzo {

class ContentNode;
class Typeface;

QUENZO_ENUM(UILabelEffect, None, Shadow, Outline);

struct LabelStyle {
  // Null when there is none of that name.
  static const LabelStyle* Find(const std::string& name);
  static const LabelStyle& Default();

  const Typeface* face = nullptr;
  int fontSize = 24;
  Color color = Color::white;
  Color shade = Color::white;  // Multiplies the colour at the baseline, for a gradient.
  UILabelEffect effect = UILabelEffect::None;
  Color effectColor = Color::black;
};

// A style as content names it; the default style when it does not.
class LabelStyleName {
 public:
  static LabelStyleName FromContent(const ContentNode& node);

  const LabelStyle& style() const { return named_ ? *named_ : LabelStyle::Default(); }

 private:
  const LabelStyle* named_ = nullptr;
};

}  // namespace quenzo
