#include "game/match/player_parts/name_plate.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/game_time.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/text/text_mesh.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_math.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/core/text/word_filter.h"
#include "game/core/util/common_utils.h"
#include "game/localization/localizer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/modes/match_timer.h"
#include "game/match/modes/team_color_label.h"
#include "game/match/player/name_tag.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player_parts/clan_logo.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/nickname_prompt.h"
#include "game/menus/popups/kept_clear_of_notices.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_services.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/pets/pet_behaviour.h"
#include "game/progression/rewards/reward_box.h"
#include "game/scene/cameras/scene_camera.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(NamePlate);
QUENZO_REGISTER(NamePlatePool);

namespace {

// How far inside the screen's edge a plate keeps.
constexpr float kEdgeMargin = 4;
constexpr float kHealthBarFullWidth = 134;
constexpr float kLevelBarFullWidth = 146;
// How many parts of the HUD a plate steps past, one after the other, before it stays where it is.
constexpr int kHudClearSteps = 6;
// Renewed every frame for as long as a plate should show.
constexpr float kMoment = 0.1f;

void SetBar(const Ref<UIWidget>& bar, float fullWidth, float share) {
  const int width = Mathf::RoundToInt(fullWidth * Mathf::Clamp01(share));
  bar->set_width(width);
  bar->set_enabled(width > 0);
}

}  // namespace

void NamePlate::Describe(Schema<NamePlate>& schema) {
  schema.Required("nameLabel", &NamePlate::nameLabel)
      .Required("infoLabel", &NamePlate::infoLabel)
      .Required("infoMarker", &NamePlate::infoMarker)
      .Field("infoFill", &NamePlate::infoFill)
      .Required("giftTimerObject", &NamePlate::giftTimerObject)
      .Required("giftClockLabel", &NamePlate::giftClockLabel)
      .Required("healthBar", &NamePlate::healthBar)
      .Required("healthBarRoot", &NamePlate::healthBarRoot)
      .Required("clanRoot", &NamePlate::clanRoot)
      .Required("clanLabel", &NamePlate::clanLabel)
      .Required("clanLogo", &NamePlate::clanLogo)
      .Required("levelBar", &NamePlate::levelBar)
      .Required("levelLabel", &NamePlate::levelLabel)
      .Required("levelProgressLabel", &NamePlate::levelProgressLabel)
      .Required("pointerObject", &NamePlate::pointerObject)
      .Required("rewardObject", &NamePlate::rewardObject)
      .Required("rewardCountdownLabel", &NamePlate::rewardCountdownLabel)
      .Field("rewardCountdownObject", &NamePlate::rewardCountdownObject)
      .Field("rewardReadyPosition", &NamePlate::rewardReadyPosition)
      .Required("lobbyMarkerObject", &NamePlate::lobbyMarkerObject);
}

void NamePlate::Setup(NamePlateKind newKind, Ref<Transform> newTarget) {
  using enum NamePlateKind;
  kind = newKind;
  target = std::move(newTarget);
  heldReady = false;
  gameObject()->SetActive(true);
  ShowPartsOf(kind);
  if (const Ref<TeamColorLabel> colour = nameLabel->GetComponent<TeamColorLabel>()) {
    colour->SetTeamColor(0);
  } else {
    nameLabel->set_color(Color::white);
  }

  worldOffset = {0, 0.6f, 0};
  if (kind == Player) targetPlayer = target->GetComponent<PlayerController>();
  if (kind == Pet) {
    petSource = target->GetComponent<PetBehaviour>();
    worldOffset.y = 1.76f;
  }
  if (kind == Info) worldOffset.y = 2.25f;
  if (kind == OwnCard) worldOffset.y = 2.26f;
  if (kind == RewardCountdown) rewardWaitPosition = rewardObject->transform()->localPosition();
  Park();
}

void NamePlate::ShowPartsOf(NamePlateKind shown) {
  using enum NamePlateKind;
  nameLabel->gameObject()->SetActive(shown == Player || shown == Pet || shown == OwnCard);
  healthBarRoot->SetActive(shown == Pet && !MatchHud::OnPeacefulMap());
  infoMarker->gameObject()->SetActive(shown == Info);
  clanRoot->SetActive(shown == OwnCard);
  pointerObject->SetActive(shown == Pointer);
  rewardObject->SetActive(shown == RewardCountdown);
  giftTimerObject->SetActive(shown == GiftTimer);
  lobbyMarkerObject->SetActive(shown == LobbyMarker);
}

void NamePlate::HoldReadyForPlayer() {
  if (target) return;
  kind = NamePlateKind::Free;
  target = nullptr;
  targetPlayer = nullptr;
  petSource = nullptr;
  // Nothing to draw while it waits: the name is given as the plate is first placed over its player.
  nameLabel->set_text("");
  infoLabel->set_text("");
  Park();
  gameObject()->SetActive(true);
  ShowPartsOf(NamePlateKind::Player);
  heldReady = true;
}

void NamePlate::Release() {
  heldReady = false;
  ShowNameOnPlate(false);
  kind = NamePlateKind::Free;
  target = nullptr;
  targetPlayer = nullptr;
  petSource = nullptr;
  infoLabel->set_text("");
  Park();
  gameObject()->SetActive(false);
}

void NamePlate::SetInfoText(const std::string& text) {
  infoLabel->set_text(text);
}

void NamePlate::Park() {
  placed = false;
  transform()->set_localPosition({0, -10000, 0});
  ShowNameOnPlate(false);
}

void NamePlate::MoveBy(float up) {
  transform()->set_localPosition(transform()->localPosition() + Vector3(0, up, 0));
}

void NamePlate::ShowNameOnPlate(bool shown) {
  if (kind == NamePlateKind::Player && targetPlayer) targetPlayer->nameTag->SetOnPlate(shown);
}

void NamePlate::Follow() {
  if (!target) {
    if (!heldReady) Release();
    return;
  }
  if (petSource) targetPlayer = petSource->owner;
  ApplyVisibilityRules();
  const Ref<Camera> camera = SceneCamera::current ? SceneCamera::current : Camera::main();
  if (visibleTime <= 0 || !camera || target->position().y <= -1000) return Park();
  visibleTime -= Time::deltaTime();

  Vector3 point = target->position() + worldOffset;
  if (kind == NamePlateKind::Player && targetPlayer->mounts->mounted) point += mountedOffset;
  const Vector3 seen = camera->WorldToViewportPoint(point);
  if (seen.z < 0) return Park();
  Refresh();
  const float screenHeight = UIRoot::UnitsHigh();
  const float screenWidth = screenHeight * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  transform()->set_localPosition({(seen.x - 0.5f) * screenWidth, (seen.y - 0.5f) * screenHeight, 0});
  KeepOnScreen(screenWidth);
  if (KeepsClearOfTheHud()) KeepClearOfTheHud(screenWidth);
  ShowNameOnPlate(true);
  placed = true;
  depth = seen.z;
}

// A plate whose thing stands near the screen's edge moves in just far enough to be read whole, where the edge cut it.
void NamePlate::KeepOnScreen(float screenWidth) {
  const Bounds shown = UIMath::CalculateRelativeWidgetBounds(transform()->parent(), transform());
  if (shown.extents.x <= 0 && shown.extents.y <= 0) return;
  const auto inside = [](float low, float high, float edge) {
    if (low < -edge) return -edge - low;
    if (high > edge) return edge - high;
    return 0.f;
  };
  const float dx = inside(shown.min().x, shown.max().x, screenWidth / 2 - kEdgeMargin);
  const float dy = inside(shown.min().y, shown.max().y, UIRoot::UnitsHigh() / 2 - kEdgeMargin);
  if (dx != 0 || dy != 0) transform()->set_localPosition(transform()->localPosition() + Vector3(dx, dy, 0));
}

namespace {

// UIRect::finalAlpha of each rectangle asked in one gathering of the HUD's areas, each rectangle above found once:
// the HUD's parts share most of what lies above them, and each step up asks the object's components.
class FinalAlphas {
 public:
  float Of(const UIRect& rect) {
    if (const auto found = known_.find(&rect); found != known_.end()) return found->second;
    const Ref<UIRect> above = rect.parent();
    const float alpha = above ? rect.alpha() * Of(*above) : rect.alpha();
    known_.emplace(&rect, alpha);
    return alpha;
  }

 private:
  std::unordered_map<const UIRect*, float> known_;
};

// Camera::WorldToScreenPoint for every corner of a gathering, with the camera's matrices and pixels read once, where
// each point built them again.
class ScreenPoints {
 public:
  explicit ScreenPoints(const Camera& camera)
      : view_(camera.worldToCameraMatrix()), projection_(camera.projectionMatrix()), pixels_(camera.pixelRect()) {}

  Vector3 Of(Vector3 point) const {
    const Vector3 seen = view_.MultiplyPoint3x4(point);
    const Vector4 clip = projection_ * Vector4(seen, 1);
    const Vector3 viewport =
        clip.w == 0 ? Vector3::zero : Vector3((clip.x / clip.w + 1) / 2, (clip.y / clip.w + 1) / 2, -seen.z);
    return {pixels_.x + viewport.x * pixels_.width, pixels_.y + viewport.y * pixels_.height, viewport.z};
  }

 private:
  Matrix4x4 view_;
  Matrix4x4 projection_;
  Rect pixels_;
};

// Where the match's HUD shows its plates and buttons, in the units of the plates' screen (from its middle, 768 high),
// gathered once a frame for every plate. Whether a part is seen, as UIWidget::isVisible tells and not too faint to
// make out, is asked only of the parts that a plate comes to stand on, and once a frame: most of the HUD's parts meet
// no plate, and the question climbs every object above the part.
class HudAreas {
 public:
  static HudAreas& Gathered(float screenWidth) {
    static HudAreas areas;
    if (areas.gathered_ != Time::frameCount()) areas.Gather(screenWidth);
    return areas;
  }

  bool empty() const { return areas_.empty(); }

  // The first part of the HUD, in the order gathered, that is seen and overlaps the box.
  const Rect* Covering(const Rect& box) {
    for (Area& area : areas_) {
      if (!area.rect.Overlaps(box)) continue;
      if (!area.seen) area.seen = IsSeen(area.widget);
      if (*area.seen) return &area.rect;
    }
    return nullptr;
  }

 private:
  struct Area {
    Rect rect;
    Ref<UIWidget> widget;
    std::optional<bool> seen;
  };

  void Gather(float screenWidth) {
    gathered_ = Time::frameCount();
    areas_.clear();
    alphas_ = {};
    const Ref<MatchHud>& hud = MatchHud::Instance;
    if (!hud || !hud->gameObject()->activeInHierarchy()) return;
    const Ref<Transform> hudRoot = hud->transform()->root();
    const Ref<UIRoot> root = hud->GetComponentInParent<UIRoot>();
    const Ref<Camera> camera = root ? root->GetComponentInChildren<Camera>() : nullptr;
    if (!camera || Screen::width() <= 0 || Screen::height() <= 0) return;
    const float unitsHigh = UIRoot::UnitsHigh();
    const ScreenPoints toScreen(*camera);
    const auto add = [&](const Ref<UIWidget>& widget) {
      if (!widget || !widget->transform()->IsChildOf(hudRoot) || !widget->isActiveAndEnabled()) return;
      const auto corners = widget->worldCorners();
      const Vector3 low = toScreen.Of(corners[0]);
      const Vector3 high = toScreen.Of(corners[2]);
      const auto x = [&](float pixels) { return (pixels / static_cast<float>(Screen::width()) - 0.5f) * screenWidth; };
      const auto y = [&](float pixels) { return (pixels / static_cast<float>(Screen::height()) - 0.5f) * unitsHigh; };
      areas_.push_back({Rect::MinMaxRect(std::min(x(low.x), x(high.x)), std::min(y(low.y), y(high.y)),
                                         std::max(x(low.x), x(high.x)), std::max(y(low.y), y(high.y))),
                        widget,
                        {}});
    };
    // A marked plate counts with all it draws, even where that hangs outside it, as the status row's mode label does
    // below its panel.
    for (const Ref<KeptClearOfNotices>& plate : KeptClearOfNotices::All()) {
      if (!plate) continue;
      add(plate->GetComponent<UIWidget>());
      for (const Ref<UIWidget>& part : plate->GetComponentsInChildren<UIWidget>()) {
        if (part == plate->GetComponent<UIWidget>()) continue;
        const std::optional<Rect> painted = part->paintedRect();
        if (painted && painted->width > 0 && painted->height > 0) add(part);
      }
    }
    for (const Ref<UIHitArea>& area : UIHitArea::All())
      if (area && area->GetComponent<UIButton>()) add(area->GetComponent<UIWidget>());
  }

  bool IsSeen(const Ref<UIWidget>& widget) {
    if (!widget || !widget->isActiveAndEnabled() || alphas_.Of(*widget) < UIWidget::kFaintAlpha) return false;
    const Ref<UIPanel> around = widget->panel();
    return !around || around->IsVisible(widget);
  }

  int gathered_ = -1;
  std::vector<Area> areas_;
  FinalAlphas alphas_;
};

}  // namespace

// A player's or a pet's plate never stands on the HUD, where it hid the hearts or the HUD hid the name: over a part of
// the HUD in the screen's upper half it moves down below it, over one in the lower half up above it. The other plates,
// a point's letter, the reward's clock, mark a place of the world and pass behind the HUD as that place does: the HUD's
// screen is drawn over theirs and takes the taps, and a letter moved off a button would stand where no point is.
void NamePlate::KeepClearOfTheHud(float screenWidth) {
  HudAreas& areas = HudAreas::Gathered(screenWidth);
  if (areas.empty()) return;
  const Bounds shown = UIMath::CalculateRelativeWidgetBounds(transform()->parent(), transform());
  if (shown.extents.x <= 0 && shown.extents.y <= 0) return;
  Rect plate = Rect::MinMaxRect(shown.min().x, shown.min().y, shown.max().x, shown.max().y);
  float moved = 0;
  for (int step = 0; step < kHudClearSteps; ++step) {
    const Rect* covered = areas.Covering(plate);
    if (!covered) break;
    const float shift = covered->center().y > 0 ? covered->yMin() - kEdgeMargin - plate.yMax()
                                                : covered->yMax() + kEdgeMargin - plate.yMin();
    plate.y += shift;
    moved += shift;
  }
  if (moved != 0) transform()->set_localPosition(transform()->localPosition() + Vector3(0, moved, 0));
}

void NamePlate::ApplyVisibilityRules() {
  if (ArmouryVisibility::IsLobbyShown()) {
    visibleTime = -1;
  } else if (MatchHud::OnPeacefulMap()) {
    visibleTime = kMoment;
  } else if (kind >= NamePlateKind::OwnCard) {
    if (NicknamePrompt::promptDone) visibleTime = 1;
  } else if (kind == NamePlateKind::Info) {
    visibleTime = infoLabel->text().empty() ? -1 : kMoment;
  } else {
    // Names show through walls only where that gives nobody away.
    const Ref<PlayerController> viewer = PlayerController::Local();
    const Ref<MatchTimer> timer = MatchTimer::get_Instance();
    const bool beforeRound = PlayerController::MatchMode() == GameMode::kLastStanding && timer && !timer->matchRunning;
    const bool teamMate = viewer && targetPlayer && ConnectScreenController::IsTeamMode() &&
                          viewer->get_Team() == targetPlayer->get_Team();
    if (beforeRound || !viewer || viewer->get_IsDead() || teamMate) visibleTime = kMoment;
  }
}

void NamePlate::Refresh() {
  if (targetPlayer) RefreshName();
  if (petSource) SetBar(healthBar, kHealthBarFullWidth, petSource->health / petSource->get_MaxHealth());
  if (kind == NamePlateKind::OwnCard) RefreshOwnCard();
  if (kind == NamePlateKind::RewardCountdown) RefreshCountdown();
}

void NamePlate::RefreshName() {
  nameLabel->set_text(targetPlayer->isMultiplayer ? targetPlayer->appearance->nickname
                                                  : WordFilter::Filter(ProfileWindow::GetNickname()));
  nameLabel->set_color(targetPlayer->nameTag->text->color);
}

void NamePlate::RefreshOwnCard() {
  nameLabel->set_text(WordFilter::Filter(ProfileWindow::GetNickname()));
  if (const Ref<OnlineServices> online = OnlineServices::Instance) {
    clanLabel->set_text(online->clanName);
    if (online->clanLogo.empty() || !clanLogo->mainTexture())
      clanLogo->set_mainTexture(DecodeClanLogo(online->clanLogo));
    clanLogo->transform()->set_localPosition(
        {-0.5f * static_cast<float>(clanLabel->width()) - 16, clanLogo->transform()->localPosition().y, 0});
  }
  clanLogo->set_enabled(static_cast<bool>(clanLogo->mainTexture()));

  const Ref<PlayerExperience> experience = PlayerExperience::Instance;
  if (!experience) return;
  levelLabel->set_text(fmt::format("{} {}", Localizer::get_TermLevelText(), experience->get_CurrentLevel()));
  const bool atTop = experience->get_CurrentLevel() >= PlayerExperience::kMaxLevel;
  const int points = experience->get_Experience();
  const int needed = atTop ? 0 : At(PlayerExperience::experienceThresholds(), experience->get_CurrentLevel());
  levelProgressLabel->set_text(atTop ? Localizer::Get("player.topLevel") : fmt::format("{}/{}", points, needed));
  SetBar(levelBar, kLevelBarFullWidth, atTop ? 1 : static_cast<float>(points) / static_cast<float>(needed));
}

// A box that can be opened stands at its ready place without a clock; one that counts down shows its clock.
void NamePlate::RefreshCountdown() {
  const Ref<RewardBox> box = RewardBox::instance;
  if (!box) return;
  const std::string clock =
      box->get_CanOpen() ? "" : CommonUtils::FormatClock(static_cast<int64_t>(box->get_SecondsLeft()));
  const bool counting = !clock.empty();
  rewardObject->transform()->set_localPosition(counting ? rewardWaitPosition : rewardReadyPosition);
  rewardCountdownLabel->set_text(clock);
  if (rewardCountdownObject && rewardCountdownObject->activeSelf() != counting)
    rewardCountdownObject->SetActive(counting);
}

void NamePlatePool::Describe(Schema<NamePlatePool>& schema) {
  schema.Required("plateTemplate", &NamePlatePool::plateTemplate).Field("poolSize", &NamePlatePool::poolSize);
}

void NamePlatePool::Awake() {
  instance = this;
  plates = {plateTemplate};
  while (std::ssize(plates) < poolSize)
    plates.push_back(Instantiate(plateTemplate, plateTemplate->transform()->parent()));
}

void NamePlatePool::LateUpdate() {
  int held = -1;
  for (const Ref<NamePlate>& plate : plates) {
    if (!plate || !plate->gameObject()->activeInHierarchy()) continue;
    // A player's plate whose player has gone stays on, held ready for the next, where it would be switched off.
    if (!plate->target && plate->kind == NamePlateKind::Player && !plate->IsHeldReady()) {
      if (held < 0) held = HeldReady();
      if (held < heldWanted) {
        plate->HoldReadyForPlayer();
        ++held;
        continue;
      }
    }
    plate->Follow();
  }
  SpreadOut();
}

void NamePlatePool::SpreadOut() {
  std::vector<Ref<NamePlate>> shown;
  for (const Ref<NamePlate>& plate : plates) {
    if (!plate || !plate->gameObject()->activeInHierarchy() || !plate->IsPlaced()) continue;
    if (plate->kind == NamePlateKind::Player || plate->kind == NamePlateKind::Pet || plate->kind == NamePlateKind::Info)
      shown.push_back(plate);
  }
  if (shown.size() < 2) return;
  std::ranges::stable_sort(shown, {}, &NamePlate::get_Depth);
  const float screenHeight = UIRoot::UnitsHigh();
  const float screenWidth = screenHeight * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  HudAreas& hud = HudAreas::Gathered(screenWidth);
  std::vector<Rect> taken;
  for (const Ref<NamePlate>& plate : shown) {
    const Bounds bounds = UIMath::CalculateRelativeWidgetBounds(plate->transform()->parent(), plate->transform());
    if (bounds.extents.x <= 0 && bounds.extents.y <= 0) continue;
    Rect box = Rect::MinMaxRect(bounds.min().x, bounds.min().y, bounds.max().x, bounds.max().y);
    const auto onAnother = [&] {
      return std::ranges::find_if(taken, [&](const Rect& other) { return other.Overlaps(box); });
    };
    float moved = 0;
    for (int step = 0; step < kHudClearSteps && onAnother() != taken.end(); ++step) {
      const float shift = onAnother()->yMax() + kEdgeMargin - box.yMin();
      box.y += shift;
      moved += shift;
    }
    // Where the steps end on another plate, on the HUD or past the screen's top, the farther one gives way: the name
    // over the head, in the world, stands for it.
    const bool pastTheHud = moved != 0 && (box.yMax() > screenHeight / 2 - kEdgeMargin || hud.Covering(box) != nullptr);
    if (onAnother() != taken.end() || pastTheHud) {
      plate->Park();
      continue;
    }
    if (moved != 0) plate->MoveBy(moved);
    taken.push_back(box);
  }
}

Ref<NamePlate> NamePlatePool::TakeForPlayer() {
  for (const Ref<NamePlate>& plate : plates) {
    if (plate && plate->IsHeldReady() && !plate->target) return plate;
  }
  return TakeNext();
}

int NamePlatePool::HeldReady() const {
  return static_cast<int>(
      std::ranges::count_if(plates, [](const Ref<NamePlate>& plate) { return plate && plate->IsHeldReady(); }));
}

int NamePlatePool::HoldReadyForPlayers(int count) {
  heldWanted = count;
  int held = HeldReady();
  int switchedOn = 0;
  for (const Ref<NamePlate>& plate : plates) {
    if (held >= count) break;
    if (!plate || plate->target || plate->IsHeldReady() || plate->gameObject()->activeSelf()) continue;
    plate->HoldReadyForPlayer();
    ++held;
    ++switchedOn;
  }
  return switchedOn;
}

Ref<NamePlate> NamePlatePool::TakeNext() {
  for (int tried = 0; tried < poolSize; ++tried) {
    lastIndex = (lastIndex + 1) % poolSize;
    if (!Current()->target) return Current();
  }
  return nullptr;
}

}  // namespace quenzo
