#pragma once

#include "engine/scene/component.h"

namespace quenzo {

// The ears of the scene. The one enabled last is in use; with none, every sound is heard as if close by.
class AudioListener : public Behaviour {
 public:
  static void Describe(Schema<AudioListener>& schema);

  static Ref<AudioListener> Current();

  // Of everything that is heard, from 0 to 1.
  static inline float volume = 1;
  // Of the sources that play music, and of all the others, from 0 to 1, under `volume`.
  static inline float musicVolume = 1;
  static inline float effectsVolume = 1;
  // Holds every sound where it is.
  static inline bool pause = false;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace quenzo
