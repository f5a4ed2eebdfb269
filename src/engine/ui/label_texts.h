// One text written into several labels, as a window that shows it in more than one place does.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/ui_label.h"

namespace quenzo {

// Passes over a label that the content leaves out.
inline void SetTexts(const std::vector<Ref<UILabel>>& labels, const std::string& text) {
  for (const Ref<UILabel>& label : labels) {
    if (label) label->set_text(text);
  }
}

}  // namespace quenzo
