// What a picture's large opaque faces hide, so that the parts of a grouped mesh behind them need not be handed over.
#pragma once

#include <vector>

#include "engine/render/dynamic_mesh.h"

namespace quenzo {

class Material;

// Finds the flat faces among the triangles of `mesh` from `firstIndex` on that may hide what lies behind them, and
// adds them to `mesh.occluders`. The planes of those triangles must be in `mesh.planes` already.
void FindOccluders(DynamicMesh& mesh, int firstIndex, int indexCount);

// A coarse grid over a viewport holding, in each cell, a depth that something drawn opaque fills the whole cell
// nearer than: the farthest point of the nearest face that covers all of it. It never says that a thing is hidden
// where a pixel of it would show, so a picture drawn with it is the same as one drawn without.
class OcclusionMap {
 public:
  // `width` and `height` in pixels; the viewport's cells are this many pixels square.
  static constexpr int kCellPixels = 8;

  OcclusionMap(int width, int height);

  // Adds the occluders of a draw of the triangles from `firstIndex` on. `mirrored` as the device's front faces go.
  void Add(const DynamicMesh& mesh, int firstIndex, int indexCount, const Matrix4x4& localToClip,
           const Material& material, bool mirrored);
  // Whether every pixel that the box could cover is filled by the faces added, nearer than all of the box.
  bool Hides(const Bounds& bounds, const Matrix4x4& localToClip) const;

  // Whether what a material draws fills the depth of every pixel that its triangles cover.
  static bool Fills(const Material& material);
  // Whether a material's triangles are hidden by nearer depth.
  static bool Tested(const Material& material);

  bool empty() const { return empty_; }

 private:
  float& At(int x, int y) { return farthest_[y * columns_ + x]; }
  float At(int x, int y) const { return farthest_[y * columns_ + x]; }

  int columns_;
  int rows_;
  float cellsAcross_;
  float cellsUp_;
  bool empty_ = true;
  // The view depth (clip w) of each cell's filling face at its farthest, or infinity.
  std::vector<float> farthest_;
};

}  // namespace quenzo
