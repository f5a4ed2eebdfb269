/*
 * Cuts a skin into the faces of its body parts and joins them again. Fixed rectangles link the two
 * directions: each picture is copied out of the editor's `BaseTexture` and later written back to
 * the same place. The regions must therefore be rebuilt for the current mode before anything is
 * cut or composed. The two arms share one set of rectangles, as do the two legs, so their faces
 * are replaced in pairs.
 */
#include "game/progression/skins/editor/skin_faces.h"

#include <algorithm>

#include "engine/base/mathf.h"
#include "engine/render/texture_2d.h"
#include "game/progression/skins/editor/skin_editor.h"

namespace quenzo {
namespace {

using Faces = SkinFaces::FaceRects;

// Where each face lies in a 64x32 skin, in texels from the bottom-left corner. The two legs share one region, and so
// do the two arms.
Faces HeadFaces() {
  Faces faces;
  faces["top"] = {8, 24, 8, 8};
  faces["bottom"] = {16, 24, 8, 8};
  faces["right"] = {0, 16, 8, 8};
  faces["front"] = {8, 16, 8, 8};
  faces["left"] = {16, 16, 8, 8};
  faces["back"] = {24, 16, 8, 8};
  return faces;
}

// A limb of 4x12x4 texels whose net begins at x.
Faces LimbFaces(float x) {
  // With x = 40 the right, front, left and back faces start at 40, 44, 48 and 52, and the net ends
  // at 56.
  Faces faces;
  faces["top"] = {x + 4, 12, 4, 4};
  faces["bottom"] = {x + 8, 12, 4, 4};
  faces["right"] = {x, 0, 4, 12};
  faces["front"] = {x + 4, 0, 4, 12};
  faces["left"] = {x + 8, 0, 4, 12};
  faces["back"] = {x + 12, 0, 4, 12};
  return faces;
}

Faces BodyFaces() {
  // Fills the columns from 16 to 40, between the legs' net and the arms'.
  Faces faces;
  faces["top"] = {20, 12, 8, 4};
  faces["bottom"] = {28, 12, 8, 4};
  faces["right"] = {16, 0, 4, 12};
  faces["front"] = {20, 0, 8, 12};
  faces["left"] = {28, 0, 4, 12};
  faces["back"] = {32, 0, 8, 12};
  return faces;
}

bool IsArm(const std::string& part) {
  return part == SkinEditor::kRightArm || part == SkinEditor::kLeftArm;
}

bool IsLeg(const std::string& part) {
  return part == SkinEditor::kRightLeg || part == SkinEditor::kLeftLeg;
}

void Replace(const std::string& part, const SkinFaces::FaceTextures& faces) {
  // `faces` must not be the map's own entry for this part, as that entry is erased before the
  // copy; CollectPartEdits passes a map of its own.
  SkinFaces::faceTextures.erase(part);
  SkinFaces::faceTextures[part] = faces;
}

}  // namespace

void SkinFaces::RebuildRegions() {
  regions.clear();
  // Capes and logos are painted whole: with no regions, BuildFaceTextures makes no faces and
  // ShowPart finds no part.
  if (SkinEditor::Mode != SkinEditorMode::Skin) return;
  regions[SkinEditor::kHead] = HeadFaces();
  regions[SkinEditor::kRightLeg] = LimbFaces(0);
  regions[SkinEditor::kLeftLeg] = LimbFaces(0);
  regions[SkinEditor::kBody] = BodyFaces();
  regions[SkinEditor::kRightArm] = LimbFaces(40);
  regions[SkinEditor::kLeftArm] = LimbFaces(40);
}

void SkinFaces::BuildFaceTextures() {
  faceTextures.clear();
  for (const auto& [part, faces] : regions) {
    FaceTextures textures;
    for (const auto& [face, rectangle] : faces) {
      textures[face] = CropTexture(SkinEditor::BaseTexture, rectangle);
    }
    faceTextures[part] = textures;
  }
}

Ref<Texture2D> SkinFaces::CropTexture(const Ref<Texture2D>& texture, Rect rectangle) {
  const int x = Mathf::TruncateToInt(rectangle.x);
  const int y = Mathf::TruncateToInt(rectangle.y);
  const int width = Mathf::TruncateToInt(rectangle.width);
  const int height = Mathf::TruncateToInt(rectangle.height);
  const std::vector<Color> block = texture->GetPixels(x, y, width, height);
  Ref<Texture2D> crop = Create<Texture2D>(width, height, TextureFormat::ARGB32, true);
  crop->filterMode = FilterMode::Point;
  crop->SetPixels(block);
  crop->Apply();
  return crop;
}

Ref<Texture2D> SkinFaces::ComposeSkin(const OrderedMap<std::string, FaceTextures>& faces) {
  Ref<Texture2D> skin = Create<Texture2D>(SkinEditor::BaseTexture->width(), SkinEditor::BaseTexture->height(),
                                          TextureFormat::RGBA32, false);
  // Texels outside every region stay clear, whatever `BaseTexture` holds there.
  skin->SetPixels(std::vector<Color>(static_cast<size_t>(skin->width() * skin->height()), Color::clear));
  for (const auto& [part, textures] : faces) {
    for (const auto& [face, texture] : textures) {
      const Rect rectangle = regions.at(part).at(face);
      // Limbs that share a region write to it twice and the later one wins, so both must hold the
      // same pictures; ReplacePartFaces sees to that.
      skin->SetPixels(Mathf::RoundToInt(rectangle.x), Mathf::RoundToInt(rectangle.y),
                      Mathf::RoundToInt(rectangle.width), Mathf::RoundToInt(rectangle.height), texture->GetPixels());
    }
  }
  skin->filterMode = FilterMode::Point;
  skin->Apply();
  return skin;
}

void SkinFaces::ReplacePartFaces(const std::string& part, const FaceTextures& faces) {
  if (IsArm(part)) {
    Replace(SkinEditor::kRightArm, faces);
    Replace(SkinEditor::kLeftArm, faces);
  }
  if (IsLeg(part)) {
    Replace(SkinEditor::kRightLeg, faces);
    Replace(SkinEditor::kLeftLeg, faces);
  }
  // The head and the body are replaced only here; for an arm or a leg this repeats the same value.
  Replace(part, faces);
}

}  // namespace quenzo
