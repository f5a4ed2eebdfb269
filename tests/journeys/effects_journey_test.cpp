/*
 * Drives effects, sound, hints and scoring the way a running game does, most of it in one small
 * yard scene and the rest in the menu, an arena fight and a two-player match. Scripts either call
 * a scene object directly or tap as a player would, then let time pass and look at what the scene
 * holds. FireEveryEffect is the common load for the dummy, pool and mixer tests. The sound tests
 * listen through the static AudioSource::Started() list, so a listener has to be cleared before
 * the variables it captured are gone. In the online test the two scripts keep their order by named
 * cues.
 */
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/audio/synthesiser.h"
#include "engine/device/system_info.h"
#include "engine/net/network_view.h"
#include "engine/net/session/session.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_2d.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/weapon_pickup.h"
#include "game/items/weapons/item_prefab.h"
#include "game/localization/localizer.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/modes/match_timer.h"
#include "game/match/network/pooled_bonus_pickup.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/held_item.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_controller.h"
#include "game/match/scoring/score_event_table.h"
#include "game/scene/audio/music_manager.h"
#include "game/scene/audio/sound_switch_prefs.h"
#include "game/scene/cameras/bloom_effect.h"
#include "game/scene/effects/effect_pools_holder.h"
#include "game/scene/effects/effect_ring.h"
#include "game/scene/effects/hit_effect.h"
#include "game/scene/effects/hit_effect_pool.h"
#include "game/scene/effects/impact_spark_pool.h"
#include "game/scene/effects/model_catalogue.h"
#include "game/scene/effects/pooled_effect.h"
#include "game/scene/effects/timed_marker_pool.h"
#include "game/scene/hints/hint_overlay.h"
#include "game/scene/hints/target_pointer.h"
#include "game/scene/props/networked_crate.h"
#include "game/scene/surfaces/planar_reflection.h"
#include "game/scene/training/training_dummy.h"
#include "game/scene/training/training_goal.h"
#include "game/scene/widgets/count_badge.h"
#include "game/startup/startup_loader.h"
#include "game/startup/training_state.h"
#include "protocol/game_modes.h"
#include "support/game.h"
#include "support/journey.h"
#include "support/matches.h"
#include "support/moves.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

// Used as the starting scene, as the scene waited for, and as the scene the music test loads
// again.
constexpr char kYard[] = "EffectsYard";

class EffectsJourney : public Journey {
 protected:
  // The script runs only once the yard is the current scene and a further 0.2 s has passed, so its
  // first lookups find the scene's objects. It is captured by value, since the lambda is handed on
  // to Play.
  void PlayInYard(TestProfile profile, Script script) {
    Play(profile.StartingIn(kYard), [script](Game& game) {
      game.WaitForScene(kYard);
      game.Wait(0.2f);
      script(game);
    });
  }
};

// The object must exist and carry an AudioSource, as neither is checked here; PlaysTune below is
// the one that accepts a null source.
bool Plays(const Ref<GameObject>& object) {
  return object->GetComponent<AudioSource>()->isPlaying();
}

// One volley takes two hit effects, a ring, a spark and a marker from their pools. NextFree()
// answers null when a pool is used up and is not checked here, so callers leave time between
// volleys.
void FireEveryEffect() {
  // Turns the up direction onto back, so that the marker lies against an upright wall instead of
  // flat on the ground.
  const Quaternion onWall = Quaternion::FromToRotation(Vector3::up, Vector3::back);
  HitEffectPool::instance->NextFree()->Show(0, false, nullptr, {1.5f, 1, 2}, {});
  HitEffectPool::instance->NextFree()->Show(2, false, nullptr, {4.5f, 1, 1}, {});
  EffectPoolsHolder::instance->ringDefault->NextFree()->Activate(false, {-3.5f, 1.3f, 0}, {});
  ImpactSparkPool::instance->NextFree()->PlayAt(false, {0, 0, -1}, {});
  TimedMarkerPool::Instance->NextFree()->PlayAt(false, {0, 2.5f, 9}, onWall);
  // The explosion comes from no pool: each volley loads another, which has to be gone again for
  // the object count in the pool test to stay level.
  ModelCatalogue::LoadModel("effects/explosion")->transform()->set_position({-8, 2.5f, 7});
}

// Hits are counted, not damage summed: after the rise, 100 and a head shot of 100 leave the dummy
// alive, and a third hit of only 0.1 kills it. The hit given before BeginRise is not one of the
// three.
TEST_F(EffectsJourney, ADummyFallsAtItsThirdHitAfterRising) {
  PlayInYard(TrainedProfile(), [](Game& game) {
    const Ref<TrainingDummy> dummy = FindObjectOfType<TrainingDummy>();
    dummy->ApplyDamage(nullptr, HitKind::Normal, 100);
    dummy->BeginRise(0.5f);
    game.WaitUntil("the dummy stands", [&] { return dummy->IsStanding(); });
    // The pointer, badge and hint are put up for the screenshot; no check here looks at them.
    FindObjectOfType<TargetPointer>()->ShowDefault(game.Find("Goal")->transform());
    FindObjectOfType<CountBadge>()->SetCount(5, CountBadge::kNumbered);
    HintOverlay::get_Instance()->Show("play");
    game.Wait(0.5f);
    game.Screenshot("effects_yard");

    // Each hit flashes it for an eighth of a second.
    const Ref<Material> look = dummy->GetComponentInChildren<Renderer>()->material();
    // Kept from before the hit, because the flash swaps the material's texture and the test
    // compares against this one both during and after it.
    const Ref<Texture> own = look->mainTexture;
    dummy->ApplyDamage(nullptr, HitKind::Normal, 100);
    EXPECT_NE(look->mainTexture, own);
    // 0.15 s is just past the eighth of a second (0.125 s) that a flash lasts.
    game.Wait(0.15f);
    EXPECT_EQ(look->mainTexture, own);
    game.Wait(0.35f);
    dummy->ApplyDamage(nullptr, HitKind::HeadShot, 100);
    EXPECT_FALSE(dummy->IsDead());
    FireEveryEffect();
    // A short wait, so that the picture catches the effects while they still show.
    game.Wait(0.1f);
    game.Screenshot("effects_hits");
    dummy->ApplyDamage(nullptr, HitKind::Normal, 0.1f);
    EXPECT_TRUE(dummy->IsDead());
    game.Wait(1.2f);
    EXPECT_FALSE(game.Find("Marker"));
    // The collider's local origin taken into world space is its position, so this reads the height
    // of the head: below 1, the dummy has gone down.
    EXPECT_LT(game.Find("HeadCollider")->transform()->TransformPoint({0, 0, 0}).y, 1);
  });
}

TEST_F(EffectsJourney, PoolsAreReusedWithoutGrowing) {
  PlayInYard(TrainedProfile(), [](Game& game) {
    // Counts every Transform after the given number of volleys. The 2 s after each volley let its
    // effects end, so that the next one can take the same pool entries again.
    const auto objectsAfter = [&](int volleys) {
      for (int i = 0; i < volleys; ++i) {
        FireEveryEffect();
        game.Wait(2);
      }
      return FindObjectsOfType<Transform>(true).size();
    };
    // The first volley sets the baseline, so whatever is made on first use is already counted. One
    // object left behind by each volley would put the second count 30 above it.
    const size_t warm = objectsAfter(1);
    EXPECT_EQ(objectsAfter(30), warm);

    // Ten effects shown without a step between them use up the pool: a plain request then gets
    // nothing, while a request with true still gets an effect.
    for (int i = 0; i < 10; ++i) {
      HitEffectPool::instance->NextFree()->Show(1, true, nullptr, {}, {});
    }
    EXPECT_FALSE(HitEffectPool::instance->NextFree());
    EXPECT_TRUE(HitEffectPool::instance->NextFree(true));
    // After this wait the shown effects have ended and a plain request succeeds again.
    game.Wait(5);
    EXPECT_TRUE(HitEffectPool::instance->NextFree());
  });
}

// Both hints are asked for at once, and the second has to wait: Shop cannot be tapped until the
// tap on Play has dealt with the first.
TEST_F(EffectsJourney, AClosedHintsTimerLeavesTheNextHintOpen) {
  PlayInYard(TrainedProfile(), [](Game& game) {
    HintOverlay::get_Instance()->Show("play");
    HintOverlay::get_Instance()->Show("shop");
    game.WaitToSee("Continue");
    EXPECT_FALSE(game.CanTap("Shop"));
    game.Tap("Play");
    // Long enough for a timer left over from the first hint to run out; if it closed whatever hint
    // is open, Share would be gone.
    game.Wait(5);
    EXPECT_TRUE(game.Sees("Share"));
    EXPECT_TRUE(game.CanTap("Shop"));
    HintOverlay::get_Instance()->Hide("shop");
    game.Step();
    EXPECT_FALSE(game.Sees("Share"));
  });
}

TEST_F(EffectsJourney, MusicFollowsTheSceneTheScreensAndTheOptions) {
  PlayInYard(TrainedProfile(), [](Game& game) {
    const Ref<MusicManager> manager = MusicManager::instance;
    EXPECT_FALSE(Plays(manager->gameObject()));
    const Ref<GameObject> screen = GameObject::Create("Editor");
    // The clip is set before the push, and nothing here starts the source: PushMusic has to do it,
    // and PopMusic has to stop it and let the scene's own music sound.
    screen->AddComponent<AudioSource>()->clip = Resources::Load<AudioClip>("music/boss");
    manager->PushMusic(screen);
    EXPECT_TRUE(Plays(screen));
    manager->PopMusic(screen);
    EXPECT_FALSE(Plays(screen));
    EXPECT_TRUE(Plays(game.Find("Music")));

    // The flag is set anew before each load. The pass with false comes second, so it has to
    // silence a manager that the first pass left playing.
    for (const bool keep : {true, false}) {
      MusicManager::keepMusicOnNextLoad = keep;
      SceneLoader::get_Instance()->LoadScene(kYard);
      game.Wait(0.2f);
      EXPECT_EQ(Plays(manager->gameObject()), keep);
    }

    // The listener counts every sound that starts, from any source, so the first tap must start
    // exactly one.
    int clicks = 0;
    AudioSource::Started().Add([&] { ++clicks; });
    game.Tap("Play");
    EXPECT_EQ(clicks, 1);
    // With both switches off, neither the button's click nor the manager's music may start, so the
    // count stays at 1 through the second tap and PlayOn.
    SoundSwitchPrefs::SetInt(SoundSwitchPrefs::SoundKey, 0);
    SoundSwitchPrefs::SetInt(SoundSwitchPrefs::MusicKey, 0);
    manager->Initialize();
    game.Wait(0.5f);
    game.Tap("Play");
    MusicManager::PlayOn(manager);
    EXPECT_EQ(clicks, 1);
    // The listener holds a reference to clicks, so it has to go before this script returns.
    AudioSource::Started().Clear();
  });
}

// Every sound that starts, heard or not, by its clip.
class Ears {
 public:
  // The listener captures this, so an Ears must stay where it was made for as long as it listens.
  Ears() {
    AudioSource::Started().Add([this](const Ref<AudioSource>& source, const Ref<AudioClip>& clip) {
      heard.push_back({source->gameObject()->name(), clip});
    });
  }
  // Clears the whole list, not just this object's listener, so only one Ears can listen at a time.
  ~Ears() { AudioSource::Started().Clear(); }

  // Matches the very same clip object, not one of equal name.
  int Heard(const Ref<AudioClip>& clip) const {
    return static_cast<int>(std::ranges::count(heard, clip, &Sound::clip));
  }
  // Matches the clip's full name but only a part of the source's: "Enemy" also finds a source
  // called "Enemy 2", and an empty part finds every source.
  int Heard(std::string_view clip, std::string_view fromNamePart) const {
    return static_cast<int>(std::ranges::count_if(heard, [&](const Sound& sound) {
      return sound.clip->name() == clip && sound.from.find(fromNamePart) != std::string::npos;
    }));
  }

  struct Sound {
    // A copy of the name, which stays readable after the object that made the sound is gone.
    std::string from;
    Ref<AudioClip> clip;
  };
  std::vector<Sound> heard;
};

// Whether a source sounds a tune of that name.
bool PlaysTune(const Ref<AudioSource>& source, std::string_view tune) {
  // The order matters: the source and its clip may each be null and are tested before they are
  // used.
  return source && source->isPlaying() && source->clip && source->clip->name() == tune;
}

TEST_F(EffectsJourney, TheMenuPlaysTheChosenTuneAndNothingElse) {
  Play(TrainedProfile(), [](Game& game) {
    game.WaitForScene(SceneNames::kMainMenu);
    game.Wait(0.5f);
    EXPECT_TRUE(PlaysTune(MusicManager::instance->GetComponent<AudioSource>(), "menu"));
    EXPECT_FALSE(StartupLoader::persistentObject);
    // Only looping sources count, so a passing click does not matter, but a second tune running
    // under the menu's would make two.
    EXPECT_EQ(std::ranges::count_if(FindObjectsOfType<AudioSource>(),
                                    [](const Ref<AudioSource>& source) { return source->isPlaying() && source->loop; }),
              1);
  });
}

TEST_F(EffectsJourney, AFightIsHeardShotByShotToItsFirstKill) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    // Made before the arena loads, so that no sound of the fight can start unheard.
    Ears ears;
    BeginArena(game, "ArenaQuarry");
    game.WaitUntil("the first enemies", [] { return WaveSpawner::Instance->get_AliveCount() > 0; }, 10);
    game.TapTheView();
    // The map's own music, and no other: the tune of the title and the menu's are over.
    const auto music = [](const Ref<AudioSource>& source) { return PlaysTune(source, "battle"); };
    // Exactly one source plays the battle tune, and the next check ties it to the object with the
    // scene music tag.
    EXPECT_EQ(std::ranges::count_if(FindObjectsOfType<AudioSource>(), music), 1);
    EXPECT_TRUE(music(GameObject::FindWithTag(MusicManager::kSceneMusicTag)->GetComponent<AudioSource>()));
    EXPECT_FALSE(MusicManager::instance->GetComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(StartupLoader::persistentObject);

    const Ref<PlayerController> player = PlayerController::Local();
    player->damageIntake->damageTakenFactor = 0.2f;  // He lives to hear the kill.
    FightUntil(game, [] { return WaveSpawner::Instance->GetProtectedCounter() >= 1; }, 60);
    // Without a kill the sound checks below would say nothing, so the script stops here.
    ASSERT_GE(WaveSpawner::Instance->GetProtectedCounter(), 1);
    // The shot is looked up by the clip of the weapon in hand, the enemies' sounds by name and
    // source.
    EXPECT_GE(ears.Heard(player->heldItem->item->get_ShotSound()), 1);
    EXPECT_GE(ears.Heard("hurt", "Enemy"), 1);
    EXPECT_GE(ears.Heard("death", "Enemy"), 1);
  });
}

// Only the room's master moves the clock of last player standing; calls forged by another player change nothing.
TEST_F(EffectsJourney, AGuestCannotMoveTheMatchClock) {
  // Both players enter the same way and go on only when their own copy of the clock exists, since
  // both scripts use it straight away.
  const auto enter = [](Game& game, bool host) {
    host ? HostOnlineMatch(game, GameMode::kLastStanding, "LastIsle")
         : JoinOnlineMatch(game, GameMode::kLastStanding, "LastIsle");
    EnterPlay(game);
    game.WaitUntil("the clock", [] { return static_cast<bool>(MatchTimer::get_Instance()); });
  };
  // The cues run in a fixed order: "watching" once the clock has been read, "forged" from the
  // guest, "running" when the real round starts, and "broken" with the number of crates left.
  const auto master = [enter](Game& game) {
    enter(game, true);
    const Ref<MatchTimer> timer = MatchTimer::get_Instance();
    // Read before the "watching" cue, so the guest cannot forge anything until the value to
    // compare with is known.
    const float matchTime = timer->timeLeft;
    game.Cue("watching");
    game.AwaitCue("forged");
    // Gives the forged calls time to arrive after the cue; checking at once could pass merely
    // because they were still on their way.
    game.Wait(1);
    // Each forged call has its check: BeginGetReady, BeginMatch, the time left of 1 and the lobby
    // countdown of 0, which must still be above 5.
    EXPECT_FALSE(timer->getReadyStarted);
    EXPECT_FALSE(timer->matchRunning);
    EXPECT_EQ(timer->timeLeft, matchTime);
    EXPECT_GT(timer->lobbyCountdown, 5);
    // Its own calls still reach everyone.
    game.WaitUntil("the round", [&] { return timer->matchRunning; }, 60);
    game.Cue("running");

    // A crate breaks at the first hit, drops its loot and is gone half a second later, for everyone.
    game.WaitUntil("a crate", [] { return static_cast<bool>(FindObjectOfType<NetworkedCrate>()); });
    const Ref<NetworkedCrate> crate = FindObjectOfType<NetworkedCrate>();
    const size_t crates = FindObjectsOfType<NetworkedCrate>().size();
    // Pooled bonuses exist even while unused, so only those in use count as loot.
    const auto loot = [] {
      return FindObjectsOfType<WeaponPickup>().size() +
             std::ranges::count_if(FindObjectsOfType<PooledBonusPickup>(),
                                   [](const auto& bonus) { return bonus->inUse; });
    };
    const size_t before = loot();
    crate->ApplyDamage(nullptr, HitKind::Normal, 1);
    // The crate counts as dead at once, though its object stays a little longer: the checks at 0.4
    // s and 0.6 s close in on the half second from both sides.
    EXPECT_TRUE(crate->IsDead());
    game.Wait(0.4f);
    EXPECT_TRUE(crate);
    game.Wait(0.2f);
    EXPECT_FALSE(crate);
    EXPECT_GT(loot(), before);
    game.Cue("broken", std::to_string(crates - 1));
  };
  const auto guest = [enter](Game& game) {
    enter(game, false);
    game.AwaitCue("watching");
    // The forged calls carry the view of the real clock, so they are addressed to the same object
    // as the master's own.
    const int view = MatchTimer::get_Instance()->GetComponent<NetworkView>()->viewID();
    // Sends straight through the session, past the clock's own methods and whatever they would
    // decide on a guest's side.
    const auto forge = [view](const char* method, protocol::Values arguments) {
      Session::Get().Send(protocol::Call{
          .recipients = protocol::Recipients::OthersBuffered, .view = view, .method = method, .arguments = arguments});
    };
    forge("SyncLobbyCountdown", {0.0f});
    forge("BeginGetReady", {});
    forge("SyncTimeLeft", {1.0f});
    forge("BeginMatch", {});
    game.Step();
    game.Cue("forged");
    game.AwaitCue("running");
    game.WaitUntil("the round here too", [] { return MatchTimer::get_Instance()->matchRunning; });
    // The guest has no handle to the crate that the master broke, so it waits for its own number
    // of crates to match the one sent.
    const size_t left = std::stoul(game.AwaitCue("broken"));
    game.WaitUntil("the crate gone here too", [&] { return FindObjectsOfType<NetworkedCrate>().size() == left; });
  };
  PlayTogether({{TrainedProfile().StartingIn("Blank"), master}, {TrainedProfile().StartingIn("Blank"), guest}});
}

// What the sound device was given: interleaved left and right samples.
std::vector<float> Recorded(const std::filesystem::path& recording) {
  // A file that cannot be opened gives an empty list. The device may still be writing, and a
  // sample only partly written ends the loop without being added.
  std::ifstream file(recording, std::ios::binary);
  std::vector<float> samples;
  float sample = 0;
  while (file.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
    samples.push_back(sample);
  }
  return samples;
}

// Waits, in real time, until the device has been given that many samples.
void RecordUntil(const std::filesystem::path& recording, size_t samples) {
  // Gives up without a word after 1000 waits of 10 ms, about 10 s, so callers check the number of
  // samples themselves.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::error_code error;
    if (std::filesystem::file_size(recording, error) >= samples * sizeof(float)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST_F(EffectsJourney, TheMixedOutputIsHeardAndDoesNotClip) {
  PlayInYard(TrainedProfile(), [](Game& game) {
    const std::filesystem::path recording = TestFolders::Temporary() / "mix.raw";
    // SDL's disk driver writes the mixed samples to a file instead of playing them. Both variables
    // must be set before the device opens, which is when the driver is chosen.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    ASSERT_TRUE(Mixer::Shared().OpenDevice());
    // The map's music, as a match starts it. The device records from its opening, in real time, while the music
    // reaches it with the game's next step: what was recorded by then is the silence before it.
    MusicManager::PlaySynced(game.Find("Music")->GetComponent<AudioSource>());
    game.Step();
    const size_t musicStart = Recorded(recording).size();
    // A second of the battle music alone.
    constexpr size_t kSecond = 2 * kSampleRate;
    // kSecond counts both channels: at a rate of 48000, for example, a second is 96000 samples.
    RecordUntil(recording, musicStart + kSecond);
    // Measured again, as the device has gone on recording since; this is where the music alone
    // ends and the explosions may begin.
    const size_t musicAlone = Recorded(recording).size();
    ASSERT_GE(musicAlone, musicStart + kSecond);
    // Then a pile of explosions on top of it, next to the listener.
    const Ref<AudioClip> explosion = Resources::Load<AudioClip>("sounds/explosion");
    for (int i = 0; i < 6; ++i) {
      AudioSource::PlayClipAtPoint(explosion, Camera::main()->transform()->position());
    }
    FireEveryEffect();
    game.Step();
    RecordUntil(recording, musicAlone + kSecond / 2);
    // Closed before the last reading, so that the recording is complete and no longer grows.
    Mixer::Shared().CloseDevice();

    const std::vector<float> samples = Recorded(recording);
    ASSERT_GE(samples.size(), musicAlone + kSecond / 2);
    // The root mean square over both channels: samples of 0.3 and -0.3 give 0.3, where a plain
    // mean would give 0. The range must not be empty, which the size checks above ensure.
    const auto loudness = [&](size_t from, size_t to) {
      double sum = 0;
      for (size_t i = from; i < to; ++i) {
        sum += samples[i] * samples[i];
      }
      return std::sqrt(sum / static_cast<double>(to - from));
    };
    // The buffer being mixed as the music started may still have been silent.
    const double music = loudness(musicStart + kSecond / 30, musicAlone);
    EXPECT_GT(music, 0.03);
    EXPECT_GT(loudness(musicAlone, samples.size()), music);
    // Compares by absolute value but answers the sample itself, which may be negative; hence the
    // abs in the two checks below.
    const float peak = std::ranges::max(samples, {}, [](float sample) { return std::abs(sample); });
    EXPECT_LT(std::abs(peak), 1.0f);
    // A mix kept from clipping by being nearly silent would pass the check above, but not this
    // one.
    EXPECT_GT(std::abs(peak), 0.3f);
  });
}

TEST_F(EffectsJourney, TheGoalEndsTheTrainingAndPaysOnce) {
  // A fresh profile, since the training has to be still unfinished for its goal to end it.
  PlayInYard(FreshProfile(), [](Game& game) {
    // A bare object with the player's tag stands in for a player on the goal. It is made after the
    // scene began, so the goal is told to look for its actors again.
    const Ref<GameObject> walker = GameObject::Create("Walker");
    walker->set_tag(PlayerController::kPlayerTag);
    walker->transform()->set_position(game.Find("Goal")->transform()->position());
    FindObjectOfType<TrainingGoal>()->FindActors();
    game.WaitToSee("Training complete!", 2.5f);
    game.Wait(0.6f);
    game.Screenshot("effects_training_complete");

    const int coins = game.Coins();
    game.Tap("Continue");
    EXPECT_EQ(TrainingState::get_TrainingStep(), TrainingStep::ArmouryVisit);
    // A second completion, called directly: paying again would leave the balance two rewards above
    // the earlier one.
    TrainingGoal::CompleteTraining();
    EXPECT_EQ(game.Coins(), coins + PriceRules::Get().trainingRewardCoins);
  });
}

// How bright a picture is on average, from 0 to 1.
float Brightness(const Ref<RenderTexture>& picture) {
  // ReadPixels reads from the active render texture, so the picture is made active for the copy
  // and the previous one is put back afterwards.
  const Ref<RenderTexture> previous = std::exchange(RenderTexture::active, picture);
  const Ref<Texture2D> copy = Create<Texture2D>(picture->width(), picture->height());
  copy->ReadPixels({0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())}, 0, 0);
  RenderTexture::active = previous;
  // A picture half black and half white comes to 0.5.
  float sum = 0;
  for (const Color& texel : copy->GetPixels()) {
    sum += texel.grayscale();
  }
  return sum / static_cast<float>(picture->width() * picture->height());
}

TEST_F(EffectsJourney, ReflectionAndBloomDraw) {
  PlayInYard(TrainedProfile(), [](Game& game) {
    const Ref<Renderer> surface = FindObjectOfType<PlanarReflection>()->GetComponent<Renderer>();
    // The surface gets a reflective material of its own, and the reflection has to place its
    // texture in that same material, where it is looked for below.
    surface->set_sharedMaterial(Create<Material>(shaders::kReflective));
    const Ref<BloomEffect> bloom = Camera::main()->gameObject()->AddComponent<BloomEffect>();
    FindObjectOfType<TrainingDummy>()->BeginRise(0);
    game.Wait(1);
    game.Screenshot("effects_reflection");
    EXPECT_TRUE(surface->sharedMaterial()->GetTexture(properties::kReflectionTex));
    // The sky and the lit wall are past the threshold, so the glow holds something, though far less than the picture.
    ASSERT_TRUE(bloom->get_BloomBuffer());
    EXPECT_GT(Brightness(bloom->get_BloomBuffer()), 0.02f);
    // The effect is still on where render textures are supported; the next test expects the
    // opposite.
    EXPECT_TRUE(bloom->enabled());
  });
}

TEST_F(EffectsJourney, ADeviceWithoutPictureEffectsSeesThePlainPicture) {
  PlayInYard(TrainedProfile(), [](Game& game) {
    // Set before the effect is added, so that it meets a device without render textures from its
    // first frame and has to turn itself off.
    SystemInfo::supportsRenderTextures = false;
    const Ref<BloomEffect> bloom = Camera::main()->gameObject()->AddComponent<BloomEffect>();
    game.Wait(0.2f);
    game.Screenshot("effects_without_bloom");
    EXPECT_FALSE(bloom->enabled());
  });
}

TEST_F(EffectsJourney, EveryScoreEventHasItsPointsAndText) {
  PlayInYard(TrainedProfile(), [](Game&) {
    // The size of the table is pinned, so an event added or dropped by accident shows here.
    EXPECT_EQ(ScoreEventTable::records().size(), 97u);
    EXPECT_EQ(ScoreEventTable::Of(static_cast<ScoreEvent>(70)).points, -50);
    EXPECT_EQ(ScoreEventTable::Of(static_cast<ScoreEvent>(51)).points, 1000);
    // None has no record, and asking for it throws instead of answering an empty one.
    EXPECT_THROW(ScoreEventTable::Of(ScoreEvent::None), KeyNotFound);
    for (const ScoreEventRecord& record : ScoreEventTable::records()) {
      // An event worth no points may go without a text; one that gives or takes points must have a
      // term the localizer knows.
      EXPECT_TRUE(record.points == 0 || Localizer::HasTerm(record.term)) << record.name;
    }
  });
}

}  // namespace
}  // namespace quenzo
