/*
 * Keeps the texels in image_ and brings the device copy up to date in OnDevice(). The pixel
 * setters change image_ alone; ApplyBlock() notes rectangles to send, while changed_ asks for the
 * whole image. HoldRowsAsReached() and GrowImage() let the image gain rows bit by bit while the
 * device copy has room for the full height. A device texture filled beforehand with one colour can
 * take the place of the first full upload, after which only the noted blocks are sent.
 */
#include "engine/render/texture_2d.h"

#include <algorithm>

#include "engine/render/display.h"
#include "engine/render/gl/objects.h"
#include "engine/render/render_texture.h"
#include "engine/scene/resources.h"

namespace quenzo {
namespace {

constexpr Color32 kUnwrittenTexel(205, 205, 205, 205);

Ref<Object> LoadPicture(const ContentNode& file) {
  const std::string& bytes = file.Text();
  // The node's text holds the raw bytes of the picture, viewed here without copying.
  std::optional<Image> image = Image::Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  if (!image) file.Fail("the picture cannot be read");
  return Create<Texture2D>(std::move(*image));
}

const ResourceKind kPngKind = ResourceKind::Of<Texture2D, Texture>("png", &LoadPicture);

// The size must be at least 1. Adding it after the first remainder brings negative coordinates
// into range: with size 4, Repeat takes -1 to 3 and 5 to 1, where Clamp gives 0 and 3.
int Wrap(int coordinate, int size, TextureWrapMode mode) {
  return mode == TextureWrapMode::Clamp ? std::clamp(coordinate, 0, size - 1) : (coordinate % size + size) % size;
}

}  // namespace

// format_ has to be set before Resize() runs, because the fill goes through Stored(), which reads
// it.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps) : format_(format), mipmaps_(mipmaps) {
  Resize(width, height);
}

Texture2D::Texture2D(Image image, FilterMode filter, bool mipmaps) : image_(std::move(image)), mipmaps_(mipmaps) {
  filterMode = filter;
}

Texture2D::~Texture2D() = default;

// Every caller gets the same texture, so a write to it would show wherever it is used.
Ref<Texture2D> Texture2D::whiteTexture() {
  static const Ref<Texture2D> white = Create<Texture2D>(Image::Filled(4, 4, Color::white));
  Lifetime::Protect(*white);
  return white;
}

// Wraps at the rows that image_ has so far, so a texture still growing is not read past its last
// row.
Color Texture2D::GetPixel(int x, int y) const {
  return image_.At(Wrap(x, width(), wrapMode), Wrap(y, image_.height, wrapMode));
}

void Texture2D::SetPixel(int x, int y, Color color) {
  // A plain device fill would no longer match the image, so the first upload has to send the
  // texels themselves.
  filledAhead_.reset();
  image_.At(Wrap(x, width(), wrapMode), Wrap(y, image_.height, wrapMode)) = Stored(color);
}

std::vector<Color> Texture2D::GetPixels() const {
  return {image_.texels.begin(), image_.texels.end()};
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
  CheckBlock(x, y, blockWidth, blockHeight);
  std::vector<Color> colors;
  colors.reserve(static_cast<size_t>(blockWidth) * blockHeight);
  for (int row = 0; row < blockHeight; ++row) {
    for (int column = 0; column < blockWidth; ++column) {
      colors.push_back(image_.At(x + column, y + row));
    }
  }
  return colors;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
  SetPixels(0, 0, width(), image_.height, colors);
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
  filledAhead_.reset();
  CheckBlock(x, y, blockWidth, blockHeight);
  // Colours beyond the block's size are ignored. They are read row by row: in a block 3 wide,
  // column 2 of row 1 is colors[5].
  if (std::ssize(colors) < blockWidth * blockHeight) throw ArgumentError("Too few colours for the block");
  for (int row = 0; row < blockHeight; ++row) {
    for (int column = 0; column < blockWidth; ++column) {
      image_.At(x + column, y + row) = Stored(colors[row * blockWidth + column]);
    }
  }
}

void Texture2D::SetPixels32(std::vector<Color32> colors) {
  filledAhead_.reset();
  if (colors.size() != image_.texels.size()) throw ArgumentError("The colours do not fit the texture");
  image_.texels = std::move(colors);
}

void Texture2D::Resize(int width, int height) {
  filledAhead_.reset();
  heldRows_ = 0;
  image_ = Image::Filled(width, height, Stored(kUnwrittenTexel));
}

// Reserves room for all the rows at once, so that GrowImage() can add them without moving the
// texels. image_.height stays as it is until then.
void Texture2D::HoldRowsAsReached(int height) {
  heldRows_ = height;
  image_.texels.reserve(static_cast<size_t>(image_.width) * height);
}

void Texture2D::GrowImage(int rows, Color32 fill) {
  const int from = image_.height;
  rows = std::min(rows, height());
  if (rows <= from) return;
  // The width does not change, so the rows already there keep their place and only the added
  // texels take the fill.
  image_.texels.resize(static_cast<size_t>(image_.width) * rows, fill);
  image_.height = rows;
  // If the device texture, or the one due to be taken, already has this colour in the new rows,
  // there is nothing to send. Otherwise the new rows are noted as a block.
  const bool filledThere = device_ ? deviceFill_ == fill : filledAhead_ == fill;
  if (!filledThere) ApplyBlock(0, from, image_.width, rows - from);
}

// A picture that cannot be decoded leaves the texture as it was.
bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
  std::optional<Image> decoded = Image::Decode(bytes);
  if (!decoded) return false;
  LoadImage(std::move(*decoded));
  return true;
}

void Texture2D::LoadImage(Image decoded) {
  heldRows_ = 0;
  image_ = std::move(decoded);
  // Later writes keep their alpha from here on, even if the texture was RGB24 before.
  format_ = TextureFormat::ARGB32;
  Apply();
}

void Texture2D::ReadPixels(Rect source, int x, int y) {
  filledAhead_.reset();
  const Image whole = RenderTexture::active ? RenderTexture::active->ReadImage() : Display::Capture();
  Image block = Image::Filled(source.width, source.height, Color::clear);
  // The negative offset moves the source's corner to the block's origin: with source.x at 10,
  // column 10 of the surface lands in column 0.
  block.Paste(whole, -source.x, -source.y);
  for (Color32& texel : block.texels) {
    texel = Stored(texel);
  }
  image_.Paste(block, x, y);
}

void Texture2D::ApplyBlock(int x, int y, int blockWidth, int blockHeight) {
  CheckBlock(x, y, blockWidth, blockHeight);
  // Blocks over the same rows are joined into one that spans both: columns 0 to 3 and 10 to 11
  // become x 0, width 12. The columns between are sent too, which changes nothing that image_ does
  // not hold. The right edge is worked out before block.x moves, since it depends on the old
  // value.
  for (Block& block : changedBlocks_) {
    if (block.y != y || block.height != blockHeight) continue;
    const int right = std::max(block.x + block.width, x + blockWidth);
    block.x = std::min(block.x, x);
    block.width = right - block.x;
    return;
  }
  changedBlocks_.push_back({x, y, blockWidth, blockHeight});
}

void Texture2D::StartFillingOnDevice(int width, int height, Color32 fill) {
  gl::TextureObject::FillAhead(width, height, fill);
}

void Texture2D::UseFilledOnDevice(Color32 fill) {
  // Only a texture without a device copy and without mipmaps can start from the fill.
  if (!device_ && !mipmaps_) filledAhead_ = fill;
}

gl::TextureObject& Texture2D::OnDevice() {
  // The exchange clears the fill whether or not it is used, so it gets one chance. If no filled
  // texture is to be had, changed_ stays set and the full upload below takes over.
  if (const std::optional<Color32> fill = std::exchange(filledAhead_, std::nullopt); fill && !device_ && changed_) {
    device_ = gl::TextureObject::TakeFilledAhead(width(), height(), *fill);
    if (device_) {
      changed_ = false;
      deviceFill_ = fill;
    }
  }
  if (!device_) device_ = std::make_unique<gl::TextureObject>();
  if (std::exchange(changed_, false)) {
    // While fewer rows exist than are held, only those present are uploaded, along with the full
    // height.
    if (heldRows_ > image_.height) {
      device_->UploadLowerRows(image_, heldRows_);
    } else {
      device_->Upload(image_, mipmaps_);
    }
    // After a full upload the rest of the device texture is no longer known to hold the fill, and
    // the noted blocks have gone with the image.
    deviceFill_.reset();
    changedBlocks_.clear();
  }
  for (const Block& block : std::exchange(changedBlocks_, {})) {
    device_->UploadBlock(image_, block.x, block.y, block.width, block.height);
  }
  return *device_;
}

// RGB24 has no alpha, so its texels are stored opaque.
Color32 Texture2D::Stored(Color color) const {
  return format_ == TextureFormat::RGB24 ? color.WithAlpha(1) : color;
}

void Texture2D::CheckBlock(int x, int y, int blockWidth, int blockHeight) const {
  const int rows = image_.height;
  // Comparing with width() - x avoids a sum that could overflow, and the sign tests come first to
  // keep the subtraction in range. In a width of 8, a block 3 wide at x 6 fails as 3 > 2, while an
  // empty one at x 8 passes.
  if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || blockWidth > width() - x || blockHeight > rows - y) {
    throw ArgumentError(fmt::format("A block of {} x {} at ({}, {}) does not fit a texture of {} x {}", blockWidth,
                                    blockHeight, x, y, width(), rows));
  }
}

}  // namespace quenzo
