/*
 * Bakes shapes into a Detour navigation mesh. Baker lays a grid over the shapes' common bounds,
 * voxelises their surfaces, closes the insides of solid shapes, shrinks the open space by the
 * walker's radius and traces what is left into polygons, which are packed together with the links.
 * The stages share the Recast buffers held as fields and work on what the earlier ones left there,
 * so their order is fixed and a Baker serves for one bake. A failed stage throws; a bake without
 * polygons yields null.
 */
#include "engine/navigation/ground_baker.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/errors.h"
#include "engine/navigation/ground.h"
#include "engine/physics/geometry/solid.h"

namespace quenzo::navigation {
namespace {

using physics::Shape;

constexpr float kLeastCellHeight = 0.05f;
constexpr float kMostCells = 400'000;  // Keeps a bake to a fraction of a second.
constexpr float kLongestEdge = 8;
constexpr float kEdgeErrorCells = 0.5f;  // Half a cell at most, so that a post's margin is not cut short.
// Narrower than this on the ground, a shape is a post: a lamp's, a flag's, a gantry's leg.
constexpr float kPostWidth = 1;
constexpr int kLeastIslandCells = 16;
constexpr int kMergedRegionCells = 400;
constexpr float kDetailSampleCells = 8;
constexpr float kDetailError = 0.08f;
constexpr float kLinkReach = 1;
// Voxels round heights up, and the detail mesh adds a cell more.
constexpr float kHeightBiasCells = 1.5f;

template <typename T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void Require(bool succeeded, const char* stage) {
  if (!succeeded) throw InvalidOperation(fmt::format("Baking the walkable ground failed at its {}", stage));
}

// Round shapes are walked around as their boxes.
physics::Box BoxAround(const Shape& shape) {
  // A round shape of size x 0.5 and y 1 gets half extents of 0.5, 1.5 and 0.5: x is added to y to
  // take in the rounded ends.
  const Vector3 halfExtents =
      shape.kind == Shape::Kind::Box ? shape.size : Vector3(shape.size.x, shape.size.x + shape.size.y, shape.size.x);
  return std::get<physics::Box>(ToSolid(Shape::Box(shape.position, shape.rotation, halfExtents)));
}

class Baker {
 public:
  Baker(std::span<const Shape> shapes, const NavMeshSettings& settings) : shapes_(shapes), settings_(settings) {
    LayOutGrid();
  }

  std::shared_ptr<Ground> Bake(std::span<const Link> links) {
    FindOpenSpace();
    // Runs on the finished open space and before TracePolygons, so that the margins are also
    // measured from the closed insides.
    for (const Shape& shape : shapes_) {
      if (shape.kind != Shape::Kind::Mesh) CloseInside(shape);
    }
    TracePolygons();
    return polygons_->npolys > 0 ? Package(links) : nullptr;
  }

 private:
  // Rounded up, so that head room does not come out too small: 1.83 at a cell height of 0.05 is
  // 36.6, hence 37 cells.
  int HeightCells() const { return static_cast<int>(std::ceil(settings_.agentHeight / cellHeight_)); }
  int ClimbCells() const { return static_cast<int>(std::round(settings_.agentClimb / cellHeight_)); }
  int CellAt(float coordinate, float origin) const { return static_cast<int>((coordinate - origin) / cellSize_); }

  void LayOutGrid() {
    // BakeGround turns an empty span away before a Baker is made, so there is a first shape.
    Bounds bounds = shapes_.front().WorldBounds();
    for (const Shape& shape : shapes_) {
      bounds.Encapsulate(shape.WorldBounds());
    }
    min_ = bounds.min();
    max_ = bounds.max() + Vector3::up * settings_.agentHeight;
    const Vector3 size = max_ - min_;
    // Grows the cells on large ground: 400 by 400 is 160,000, divided by 400,000 cells gives 0.4,
    // whose root is about 0.63, so a finer setting is raised to that.
    cellSize_ = std::max(settings_.cellSize, std::sqrt(size.x * size.z / kMostCells));
    // A span's height must fit RC_SPAN_MAX_HEIGHT cells, so tall scenes get taller cells.
    cellHeight_ = std::max(kLeastCellHeight, size.y / RC_SPAN_MAX_HEIGHT);
  }

  void AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 normal) {
    // For a unit normal, y is the cosine of the tilt: a limit of 45 degrees gives about 0.71, so
    // 0.8 passes. Steeper triangles are voxelised too, since they still block the way.
    const bool walkable = normal.y >= std::cos(settings_.agentSlope * Mathf::Deg2Rad);
    const unsigned char area = walkable ? RC_WALKABLE_AREA : RC_NULL_AREA;
    Require(rcRasterizeTriangle(&context_, &a.x, &b.x, &c.x, area, *voxels_, ClimbCells()), "voxels");
  }

  void AddBox(const physics::Box& box) {
    // Each axis gives two opposite faces of two triangles. The corners run the same way round on
    // both, so the normal is passed along rather than taken from them.
    for (int axis = 0; axis < 3; ++axis) {
      const Vector3 across = box.axes[(axis + 1) % 3] * box.halfExtents[(axis + 1) % 3];
      const Vector3 along = box.axes[(axis + 2) % 3] * box.halfExtents[(axis + 2) % 3];
      for (const Vector3 normal : {box.axes[axis], -box.axes[axis]}) {
        const Vector3 face = box.center + normal * box.halfExtents[axis];
        AddTriangle(face - across - along, face + across - along, face + across + along, normal);
        AddTriangle(face - across - along, face + across + along, face - across + along, normal);
      }
    }
  }

  void AddMesh(const Shape& mesh) {
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
      const Vector3 a = mesh.MeshVertex(mesh.triangles[i]);
      const Vector3 b = mesh.MeshVertex(mesh.triangles[i + 1]);
      const Vector3 c = mesh.MeshVertex(mesh.triangles[i + 2]);
      const Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
      // Turned upwards, so that a floor is walkable whichever way its triangles are wound.
      AddTriangle(a, b, c, normal.y < 0 ? -normal : normal);
    }
  }

  void FindOpenSpace() {
    int width = 0;
    int depth = 0;
    rcCalcGridSize(&min_.x, &max_.x, cellSize_, &width, &depth);
    Require(rcCreateHeightfield(&context_, *voxels_, width, depth, &min_.x, &max_.x, cellSize_, cellHeight_), "grid");
    for (const Shape& shape : shapes_) {
      if (shape.kind == Shape::Kind::Mesh) {
        AddMesh(shape);
      } else {
        AddBox(BoxAround(shape));
      }
    }
    // The first filter lets a walker step onto low obstacles, the second then takes away spans
    // without head room; the other way round, a span just ruled out could be marked walkable
    // again.
    rcFilterLowHangingWalkableObstacles(&context_, ClimbCells(), *voxels_);
    rcFilterWalkableLowHeightSpans(&context_, HeightCells(), *voxels_);
    Require(rcBuildCompactHeightfield(&context_, HeightCells(), ClimbCells(), *voxels_, *space_), "open space");
  }

  // Only the faces of a box are voxelised, so the floor under a tall one would pass for a sealed room.
  void CloseInside(const Shape& shape) {
    const physics::Solid box = BoxAround(shape);
    const Bounds bounds = shape.WorldBounds();
    // A lower inside has already been ruled out by the head-room filter.
    if (bounds.size().y < settings_.agentHeight) return;
    // A shape that ends at the grid's far edge can give an index one past the last, hence the
    // clamp. No lower clamp is needed, because min_ is the least corner of all the shapes.
    const int lastX = std::min(CellAt(bounds.max().x, min_.x), space_->width - 1);
    const int lastZ = std::min(CellAt(bounds.max().z, min_.z), space_->height - 1);
    for (int z = CellAt(bounds.min().z, min_.z); z <= lastZ; ++z) {
      for (int x = CellAt(bounds.min().x, min_.x); x <= lastX; ++x) {
        CloseColumn(x, z, box);
      }
    }
  }

  void CloseColumn(int x, int z, const physics::Solid& solid) {
    const rcCompactCell& cell = space_->cells[x + z * space_->width];
    for (unsigned span = cell.index; span < cell.index + cell.count; ++span) {
      // Measured from min_, which is added below: span height 10 at cells of 0.05 is 0.5, and half
      // of an agent 2 tall makes 1.5.
      const float waist = space_->spans[span].y * cellHeight_ + settings_.agentHeight / 2;
      const Vector3 point = min_ + Vector3((x + 0.5f) * cellSize_, waist, (z + 0.5f) * cellSize_);
      if (ClosestPoint(solid, point) == point) space_->areas[span] = RC_NULL_AREA;
    }
  }

  // The grid's margin steps round a post's corners a cell at a time, and the traced outline may cut a corner by half a
  // cell more, so that a walker kept to it would brush the post. Each cell that comes within a walker's breadth of a
  // post, and the half cell that the outline may cut, is closed.
  void KeepClearOfPosts() {
    const float reach = settings_.agentRadius + kEdgeErrorCells * cellSize_;
    for (const Shape& shape : shapes_) {
      if (shape.kind == Shape::Kind::Mesh) continue;
      const Bounds post = shape.WorldBounds();
      if (post.size().x > kPostWidth || post.size().z > kPostWidth) continue;
      const int firstX = std::max(CellAt(post.min().x - reach, min_.x), 0);
      const int lastX = std::min(CellAt(post.max().x + reach, min_.x), space_->width - 1);
      const int firstZ = std::max(CellAt(post.min().z - reach, min_.z), 0);
      const int lastZ = std::min(CellAt(post.max().z + reach, min_.z), space_->height - 1);
      for (int z = firstZ; z <= lastZ; ++z) {
        for (int x = firstX; x <= lastX; ++x) {
          const float left = min_.x + static_cast<float>(x) * cellSize_;
          const float near = min_.z + static_cast<float>(z) * cellSize_;
          // Gap between the cell and the post along one axis, 0 where they overlap. A cell from
          // 1.4 to 1.6 beside a post from 2.0 to 2.4 gives 0.4; with 0.3 on the other axis the
          // distance is 0.5, which a reach of 0.6 closes.
          const float gapX = std::max({0.0f, post.min().x - (left + cellSize_), left - post.max().x});
          const float gapZ = std::max({0.0f, post.min().z - (near + cellSize_), near - post.max().z});
          if (std::hypot(gapX, gapZ) < reach) CloseBeside(x, z, post);
        }
      }
    }
  }

  // The ground of the cell from which the post stands in a walker's way: neither under his foot nor over his head.
  void CloseBeside(int x, int z, const Bounds& post) {
    const rcCompactCell& cell = space_->cells[x + z * space_->width];
    for (unsigned span = cell.index; span < cell.index + cell.count; ++span) {
      const float floor = min_.y + static_cast<float>(space_->spans[span].y) * cellHeight_;
      // With the floor at 0, a climb of 0.4 and a height of 2, a post topping out at 0.3 is
      // stepped over and one starting at 2.2 is walked under.
      if (post.max().y <= floor + settings_.agentClimb || post.min().y >= floor + settings_.agentHeight) continue;
      space_->areas[span] = RC_NULL_AREA;
    }
  }

  void TracePolygons() {
    const Owned<rcContourSet> contours(rcAllocContourSet(), rcFreeContourSet);
    const int radiusCells = static_cast<int>(std::ceil(settings_.agentRadius / cellSize_));
    const int edgeCells = static_cast<int>(kLongestEdge / cellSize_);
    Require(rcErodeWalkableArea(&context_, radiusCells, *space_), "margins");
    // After the erosion, which would otherwise widen these closed cells by the radius once more,
    // and before the distances, which are measured from closed cells.
    KeepClearOfPosts();
    Require(rcBuildDistanceField(&context_, *space_), "distances");
    Require(rcBuildRegions(&context_, *space_, 0, kLeastIslandCells, kMergedRegionCells), "regions");
    Require(rcBuildContours(&context_, *space_, kEdgeErrorCells, edgeCells, *contours), "contours");
    if (contours->nconts == 0) return;
    Require(rcBuildPolyMesh(&context_, *contours, DT_VERTS_PER_POLYGON, *polygons_), "polygons");
    Require(
        rcBuildPolyMeshDetail(&context_, *polygons_, *space_, kDetailSampleCells * cellSize_, kDetailError, *detail_),
        "heights");
  }

  dtNavMeshCreateParams DescribePolygons() {
    // Query filters accept a polygon by its flags, so one left at 0 would never be found.
    std::fill_n(polygons_->flags, polygons_->npolys, NavMesh::WalkableArea);
    for (int vertex = 0; vertex < detail_->nverts; ++vertex) {
      // Lowers the detail mesh in place, so a second call would lower it again.
      detail_->verts[3 * vertex + 1] -= kHeightBiasCells * cellHeight_;
    }

    dtNavMeshCreateParams params{};
    params.verts = polygons_->verts;
    params.vertCount = polygons_->nverts;
    params.polys = polygons_->polys;
    params.polyAreas = polygons_->areas;
    params.polyFlags = polygons_->flags;
    params.polyCount = polygons_->npolys;
    params.nvp = polygons_->nvp;
    params.detailMeshes = detail_->meshes;
    params.detailVerts = detail_->verts;
    params.detailVertsCount = detail_->nverts;
    params.detailTris = detail_->tris;
    params.detailTriCount = detail_->ntris;
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    // Link ends are also matched to the ground within this height, so it is kept at 1 or more.
    params.walkableClimb = std::max(settings_.agentClimb, kLinkReach);
    std::copy_n(polygons_->bmin, 3, params.bmin);
    std::copy_n(polygons_->bmax, 3, params.bmax);
    // Polygon heights are whole cells above bmin, so the base is lowered instead, and by only half
    // a cell: they lack the detail mesh's extra one.
    params.bmin[1] -= (kHeightBiasCells - 1) * cellHeight_;
    params.cs = cellSize_;
    params.ch = cellHeight_;
    return params;
  }

  std::shared_ptr<Ground> Package(std::span<const Link> links) {
    std::vector<Vector3> ends;
    std::vector<unsigned char> directions;
    for (const Link& link : links) {
      ends.insert(ends.end(), {link.start, link.end});
      directions.push_back(link.bothWays ? DT_OFFMESH_CON_BIDIR : 0);
    }
    // params only points at these vectors, so they must live until dtCreateNavMeshData has copied
    // them.
    const std::vector<float> reaches(links.size(), kLinkReach);
    // The separate flag keeps links out of Ground::Nearest and Corridor::MoveTo.
    const std::vector<unsigned short> flags(links.size(), NavMesh::JumpArea);
    const std::vector<unsigned char> areas(links.size(), RC_WALKABLE_AREA);

    dtNavMeshCreateParams params = DescribePolygons();
    params.offMeshConCount = static_cast<int>(links.size());
    params.offMeshConVerts = ends.empty() ? nullptr : &ends.front().x;
    params.offMeshConDir = directions.data();
    params.offMeshConRad = reaches.data();
    params.offMeshConFlags = flags.data();
    params.offMeshConAreas = areas.data();
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    Require(dtCreateNavMeshData(&params, &data, &size), "packaging");
    return std::make_shared<Ground>(data, size);
  }

  std::span<const Shape> shapes_;
  NavMeshSettings settings_;
  Vector3 min_;
  Vector3 max_;
  float cellSize_ = 0;
  float cellHeight_ = 0;
  rcContext context_{false};
  Owned<rcHeightfield> voxels_{rcAllocHeightfield(), rcFreeHeightField};
  Owned<rcCompactHeightfield> space_{rcAllocCompactHeightfield(), rcFreeCompactHeightfield};
  Owned<rcPolyMesh> polygons_{rcAllocPolyMesh(), rcFreePolyMesh};
  Owned<rcPolyMeshDetail> detail_{rcAllocPolyMeshDetail(), rcFreePolyMeshDetail};
};

}  // namespace

std::shared_ptr<Ground> BakeGround(std::span<const Shape> shapes, std::span<const Link> links,
                                   const NavMeshSettings& settings) {
  if (shapes.empty()) return nullptr;
  return Baker(shapes, settings).Bake(links);
}

}  // namespace quenzo::navigation
