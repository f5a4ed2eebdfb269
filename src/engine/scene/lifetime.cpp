#include "engine/scene/lifetime.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/game_object.h"
#include "engine/scene/game_time.h"

namespace quenzo {
namespace {

constexpr int kFramesBetweenCollections = 120;
// Room for the objects of a full match from the start: the table of the living otherwise grows by doubling, and each
// doubling moves every entry in the frame of the object that crossed the line, 5 to 10 ms with a match's worth.
constexpr size_t kExpectedObjects = 1 << 17;

struct Doomed {
  Ref<Object> object;
  double due;
};

struct Registry {
  Registry() { living.reserve(kExpectedObjects); }

  std::unordered_map<int, std::unique_ptr<Object>> living;
  std::vector<std::unique_ptr<Object>> retired;
  std::vector<Ref<Object>> assets;
  std::unordered_set<int> resources;
  std::vector<Doomed> doomed;
};

// Never destroyed: static references may outlast any order of exit.
Registry& TheRegistry() {
  static Registry& registry = *new Registry;
  return registry;
}

Ref<GameObject> GameObjectOf(const Ref<Object>& object) {
  const Ref<Component> component = object.As<Component>();
  return component ? component->gameObject() : object.As<GameObject>();
}

}  // namespace

void Lifetime::Own(std::unique_ptr<Object> object) {
  const bool asset = dynamic_cast<Asset*>(object.get()) != nullptr;
  Own(std::move(object), asset);
}

void Lifetime::Own(std::unique_ptr<Object> object, bool asset) {
  if (asset) TheRegistry().assets.push_back(object.get());
  const int id = object->GetInstanceID();
  TheRegistry().living.emplace(id, std::move(object));
}

void Lifetime::Protect(const Object& object) {
  TheRegistry().resources.insert(object.GetInstanceID());
}

void Lifetime::Retire(Object& object) {
  object.slot->object = nullptr;
  if (auto entry = TheRegistry().living.extract(object.GetInstanceID())) {
    TheRegistry().retired.push_back(std::move(entry.mapped()));
  }
}

void Lifetime::FreeRetired() {
  // A destructor may retire further objects; they wait for the next frame.
  for (std::unique_ptr<Object>& object : std::exchange(TheRegistry().retired, {})) {
    if (object->pins > 0) TheRegistry().retired.push_back(std::move(object));
  }
}

void Lifetime::EndFrame() {
  std::vector<Doomed>& doomed = TheRegistry().doomed;
  // OnDestroy may doom more, which go in the same frame.
  for (size_t i = 0; i < doomed.size(); ++i) {
    if (doomed[i].due > Time::timeAsDouble()) continue;
    DestroyImmediate(std::exchange(doomed[i].object, nullptr));
  }
  std::erase_if(doomed, [](const Doomed& entry) { return !entry.object; });
  if (Time::frameCount() % kFramesBetweenCollections == 0) CollectAssets();
  FreeRetired();
}

void Lifetime::CollectAssets() {
  // The asset itself and this list each hold its slot.
  constexpr int kHoldersWhenUnused = 2;
  std::erase_if(TheRegistry().assets, [](const Ref<Object>& asset) {
    if (asset && asset->slot->holders <= kHoldersWhenUnused) Retire(*asset);
    return !asset;
  });
}

int Lifetime::LiveObjectCount() {
  return static_cast<int>(TheRegistry().living.size());
}

int Lifetime::CountLiving(bool (*matches)(const Object& object)) {
  return static_cast<int>(
      std::ranges::count_if(TheRegistry().living, [&](const auto& entry) { return matches(*entry.second); }));
}

void Destroy(Ref<Object> object, float delay) {
  if (object) TheRegistry().doomed.push_back({std::move(object), Time::timeAsDouble() + delay});
}

void DestroyImmediate(Ref<Object> object) {
  if (!object || TheRegistry().resources.contains(object.Id())) return;
  const Ref<GameObject> owner = GameObjectOf(object);
  if (!owner) {
    Lifetime::Retire(*object);
  } else if (owner == object) {
    owner->DestroyHierarchy();
  } else if (owner->transform() != object) {
    owner->DestroyComponent(object.As<Component>());
  }
}

void DontDestroyOnLoad(Ref<Object> object) {
  if (const Ref<GameObject> owner = GameObjectOf(object)) {
    owner->transform()->root()->gameObject()->survivesSceneLoads = true;
  }
}

}  // namespace quenzo
