/*
 * Wraps the names that OpenGL hands out, and the textures, mesh buffers and framebuffers built on
 * them. Constructing a Name takes an id from GL, while destroying one just queues it until
 * DeleteAbandoned runs. Textures can be filled while the window opens and claimed later by size
 * and colour, through a list under a lock. A mesh's layout remembers its attributes and index
 * buffer, so binding the layout prepares a draw. A framebuffer with several samples is drawn in
 * one object and copied into its texture's object when the pixels are next wanted, which
 * needsResolve_ tracks.
 */
#include "engine/render/gl/objects.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/base/errors.h"
#include "engine/render/gl/window.h"

namespace quenzo::gl {
namespace {

// Keeps the kind beside the id, since each kind has its own delete function.
struct AbandonedName {
  Name::Kind kind;
  GLuint id;
};

// The list is never destroyed, so a Name that dies during the program's exit can still be added to
// it.
std::vector<AbandonedName>& Abandoned() {
  static auto* names = new std::vector<AbandonedName>;
  return *names;
}

struct NameFunctions {
  void (*generate)(GLsizei, GLuint*);
  void (*remove)(GLsizei, const GLuint*);
};

NameFunctions FunctionsOf(Name::Kind kind) {
  switch (kind) {
    case Name::Kind::Texture:
      return {glGenTextures, glDeleteTextures};
    case Name::Kind::Buffer:
      return {glGenBuffers, glDeleteBuffers};
    case Name::Kind::VertexArray:
      return {glGenVertexArrays, glDeleteVertexArrays};
    case Name::Kind::Renderbuffer:
      return {glGenRenderbuffers, glDeleteRenderbuffers};
    case Name::Kind::Framebuffer:
      return {glGenFramebuffers, glDeleteFramebuffers};
  }
}

// Without mipmaps the filter must not ask for them: a texture given just its first level would be
// incomplete and could not be sampled. Trilinear then comes to the same as Bilinear.
GLint MinifyingFilter(FilterMode filter, bool mipmaps) {
  switch (filter) {
    case FilterMode::Point:
      return mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    case FilterMode::Bilinear:
      return mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    case FilterMode::Trilinear:
      return mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
  }
}

// The offset counts from the start of the buffer bound to GL_ARRAY_BUFFER, so that must be bound
// first, as must the layout. Bytes are normalised: a channel of 255 reaches the shader as 1.
void DescribeAttribute(GLuint location, int size, GLenum type, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                        reinterpret_cast<void*>(offset));
}

// The next level of a texture's chain: each texel the mean of the two by two above it, where a side of odd length
// takes its last row or column twice. Made here rather than by the driver, whose software renderer compiles a shader
// for its first chain, a picture's worth of time in the frame that first shows a texture.
Image HalfSize(const Image& image) {
  // Halves round down but stay at least one, so 5 by 1 becomes 2 by 1 and then 1 by 1.
  const int width = std::max(1, image.width / 2);
  const int height = std::max(1, image.height / 2);
  Image half{width, height, std::vector<Color32>(static_cast<size_t>(width) * height)};
  // The clamp serves a side of one texel, where 2 * 0 + 1 would otherwise read past the edge.
  const auto at = [&image](int x, int y) {
    return image
        .texels[static_cast<size_t>(std::min(y, image.height - 1)) * image.width + std::min(x, image.width - 1)];
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::array quad = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1), at(2 * x + 1, 2 * y + 1)};
      const auto mean = [&quad](uint8_t Color32::* channel) {
        // Starting at two rounds the mean to the nearest: channels 0, 0, 1 and 1 give 4 / 4 = 1,
        // not 0. Four of 255 give 1022 / 4 = 255, which still fits a byte.
        int sum = 2;
        for (const Color32& texel : quad) {
          sum += texel.*channel;
        }
        return static_cast<uint8_t>(sum / 4);
      };
      half.texels[static_cast<size_t>(y) * width + x] =
          Color32{mean(&Color32::r), mean(&Color32::g), mean(&Color32::b), mean(&Color32::a)};
    }
  }
  return half;
}

struct FilledTexture {
  int width = 0;
  int height = 0;
  Color32 fill;
  std::unique_ptr<TextureObject> texture;
};

// Guards the list below, which FillAhead's work adds to and TakeFilledAhead takes from.
std::mutex filledAheadLock;

std::vector<FilledTexture>& FilledAhead() {
  static auto* textures = new std::vector<FilledTexture>;
  return *textures;
}

// Rows of the fill sent at a time, so that no image of the whole texture's size is made for it.
constexpr int kFillRows = 64;

}  // namespace

Name::Name(Kind kind) : kind_(kind) {
  Window::Require();
  FunctionsOf(kind).generate(1, &id_);
}

// Makes no GL call, so the id stays in use until DeleteAbandoned.
Name::~Name() {
  Abandoned().push_back({kind_, id_});
}

// The list is emptied after the deletions, or the next call would delete the same ids again, by
// when GL may have given them to new objects.
void Name::DeleteAbandoned() {
  for (const AbandonedName& name : Abandoned()) {
    FunctionsOf(name.kind).remove(1, &name.id);
  }
  Abandoned().clear();
}

void TextureObject::FillAhead(int width, int height, Color32 fill) {
  Window::WhileOpening([width, height, fill] {
    auto texture = std::make_unique<TextureObject>();
    glBindTexture(GL_TEXTURE_2D, texture->id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // One band of rows serves for the whole texture. At a height of 150 the loop sends it at rows
    // 0, 64 and 128, the last time just 22 rows of it.
    const std::vector<Color32> rows(static_cast<size_t>(width) * std::min(height, kFillRows), fill);
    for (int y = 0; y < height; y += kFillRows) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, std::min(kFillRows, height - y), GL_RGBA, GL_UNSIGNED_BYTE,
                      rows.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // Taken after the GL work, so a caller of TakeFilledAhead does not wait while a texture is
    // being filled.
    const std::scoped_lock held(filledAheadLock);
    FilledAhead().push_back({width, height, fill, std::move(texture)});
  });
}

// Hands over ownership and drops the entry, so each texture is given out once. Null means that
// none of that size and fill is in the list at the moment.
std::unique_ptr<TextureObject> TextureObject::TakeFilledAhead(int width, int height, Color32 fill) {
  const std::scoped_lock held(filledAheadLock);
  std::vector<FilledTexture>& made = FilledAhead();
  const auto found = std::ranges::find_if(made, [&](const FilledTexture& texture) {
    return texture.width == width && texture.height == height && texture.fill == fill;
  });
  if (found == made.end()) return nullptr;
  std::unique_ptr<TextureObject> texture = std::move(found->texture);
  made.erase(found);
  return texture;
}

void TextureObject::Upload(const Image& image, bool mipmaps) {
  mipmaps_ = mipmaps;
  glBindTexture(GL_TEXTURE_2D, id());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.texels.data());
  if (!mipmaps) return;
  Image level = HalfSize(image);
  // The chain has to run down to one texel for GL to count it complete: 8 by 2 is followed by 4 by
  // 1, 2 by 1 and 1 by 1.
  for (GLint index = 1;; ++index) {
    glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 level.texels.data());
    if (level.width == 1 && level.height == 1) break;
    level = HalfSize(level);
  }
}

// Makes a texture of `height` rows and fills those from row zero up to the image's height, which
// must not be greater. The rows beyond hold undefined texels until something writes them.
void TextureObject::UploadLowerRows(const Image& image, int height) {
  mipmaps_ = false;
  glBindTexture(GL_TEXTURE_2D, id());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  if (image.height == 0) return;
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.texels.data());
}

void TextureObject::UploadBlock(const Image& image, int x, int y, int width, int height) {
  glBindTexture(GL_TEXTURE_2D, id());
  // The block is cut out of the whole picture, so GL must step by the picture's width from row to
  // row. With a width of 100, x = 10 and y = 3 start at texel 310. Left set, this length would
  // skew later uploads, so it goes back to zero, meaning the width of the upload itself.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, image.width);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                  image.texels.data() + static_cast<size_t>(y) * image.width + x);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void TextureObject::Allocate(int width, int height) {
  glBindTexture(GL_TEXTURE_2D, id());
  // This storage is immutable: its contents may change, but its size cannot, and a later Upload to
  // the same texture would fail.
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
}

// Filter and wrapping are stored in the texture, so they are set at each bind and the last
// caller's choice holds. The unit stays active, and later texture binds act on it.
void TextureObject::Bind(int unit, FilterMode filter, TextureWrapMode wrap) {
  const GLint wrapping = wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, id());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinifyingFilter(filter, mipmaps_));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapping);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapping);
}

MeshBuffers::MeshBuffers() {
  // The layout comes first, because it records the index buffer bound after it. The vertex buffer
  // is recorded by each attribute instead, so it has to be bound before they are described.
  glBindVertexArray(layout_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
  DescribeAttribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
  DescribeAttribute(1, 2, GL_FLOAT, offsetof(Vertex, uv));
  DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
  DescribeAttribute(3, 3, GL_FLOAT, offsetof(Vertex, normal));
}

void MeshBuffers::Upload(const DynamicMesh& mesh) {
  // What has changed once will change again.
  const GLenum usage = uploaded_ ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  uploaded_ = true;
  glBindVertexArray(layout_.id());
  // The layout brings back its index buffer but not this binding, which has to be made again
  // before the vertices are sent.
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
  glBufferData(GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(Vertex), mesh.vertices.data(), usage);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(uint32_t), mesh.indices.data(), usage);
}

void MeshBuffers::Draw(int firstIndex, int indexCount) {
  glBindVertexArray(layout_.id());
  // GL takes the start as an offset in bytes: index 6 is byte 24.
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)));
}

void MeshBuffers::DrawListed(const std::vector<uint32_t>& indices) {
  // One buffer for every mesh, filled anew for each such draw.
  static const auto* listed = new Name(Name::Kind::Buffer);
  glBindVertexArray(layout_.id());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, listed->id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
  // The layout keeps the mesh's own indices for its other draws.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
}

Framebuffer::Framebuffer(int width, int height, bool depth, int samples) : width_(width), height_(height) {
  texture_.Allocate(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, resolved_.id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_.id(), 0);

  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // One sample or fewer means none, and a request beyond the device's limit is lowered to it: 8
  // becomes 4 where 4 is the most.
  samples = samples > 1 ? std::min(samples, maxSamples) : 0;
  if (samples > 0) {
    // Stays bound, so the colour and depth storage below go to this object and not to the one that
    // holds the texture.
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.emplace(Name::Kind::Framebuffer).id());
    AttachStorage(colorBuffer_, GL_RGBA8, GL_COLOR_ATTACHMENT0, samples);
  }
  // Has the same sample count as the colour, without which the framebuffer would be incomplete.
  // Zero samples give plain storage.
  if (depth) AttachStorage(depthBuffer_, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT, samples);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw NotSupported(fmt::format("The graphics device cannot draw into {} x {} texels", width, height));
  }

  // New storage holds undefined texels. A scissor or a closed depth mask left by earlier drawing
  // would limit the clear, so both are reset first.
  BindForDrawing();
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Attaches to whichever framebuffer is bound at the time, so the caller must bind the right one
// first.
void Framebuffer::AttachStorage(std::optional<Name>& buffer, unsigned format, unsigned attachment, int samples) {
  glBindRenderbuffer(GL_RENDERBUFFER, buffer.emplace(Name::Kind::Renderbuffer).id());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width_, height_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer->id());
}

void Framebuffer::BindNone() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

// Marks the texture as out of date when there are several samples. Call it again before drawing on
// after a Resolve, or the new pixels will not be copied.
void Framebuffer::BindForDrawing() {
  glBindFramebuffer(GL_FRAMEBUFFER, multisampled_ ? multisampled_->id() : resolved_.id());
  needsResolve_ = multisampled_.has_value();
}

TextureObject& Framebuffer::texture() {
  Resolve();
  return texture_;
}

// Rows come in GL's order, the bottom one first.
Image Framebuffer::Read() {
  Resolve();
  Image image{width_, height_, std::vector<Color32>(static_cast<size_t>(width_) * height_)};
  glBindFramebuffer(GL_FRAMEBUFFER, resolved_.id());
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.texels.data());
  return image;
}

void Framebuffer::CopyToWindow() {
  Resolve();
  CopyPixels(resolved_.id(), 0);
}

void Framebuffer::Finish() {
  Resolve();
  glFinish();
}

// Copies at most once for each BindForDrawing. The flag is set only when multisampled_ has a
// value, so the dereference below always finds one.
void Framebuffer::Resolve() {
  if (!needsResolve_) return;
  needsResolve_ = false;
  CopyPixels(multisampled_->id(), resolved_.id());
}

// Copies colour alone, at the same size. The scissor would cut the copy short, so it is switched
// off. Both framebuffer bindings stay changed afterwards, so drawing again needs a new bind.
void Framebuffer::CopyPixels(unsigned from, unsigned to) const {
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace quenzo::gl
