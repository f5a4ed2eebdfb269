#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class ParticleSystem;

// The particles that go with one clip.
struct ClipEffect {
  static void Describe(Schema<ClipEffect>& schema);

  std::string clipName;
  bool continuous = false;  // Lasts as long as the clip plays.
  bool noRestart = false;
  int emitCount = -1;  // Negative switches the systems on and off; otherwise each start emits this many.
  std::vector<Ref<ParticleSystem>> particles;
  float duration = 0;
  bool active = false;
};

// Starts particles as the clips of its object's Animation start, such as a weapon's muzzle flames.
class ClipEffectPlayer : public ScriptBehaviour {
 public:
  static void Describe(Schema<ClipEffectPlayer>& schema);

  static constexpr char kDefaultEntry[] = "Idle";

  const std::vector<Ref<GameObject>>& GetEffectObjects();
  void Play(const std::string& clipName);
  void Stop(const std::string& clipName);
  // Lets an entry with `noRestart` start again.
  void Rearm(const std::string& clipName);
  // Goes back to the effect of whichever clip plays now.
  void Refresh();
  void PlayDefault();
  std::string GetPlayingClipName() const;

 private:
  void OnEnable() override { Activate(); }
  void Activate();
  void InjectEvents(ClipEffect& entry) const;
  static void SetEffectActive(const std::shared_ptr<ClipEffect>& entry, bool on);
  bool IsBusyWith(const std::string& clipName);
  std::shared_ptr<ClipEffect> FindEntry(std::string_view clipName) const;

  std::vector<std::shared_ptr<ClipEffect>> entries;
  std::optional<std::vector<Ref<GameObject>>> effectObjects;
  std::shared_ptr<ClipEffect> current;
  std::string currentName;
  bool eventsInjected = false;
  bool oneShotDone = false;
};

}  // namespace quenzo
