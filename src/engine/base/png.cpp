/*
 * Encodes texels as a PNG in memory. EncodeRgba turns them into filtered rows, passes those to the
 * compressor or to Store, and wraps the result in chunks. Two checksums are involved: Adler covers
 * the raw rows inside Store's zlib stream, and Crc covers each chunk's type and data.
 */
#include "engine/base/png.h"

#include <array>

#include "engine/base/errors.h"

namespace quenzo::Png {
namespace {

// The most that one stored deflate block holds.
constexpr std::size_t kStoredBlockBytes = 65535;

// Built once, on the first call; the language makes that initialization thread-safe.
const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> result{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int bit = 0; bit < 8; ++bit) {
        // Works from the low bit up, so the polynomial is in its bit-reversed form.
        c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      }
      result[n] = c;
    }
    return result;
  }();
  return table;
}

std::uint32_t Crc(ByteView data) {
  std::uint32_t crc = 0xffffffffu;
  for (const std::uint8_t byte : data) {
    crc = CrcTable()[(crc ^ byte) & 0xff] ^ (crc >> 8);
  }
  return crc ^ 0xffffffffu;
}

std::uint32_t Adler(ByteView data) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t byte : data) {
    // Reducing at every byte keeps both sums below 65536, so they fit the two halves of the
    // result. The single byte 97 gives 98 in each half.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PutBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

void PutChunk(Bytes& out, std::string_view type, ByteView data) {
  // The length counts the data alone, while the checksum also covers the type.
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  Bytes typed(type.begin(), type.end());
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBigEndian(out, Crc(typed));
}

// A zlib stream of stored blocks.
Bytes Store(ByteView raw) {
  Bytes out = {0x78, 0x01};
  std::size_t offset = 0;
  // The body runs at least once, so empty input still yields the final block that a deflate stream
  // must have.
  do {
    // 70000 bytes make two blocks, of 65535 and 4465.
    const std::size_t length = std::min(kStoredBlockBytes, raw.size() - offset);
    const bool last = offset + length == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<std::uint8_t>(length));
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    // The format repeats the length as its complement: a length of 5 is written 05 00 fa ff.
    out.push_back(static_cast<std::uint8_t>(~length));
    out.push_back(static_cast<std::uint8_t>(~length >> 8));
    out.insert(out.end(), raw.begin() + offset, raw.begin() + offset + length);
    offset += length;
  } while (offset < raw.size());
  PutBigEndian(out, Adler(raw));
  return out;
}

}  // namespace

Bytes EncodeRgba(int width, int height, std::span<const Color32> texels, const Compressor& compress) {
  // Widening the width first keeps the product from overflowing int.
  if (width <= 0 || height <= 0 || texels.size() != static_cast<std::size_t>(width) * height) {
    throw ArgumentError("a picture's texels do not match its size");
  }
  // A PNG lists its rows from the top, each after its filter's byte: 0 for none, 2 for the difference from the row
  // above.
  constexpr std::uint8_t kUp = 2;
  Bytes raw;
  raw.reserve((static_cast<std::size_t>(width) * 4 + 1) * height);
  // Texels start at the bottom and PNG rows at the top, so the rows are taken in reverse.
  for (int row = height - 1; row >= 0; --row) {
    // The top row has none above it to subtract. Stored blocks do not shrink, so filtering would
    // gain nothing without a compressor.
    const bool up = compress && row != height - 1;
    raw.push_back(up ? kUp : 0);
    const auto texel = [&](int y, int x) { return texels[static_cast<std::size_t>(y) * width + x]; };
    for (int x = 0; x < width; ++x) {
      const Color32 here = texel(row, x);
      const Color32 above = up ? texel(row + 1, x) : Color32{0, 0, 0, 0};
      // Differences wrap modulo 256: 10 - 20 is stored as 246, and a decoder adding 20 gets 10
      // back.
      raw.insert(raw.end(), {static_cast<std::uint8_t>(here.r - above.r), static_cast<std::uint8_t>(here.g - above.g),
                             static_cast<std::uint8_t>(here.b - above.b), static_cast<std::uint8_t>(here.a - above.a)});
    }
  }
  Bytes header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, no interlacing.

  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The format wants the header chunk first and the empty IEND last.
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", compress ? compress(raw) : Store(raw));
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace quenzo::Png
