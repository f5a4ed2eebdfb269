/*
 * Turns a press and release of the pointer into a tap on the pet and plays the pet's answer.
 * Update remembers where and through which camera the press began, and at the release runs its
 * tests in turn: same camera, short travel, nothing covering the screen, the right pet under the
 * armoury, and last a ray into the scene. React then plays the clip and holds `reacting` until the
 * animation event hub reports the clip's end.
 */
#include "game/progression/pets/pet_tap_reaction.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/controls/ui_camera.h"
#include "game/core/definitions/sound_options.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/info/info_panel.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_guards.h"
#include "game/menus/news/news_panel.h"
#include "game/menus/pause/match_menu.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/friends/friends_window_host.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_services.h"
#include "game/online/services/social_dialogs.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/pets/pet_behaviour.h"
#include "game/progression/rewards/lobby_gift.h"
#include "game/scene/animation/animation_event_hub.h"
#include "game/services/ads/ad_scheduler.h"

namespace quenzo {

QUENZO_REGISTER(PetTapReaction);

void PetTapReaction::Describe(Schema<PetTapReaction>& schema) {
  schema.Field("maxTapTravel", &PetTapReaction::maxTapTravel);
}

// The pet may sit on this object, above it or below it, and the search below takes in inactive
// children too. Without one the error is logged once, and Update then returns at its first line.
void PetTapReaction::Awake() {
  pet = GetComponent<PetBehaviour>();
  if (!pet) pet = GetComponentInParent<PetBehaviour>();
  if (!pet) pet = GetComponentInChildren<PetBehaviour>(true);
  if (!pet) Log::Error("The tap reaction of {} finds no pet", gameObject()->name());
}

// Forgets a press or hop that was under way when the object was disabled. A `reacting` left set
// would make React refuse further taps until the clip's end was reported.
void PetTapReaction::OnEnable() {
  pressPosition.reset();
  reacting = false;
}

// The order decides which screen wins: the lobby comes before an open profile, and the profile
// before the main menu. A null result means that no tap can count.
Ref<Camera> PetTapReaction::ScreenCamera() {
  if (ArmouryVisibility::IsLobbyShown()) {
    return Camera::main();
  }
  if (const Ref<ProfileWindow> profile = ProfileWindow::get_Instance(); profile && profile->get_IsOpen()) {
    // The profile's own camera is preferred, since the ray must start from the camera that draws
    // the pet.
    if (const Ref<Camera> own = profile->GetComponentInChildren<Camera>()) return own;
    return Camera::main();
  }
  if (MainMenuController::instance) return Camera::main();
  return nullptr;
}

// Each window is asked only if its instance exists, so the same test serves scenes that lack some
// of them.
bool PetTapReaction::CanInteract() {
  if (const Ref<InfoPanel> info = InfoPanel::get_Instance(); info && info->gameObject()->activeSelf()) return false;
  if (MatchMenu::get_Instance() && MatchMenu::get_IsShown()) return false;
  if (const Ref<CurrencyShop> shop = CurrencyShop::get_Instance(); shop && shop->IsWindowOpen()) return false;
  for (const Ref<NewsPanel>& news : FindObjectsOfType<NewsPanel>()) {
    // Several news panels may exist, so each is looked at, and one blocks only when it is both
    // active in the hierarchy and enabled.
    if (news->gameObject()->activeInHierarchy() && news->enabled()) return false;
  }
  if (const Ref<LeaderboardsController> boards = LeaderboardsController::get_Instance(); boards && boards->get_IsOpen())
    return false;
  if (const Ref<FriendsWindowHost> friends = FriendsWindowHost::Instance; friends && friends->IsOpen()) return false;
  if (const Ref<LobbyGift> gift = LobbyGift::Instance; gift && gift->IsWindowShown()) return false;
  if (SocialDialogs::IsProfileDialogOpen()) return false;
  if (const Ref<PopupQueue> queue = PopupQueue::get_Instance(); queue && queue->get_HasCurrent()) return false;
  // Any state of the ad scheduler other than idle blocks the tap.
  if (const Ref<AdScheduler> ads = AdScheduler::get_Instance(); ads && !ads->IsState<VideoIdleState>()) return false;
  if (const Ref<MainMenuController> menu = MainMenuController::instance;
      menu && (MenuGuards::IsMenuInputBlocked() || menu->IsOverlayWindowShown() || menu->get_WindowOpening()))
    return false;
  return true;
}

void PetTapReaction::Update() {
  if (!pet) return;
  if (Input::GetMouseButtonDown(0)) {
    pressPosition = Input::mousePosition();
    // The camera is kept with the press, so a screen that opens or closes before the release
    // changes the camera and the tap is dropped.
    pressCamera = ScreenCamera();
  }
  // A release without a remembered press, such as one whose press came before this component was
  // enabled, is ignored.
  if (!Input::GetMouseButtonUp(0) || !pressPosition) return;
  const Ref<Camera> camera = ScreenCamera();
  const Vector3 pointer = Input::mousePosition();
  if (camera != pressCamera || !camera) return;
  // Only the straight distance between the two ends counts, and the limit itself still passes:
  // with the default of 10, a move of 6 across and 8 up is exactly 10 and is a tap.
  if (Vector3::Distance(pointer, *pressPosition) > maxTapTravel) return;
  if (!CanInteract()) return;
  // Under the armoury only the pet that it shows answers.
  if (ArmouryVisibility::IsLobbyShown()) {
    // With no hub or no preview there is no shown pet to compare with, so the tap goes unanswered.
    const Ref<LobbyHub> hub = LobbyHub::Instance;
    const Ref<CharacterPreview> preview = hub ? hub->get_Preview() : nullptr;
    if (!preview || preview->get_PetObject() != pet->gameObject()) return;
  }
  if (!IsTapOnPet(camera, pointer)) return;
  React();
}

bool PetTapReaction::IsTapOnPet(const Ref<Camera>& camera, Vector3 pointer) const {
  // A tap on what the interface draws over the pet, the start-up's cover or a button, is that widget's: the pet is
  // not seen there.
  if (UICamera::PaintedAt(Vector2(pointer.x, pointer.y))) return false;
  RaycastHit hit;
  // The ray reports the nearest collider, so anything solid in front of the pet takes the tap.
  if (!Physics::Raycast(camera->ScreenPointToRay(pointer), hit)) return false;
  const Ref<Transform> struck = hit.collider ? hit.collider->transform() : hit.transform;
  if (!struck) return false;
  // Either the tag or a place in the pet's hierarchy is enough, so an untagged collider on one of
  // its bones counts as well.
  return struck->gameObject()->CompareTag(kPetTag) || struck->IsChildOf(pet->transform());
}

void PetTapReaction::React() {
  if (reacting || !pet) return;
  const Ref<AnimationEventHub> events = pet->parts.AnimationEvents();
  const Ref<Animation> animation = pet->parts.get_Animation();
  if (!events || !events->HasClip(kTapClip) || !animation) return;
  // Set before the clip starts, so a second tap during the hop neither restarts it nor registers a
  // second callback.
  reacting = true;
  // The callback runs later, when this component or its pet may be gone, so both are tested again
  // inside it.
  const Ref<PetTapReaction> self = this;
  events->Register(kTapClip, ClipEventKind::OnClipEnd, true, [self] {
    if (!self) return;
    self->reacting = false;
    if (self->pet) self->pet->PlayClip(PetClipKind::IdleVariant);
  });
  animation->Play(kTapClip);
  const Ref<AudioSource> voice = pet->parts.VoiceAudioSource();
  if (SoundOptions::SoundEnabled && pet->tapSound && voice) {
    // A blend of 0 plays the chirp flat, equally loud wherever the camera stands. PlayOneShot
    // leaves the source's own clip alone, and PetVoice compares against that clip.
    voice->spatialBlend = 0;
    voice->PlayOneShot(pet->tapSound);
  }
}

}  // namespace quenzo
