/*
 * Holds a transform's pose relative to its parent and works out the world pose from it on demand.
 * A setter changes the local pose and calls Invalidate, which marks the transform and its
 * descendants stale and tells their watchers; the next World() climbs to the nearest fresh
 * ancestor and recomputes down from there. SetParent and SetSiblingIndex edit the list that
 * Siblings() chooses and report the change through NoteTreeChange.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <utility>

#include "engine/base/errors.h"
#include "engine/scene/game_object.h"
#include "engine/scene/tree_versions.h"

namespace quenzo {
namespace {

// Along an axis that is scaled to nothing, every place is the same.
Vector3 Unscale(Vector3 value, Vector3 scale) {
  const auto divide = [](float a, float b) { return b == 0 ? 0 : a / b; };
  return {divide(value.x, scale.x), divide(value.y, scale.y), divide(value.z, scale.z)};
}

}  // namespace

// A watcher is itself the link of the transform's list, so it can follow only one transform at a
// time. It goes in at the head: the latest to watch hears first.
void TransformWatcher::Watch(Transform& transform) {
  if (watched_ == &transform) return;
  Unwatch();
  watched_ = &transform;
  next_ = std::exchange(transform.watchers, this);
}

void TransformWatcher::Unwatch() {
  if (!watched_) return;
  // Walks the pointers that lead to the watchers, so that taking out the first needs no case of
  // its own.
  for (TransformWatcher** link = &watched_->watchers; *link; link = &(*link)->next_) {
    if (*link == this) {
      *link = next_;
      break;
    }
  }
  watched_ = nullptr;
  next_ = nullptr;
}

// Lets go of the watchers, whose later Unwatch would otherwise walk the list of a destroyed
// transform.
Transform::~Transform() {
  while (watchers) {
    TransformWatcher* watcher = std::exchange(watchers, watchers->next_);
    watcher->watched_ = nullptr;
    watcher->next_ = nullptr;
  }
}

const Transform::Pose& Transform::World() const {
  if (!stale) return world;
  world = local;
  worldMatrix = Matrix4x4::TRS(local.position, local.rotation, local.scale);
  if (const Transform* above = parentTransform.Get()) {
    // Asked first: above->worldMatrix is up to date only after it, and no transform may be fresh
    // below a stale one.
    const Pose& frame = above->World();
    // Under a parent at (10, 0, 0) with scale 2, a local position of (1, 0, 0) becomes (12, 0, 0).
    world = {above->worldMatrix.MultiplyPoint(local.position), frame.rotation * local.rotation,
             Vector3::Scale(frame.scale, local.scale)};
    worldMatrix = above->worldMatrix * worldMatrix;
  }
  stale = false;
  ++worldVersion;
  return world;
}

void Transform::Invalidate() {
  // Watchers hear once, then not again until someone has read the world pose and so cleared the
  // mark.
  if (std::exchange(stale, true)) return;
  for (TransformWatcher* watcher = watchers; watcher;) {
    // A watcher may stop watching as it hears.
    TransformWatcher* next = watcher->next_;
    watcher->TransformMoved();
    watcher = next;
  }
  // A child already out of date has all of its own descendants out of date too, so it is not visited.
  for (const Ref<Transform>& child : childTransforms) {
    Transform* below = child.Get();
    if (below && !below->stale) below->Invalidate();
  }
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  World();
  return worldMatrix;
}

void Transform::set_localPosition(Vector3 value) {
  // Writing the same value again neither makes the subtree stale nor wakes its watchers.
  if (value.x == local.position.x && value.y == local.position.y && value.z == local.position.z) return;
  local.position = value;
  Invalidate();
}

void Transform::set_localRotation(Quaternion value) {
  // Normalized before the comparison, since the stored rotation was normalized too.
  value = value.normalized();
  if (value.x == local.rotation.x && value.y == local.rotation.y && value.z == local.rotation.z &&
      value.w == local.rotation.w) {
    return;
  }
  local.rotation = value;
  Invalidate();
}

void Transform::set_localScale(Vector3 value) {
  if (value.x == local.scale.x && value.y == local.scale.y && value.z == local.scale.z) return;
  local.scale = value;
  Invalidate();
}

void Transform::set_position(Vector3 value) {
  set_localPosition(parentTransform ? parentTransform->InverseTransformPoint(value) : value);
}

void Transform::set_rotation(Quaternion value) {
  // The world rotation is the parent's times the local one, so the parent's inverse goes on the
  // left.
  set_localRotation(parentTransform ? Quaternion::Inverse(parentTransform->rotation()) * value : value);
}

void Transform::set_forward(Vector3 direction) {
  set_rotation(Quaternion::LookRotation(direction));
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
  return InverseTransformVector(point - position());
}

// Undoes the outermost ancestor first and this transform last. With a parent scaled by 2 and an
// own scale of 3, both unrotated, (12, 0, 0) becomes (6, 0, 0) and then (2, 0, 0).
Vector3 Transform::InverseTransformVector(Vector3 vector) const {
  if (parentTransform) vector = parentTransform->InverseTransformVector(vector);
  return Unscale(Quaternion::Inverse(local.rotation) * vector, local.scale);
}

void Transform::Translate(Vector3 offset, Space space) {
  set_position(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 degrees, Space space) {
  if (space == Space::Self) {
    // A turn multiplied on the right is about the transform's own axes; one on the left, as below,
    // is about the world's.
    set_localRotation(local.rotation * Quaternion::Euler(degrees));
  } else {
    set_rotation(Quaternion::Euler(degrees) * rotation());
  }
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  set_rotation(Quaternion::AngleAxis(degrees, space == Space::Self ? TransformDirection(axis) : axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  // Moves the position along the circle, then turns the transform by the same angle: at (1, 0, 0),
  // half a turn about the y axis through the origin leads to (-1, 0, 0).
  set_position(point + Quaternion::AngleAxis(degrees, axis) * (position() - point));
  Rotate(axis, degrees, Space::World);
}

void Transform::LookAt(Vector3 point, Vector3 worldUp) {
  const Vector3 direction = point - position();
  // A point at the transform's own position gives no direction, and the rotation stays.
  if (direction.sqrMagnitude() > 0) set_rotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Ref<Transform>& target) {
  if (target) LookAt(target->position());
}

Ref<Transform> Transform::root() const {
  return parentTransform ? parentTransform->root() : transform();
}

// The live list that holds this transform. The choice hangs on parentTransform and dormantRoot, so
// whoever changes either must take the transform out of the old list before and add it to the new
// one after.
std::vector<Ref<Transform>>& Transform::Siblings() const {
  static auto& dormantRoots = *new std::vector<Ref<Transform>>;
  if (parentTransform) return parentTransform->childTransforms;
  return gameObject()->dormantRoot ? dormantRoots : GameObject::RootList();
}

void Transform::SetParent(Ref<Transform> value, bool worldPositionStays) {
  if (value == parentTransform) return;
  // IsChildOf counts a transform as its own child, so this refuses the transform itself as well,
  // before anything has changed.
  if (value && value->IsChildOf(this)) throw InvalidOperation("'" + Path() + "' cannot become its own descendant");
  // Copied before the move, because World() will answer for the new parent afterwards.
  const Pose before = worldPositionStays ? World() : local;
  const bool wasDormant = gameObject()->IsDormant();

  NoteTreeChange(transform());
  std::erase(Siblings(), this);
  parentTransform = value ? std::move(value) : nullptr;
  if (parentTransform) ForgetTree(transform());
  gameObject()->dormantRoot = wasDormant && !parentTransform;
  Siblings().push_back(this);
  // The same local pose means another place under the new parent, and the setters below do nothing
  // when the local value happens to be equal.
  Invalidate();

  if (worldPositionStays) {
    set_position(before.position);
    set_rotation(before.rotation);
    const Vector3 frameScale = parentTransform ? parentTransform->lossyScale() : Vector3::one;
    // A world scale of 3 under a frame scale of 2 gives a local 1.5. With a zero in the frame
    // scale no local scale could restore the old one, so it is left alone.
    if (frameScale.x != 0 && frameScale.y != 0 && frameScale.z != 0) set_localScale(Unscale(before.scale, frameScale));
  }
  NoteTreeChange(transform());
  gameObject()->RefreshActivity();
}

void Transform::DetachChildren() {
  for (const Ref<Transform>& child : children()) {
    child->SetParent(nullptr);
  }
}

bool Transform::IsChildOf(const Ref<Transform>& ancestor) const {
  return ancestor == this || (parentTransform && parentTransform->IsChildOf(ancestor));
}

Ref<Transform> Transform::GetChild(int index) const {
  return At(childTransforms, index);
}

Ref<Transform> Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  for (const Ref<Transform>& child : childTransforms) {
    if (child->name() != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return child;
    // A child that fits the first part but lacks the rest does not end the search: with two
    // children "Arm", "Arm/Hand" is found in the second if only that one has a "Hand".
    if (Ref<Transform> found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Ref<Transform> Transform::FindDescendant(std::string_view path) const {
  // Kept from call to call for its room: nothing that the search calls searches again.
  static auto& queue = *new std::vector<const Transform*>;
  queue.assign(1, this);
  // Breadth first, trying the whole path from each transform in turn, so a match nearer to this
  // one wins. Goes by index because the queue grows, and may move, inside the loop.
  for (size_t next = 0; next < queue.size(); ++next) {
    const Transform* current = queue[next];
    if (Ref<Transform> found = current->Find(path)) return found;
    std::ranges::transform(current->childTransforms, std::back_inserter(queue), &Ref<Transform>::Get);
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  const auto& siblings = Siblings();
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  std::erase(siblings, this);
  // Clamped to the size without this transform: moving A to 5 in A, B, C leaves two, so it goes in
  // at 2 and gives B, C, A.
  siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
  NoteTreeChange(transform());
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(static_cast<int>(Siblings().size()));
}

}  // namespace quenzo
