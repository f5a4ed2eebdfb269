#include "game/match/hud/match_hud.h"

#include <fmt/format.h>

#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/input/cursor.h"
#include "engine/render/camera.h"
#include "engine/scene/resources.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/sprites/sprite_library.h"
#include "engine/ui/tweens/ui_tweener.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/sound_options.h"
#include "game/items/inventory/item_manager.h"
#include "game/localization/localizer.h"
#include "game/match/hud/hud_combat_feedback.h"
#include "game/match/hud/hud_control_layout.h"
#include "game/match/hud/hud_crosshair.h"
#include "game/match/hud/hud_feeds.h"
#include "game/match/hud/hud_icon_bars.h"
#include "game/match/hud/hud_item_buttons.h"
#include "game/match/hud/hud_mode_panels.h"
#include "game/match/hud/hud_placement_panel.h"
#include "game/match/hud/hud_weapon_slots.h"
#include "game/match/hud/play_preparation.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/killer/opponent_info_window.h"
#include "game/match/movement/follow_camera.h"
#include "game/match/movement/follow_target.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_menus.h"
#include "game/match/player/player_respawn.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/match/touch/desktop_match_input.h"
#include "game/match/touch/key_bindings.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/menus/pause/bound_keys_label.h"
#include "game/menus/pause/match_menu.h"
#include "game/scene/widgets/count_badge.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(MatchHud);

namespace {

constexpr char kFireSprite[] = "crosshair";
// The picture of a weapon's scope is the sprite of its number; a number without one keeps the plain reticle.
constexpr char kScopePicturePrefix[] = "scope_";
constexpr char kPlainReticle[] = "crosshair";
constexpr char kMatchKeysTerm[] = "hud.keys_short";
constexpr char kRangeKeysTerm[] = "hud.keys_range";
constexpr char kChatKeyTerm[] = "hud.keys_chat";
constexpr float kOutOfPlayHeight = -5000;
constexpr float kKillerFollowStartDistance = 1;
// How long after the body's first frame the killer's window is laid out ahead, and how many of its rectangles a frame.
constexpr float kKillerPanelLayoutDelay = 3;
constexpr size_t kKillerPanelRectsAFrame = 4;
constexpr char kMeleeFireSprite[] = "sword";
constexpr char kGadgetSprite[] = "button_purple";
constexpr char kGadgetLockedSprite[] = "button_grey";

}  // namespace

std::vector<std::function<void(GameObject& copy)>> MatchHud::LooksInPlay() {
  std::vector<std::function<void(GameObject & copy)>> looks;
  const Ref<GameObject> prefab = Resources::Load<GameObject>(kPrefab);
  const Ref<HudIconBars> bars = prefab ? prefab->GetComponentInChildren<HudIconBars>(true) : nullptr;
  if (!bars) return looks;
  // The copy keeps only what draws, so its parts are found where they stand in the prefab.
  const auto pathOf = [top = prefab->Path() + "/"](const Ref<Component>& part) {
    const std::string whole = part ? part->gameObject()->Path() : "";
    return whole.starts_with(top) ? whole.substr(top.size()) : std::string();
  };
  // The bars' badges, each given one of its bar's pictures, at each scale that they pass through.
  std::vector<std::pair<std::string, std::string>> badges;
  for (const auto& [row, style] :
       {std::pair{&bars->healthIcons, CountBadge::kNumbered}, std::pair{&bars->armourIcons, CountBadge::kListed}}) {
    const std::vector<std::string> sprites = CountBadge::SpritesOf(style);
    for (size_t index = 0; index < row->size() && index < sprites.size(); ++index) {
      badges.emplace_back(pathOf((*row)[index]), sprites[index]);
    }
  }
  for (const float scale : CountBadge::ScalesShown()) {
    looks.push_back([=](GameObject& copy) {
      for (const auto& [path, name] : badges) {
        const Ref<Transform> badge = path.empty() ? nullptr : copy.transform()->Find(path);
        const Ref<UISprite> sprite = badge ? badge->GetComponent<UISprite>() : nullptr;
        if (!sprite) continue;
        sprite->set_spriteName(name);
        badge->set_localScale({scale, scale, 1});
      }
    });
  }
  return looks;
}

void MatchHud::Describe(Schema<MatchHud>& schema) {
  schema.Required("weaponSlots", &MatchHud::weaponSlots)
      .Required("crosshair", &MatchHud::crosshair)
      .Required("itemButtons", &MatchHud::itemButtons)
      .Required("placement", &MatchHud::placement)
      .Required("feedback", &MatchHud::feedback)
      .Required("iconBars", &MatchHud::iconBars)
      .Required("controlLayout", &MatchHud::controlLayout)
      .Required("feeds", &MatchHud::feeds)
      .Required("modes", &MatchHud::modes)
      .Field("mainPanel", &MatchHud::mainPanel)
      .Field("pausePanel", &MatchHud::pausePanel)
      .Field("pausedControlsPanel", &MatchHud::pausedControlsPanel)
      .Field("resultPanel", &MatchHud::resultPanel)
      .Field("transitionOverlay", &MatchHud::transitionOverlay)
      .Field("throwAimObject", &MatchHud::throwAimObject)
      .Field("throwAimExtras", &MatchHud::throwAimExtras)
      .Field("lazyPanelParent", &MatchHud::lazyPanelParent)
      .Field("pointerButtons", &MatchHud::pointerButtons)
      .Field("keyHints", &MatchHud::keyHints)
      .Field("clickToLook", &MatchHud::clickToLook)
      .Field("clickToLookLow", &MatchHud::clickToLookLow)
      .Field("lonePanel", &MatchHud::lonePanel)
      .Required("scoreLabel", &MatchHud::scoreLabel)
      .Required("timeLabel", &MatchHud::timeLabel)
      .Field("timeRoot", &MatchHud::timeRoot)
      .Field("combatWidgetsHolder", &MatchHud::combatWidgetsHolder)
      .Field("combatWidgets", &MatchHud::combatWidgets)
      .Field("crosshairObject", &MatchHud::crosshairObject)
      .Field("weaponSlotsObject", &MatchHud::weaponSlotsObject)
      .Field("weaponCarouselObject", &MatchHud::weaponCarouselObject)
      .Field("eventNotice", &MatchHud::eventNotice)
      .Field("fireIcons", &MatchHud::fireIcons)
      .Field("gadgetButton", &MatchHud::gadgetButton)
      .Field("announcerIcon", &MatchHud::announcerIcon)
      .Field("announcerIconObject", &MatchHud::announcerIconObject)
      .Field("menuHiddenObject", &MatchHud::menuHiddenObject)
      .Field("bonusNoticeObject", &MatchHud::bonusNoticeObject)
      .Field("chargeIndicator", &MatchHud::chargeIndicator)
      .Field("picturePanel", &MatchHud::picturePanel)
      .Field("scopeReticle", &MatchHud::scopeReticle)
      .Field("killerPanel", &MatchHud::killerPanel)
      .Method("ShowEventNotice", &MatchHud::ShowEventNotice);
}

bool MatchHud::IsInTrainingLevel() {
  return TrainingState::get_IsTrainingRunning();
}

void MatchHud::Awake() {
  Instance = this;
  Show(eventNotice, false);
  if (chargeIndicator) chargeIndicator->gameObject()->SetActive(false);
}

void MatchHud::Start() {
  ShowLoadout();
  if (!heldAhead) ComeIntoPlay();
}

void MatchHud::ComeIntoPlay() {
  const bool wokenAhead = std::exchange(heldAhead, false);
  cameIntoPlay = true;
  // Woken ahead, it showed the loadout and the consumables' counts as they stood then.
  if (LoadoutNow() != loadoutShown) ShowLoadout();
  if (wokenAhead) itemButtons->ShowCounts();
  if (const Ref<ItemManager> items = ItemManager::sharedManager; items && !items->weaponSlots.empty())
    weaponSlots->StartCoroutine(weaponSlots->StartCarouselRecentre(0.5f));
  // Made before the first death, which would otherwise wait for the window and its offers to load.
  if (MatchType::Current().IsMultiplayer) StartCoroutine(PrepareKillerPanelSoon());
  ArrangeForRange();
  UpdatePointerButtons();
  SetTouchDragThreshold(kMatchDragThreshold);
}

MatchHud::Loadout MatchHud::LoadoutNow() {
  Loadout loadout;
  const Ref<ItemManager> items = ItemManager::sharedManager;
  if (!items) return loadout;
  for (const ItemManager::Entry& entry : items->weaponSlots)
    loadout.weapons.push_back(entry ? entry->get_Item() : nullptr);
  loadout.inHand = MatchType::Current().IsMultiplayer ? items->GetRememberedSlotIndex() : items->currentWeaponIndex;
  return loadout;
}

void MatchHud::ShowLoadout() {
  loadoutShown = LoadoutNow();
  const Ref<ItemManager> items = ItemManager::sharedManager;
  if (!items || items->weaponSlots.empty()) return;
  const int index = loadoutShown.inHand;
  if (index >= 0 && index < std::ssize(items->weaponSlots))
    weaponSlots->BuildWeaponButtons(items->weaponSlots[index]->get_Item());
}

// A frame after the body's first, so that the frame of coming into play builds only what it shows; the killer's figure
// follows in the frame after.
Routine MatchHud::PrepareKillerPanelSoon() {
  co_await NextFrame();
  // Built and prepared behind the loading screen, it only comes among the HUD's windows: a frame later again, as the
  // line that asks for a click on the view shows in this one, and a window that comes from elsewhere in the same frame
  // has the lists of what is drawn walk the whole main screen again for both.
  if (!killerPanel && PlayPreparation::HoldsKillerPanel()) co_await NextFrame();
  // A death in between has shown it already, with its killer.
  if (LocalPlayerFlags::Current().watchingKiller) co_return;
  if (!killerPanel && PlayPreparation::HoldsKillerPanel()) {
    get_KillerPanel();
  } else {
    const Ref<OpponentInfoWindow> panel = get_KillerPanel();
    if (!panel) co_return;
    panel->Prepare();
    co_await NextFrame();
    if (panel) panel->PrepareFigure();
  }
  // Once the match's first bodies are in, its rectangles are anchored where it shows, a few a frame, so that the
  // frame of the first death's window only follows what the killer's details change. A window shown before that
  // anchors the rest as they start.
  co_await WaitForSeconds(kKillerPanelLayoutDelay);
  if (!killerPanel) co_return;
  const std::vector<Ref<UIRect>> rects = killerPanel->GetComponentsInChildren<UIRect>(true);
  for (size_t next = 0; next < rects.size(); ++next) {
    if (LocalPlayerFlags::Current().watchingKiller) co_return;
    if (rects[next]) rects[next]->ApplyAnchorsOnce();
    if (next % kKillerPanelRectsAFrame == kKillerPanelRectsAFrame - 1) co_await NextFrame();
  }
}

void MatchHud::SetTouchDragThreshold(float value) {
  const Ref<Camera> camera = UICamera::mainCamera();
  const Ref<UICamera> events = camera ? camera->GetComponent<UICamera>() : nullptr;
  if (!events) return Log::Warning("There is no interface camera to take the drag threshold");
  events->touchDragThreshold = value;
}

void MatchHud::OnDestroy() {
  // At the end of a scene the camera may have gone first, and then there is nothing to put back; a HUD woken ahead
  // that never came into play changed nothing.
  if (cameIntoPlay && UICamera::eventHandler()) SetTouchDragThreshold(kDefaultDragThreshold);
  if (Instance.Get() == this) Instance = nullptr;
}

void MatchHud::Update() {
  feedback->UpdateReloadIndicator();
  feedback->UpdateLowHealth();
  weaponSlots->UpdateCarouselSelection();
  weaponSlots->UpdateAmmoLabels();
  if (!player) player = PlayerController::Local();
  modes->UpdateLastStandingCountdown();
  if (player) {
    feedback->UpdateHitMarkers();
    crosshair->UpdateCrosshair();
  }
  modes->UpdateWaveLabel();
  if (player) iconBars->UpdateIconBars();
  if (player && MatchType::Current().IsMultiplayer) feeds->UpdateFeeds();
  placement->UpdateLockedButtons();
  modes->UpdateStandings();
  UpdateMenuInterplay();
  UpdateStatusLabels();
  UpdatePointerButtons();
  UpdateBonusNotice();
  if (player && MatchType::Current().IsMultiplayer) UpdateAnnouncerIcon();
}

void MatchHud::UpdateBonusNotice() {
  if (bonusNoticeTimer > 0) bonusNoticeTimer -= Time::deltaTime();
  Show(bonusNoticeObject, bonusNoticeTimer > 0);
}

// The announcer's picture comes with a flash, a sound and a swell; one that comes while the match's menu is open waits
// for it to close.
void MatchHud::UpdateAnnouncerIcon() {
  if (announcerIconTimer > 0) announcerIconTimer -= Time::deltaTime();
  if (!announcerIcon) return;
  const Ref<GameObject> panel = announcerIconObject ? announcerIconObject->gameObject() : announcerIcon->gameObject();
  if (announcerIconTimer <= 0 || announcerIconSprite.empty()) return Show(panel, false);
  if (panel->activeSelf() && announcerIcon->spriteName() == announcerIconSprite) return;
  if (MatchMenu::get_IsShown()) return;
  announcerIcon->set_spriteName(announcerIconSprite);
  Show(panel, true);
  const Ref<Transform> place = panel->transform();
  if (place->childCount() > 0) {
    const Ref<GameObject> flash = place->GetChild(0)->gameObject();
    flash->SetActive(false);
    flash->SetActive(true);
  }
  if (const Ref<AudioSource> sound = panel->GetComponent<AudioSource>(); sound && SoundOptions::SoundEnabled) {
    sound->Stop();
    sound->Play();
  }
  if (const Ref<UITweener> swell = panel->GetComponent<UITweener>()) {
    swell->set_enabled(true);
    swell->ResetToBeginning();
    swell->PlayForward();
  }
}

void MatchHud::SetMeleeFireButton(bool melee) {
  for (const Ref<UISprite>& icon : fireIcons) {
    if (icon) icon->set_spriteName(melee ? kMeleeFireSprite : kFireSprite);
  }
}

// The gadget button greys while a throw locks it; the touch controls refuse it meanwhile by themselves.
void MatchHud::SetItemButtonsEnabled(bool enabled) {
  itemButtonsEnabled = enabled;
  const Ref<Transform> back = gadgetButton ? gadgetButton->transform()->Find("Scaled/Slot0/Back") : nullptr;
  if (const Ref<UISprite> sprite = back ? back->GetComponent<UISprite>() : nullptr)
    sprite->set_spriteName(enabled ? kGadgetSprite : kGadgetLockedSprite);
}

void MatchHud::UpdateStatusLabels() {
  if (scoreText) scoreLabel->set_text(scoreText());
  const bool timed = MatchType::Current().IsMultiplayer;
  Show(timeRoot ? timeRoot : timeLabel->gameObject(), timed);
  if (timed && timeLeftText) timeLabel->set_text(timeLeftText());
}

// Buttons that only a pointer can press step back while the mouse looks, and the keys are shown in their place. The
// weapon carousel is for swiping: while the keys and mouse are in use the number keys, the wheel and the slot row above
// choose the weapon, so it stays out of sight, and comes back with its own see-through at a finger's touch.
void MatchHud::UpdatePointerButtons() {
  const bool captured = Cursor::IsCaptured();
  Show(pointerButtons, !captured);
  Show(keyHints, captured);
  const bool waitsForClick = DesktopMatchInput::WaitsForClick() && !IsInTrainingLevel();
  // The hint keeps clear of a line that says what the player waits for.
  const Ref<GameObject>& waiting = modes->waitingForTeamsObject;
  const bool waitShown = (lonePanel && lonePanel->activeInHierarchy()) || (waiting && waiting->activeInHierarchy());
  Show(clickToLook, waitsForClick && !waitShown);
  Show(clickToLookLow, waitsForClick && waitShown);
  // On the try-out range the back key goes back to the armoury, and there is no score table.
  if (captured && keyHints && !(keysLabel && keysLabel->gameObject()->activeInHierarchy()))
    keysLabel = keyHints->GetComponentInChildren<UILabel>();
  if (const Ref<UILabel> keys = captured && keyHints ? keysLabel : nullptr) {
    const bool range = SpawnedObjectHolder::IsActive();
    std::string language = Localizer::get_CurrentLanguage();
    const int tableKey = static_cast<int>(KeyBindings::Of(KeyBindings::Action::ScoreTable));
    const int chatKey = static_cast<int>(KeyBindings::Of(KeyBindings::Action::Chat));
    if (!keysText || keysText->range != range || keysText->language != language || keysText->tableKey != tableKey ||
        keysText->chatKey != chatKey) {
      // The chat's key is named where the match has a chat.
      const std::string keys =
          fmt::format(fmt::runtime(Localizer::Get(kMatchKeysTerm)), BoundKeysLabel::TextOf("table"));
      const bool chat = MatchType::Current().IsMultiplayer && PlayerOptions::get_ChatShown();
      keysText = KeysText{
          range, std::move(language), tableKey, chatKey,
          range  ? Localizer::Get(kRangeKeysTerm)
          : chat ? keys + fmt::format(fmt::runtime(Localizer::Get(kChatKeyTerm)), BoundKeysLabel::TextOf("chat"))
                 : keys};
    }
    if (keys->text() != keysText->text) keys->set_text(keysText->text);
  }
  weaponSlots->UpdateCarouselAlpha(DesktopMatchInput::TouchControlsStepBack());
}

void MatchHud::HideForSpectating() {
  Show(mainPanel, false);
  crosshair->SetCrosshairShown(false);
  HudIconBars::ShowRow(iconBars->healthIcons, false);
  HudIconBars::ShowRow(iconBars->armourIcons, false);
}

void MatchHud::SetCombatWidgetsVisible(bool visible) {
  for (const Ref<GameObject>& widget : {combatWidgetsHolder, crosshairObject, weaponSlotsObject, weaponCarouselObject})
    Show(widget, visible);
  for (const Ref<GameObject>& widget : combatWidgets)
    Show(widget, visible);
  if (visible) controlLayout->ApplyOptionalButtonLayout();
}

// While the match's menu is over the view, what it would cover steps away; it comes back as the menu goes.
void MatchHud::UpdateMenuInterplay() {
  if (!MatchMenu::get_Instance()) return;
  const bool menuShown = MatchMenu::get_IsShown();
  for (const Ref<GameObject>& object : {menuHiddenObject, controlLayout->optionalButton}) {
    if (object && object->activeInHierarchy() == menuShown) object->SetActive(!menuShown);
  }
}

void MatchHud::ArrangeForRange() {
  if (!SpawnedObjectHolder::IsActive()) return;
  modes->ShowModePanel();
  controlLayout->ApplyOptionalButtonLayout();
  weaponSlots->RefreshSpecialButtons();
}

void MatchHud::ShowEventNotice() {
  Show(eventNotice, true);
}

int MatchHud::MatchMode() {
  return ModeFlags::Current().Mode();
}

bool MatchHud::IsOverlayOpen() {
  return Instance && Instance->player && Instance->player->menus->scoreTableOpen;
}

bool MatchHud::IsMultiplayer() {
  return MatchType::Current().IsMultiplayer;
}

bool MatchHud::IsInternetMatch() {
  return MatchType::Current().IsInternetMatch;
}

bool MatchHud::InOfflineArena() {
  return MatchType::Current().InOfflineArena;
}

bool MatchHud::OnPeacefulMap() {
  return MatchType::Current().OnPeacefulMap;
}

void MatchHud::SetLayerOfWidgets(const Ref<GameObject>& root, int layer) {
  if (!root) return;
  root->set_layer(layer);
  for (const Ref<Transform>& child : root->transform()->children())
    SetLayerOfWidgets(child->gameObject(), layer);
}

// ---- Pictures over the view, and the killer ----

void MatchHud::ShowPicturePanel(const std::string& picture) {
  Show(picturePanel, true);
  if (!scopeReticle) return;
  const std::string sprite = kScopePicturePrefix + picture;
  scopeReticle->set_spriteName(SpriteLibrary::Has(sprite) ? sprite : kPlainReticle);
}

void MatchHud::HidePicturePanel() {
  Show(picturePanel, false);
}

Ref<OpponentInfoWindow> MatchHud::get_KillerPanel() {
  if (killerPanel) return killerPanel;
  // Built behind the loading screen, or else now.
  Ref<GameObject> panel;
  if (const Ref<OpponentInfoWindow> built = PlayPreparation::TakeKillerPanel()) {
    panel = built->gameObject();
  } else {
    const Ref<GameObject> prefab = Resources::Load<GameObject>(kKillerPanelPrefab);
    if (!prefab) return nullptr;
    panel = Instantiate(prefab);
  }
  if (lazyPanelParent) panel->transform()->SetParent(lazyPanelParent, false);
  killerPanel = panel->GetComponent<OpponentInfoWindow>();
  return killerPanel;
}

// The camera follows the killer until the respawn; a killer who leaves or dies is shown as a picture instead.
Routine MatchHud::CreateKillerFollow(KillerDetails info, float seconds) {
  const Ref<FollowTarget> follow = FollowTarget::instance;
  if (follow) {
    // The view starts close to the killer and draws back.
    if (follow->get_Follower()) follow->get_Follower()->smoothedDistance = kKillerFollowStartDistance;
    follow->SetTarget(info.body);
  }
  LocalPlayerFlags::Current().watchingKiller = true;
  const Ref<OpponentInfoWindow> panel = get_KillerPanel();
  if (panel) {
    panel->Show(info);
    panel->ShowDetails(info);
  }
  const Ref<PlayerController> killer = info.body ? info.body->GetComponentInChildren<PlayerController>() : nullptr;
  float remaining = seconds;
  bool lost = false;
  while (LocalPlayerFlags::Current().watchingKiller) {
    const bool gone = !info.body || info.body->position().y <= kOutOfPlayHeight || (killer && killer->get_IsDead());
    if (!lost && gone) {
      lost = true;
      if (panel) panel->ShowPreview(true);
      if (follow) follow->SetTarget(nullptr);
    }
    remaining -= Time::deltaTime();
    if (panel) panel->SetCountdown(Mathf::CeilToInt(std::max(0.f, remaining)));
    if (remaining <= 0) {
      if (panel) panel->Hide();
      LocalPlayerFlags::Current().watchingKiller = false;
      if (player && player->get_IsDead()) player->respawn->Respawn();
      co_return;
    }
    co_await NextFrame();
  }
  if (panel) panel->Hide();
}

}  // namespace quenzo
