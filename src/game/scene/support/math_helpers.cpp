/*
 * Projects point lists onto the ground plane in their given order and tidies text for the scene
 * scripts.
 */
#include "game/scene/support/math_helpers.h"

#include <regex>

namespace quenzo {

std::vector<Vector2> MathHelpers::Flatten(const std::vector<Vector3>& points) {
  std::vector<Vector2> flat;
  flat.reserve(points.size());
  for (const Vector3& point : points)
    flat.push_back(FlattenPoint(point));
  return flat;
}

std::string MathHelpers::CleanText(const std::string& text) {
  static const std::regex kRuns("[\\s\\x00-\\x1f]+");
  const std::string spaced = std::regex_replace(text, kRuns, " ");
  // Only plain spaces can remain at the ends by now: "\tA\n B " has become " A B ". Text of
  // nothing but blanks yields "".
  const size_t first = spaced.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return spaced.substr(first, spaced.find_last_not_of(' ') - first + 1);
}

}  // namespace quenzo
