#include "game/match/hud/match_hud.h"

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/input/cursor.h"
#include "engine/render/camera.h"
#include "engine/scene/resources.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/layout/ui_wrap_content.h"
#include "engine/ui/sprites/sprite_library.h"
#include "engine/ui/tweens/ui_tweener.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/control_options.h"
#include "game/core/definitions/local_player_flags.h"
#include "game/core/definitions/match_type.h"
#include "game/core/definitions/mode_flags.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/sound_options.h"
#include "game/items/gadgets/kinds/hud_gadget.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/item_manager.h"
#include "game/localization/localizer.h"
#include "game/match/deployables/networked_deployable.h"
#include "game/match/hud/gadget_slots.h"
#include "game/match/hud/item_button_view.h"
#include "game/match/hud/play_preparation.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/killer/opponent_info_window.h"
#include "game/match/movement/follow_camera.h"
#include "game/match/movement/follow_target.h"
#include "game/match/player/deployable_carrier.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_menus.h"
#include "game/match/player/player_respawn.h"
#include "game/match/touch/desktop_match_input.h"
#include "game/match/touch/key_bindings.h"
#include "game/match/touch/touch_joystick.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/menus/pause/bound_keys_label.h"
#include "game/menus/pause/match_menu.h"
#include "game/menus/settings/control_size_editor.h"
#include "game/menus/settings/settings_window.h"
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

bool InFirstTrainingStep() {
  return TrainingState::get_IsTrainingRunning();
}

}  // namespace

std::vector<std::function<void(GameObject& copy)>> MatchHud::LooksInPlay() {
  std::vector<std::function<void(GameObject & copy)>> looks;
  const Ref<GameObject> prefab = Resources::Load<GameObject>(kPrefab);
  const Ref<MatchHud> hud = prefab ? prefab->GetComponentInChildren<MatchHud>(true) : nullptr;
  if (!hud) return looks;
  // The copy keeps only what draws, so its parts are found where they stand in the prefab.
  const auto pathOf = [top = prefab->Path() + "/"](const Ref<Component>& part) {
    const std::string whole = part ? part->gameObject()->Path() : "";
    return whole.starts_with(top) ? whole.substr(top.size()) : std::string();
  };
  // The bars' badges, each given one of its bar's pictures, at each scale that they pass through.
  std::vector<std::pair<std::string, std::string>> badges;
  for (const auto& [row, style] :
       {std::pair{&hud->healthIcons, CountBadge::kNumbered}, std::pair{&hud->armourIcons, CountBadge::kListed}}) {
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
  schema.Field("mainPanel", &MatchHud::mainPanel)
      .Field("itemButtons", &MatchHud::itemButtons)
      .Field("itemButtonsSecond", &MatchHud::itemButtonsSecond)
      .Field("itemButtonsFrame", &MatchHud::itemButtonsFrame)
      .Field("gadgetToggle", &MatchHud::gadgetToggle)
      .Method("ApplyGadgetToggle", &MatchHud::ApplyGadgetToggle)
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
      .Field("standardButtonGroup", &MatchHud::standardButtonGroup)
      .Field("optionalButtonGroup", &MatchHud::optionalButtonGroup)
      .Field("announcerIcon", &MatchHud::announcerIcon)
      .Field("announcerIconObject", &MatchHud::announcerIconObject)
      .Field("zoomControl", &MatchHud::zoomControl)
      .Field("reloadControl", &MatchHud::reloadControl)
      .Field("jumpControl", &MatchHud::jumpControl)
      .Field("fireControl", &MatchHud::fireControl)
      .Field("joystickObject", &MatchHud::joystickObject)
      .Field("gadgetControl", &MatchHud::gadgetControl)
      .Field("aimControl", &MatchHud::aimControl)
      .Field("confettiControl", &MatchHud::confettiControl)
      .Field("gadgetElementHolder", &MatchHud::gadgetElementHolder)
      .Field("optionalButton", &MatchHud::optionalButton)
      .Field("menuHiddenObject", &MatchHud::menuHiddenObject)
      .Field("leftCorner", &MatchHud::leftCorner)
      .Field("rightCorner", &MatchHud::rightCorner)
      .Field("bonusNoticeObject", &MatchHud::bonusNoticeObject)
      .Field("chargeIndicator", &MatchHud::chargeIndicator)
      .Field("respawnNotice", &MatchHud::respawnNotice)
      .Field("picturePanel", &MatchHud::picturePanel)
      .Field("scopeReticle", &MatchHud::scopeReticle)
      .Field("killerPanel", &MatchHud::killerPanel)
      .Method("ClosePlacementPanel", &MatchHud::ClosePlacementPanel)
      .Method("ConfirmPlacement", &MatchHud::ConfirmPlacement)
      .Method("CancelPlacement", &MatchHud::CancelPlacement)
      .Method("ShowEventNotice", &MatchHud::ShowEventNotice);
  DescribeModePanels(schema);
  DescribeWeapons(schema);
  DescribeFeedback(schema);
  DescribeFeeds(schema);
  DescribeIconRows(schema);
}

bool MatchHud::IsInTrainingLevel() {
  return TrainingState::get_IsTrainingRunning();
}

void MatchHud::Awake() {
  Instance = this;
  timedFadeWidgets = {Ref<UIWidget>(reloadProgressWidget)};
  timedFadeWidgets.insert(timedFadeWidgets.end(), shotFlashWidgets.begin(), shotFlashWidgets.end());
  // The carousel's window shows one button at a time.
  const float window = 1.3f * static_cast<float>(weaponButtonSize);
  if (weaponScrollPanel) weaponScrollPanel->set_baseClipRegion({0, 0, window, window});
  if (weaponCarousel) weaponCarousel->itemSize = weaponButtonSize;
  isMultiplayer = MatchType::IsMultiplayer;
  isInternet = MatchType::IsInternetMatch;
  isLastStandingMode = ModeFlags::isLastStanding;
  chatEnabled = PlayerOptions::get_ChatShown();
  SettingsWindow::HudSwitchChanged.Add(this, &MatchHud::RefreshChatOption);
  Show(standardButtonGroup, true);
  Show(optionalButtonGroup, true);
  if (optionalButton) optionalButtonHome = optionalButton->transform()->localPosition();
  if (standardButtonGroup) standardGroupHome = standardButtonGroup->transform()->localPosition();
  if (optionalButtonGroup) optionalGroupHome = optionalButtonGroup->transform()->localPosition();
  // Hidden in the training alone: a player who meets a match before it still sees the mode he plays.
  if (InFirstTrainingStep()) Show(trainingHiddenObject, false);
  const auto spriteOf = [](const Ref<GameObject>& part) { return part ? part->GetComponent<UISprite>() : nullptr; };
  crosshairTopSprite = spriteOf(crosshairTop);
  crosshairBottomSprite = spriteOf(crosshairBottom);
  crosshairRightSprite = spriteOf(crosshairRight);
  crosshairLeftSprite = spriteOf(crosshairLeft);
  crosshairCentreSprite = spriteOf(crosshairCentre);
  crosshairTopLeftSprite = spriteOf(crosshairTopLeft);
  crosshairBottomLeftSprite = spriteOf(crosshairBottomLeft);
  crosshairBottomRightSprite = spriteOf(crosshairBottomRight);
  crosshairTopRightSprite = spriteOf(crosshairTopRight);
  // The crosshair starts hidden, and its first shown frame turns it on.
  for (const Ref<UISprite>& sprite : CrosshairSprites()) {
    if (sprite) sprite->set_enabled(false);
  }
  Show(eventNotice, false);
  ApplyOptionalButtonLayout();
  Show(placementPanel, false);
  Show(reloadPanelRoot, false);
  if (chargeIndicator) chargeIndicator->gameObject()->SetActive(false);
}

void MatchHud::Start() {
  if (InFirstTrainingStep()) SetOptionalButtonShown(false);
  // A desktop is never a weak device.
  Show(capableDeviceObject, !ModeFlags::isDuel);
  Show(weakDeviceOrDuelObject, ModeFlags::isDuel);
  ShowModePanel();
  if (isMultiplayer) Show(waveLabelObject, false);
  if (const Ref<ItemManager> items = ItemManager::sharedManager; items && !items->weaponSlots.empty()) {
    const int index = MatchType::IsMultiplayer ? items->GetRememberedSlotIndex() : items->currentWeaponIndex;
    if (index >= 0 && index < std::ssize(items->weaponSlots)) BuildWeaponButtons(items->weaponSlots[index]->get_Item());
    StartCoroutine(StartCarouselRecentre(0.5f));
  }
  // Made before the first death, which would otherwise wait for the window and its offers to load.
  if (MatchType::IsMultiplayer) StartCoroutine(PrepareKillerPanelSoon());
  ItemManager::weaponAddedToLoadout.Add(this, &MatchHud::BuildWeaponButtons);
  ControlsLayoutWindow::LayoutSaved.Add(this, &MatchHud::ApplyControlLayout);
  SettingsWindow::LayoutSideChanged.Add(this, &MatchHud::ApplyControlLayout);
  SettingsWindow::HudVariantChanged.Add(this, &MatchHud::ApplyOptionalButtonLayout);
  ApplyControlLayout();
  ArrangeForRange();
  UpdatePointerButtons();
  SetTouchDragThreshold(kMatchDragThreshold);
  for (const auto* list : {&itemButtons, &itemButtonsSecond}) {
    for (const Ref<GameObject>& button : *list)
      BindItemButton(button);
  }
  if (InFirstTrainingStep()) {
    ApplyGadgetToggle();
    // The training teaches walking, looking and shooting: a newcomer holds none of the consumables yet, and their
    // column with its fold toggle would only draw the eye from the lessons.
    Show(gadgetToggle, false);
    Show(itemButtonsFrame, false);
    for (const Ref<GameObject>& button : itemButtons)
      Show(button, false);
  }
}

// A frame after the body's first, so that the frame of coming into play builds only what it shows; the killer's figure
// follows in the frame after.
Routine MatchHud::PrepareKillerPanelSoon() {
  co_await NextFrame();
  // A death in between has shown it already, with its killer.
  if (LocalPlayerFlags::watchingKiller) co_return;
  // Built and prepared behind the loading screen: it only comes among the HUD's windows.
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
    if (LocalPlayerFlags::watchingKiller) co_return;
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

std::array<Ref<GameObject>, MatchHud::kSizedControls> MatchHud::ControlsInLayoutOrder() const {
  return {zoomControl,    reloadControl, jumpControl, fireControl,
          joystickObject, gadgetControl, aimControl,  confettiControl};
}

Ref<UIWidget> MatchHud::WidgetOfObject(const Ref<GameObject>& object) {
  return object ? object->GetComponent<UIWidget>() : nullptr;
}

// Each control belongs to the corner that its x points from; the extra control keeps its place.
void MatchHud::ApplyControlLayout() {
  if (!leftCorner || !rightCorner) return;
  const std::vector<Vector3> positions = ControlsLayoutWindow::CurrentPositions();
  const auto controls = ControlsInLayoutOrder();
  for (size_t k = 0; k + 1 < controls.size() && k < positions.size(); ++k) {
    if (!controls[k]) continue;
    const Ref<Transform> control = controls[k]->transform();
    control->SetParent(positions[k].x < 0 ? rightCorner : leftCorner, false);
    control->set_localPosition({positions[k].x, positions[k].y, 0});
  }
  if (gadgetElementHolder && gadgetControl) {
    gadgetElementHolder->transform()->SetParent(gadgetControl->transform()->parent(), false);
    gadgetElementHolder->transform()->set_localPosition(gadgetControl->transform()->localPosition());
  }
  ApplyControlSizes();
}

// The widths that the player chose on the controls page; a control without one keeps the size that it has. The stick's
// reach grows with its ring, and the gadget element takes the gadget control's width.
void MatchHud::ApplyControlSizes() {
  const std::vector<int> sizes = ControlSizeEditor::StoredSizes(kSizedControls);
  const auto controls = ControlsInLayoutOrder();
  if (sceneWidths.empty()) {
    for (const Ref<GameObject>& control : controls) {
      const Ref<UIWidget> widget = WidgetOfObject(control);
      sceneWidths.push_back(widget ? widget->width() : 0);
    }
  }
  for (size_t j = 0; j < sizes.size() && j < controls.size(); ++j) {
    const Ref<UIWidget> widget = WidgetOfObject(controls[j]);
    if (sizes[j] <= 0 || !widget) continue;
    ControlSizeEditor::ResizeControl(widget, sizes[j]);
    if (controls[j] == gadgetControl) {
      if (const Ref<UIWidget> element = WidgetOfObject(gadgetElementHolder))
        ControlSizeEditor::ResizeControl(element, sizes[j]);
    }
    const Ref<TouchJoystick> joystick = controls[j]->GetComponent<TouchJoystick>();
    if (joystick && sceneWidths[j] > 0)
      joystick->SetRadiusOverride(joystick->get_SceneRadius() * static_cast<float>(sizes[j]) /
                                  static_cast<float>(sceneWidths[j]));
  }
}

void MatchHud::OnDestroy() {
  // At the end of a scene the camera may have gone first, and then there is nothing to put back.
  if (UICamera::eventHandler()) SetTouchDragThreshold(kDefaultDragThreshold);
  ItemManager::weaponAddedToLoadout.Remove(this, &MatchHud::BuildWeaponButtons);
  ControlsLayoutWindow::LayoutSaved.Remove(this, &MatchHud::ApplyControlLayout);
  SettingsWindow::LayoutSideChanged.Remove(this, &MatchHud::ApplyControlLayout);
  SettingsWindow::HudVariantChanged.Remove(this, &MatchHud::ApplyOptionalButtonLayout);
  SettingsWindow::HudSwitchChanged.Remove(this, &MatchHud::RefreshChatOption);
  if (Instance.Get() == this) Instance = nullptr;
}

void MatchHud::Update() {
  UpdateReloadIndicator();
  UpdateLowHealth();
  UpdateCarouselSelection();
  UpdateAmmoLabels();
  if (!player) player = PlayerController::Local();
  UpdateLastStandingCountdown();
  if (player) {
    UpdateHitMarkers();
    UpdateCrosshair();
  }
  UpdateWaveLabel();
  if (player) UpdateIconBars();
  if (player && MatchType::IsMultiplayer) UpdateFeeds();
  UpdateLockedButtons();
  UpdateStandings();
  UpdateMenuInterplay();
  UpdateStatusLabels();
  UpdatePointerButtons();
  UpdateBonusNotice();
  if (player && MatchType::IsMultiplayer) UpdateAnnouncerIcon();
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
  const bool timed = MatchType::IsMultiplayer;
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
  const bool waitShown = (lonePanel && lonePanel->activeInHierarchy()) ||
                         (waitingForTeamsObject && waitingForTeamsObject->activeInHierarchy());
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
      const bool chat = MatchType::IsMultiplayer && PlayerOptions::get_ChatShown();
      keysText = KeysText{
          range, std::move(language), tableKey, chatKey,
          range  ? Localizer::Get(kRangeKeysTerm)
          : chat ? keys + fmt::format(fmt::runtime(Localizer::Get(kChatKeyTerm)), BoundKeysLabel::TextOf("chat"))
                 : keys};
    }
    if (keys->text() != keysText->text) keys->set_text(keysText->text);
  }
  const Ref<Transform> carouselRoot = weaponScrollPanel ? weaponScrollPanel->transform()->parent() : nullptr;
  const Ref<UIWidget> carousel = carouselRoot ? carouselRoot->GetComponent<UIWidget>() : nullptr;
  if (!carousel) return;
  if (carouselAlpha < 0) carouselAlpha = carousel->alpha();
  const float wanted = DesktopMatchInput::TouchControlsStepBack() ? 0 : carouselAlpha;
  if (carousel->alpha() != wanted) carousel->set_alpha(wanted);
}

void MatchHud::HideForSpectating() {
  Show(mainPanel, false);
  SetCrosshairShown(false);
  ShowRow(healthIcons, false);
  ShowRow(armourIcons, false);
}

void MatchHud::SetCombatWidgetsVisible(bool visible) {
  for (const Ref<GameObject>& widget : {combatWidgetsHolder, crosshairObject, weaponSlotsObject, weaponCarouselObject})
    Show(widget, visible);
  for (const Ref<GameObject>& widget : combatWidgets)
    Show(widget, visible);
  if (visible) ApplyOptionalButtonLayout();
}

void MatchHud::RefreshChatOption() {
  chatEnabled = PlayerOptions::get_ChatShown();
}

// While the match's menu is over the view, what it would cover steps away; it comes back as the menu goes.
void MatchHud::UpdateMenuInterplay() {
  if (!MatchMenu::get_Instance()) return;
  const bool menuShown = MatchMenu::get_IsShown();
  for (const Ref<GameObject>& object : {menuHiddenObject, optionalButton}) {
    if (object && object->activeInHierarchy() == menuShown) object->SetActive(!menuShown);
  }
}

// Nothing else is used while a deployable is put down, and the training gives none of these.
void MatchHud::UpdateLockedButtons() {
  const bool training = IsInTrainingLevel();
  if (placementLockedButton)
    placementLockedButton->set_isEnabled(!training && !(placementPanel && placementPanel->activeSelf()));
  if (placingLockedButton) placingLockedButton->set_isEnabled(!training && !placementPanelOpen);
}

void MatchHud::SetOptionalButtonShown(bool shown) {
  if (!optionalButton) return;
  optionalButton->transform()->set_localPosition(shown ? optionalButtonHome
                                                       : optionalButtonHome + Vector3(kOffScreenX, 0, 0));
}

// With the slot buttons off, a consumable that is not running shows no running shade either.
void MatchHud::ApplyOptionalButtonLayout() {
  const bool optional = ControlOptions::optionalButtonEnabled;
  if (optionalButton) {
    Vector3 place = optionalButton->transform()->localPosition();
    place.x = optional ? optionalButtonHome.x : kOffScreenX;
    optionalButton->transform()->set_localPosition(optional ? optionalButtonHome : place);
  }
  Show(standardButtonGroup, !optional && !SpawnedObjectHolder::IsActive());
  Show(optionalButtonGroup, optional);
  if (optional) return;
  for (const auto* list : {&itemButtons, &itemButtonsSecond}) {
    for (const Ref<GameObject>& button : *list) {
      const Ref<ItemButtonView> view = button ? button->GetComponent<ItemButtonView>() : nullptr;
      if (view && view->runningIndicator && !ItemEffectTimers::HasTimer(view->get_ItemTag()))
        view->runningIndicator->gameObject()->SetActive(false);
    }
  }
}

void MatchHud::ArrangeForRange() {
  if (!SpawnedObjectHolder::IsActive()) return;
  ShowModePanel();
  ApplyOptionalButtonLayout();
  RefreshSpecialButtons();
}

void MatchHud::ShowEventNotice() {
  Show(eventNotice, true);
}

bool MatchHud::IsOverlayOpen() {
  return Instance && Instance->player && Instance->player->menus->scoreTableOpen;
}

void MatchHud::SetLayerOfWidgets(const Ref<GameObject>& root, int layer) {
  if (!root) return;
  root->set_layer(layer);
  for (const Ref<Transform>& child : root->transform()->children())
    SetLayerOfWidgets(child->gameObject(), layer);
}

// ---- The placement panel ----

// While a deployable is put down the weapon buttons step aside: the weapon in hand is the deployable.
void MatchHud::OpenPlacementPanel(const std::string& tag) {
  if (placementPanel && placementPanel->activeSelf()) return;
  placementPanelModal = true;
  Show(optionalButton, false);
  Show(optionalButtonGroup, false);
  Show(standardButtonGroup, false);
  if (placementConfirmButton) placementConfirmButton->set_isEnabled(false);
  Show(placementPanel, true);
  if (player) player->carrier->TakeUp(tag);
  placementPanelOpen = true;
}

void MatchHud::ClosePlacementPanel() {
  placementPanelModal = false;
  ApplyOptionalButtonLayout();
  Show(optionalButton, true);
  Show(placementPanel, false);
  placementPanelOpen = false;
}

void MatchHud::ConfirmPlacement() {
  if (!player) return ClosePlacementPanel();
  player->carrier->PutDown();
  if (MatchType::OnPeacefulMap) return ClosePlacementPanel();
  const auto record = std::dynamic_pointer_cast<DeployableGadgetRecord>(GadgetSlots::get_Selected());
  if (record && player->carrier->get_Deployable())
    record->AttachDeployable(player->carrier->get_Deployable()->GetComponent<NetworkedDeployable>());
  ClosePlacementPanel();
}

void MatchHud::CancelPlacement() {
  if (player) player->carrier->GiveUp();
  ClosePlacementPanel();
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
  LocalPlayerFlags::watchingKiller = true;
  const Ref<OpponentInfoWindow> panel = get_KillerPanel();
  if (panel) {
    panel->Show(info);
    panel->ShowDetails(info);
  }
  const Ref<PlayerController> killer = info.body ? info.body->GetComponentInChildren<PlayerController>() : nullptr;
  float remaining = seconds;
  bool lost = false;
  while (LocalPlayerFlags::watchingKiller) {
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
      LocalPlayerFlags::watchingKiller = false;
      if (player && player->get_IsDead()) player->respawn->Respawn();
      co_return;
    }
    co_await NextFrame();
  }
  if (panel) panel->Hide();
}

}  // namespace quenzo
