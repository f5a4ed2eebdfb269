#pragma once

#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/scene/scene.h"

namespace quenzo {

class AudioSource;

// The menu tunes to choose from; each is the sound "music/" plus its name in lower case.
QUENZO_ENUM(MusicTrack, None = 0, Adventure = 1, Menu = 2, Spooky = 3, Battle = 4);

// Decides which music plays: its own in the menu scenes, that of the object tagged kSceneMusicTag elsewhere, or that of
// the screens on its stack. It also loads the music and sound options.
class MusicManager : public ScriptBehaviour {
 public:
  static constexpr char kSceneMusicTag[] = "SceneMusic";

  static inline Ref<MusicManager> instance;
  // Set right before loading a scene, to carry the menu music into it whatever it is.
  static inline bool keepMusicOnNextLoad = false;

  // Reads the options and the selected track anew; starts nothing.
  void Initialize();

  // While connected, every player hears the same place in the clip. Nothing plays with music off.
  static void PlaySynced(const Ref<AudioSource>& source);
  static void Stop(const Ref<AudioSource>& source);
  // The same for the source on the target's object.
  static void PlayOn(const Ref<Component>& target);
  static void StopOn(const Ref<Component>& target);

  // The source on `owner` takes over, until it is popped or the scene changes.
  void PushMusic(const Ref<GameObject>& owner);
  void PopMusic(const Ref<GameObject>& owner);

  static void SelectTrack(MusicTrack track);
  static std::string get_SelectedTrackName();

  // Half a second of real time each.
  Routine FadeIn(Ref<AudioSource> source);
  Routine FadeOut(Ref<AudioSource> source);
  void HandlePause(bool paused);

 private:
  void Start() override { Initialize(); }
  void OnLevelWasLoaded(int) override { HandleSceneLoaded(); }
  void OnApplicationPause(bool paused) override { HandlePause(paused); }

  void HandleSceneLoaded();
  Routine SubscribeWhenSessionReady();
  void HandleSessionStateChanged(bool videoShows, bool videoShowed);
  void PruneMusicStack();
  // What plays when no screen has music of its own.
  Ref<AudioSource> DefaultSource() const;

  std::vector<Ref<AudioSource>> musicStack;  // The newest is last.
  Ref<AudioSource> fadingSource;
};

}  // namespace quenzo
