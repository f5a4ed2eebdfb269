#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/dynamic_mesh.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

// The things that live on the graphics device. Making one starts the graphics context if there is none yet.
namespace quenzo::gl {

// Owns one OpenGL name. Names are deleted by the next DeleteAbandoned, never by a destructor, since statics die after
// the driver has shut down.
class Name {
 public:
  enum class Kind { Texture, Buffer, VertexArray, Renderbuffer, Framebuffer };

  explicit Name(Kind kind);
  ~Name();
  Name(const Name&) = delete;
  Name& operator=(const Name&) = delete;

  static void DeleteAbandoned();

  unsigned id() const { return id_; }

 private:
  Kind kind_;
  unsigned id_ = 0;
};

class TextureObject {
 public:
  // Has the thread that opens the window make a texture of that size, every texel `fill`, while the caller goes on, so
  // that the first picture to show such a texture does not wait for the driver to make room for it and fill it. Nothing
  // is made where no window is being opened.
  static void FillAhead(int width, int height, Color32 fill);
  // The texture FillAhead made of that size and fill, once; else none.
  static std::unique_ptr<TextureObject> TakeFilledAhead(int width, int height, Color32 fill);

  void Upload(const Image& image, bool mipmaps);
  // Makes the texture `height` tall, without mipmaps, and sends the image as its lowest rows. What the rows above hold
  // is the driver's.
  void UploadLowerRows(const Image& image, int height);
  // Of an image as large as the one uploaded last.
  // The block of the image at (x, y), to the same place in the texture.
  void UploadBlock(const Image& image, int x, int y, int width, int height);
  void Allocate(int width, int height);
  void Bind(int unit, FilterMode filter, TextureWrapMode wrap);

  unsigned id() const { return name_.id(); }
  bool mipmaps() const { return mipmaps_; }

 private:
  Name name_{Name::Kind::Texture};
  bool mipmaps_ = false;
};

class MeshBuffers {
 public:
  MeshBuffers();

  void Upload(const DynamicMesh& mesh);
  void Draw(int firstIndex, int indexCount);
  // Of the vertices uploaded, the triangles that these indices list.
  void DrawListed(const std::vector<uint32_t>& indices);

 private:
  Name layout_{Name::Kind::VertexArray};
  Name vertices_{Name::Kind::Buffer};
  Name indices_{Name::Kind::Buffer};
  bool uploaded_ = false;
};

// A picture to draw into. With several samples it draws into buffers of its own, and resolves them when it is read.
class Framebuffer {
 public:
  Framebuffer(int width, int height, bool depth, int samples);
  // Binds the window's own framebuffer and no texture, as a context starts: for a framebuffer made on a thread whose
  // work the context's next thread must not find bound.
  static void BindNone();

  void BindForDrawing();
  TextureObject& texture();
  Image Read();
  void CopyToWindow();
  // Returns when all that was drawn has been carried out.
  void Finish();

 private:
  void AttachStorage(std::optional<Name>& buffer, unsigned format, unsigned attachment, int samples);
  void Resolve();
  void CopyPixels(unsigned from, unsigned to) const;

  int width_;
  int height_;
  TextureObject texture_;
  Name resolved_{Name::Kind::Framebuffer};
  std::optional<Name> multisampled_;
  std::optional<Name> colorBuffer_;
  std::optional<Name> depthBuffer_;
  bool needsResolve_ = false;
};

}  // namespace quenzo::gl
