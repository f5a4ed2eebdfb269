/*
 * Runs shape and texture scripts through the engine and checks the solids, transforms, baked light
 * and images that come out. Most tests pass a short script to Draw and measure the Blueprint with
 * ExtentOf or IsSolidAt, or hand it on to LightField and BakeFace. The anchor and marker tests
 * build game objects instead and find the parts by path.
 */
#include <map>

#include "engine/art/maps/face_baker.h"
#include "engine/art/maps/map_builder.h"
#include "engine/art/model.h"
#include "engine/art/pictures/icon.h"
#include "engine/art/pictures/portrait.h"
#include "engine/art/pictures/texture_painter.h"
#include "engine/scene/scene.h"

namespace quenzo::art {
namespace {

// The scalar may be a script or the name of a stored model, such as figure/player; both come
// through here.
Blueprint Draw(std::string script) {
  return Model::Draw(ContentNode::MakeScalar(std::move(script)));
}

Extent ExtentOf(const Blueprint& blueprint) {
  Extent extent;
  for (const Solid& solid : blueprint.solids) {
    extent.Include(Occluder(solid).extent.min);
    extent.Include(Occluder(solid).extent.max);
  }
  return extent;
}

bool IsSolidAt(const Blueprint& blueprint, Vector3 point) {
  return std::ranges::any_of(blueprint.solids, [&](const Solid& solid) { return Occluder(solid).Contains(point); });
}

TEST(ShapeScript, PlacesBodies) {
  // A lone size is centred in x and z and stands on zero in y; a..b is taken as written. In the
  // second case n is 3, so 2*n:2 is 2 wide about 6, or 5..7, and the unit of 1/2 makes it
  // 2.5..3.5. In the fourth, the def keeps its own h of 1 in spite of the outer 9, and a turn of
  // 90 takes x 0..1, z 0..2 to x 0..2, z -1..0, moved on by 5.
  const std::tuple<const char*, Vector3, Vector3> cases[] = {
      {"box 2 3 -1..4 red", {-1, 0, -1}, {1, 3, 4}},
      {"vars n=1+2; unit 1/2; box 2*n:2 1...5 -n..-1 red*.5", {2.5f, 0.25f, -1.5f}, {3.5f, 0.5f, -0.5f}},
      {"box 1..2 1 1 red mx rep=3,0,0,2", {-2, 0, -0.5f}, {2, 1, 4.5f}},
      {"def post\n  vars h=1\n  box 0..1 h 0..2 red\nlet h=9\npost 5,0 turn=90\npost h=2", {0, 0, -1}, {7, 2, 2}},
      {"box 1 1 1 red; box 9 9 9 red if=2<1; put none", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
      {"pixels 0,1,0 a=red,2\n  a..\n  aaa", {-1, 1, 0}, {1, 3, 3}},
      {"cyl 2 2 6 brick:red dir=n", {-1, 0, -3}, {1, 2, 3}}};
  for (const auto& [script, min, max] : cases) {
    const Extent extent = ExtentOf(Draw(script));
    EXPECT_LT(Vector3::Distance(extent.min, min) + Vector3::Distance(extent.max, max), 1e-3f) << script;
  }
}

TEST(ShapeScript, CutsOpenings) {
  // The outer walls reach x = 5 and z = 4 either way. Door n2 opens the +z wall at x = 2 only, and
  // the window in the -x wall leaves a sill below it. The cut spans x -1..1 and y 3..5, so it
  // pierces the roof at x = 0 but not at x = 3.
  const Blueprint room = Draw("room 10 4 8 brick trim=white roof=planks doors=n2 windows=w\n  cut 2 3..5 2");
  EXPECT_FALSE(IsSolidAt(room, {2, 1, 3.8f}));
  EXPECT_TRUE(IsSolidAt(room, {-2, 1, 3.8f}));
  EXPECT_TRUE(IsSolidAt(room, {2, 1, -3.8f}));
  EXPECT_FALSE(IsSolidAt(room, {-4.8f, 2, 0}));
  EXPECT_TRUE(IsSolidAt(room, {-4.8f, 0.5f, 0}));
  EXPECT_FALSE(IsSolidAt(room, {0, 3.9f, 0}));
  EXPECT_TRUE(IsSolidAt(room, {3, 3.9f, 0}));
}

TEST(ShapeScript, QuotesTheLineAtFault) {
  // Each line sits indented under an "at" line, so the message has to quote the inner line, not
  // just the script's first.
  for (const char* line : {"box 1 1 red", "box 1 1 len red", "box 1 1 1 #ggg", "box 1 1 1 red tapr=2",
                           "box 1 1 1 red gost", "bocks 1,1"}) {
    try {
      Draw(fmt::format("at 1,1\n  {}", line));
      ADD_FAILURE() << line;
    } catch (const ContentError& error) {
      EXPECT_NE(std::string(error.what()).find(line), std::string::npos) << error.what();
    }
  }
  EXPECT_THROW(Draw("box 1 1 1 no_such_surface"), ContentError);
  // A def that calls itself must end in ContentError, not in endless recursion.
  EXPECT_THROW(Draw("def loop\n  loop\nloop"), ContentError);
}

TEST(ShapeScript, EveryPropAndMoodRuns) {
  for (const char* folder : {"props", "moods"}) {
    for (const std::string& name : Resources::Names("model", folder)) {
      EXPECT_NO_THROW(Draw(name)) << name;
    }
  }
}

TEST(Figure, ShowsEachSkinRegionOnItsOwnFace) {
  struct Case {
    const char* group;
    Vector3 normal;
    Rect region;
  };
  const Case cases[] = {{"head", {0, 0, 1}, {8, 16, 8, 8}},      {"head", {1, 0, 0}, {0, 16, 8, 8}},
                        {"head", {0, 1, 0}, {8, 24, 8, 8}},      {"head", {0, -1, 0}, {16, 24, 8, 8}},
                        {"body", {0, 0, -1}, {32, 0, 8, 12}},    {"body", {-1, 0, 0}, {28, 0, 4, 12}},
                        {"rightArm", {0, 1, 0}, {44, 12, 4, 4}}, {"leftLeg", {0, 0, 1}, {4, 0, 4, 12}}};
  const Blueprint figure = Draw("figure/player");
  for (const auto& [group, normal, region] : cases) {
    const auto solid =
        std::ranges::find(figure.solids, group, [&](const Solid& s) { return figure.nodes[s.node].name; });
    ASSERT_NE(solid, figure.solids.end()) << group;
    const Face& face =
        *std::ranges::max_element(solid->faces, {}, [&](const Face& f) { return Vector3::Dot(f.normal, normal); });
    for (const Vector2 uv : face.uv) {
      // Each uv must lie on a side of the region, given in texels: with x 8 and width 8 the middle
      // is 12, and only 8 and 16 are 4 away from it.
      EXPECT_NEAR(std::abs(uv.x - region.x - region.width / 2), region.width / 2, 0.05f) << group;
      EXPECT_NEAR(std::abs(uv.y - region.y - region.height / 2), region.height / 2, 0.05f) << group;
    }
  }
}

TEST(Figure, AnchorsMoveWithTheirGroups) {
  const Ref<GameObject> figure = GameObject::Create();
  Model::Attach(figure, "figure/player");
  const Ref<Transform> hat = figure->transform()->Find("body/head/hatAnchor");
  EXPECT_LT(figure->transform()->Find("leftLeg/leftSoleAnchor")->position().x, 0);
  EXPECT_NEAR(hat->position().y, 2, 1e-4f);
  // The head turns about a point at height 1.5, so the anchor half a unit above it swings from y =
  // 2 to z = 0.5.
  hat->parent()->set_localEulerAngles({90, 0, 0});
  EXPECT_LT(Vector3::Distance(hat->position(), {0, 1.5f, 0.5f}), 1e-4f);
}

TEST(MapMarkers, TurnWithTheirHalfOfTheMap) {
  const Ref<GameObject> map = GameObject::CreateDormant("Map");
  AttachMap(map, ContentNode::MakeScalar("floor 20 -1..0 20 grass\n"
                                         "spawn figure/player 1,8 turn=180 name=Red|Blue layer=Water spin=2"));
  // spin=2 sets a second copy half a turn round the middle, and it takes the second name. 1,8
  // becomes -1,-8, and 180 on top of the marker's own 180 faces it to +z.
  const Ref<Transform> blue = Instantiate(map)->transform()->Find("Blue");
  EXPECT_LT(Vector3::Distance(blue->position(), {-1, 0, -8}), 1e-4f);
  EXPECT_GT(blue->forward().z, 0.99f);
  EXPECT_EQ(blue->gameObject()->layer(), 4);
  EXPECT_TRUE(blue->Find("body/head"));
}

TEST(MapLight, ShadesBehindBodiesAndSpendsTrianglesOnlyThere) {
  const Blueprint map = Draw("sun 45 0 #808080 #808080; floor 64 -1..0 64 white; box 4 4 4 white");
  const LightField light(map);
  const auto brightness = [&](Vector3 point) { return light.Measure({point, point, point, point}, Vector3::up).g; };
  // The box covers z -2..2 and is 4 high, so a sun at 45 degrees throws its shadow over z 2..6.
  // The point at -2.1 is on the sunny side, but the wall beside it still takes some of its light.
  EXPECT_LT(brightness({0, 0, 4.5f}), brightness({0, 0, -4.5f}) * 0.7f);
  EXPECT_LT(brightness({0, 0, -2.1f}), brightness({0, 0, -4.5f}) * 0.9f);

  const Face& ground =
      *std::ranges::max_element(map.solids[0].faces, {}, [](const Face& face) { return face.normal.y; });
  const Patch patch = BakeFace(ground, light, 0.5f);
  float area = 0;
  for (size_t i = 0; i < patch.triangles.size(); i += 3) {
    const auto corner = [&](size_t k) { return patch.vertices[patch.triangles[i + k]].position; };
    area += Vector3::Cross(corner(1) - corner(0), corner(2) - corner(0)).y / 2;
  }
  // The ground under the box is left out: 4096 - 16 = 4080. Unit squares would need 8160 triangles
  // for that, so the next bound holds only if open ground gets larger cells.
  EXPECT_NEAR(area, 64 * 64 - 4 * 4, 0.1f);
  EXPECT_LT(patch.triangles.size() / 3, 1500u);
}

// Where a large cell meets smaller ones, it takes in their corners, so no crack shows between them, with no triangle
// of no area: every edge inside the face is the edge of two triangles, one each way round, and every other edge lies
// on the face's rim or round the ground that the boxes bury.
TEST(MapLight, ACellMeetingSmallerOnesLeavesNoCrackAndNoEmptyTriangle) {
  const Blueprint map =
      Draw("sun 45 30 #808080 #808080; floor 32 -1..0 32 white; box 3 5 3 white; at 7,0,5; box 1 3 1 white");
  const LightField light(map);
  const Face& ground =
      *std::ranges::max_element(map.solids[0].faces, {}, [](const Face& face) { return face.normal.y; });
  const Patch patch = BakeFace(ground, light, 0.5f);
  std::map<std::pair<int, int>, int> edges;  // Each way round.
  for (size_t i = 0; i < patch.triangles.size(); i += 3) {
    const auto corner = [&](size_t k) { return patch.vertices[patch.triangles[i + k]].position; };
    EXPECT_GT(Vector3::Cross(corner(1) - corner(0), corner(2) - corner(0)).y, 1e-4f) << "triangle " << i / 3;
    for (size_t k = 0; k < 3; ++k) {
      // The key is a pair of vertex indices, so neighbours match only if they share the vertices
      // themselves, not just their positions.
      ++edges[{patch.triangles[i + k], patch.triangles[i + (k + 1) % 3]}];
    }
  }
  // The rim of the face, and the ground under the boxes, which is not drawn.
  const auto onRim = [](Vector3 point) {
    // The larger of the two distances measures a square: the floor's edge at 16, then the first
    // box's half width of 1.5, then the second's 0.5 about 7,5.
    return std::max(std::abs(point.x), std::abs(point.z)) > 16 - 1e-3f ||
           std::max(std::abs(point.x), std::abs(point.z)) < 1.5f + 1e-3f ||
           std::max(std::abs(point.x - 7), std::abs(point.z - 5)) < 0.5f + 1e-3f;
  };
  for (const auto& [edge, count] : edges) {
    EXPECT_EQ(count, 1);
    if (edges.contains({edge.second, edge.first})) continue;
    const Vector3 from = patch.vertices[edge.first].position;
    const Vector3 to = patch.vertices[edge.second].position;
    EXPECT_TRUE(onRim(from) && onRim(to)) << "an open edge inside the face, from " << from << " to " << to;
  }
  // A cell whose outline has n corners is n - 2 triangles: here 302, where a vertex in the middle of each such cell,
  // joined to every corner, gives 400.
  EXPECT_LE(patch.triangles.size() / 3, 310u);
}

TEST(TextureScript, PaintsFromTheBottomLeft) {
  const Image image = PaintTexture(ContentNode::MakeScalar("size 4 2; fill #00f; rect 0 0 clear rep=2,3,0\n"
                                                           "pixels 1,0 a=#f00\n  a.\n  .a"))
                          ->image();
  const Color32 red(255, 0, 0);
  const Color32 blue(0, 0, 255);
  // Texels run from the bottom row up, left to right. The clear texel repeats 3 along, at x = 0
  // and 3. The script's last pixel row is the lowest, so its "a" is red at 2,0, and a dot leaves
  // the blue beneath it.
  EXPECT_EQ(image.texels, (std::vector<Color32>{{}, blue, red, {}, blue, red, blue, blue}));
  for (const char* script : {"size 99999", "fill brick", "splodge", "pixels\n  a"}) {
    EXPECT_THROW(PaintTexture(ContentNode::MakeScalar(script)), ContentError) << script;
  }
}

TEST(Icon, ShowsTheNearSideOfAModelOnAClearGround) {
  const Image image =
      DrawIcon(ContentNode::Parse("{model: 'box 1 4 1 #00f front=#f00', size: 32, yaw: 0, pitch: 0}"))->image();
  // Only the front is red, so red without blue in the middle means that the front faces the
  // viewer. The box is tall and narrow: it reaches row 29 but leaves column 3 clear.
  EXPECT_GT(image.At(16, 16).r, 150);
  EXPECT_EQ(image.At(16, 16).b, 0);
  EXPECT_EQ(image.At(16, 29).a, 255);
  EXPECT_EQ(image.At(3, 16).a, 0);
}

}  // namespace
}  // namespace quenzo::art
