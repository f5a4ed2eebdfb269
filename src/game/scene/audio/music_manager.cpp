/*
 * Chooses and starts music by way of `PlaySynced`, which checks the option, ends the title tune
 * and lines the clip up with the room. Screens stack their sources over a default one, which
 * depends on the active scene. Each scene load empties that stack, picks the default anew and
 * renews the subscription that silences the manager's own source during video ads. Fades are the
 * exception: `FadeIn` starts its source directly.
 */
#include "game/scene/audio/music_manager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/text.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/core/definitions/connect_scene_names.h"
#include "game/core/definitions/loading_scene_names.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/flow/scene_loader.h"
#include "game/scene/audio/sound_switch_prefs.h"
#include "game/services/ads/ad_scheduler.h"
#include "game/startup/startup_loader.h"
#include "game/storage/prefs/desktop_options.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kSelectedTrackKey[] = "option.menuTrack";
constexpr char kMusicFolder[] = "music/";
constexpr float kFadeSeconds = 0.5f;
constexpr float kFullVolume = 1;

// In these scenes the manager's own source is the default. The loading scenes are among them, so
// the menu tune is not stopped while passing through.
constexpr std::array<std::string_view, 10> menuSceneNames = {
    SceneNames::kMainMenu,      ConnectSceneNames::kConnect, ConnectSceneNames::kPeacefulConnect,
    SceneNames::kChooseBox,     SceneNames::kChooseLevel,    SceneNames::kResults,
    SceneNames::kFriends,       SceneNames::kClans,          LoadingSceneNames::kTransition,
    LoadingSceneNames::kStartup};

bool InMenuScene() {
  return std::ranges::count(menuSceneNames, SceneLoader::get_ActiveSceneName()) > 0;
}

Ref<AudioClip> LoadTrack(MusicTrack track) {
  return Resources::Load<AudioClip>(kMusicFolder + Text::ToLower(EnumName(track)));
}

Ref<AudioSource> SourceOn(const Ref<GameObject>& object) {
  return object ? object->GetComponent<AudioSource>() : nullptr;
}

// The title tune outlives scene loads, so it must be ended by hand when other music starts. It is
// spared when it is itself the source about to play. The exchange also clears the shared
// reference.
void EndTitleTune(const Ref<AudioSource>& successor) {
  Ref<GameObject>& tune = StartupLoader::persistentObject;
  if (tune && SourceOn(tune) != successor) Destroy(std::exchange(tune, nullptr));
}

// Runs from 0 to 1 over the fade and goes on past 1, which ends the loops below.
float FadeProgress(float startTime) {
  return (Time::realtimeSinceStartup() - startTime) / kFadeSeconds;
}

}  // namespace

QUENZO_REGISTER(MusicManager);

void MusicManager::Initialize() {
  instance = this;
  SoundOptions::MusicEnabled = SoundSwitchPrefs::IsOn(SoundSwitchPrefs::MusicKey, true);
  SoundOptions::SoundEnabled = SoundSwitchPrefs::IsOn(SoundSwitchPrefs::SoundKey, true);
  DesktopOptions::ApplyVolumes();
  DontDestroyOnLoad(gameObject());

  if (get_SelectedTrackName().empty()) Storage::SetString(kSelectedTrackKey, EnumName(MusicTrack::Menu));
  // A stored name that matches no track becomes None, and the source then keeps the clip it has.
  const MusicTrack track = TryParseEnum<MusicTrack>(get_SelectedTrackName(), true).value_or(MusicTrack::None);
  const Ref<AudioSource> own = GetComponent<AudioSource>();
  if (own && track != MusicTrack::None) own->clip = LoadTrack(track);
}

void MusicManager::PlaySynced(const Ref<AudioSource>& source) {
  if (!source || !SoundOptions::MusicEnabled) return;
  source->music = true;
  EndTitleTune(source);
  if (RoomNetwork::connected() && source->clip) {
    // At room time 200 a clip of 90 seconds starts at 20.
    source->set_time(static_cast<float>(std::fmod(RoomNetwork::time(), source->clip->length())));
  }
  source->Play();
}

void MusicManager::Stop(const Ref<AudioSource>& source) {
  if (source) source->Stop();
}

void MusicManager::PlayOn(const Ref<Component>& target) {
  if (target) PlaySynced(target->GetComponent<AudioSource>());
}

void MusicManager::StopOn(const Ref<Component>& target) {
  if (target) Stop(target->GetComponent<AudioSource>());
}

// Nothing is pushed while music is off or the owner has no source, but the default source is
// stopped even so.
void MusicManager::PushMusic(const Ref<GameObject>& owner) {
  PruneMusicStack();
  const Ref<AudioSource> source = SourceOn(owner);
  if (source && SoundOptions::MusicEnabled) {
    PlaySynced(source);
    // An owner that is already on the stack is not added twice, so a single pop removes it.
    if (std::ranges::count(musicStack, source) == 0) {
      if (!musicStack.empty()) Stop(musicStack.back());
      musicStack.push_back(source);
    }
  }
  Stop(DefaultSource());
}

// Whatever is now on top starts again, or the default source once the stack is empty. Pruning
// comes first so that the top is a source that still exists.
void MusicManager::PopMusic(const Ref<GameObject>& owner) {
  PruneMusicStack();
  if (const Ref<AudioSource> source = SourceOn(owner)) {
    Stop(source);
    std::erase(musicStack, source);
  }
  PlaySynced(musicStack.empty() ? DefaultSource() : musicStack.back());
}

void MusicManager::PruneMusicStack() {
  std::erase_if(musicStack, [](const Ref<AudioSource>& source) { return !source; });
}

// May be null, when a scene has no tagged object or that object has no source; `Stop` and
// `PlaySynced` both accept that.
Ref<AudioSource> MusicManager::DefaultSource() const {
  return SourceOn(InMenuScene() ? gameObject() : GameObject::FindWithTag(kSceneMusicTag));
}

void MusicManager::SelectTrack(MusicTrack track) {
  const Ref<AudioSource> own = instance ? instance->GetComponent<AudioSource>() : nullptr;
  // Choosing the current track again returns here, so its music does not start over.
  if (!own || track == MusicTrack::None || Text::EqualsIgnoreCase(EnumName(track), get_SelectedTrackName())) return;
  Storage::SetString(kSelectedTrackKey, EnumName(track));
  Stop(own);
  own->clip = LoadTrack(track);
  PlaySynced(own);
}

std::string MusicManager::get_SelectedTrackName() {
  return Storage::GetString(kSelectedTrackKey);
}

Routine MusicManager::FadeIn(Ref<AudioSource> source) {
  source->music = true;
  source->Play();
  // Stays set after the fade has ended, so that `HandlePause` can still pause and resume this
  // source; `FadeOut` clears it.
  fadingSource = source;
  const float start = Time::realtimeSinceStartup();
  // Each frame's wait may outlast the source, hence the test on every turn. After 0.25 seconds the
  // volume is 0.5.
  while (source && FadeProgress(start) <= 1) {
    source->volume = kFullVolume * FadeProgress(start);
    Log::Debug("Music fading in: {}", source->volume);
    co_await NextFrame();
  }
  // The last frame rarely falls on exactly 1, so the full volume is set outright.
  if (source) source->volume = kFullVolume;
}

Routine MusicManager::FadeOut(Ref<AudioSource> source) {
  const float start = Time::realtimeSinceStartup();
  while (source && FadeProgress(start) <= 1) {
    source->volume = kFullVolume * (1 - FadeProgress(start));
    Log::Debug("Music fading out: {}", source->volume);
    co_await NextFrame();
  }
  if (!source) co_return;
  source->Stop();
  fadingSource = nullptr;
  // Restored only after the stop, so the source is not heard at full volume for a moment, yet is
  // not mute when next played.
  source->volume = kFullVolume;
}

void MusicManager::HandlePause(bool paused) {
  if (!fadingSource) return;
  if (paused) {
    fadingSource->Pause();
  } else {
    // Resuming this way also catches up with the room's clock and respects a music option that was
    // turned off.
    PlaySynced(fadingSource);
  }
}

void MusicManager::HandleSceneLoaded() {
  StopAllCoroutines();
  // Started on the host, not on this object, so the `StopAllCoroutines` above does not end a wait
  // from an earlier load.
  CoroutineHost::get_Instance()->StartCoroutine(SubscribeWhenSessionReady());
  for (const Ref<AudioSource>& source : std::exchange(musicStack, {})) {
    Stop(source);
  }

  const Ref<AudioSource> own = GetComponent<AudioSource>();
  // The exchange makes the flag count for one load only.
  const bool keep = std::exchange(keepMusicOnNextLoad, false);
  if (!keep && !InMenuScene()) {
    Stop(own);
    // A map's own music starts with it, by the same road as all music.
    const Ref<AudioSource> map = DefaultSource();
    if (map && !map->isPlaying()) PlaySynced(map);
  } else if (own && !own->isPlaying() && SoundSwitchPrefs::IsOn(SoundSwitchPrefs::MusicKey, true)) {
    PlaySynced(own);
  }
}

Routine MusicManager::SubscribeWhenSessionReady() {
  // The routine runs on another object, so the manager may be gone when the wait ends.
  const Ref<MusicManager> self = this;
  co_await WaitUntil([] { return static_cast<bool>(AdScheduler::get_Instance()); });
  if (!self) co_return;
  auto& stateChanged = AdScheduler::get_Instance()->StateChanged;
  // This runs after each scene load; removing first leaves one handler instead of one per load.
  stateChanged.RemoveAll(this);
  stateChanged.Add(this, [this](const auto& state, const auto& previous) {
    HandleSessionStateChanged(dynamic_cast<const VideoShowingState*>(state.get()) != nullptr,
                              dynamic_cast<const VideoShowingState*>(previous.get()) != nullptr);
  });
}

void MusicManager::HandleSessionStateChanged(bool videoShows, bool videoShowed) {
  // Tested first, so a change from one video state to another keeps the music stopped.
  if (videoShows) {
    StopOn(this);
  } else if (videoShowed) {
    PlayOn(this);
  }
}

}  // namespace quenzo
