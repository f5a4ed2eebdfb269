/*
 * Looks up the size of a texel by format code in a fixed table.
 */
#include "game/scene/surfaces/texture_format_bits.h"

#include <map>

namespace quenzo {

QUENZO_REGISTER(TextureFormatBits);

void TextureFormatBits::Describe(Schema<TextureFormatBits>& schema) {
  schema.Field("note", &TextureFormatBits::note);
}

// Code 4 gives 32 bits, so a 256 by 256 texture takes 256 * 256 * 32 / 8 = 262144 bytes. Code 6 is
// not listed and gives 0.
int TextureFormatBits::BitsPerTexel(int format) {
  static const std::map<int, int> bits = {{1, 8},   {2, 16}, {3, 24}, {4, 32}, {5, 32}, {7, 16}, {10, 4}, {12, 8},
                                          {14, 32}, {30, 2}, {31, 2}, {32, 4}, {33, 4}, {34, 4}, {35, 4}, {36, 8}};
  const auto found = bits.find(format);
  return found == bits.end() ? 0 : found->second;
}

}  // namespace quenzo
