#pragma once

#include <optional>
#include <string_view>

namespace quenzo::art {

// Works out numbers joined by + - * / % and brackets; < and > compare, and ! negates, giving 1 or 0.
// Answers nothing when the text is not such a sum.
std::optional<float> Calculate(std::string_view text);

}  // namespace quenzo::art
