// The commands that maps are built with: walls and floors with openings, rooms and stairs.
#include "engine/art/shapes/draft.h"
#include "engine/base/errors.h"
#include "engine/base/text.h"

namespace quenzo::art {
namespace {

constexpr float kWallThickness = 0.5f;
constexpr float kSlabThickness = 0.3f;
constexpr float kFloorLift = 0.04f;  // keeps a room's floor clear of the ground under it
constexpr float kTrimWidth = 0.2f;
constexpr float kTrimRelief = 0.08f;
constexpr float kStepHeight = 0.3f;

// The sill is measured from the foot of the wall. An opening with a sill above 0 also gets a pane.
struct Opening {
  float width = 0;
  float height = 0;
  float sill = 0;
};
constexpr Opening kDoor = {2.4f, 3, 0};
constexpr Opening kWindow = {1.6f, 1.4f, 1.2f};

// The horizontal axis that openings are placed along, x on a tie. Since it is 0 or 2, `2 - along`
// is the axis through the wall.
int LongAxis(const Extent& wall) {
  return wall.Size().x >= wall.Size().z ? 0 : 2;
}

// Blocks of masonry with their trim, from which openings are cut before they are added.
class Masonry {
 public:
  // All cutting is done on axis-aligned blocks in unturned coordinates; the turn goes into the
  // draft's frame and reaches the pieces only in Add. `line` is kept by reference and must outlive
  // this object.
  Masonry(Draft inherited, const ScriptLine& line) : draft(std::move(inherited)), line(line) {
    extent = draft.ReadExtent(line);
    draft.TurnAbout(extent.Centre(), line);
    thickness = draft.scope.Number(line, "thick", kWallThickness);
  }

  void BuildWall() {
    blocks = {extent};
    trim = {Coping()};
    // A block that is wide enough to stand on gets only a rim.
    const Extent deck = extent.Grown(Vector3(-thickness, 1, -thickness));
    // With a thickness of 0.5 a block must be more than 2 wide both ways: 4 by 3 leaves a deck of
    // 3 by 2 and gets a rim, while a wall 0.5 deep has a negative deck and keeps its whole coping.
    if (std::min(deck.Size().x, deck.Size().z) > 2 * thickness) trim = Subtract(trim, deck);
    Finish();
  }

  void BuildRoom() {
    // Reaches past the top and bottom, so that only the four walls remain.
    const Extent inside = extent.Grown(Vector3(-thickness, 1, -thickness));
    blocks = Subtract({extent}, inside);
    trim = Subtract({Coping()}, inside.Grown(Vector3(-kTrimRelief, 0, -kTrimRelief)));
    // CutOpenings reads this, so it must be set before Finish.
    isRoom = true;
    // The floor runs under the walls, its edge 0.01 inside their outer faces, while the roof lies
    // between them, level with their tops. For a room from 0 to 4 the floor fills -0.3 to 0.04 and
    // the roof 3.7 to 4.
    AddSlab("floor", extent.Grown(Vector3(-0.01f, 0, -0.01f)), extent.min.y - kSlabThickness,
            extent.min.y + kFloorLift);
    AddSlab("roof", inside, extent.max.y - kSlabThickness, extent.max.y);
    Finish();
  }

 private:
  Extent Coping() const {
    // Slice replaces the height that Grown gave, so the relief counts only sideways: a top at 3
    // gives a band from 2.8 to 3.04.
    return extent.Grown(Vector3::one * kTrimRelief).Slice(1, extent.max.y - kTrimWidth, extent.max.y + kFloorLift);
  }

  // Slabs are pierced only by `cut` lines, for stairwells and skylights.
  void AddSlab(std::string_view option, const Extent& area, float bottom, float top) const {
    const std::optional<Paint> paint = draft.FindPaint(line, option);
    if (!paint) return;
    for (const Extent& piece : WithoutCuts({area.Slice(1, bottom, top)})) {
      draft.Add(MakePrism(piece), *paint);
    }
  }

  std::vector<Extent> WithoutCuts(std::vector<Extent> pieces) const {
    for (const ScriptLine& cut : line.children) {
      if (cut.command != "cut") throw FormatError("only 'cut X Y Z' may stand under a wall, floor or room");
      // Cuts are read in the same unturned coordinates as the block, so they turn with it. A bare
      // size is centred on 0 there, not on the wall.
      pieces = Subtract(pieces, draft.ReadExtent(cut));
    }
    return pieces;
  }

  Extent Side(char side) const {
    // The order of the letters carries the answer: the first two lie on x and the last two on z,
    // and even places are the low side. So 'n', at 3, is the high end of z.
    const size_t index = std::string_view("wesn").find(side);
    if (index == std::string_view::npos) throw FormatError("an opening of a room starts with n, s, e or w");
    const int axis = index < 2 ? 0 : 2;
    const float from = index % 2 == 0 ? extent.min[axis] : extent.max[axis] - thickness;
    return extent.Slice(axis, from, from + thickness);
  }

  void CutOpenings(std::string_view listOption, std::string_view sizeOption, Opening opening) {
    const std::string* const list = line.Find(listOption);
    if (!list) return;
    if (const std::string* const word = line.Find(sizeOption)) {
      const std::vector<float> size = draft.scope.Numbers(*word);
      // Two numbers keep the default sill; a third replaces it.
      opening = {At(size, 0), At(size, 1), size.size() > 2 ? size[2] : opening.sill};
    }
    for (const std::string& place : Text::Split(*list, ',')) {
      // In a room the first letter names the side and the rest is the offset: "n-2" is 2 below the
      // middle of the north wall, "n" its middle. A wall's entry is all offset.
      const std::string offset = place.substr(isRoom && !place.empty() ? 1 : 0);
      CutOpening(isRoom ? Side(place[0]) : extent, offset.empty() ? 0 : draft.scope.Number(offset), opening);
    }
  }

  void CutOpening(const Extent& wall, float offset, Opening opening) {
    const int along = LongAxis(wall);
    const float middle = wall.Centre()[along] + offset;
    const float sill = wall.min.y + opening.sill;
    // A default window at offset 2 in a wall centred on 0 spans 1.2 to 2.8 along it and 1.2 to 2.6
    // above its foot.
    const Extent hole =
        wall.Slice(along, middle - opening.width / 2, middle + opening.width / 2).Slice(1, sill, sill + opening.height);
    Vector3 relief;
    relief[2 - along] = kTrimRelief;
    // The frame is 0.2 wide around the hole but not through the wall, where Slice restores the
    // hole's depth. The clamps below keep it within the wall's height, so a door's frame does not
    // sink under its foot.
    Extent surround = hole.Grown(Vector3::one * kTrimWidth).Slice(2 - along, hole.min[2 - along], hole.max[2 - along]);
    surround.min.y = std::max(surround.min.y, wall.min.y);
    surround.max.y = std::min(surround.max.y, wall.max.y);
    // Where trim is painted it fills the surround, so the masonry gives up that space too.
    blocks = Subtract(blocks, draft.FindPaint(line, "trim") ? surround : hole);
    // The order matters: older trim makes way for the frame, the frame goes in, and only then is
    // the hole cut, which opens the new frame as well.
    trim = Subtract(trim, surround.Grown(relief));
    trim.push_back(surround.Grown(relief));
    trim = Subtract(trim, hole.Grown(relief));
    // Takes 45% of the depth from each face, leaving a pane a tenth as thick as the wall: 0.05 in
    // one of 0.5.
    if (opening.sill > 0) panes.push_back(hole.Grown(relief * (-0.45f * hole.Size()[2 - along] / kTrimRelief)));
  }

  void AddPieces(const std::vector<Extent>& pieces, std::string_view option) const {
    const std::optional<Paint> paint = draft.FindPaint(line, option);
    if (!paint) return;
    for (const Extent& piece : WithoutCuts(pieces)) {
      draft.Add(MakePrism(piece), *paint);
    }
  }

  // Everything is cut before anything is added, since added solids are not cut again. Only the
  // blocks are added with the line, so `top` paints them but not the trim or panes.
  void Finish() {
    CutOpenings("doors", "door", kDoor);
    CutOpenings("windows", "window", kWindow);
    for (const Extent& block : WithoutCuts(blocks)) {
      draft.Add(MakePrism(block), draft.scope.PaintOf(line.Word(3)), line);
    }
    AddPieces(trim, "trim");
    AddPieces(panes, "pane");
  }

  Draft draft;
  const ScriptLine& line;
  Extent extent;
  float thickness = 0;
  bool isRoom = false;
  std::vector<Extent> blocks;
  std::vector<Extent> trim;
  std::vector<Extent> panes;
};

void Wall(Draft draft, const ScriptLine& line) {
  Masonry(std::move(draft), line).BuildWall();
}

void Room(Draft draft, const ScriptLine& line) {
  Masonry(std::move(draft), line).BuildRoom();
}

// The steps are only seen; what is walked on is a smooth ramp.
void Stairs(Draft draft, const ScriptLine& line) {
  const Extent extent = draft.ReadExtent(line);
  const Heading heading = draft.ReadHeading(line, {2, 1});
  const Paint paint = draft.scope.PaintOf(line.Word(3));
  draft.TurnAbout(extent.Centre(), line);
  // Copied after the turn, to share the steps' frame, and before `collides` is cleared, or the
  // ramp could not be walked on.
  Draft ramp = draft;
  ramp.visible = false;
  ramp.Add(MakeWedge(extent, heading), paint);

  draft.collides = false;
  // The height is taken in metres: 3 high at a unit of 1 gives 10 steps.
  const int steps = std::max(2, static_cast<int>(std::round(extent.Size().y * draft.unit / kStepHeight)));
  const float tread = extent.Size()[heading.axis] / steps;
  for (int step = 0; step < steps; ++step) {
    // Step 0 is the lowest and lies at the end the slope rises from, which is the high end of the
    // axis when the sign is negative.
    const float from = extent.min[heading.axis] + tread * (heading.sign > 0 ? step : steps - 1 - step);
    const float top = extent.min.y + extent.Size().y * (step + 1) / steps;
    draft.Add(MakePrism(extent.Slice(heading.axis, from, from + tread).Slice(1, extent.min.y, top)), paint, line);
  }
}

}  // namespace

// A floor is the same block as a wall, so a broad one gets a rim and can have openings.
ShapeCommands BuildingCommands() {
  const std::vector<std::string_view> options = {"top",     "trim",   "pane",  "doors", "door",
                                                 "windows", "window", "thick", "floor", "roof"};
  return {{"wall", {Wall, options, 4}},
          {"floor", {Wall, options, 4}},
          {"room", {Room, options, 4}},
          {"stairs", {Stairs, {"dir", "top"}, 4}}};
}

}  // namespace quenzo::art
