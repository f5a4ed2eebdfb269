#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// Keeps the prefabs that every match needs loaded for the whole run, so that no scene change has to build them again:
// the player, and what the maps place under their feet and over their heads. The menu shows none of them, so they are
// read behind it once it answers, a few milliseconds of processor time a frame, and behind the loading of any other
// scene that start-up opens first. A match that begins before they are all read builds what it needs itself, into the
// same store of loaded prefabs.
class ResourcePreloader : public ScriptBehaviour {
 public:
  static constexpr char kPlayerPrefab[] = "match/player";
  static constexpr const char* kFolders[] = {"match/contacts/", "match/props/"};
  // Processor time a frame given to reading them behind the menu.
  static constexpr double kBehindMilliseconds = 3;

  // Starts reading them behind what is shown, once a run; nothing if there is no preloader.
  static void LoadBehind();

  static const ResourcePreloader* get_Instance() { return instance; }
  const std::vector<Ref<GameObject>>& get_Prefabs() const { return prefabs; }
  bool get_IsLoaded() const { return loaded; }

 private:
  void Awake() override;
  void OnDestroy() override;
  Routine LoadBehindRoutine();
  // The prefabs to keep, in order.
  static std::vector<std::string> Names();

  static inline ResourcePreloader* instance = nullptr;
  std::vector<Ref<GameObject>> prefabs;
  size_t read = 0;  // Of Names().
  bool loadingBehind = false;
  bool loaded = false;
};

}  // namespace quenzo
