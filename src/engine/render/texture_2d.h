#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace quenzo {

// Every format is stored as RGBA; RGB24 reads back opaque.
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

// A texture whose texels can be read and written, with the origin at the bottom-left. Changes show after Apply.
class Texture2D : public Texture {
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);
  explicit Texture2D(Image image, FilterMode filter = FilterMode::Point, bool mipmaps = false);
  ~Texture2D() override;

  static Ref<Texture2D> whiteTexture();

  int width() const override { return image_.width; }
  int height() const override { return std::max(image_.height, heldRows_); }
  TextureFormat format() const { return format_; }

  // Coordinates outside the texture wrap or clamp, as wrapMode says.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);

  // Blocks run row by row from the bottom. One that does not fit the texture, or too few colours, throw ArgumentError.
  std::vector<Color> GetPixels() const;
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  void SetPixels(const std::vector<Color>& colors);
  void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
  const std::vector<Color32>& GetPixels32() const { return image_.texels; }
  void SetPixels32(std::vector<Color32> colors);

  // For a large texture without mipmaps of which only the lowest rows are written and drawn from, in the order they are
  // reached: it is `height` tall on the device, while its image holds only the rows that GrowImage has added, with room
  // kept for the rest so that growing copies nothing. The rows above the image's are not drawn from. Resize and
  // LoadImage make the image whole again.
  void HoldRowsAsReached(int height);
  // Adds rows of `fill` to the image, up to `rows` in all but no more than the texture's height, and has them sent with
  // the blocks applied unless the texture on the device holds that fill there already.
  void GrowImage(int rows, Color32 fill);

  // The texels themselves, for bulk work.
  Image& image() { return image_; }
  const Image& image() const { return image_; }

  void Apply() {
    changed_ = true;
    filledAhead_.reset();
  }
  // Has a texture of that size, every texel `fill`, made and filled on the device now, beside the caller, on the thread
  // that opens the window; nothing where no window is being opened.
  static void StartFillingOnDevice(int width, int height, Color32 fill);
  // For a texture whose image is `fill` throughout, as it was made: its first upload takes the texture that
  // StartFillingOnDevice made of its size and fill, where there is one, in place of sending the image, and sends only
  // the blocks applied since. After Apply or any other change of texels but ApplyBlock's, the image is sent whole.
  void UseFilledOnDevice(Color32 fill);
  // Cheaper, for a large texture without mipmaps of which only that block has changed: only its texels are sent.
  void ApplyBlock(int x, int y, int blockWidth, int blockHeight);
  // The texels are lost.
  void Resize(int width, int height);
  // Takes the size and texels of a PNG or JPEG and applies them. Answers false and changes nothing for other bytes.
  bool LoadImage(std::span<const uint8_t> bytes);
  // The same for a picture already decoded.
  void LoadImage(Image decoded);
  std::vector<uint8_t> EncodeToPNG() const { return image_.EncodePng(); }
  // Copies from RenderTexture::active, or from the screen when there is none.
  void ReadPixels(Rect source, int x, int y);

  gl::TextureObject& OnDevice() override;

 private:
  Color32 Stored(Color color) const;
  void CheckBlock(int x, int y, int blockWidth, int blockHeight) const;

  Image image_;
  TextureFormat format_ = TextureFormat::RGBA32;
  bool mipmaps_ = false;
  bool changed_ = true;
  std::optional<Color32> filledAhead_;
  // What the device's rows above the image hold, where that is known to be one colour.
  std::optional<Color32> deviceFill_;
  int heldRows_ = 0;
  // Blocks on the same rows are sent as one, with the texels between them.
  struct Block {
    int x, y, width, height;
  };
  std::vector<Block> changedBlocks_;
  std::unique_ptr<gl::TextureObject> device_;
};

}  // namespace quenzo
