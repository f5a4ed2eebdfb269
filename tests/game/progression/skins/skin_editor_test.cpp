/*
 * Checks how the editor cuts a base texture into faces and joins them again, keeps its colours and
 * fills a region. The mode and base texture are set first, then RebuildRegions and
 * BuildFaceTextures are called in that order to fill faceTextures, from which ComposeSkin makes a
 * skin. This state is static, so a test must set the mode and texture it relies on.
 */
#include "game/progression/skins/editor/skin_editor.h"

#include <gtest/gtest.h>

#include "engine/device/player_prefs.h"
#include "engine/render/texture_2d.h"
#include "game/progression/skins/editor/skin_faces.h"
#include "game/progression/skins/editor/skin_painter.h"

namespace quenzo {
namespace {

const Color kGrey{0.4f, 0.4f, 0.4f, 1};
const Color kRed{1, 0, 0, 1};

Ref<Texture2D> Solid(int width, int height, Color colour) {
  Ref<Texture2D> texture = Create<Texture2D>(width, height);
  texture->SetPixels(std::vector<Color>(static_cast<size_t>(width * height), colour));
  return texture;
}

TEST(SkinEditorRegions, AnArmPaintedOnceShowsOnBothArmsAndNothingLiesOutsideTheFaces) {
  SkinEditor::Mode = SkinEditorMode::Skin;
  SkinEditor::BaseTexture = Solid(64, 32, kGrey);
  SkinFaces::RebuildRegions();
  SkinFaces::BuildFaceTextures();
  ASSERT_EQ(SkinFaces::faceTextures.size(), 6u);
  EXPECT_EQ(SkinFaces::faceTextures.at(SkinEditor::kBody).at("front")->width(), 8);
  EXPECT_EQ(SkinFaces::faceTextures.at(SkinEditor::kBody).at("front")->height(), 12);

  SkinFaces::FaceTextures faces = SkinFaces::faceTextures.at(SkinEditor::kLeftArm);
  faces["front"] = Solid(4, 12, kRed);
  SkinFaces::ReplacePartFaces(SkinEditor::kLeftArm, faces);
  // Only the left arm was replaced, yet the right arm now has the new front as well.
  EXPECT_EQ(SkinFaces::faceTextures.at(SkinEditor::kRightArm).at("front"), faces["front"]);

  const Ref<Texture2D> skin = SkinFaces::ComposeSkin(SkinFaces::faceTextures);
  EXPECT_EQ(skin->GetPixel(45, 3), kRed);                     // The arms' front.
  // The grey is compared in byte channels, where a tiny float difference in 0.4 does not show; the
  // 0 and 1 of red are exact.
  EXPECT_EQ(Color32(skin->GetPixel(40, 3)), Color32(kGrey));  // Their right side.
  // The base was opaque grey everywhere, so alpha 0 here shows that only the faces are copied.
  for (const auto [x, y] : {std::pair{40, 20}, {63, 31}, {0, 31}, {58, 5}}) {
    EXPECT_EQ(skin->GetPixel(x, y).a, 0) << x << "," << y;
  }
}

TEST(SkinEditorRegions, CapesAndLogosHaveNoParts) {
  for (const SkinEditorMode mode : {SkinEditorMode::Cape, SkinEditorMode::Logo}) {
    SkinEditor::Mode = mode;
    SkinEditor::BaseTexture = Solid(12, 16, kGrey);
    SkinFaces::RebuildRegions();
    SkinFaces::BuildFaceTextures();
    EXPECT_TRUE(SkinFaces::faceTextures.empty());
  }
}

TEST(SkinEditorColours, ARecentColourIsListedOnceAndTheSixthDropsTheOldest) {
  const std::array<Color, 6> colours{kRed, Color::green, Color::blue, Color::yellow, Color::cyan, Color::magenta};
  for (const Color& colour : colours) {
    EXPECT_TRUE(SkinEditor::PushRecentColour(colour));
  }
  // The newest is in front. Red went in first and fell out with the sixth push, which leaves green
  // last.
  EXPECT_EQ(SkinEditor::recentColours.front(), Color::magenta);
  EXPECT_EQ(SkinEditor::recentColours.back(), Color::green);
  // A repeated colour is not added or moved to the front, but it does become the current one.
  EXPECT_FALSE(SkinEditor::PushRecentColour(Color::blue));
  EXPECT_EQ(SkinEditor::recentColours.front(), Color::magenta);
  EXPECT_EQ(SkinEditor::currentColour, Color::blue);

  // The colour goes in with alpha 0 and comes back opaque.
  SkinEditor::StoreCurrentColour(Color(0.2f, 0.4f, 0.6f, 0));
  EXPECT_EQ(SkinEditor::LoadStoredColour(), Color(0.2f, 0.4f, 0.6f, 1));
}

TEST(SkinPainterFill, FillsTheTouchedRegionOnlyAndLeavesTheSameColourAlone) {
  // 4 x 3, row by row from the bottom: a red wall in column 2 splits the grey.
  std::vector<Color> texels(12, kGrey);
  for (int y = 0; y < 3; ++y) {
    // The index is x + y * width, so column 2 is texels 2, 6 and 10.
    texels[static_cast<size_t>(2 + y * 4)] = kRed;
  }
  // Starting in the middle row at the left edge, the fill has to spread up, down and right; the
  // wall keeps it from column 3.
  SkinPainter::FloodFill(texels, 4, 3, 0, 1, Color::blue);
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(texels[static_cast<size_t>(0 + y * 4)], Color::blue);
    EXPECT_EQ(texels[static_cast<size_t>(1 + y * 4)], Color::blue);
    EXPECT_EQ(texels[static_cast<size_t>(3 + y * 4)], kGrey);
  }
  const std::vector<Color> before = texels;
  // Filling blue with blue must change nothing, since filled texels would go on matching the
  // colour being replaced.
  SkinPainter::FloodFill(texels, 4, 3, 0, 0, Color::blue);
  EXPECT_EQ(texels, before);
}

}  // namespace
}  // namespace quenzo
