#include "game/menus/popups/popup_window.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/drawing/ui_batcher.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_math.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/loading_scene_names.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/flow/scene_loader.h"
#include "game/localization/localizer.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/popups/kept_clear_of_notices.h"
#include "game/menus/popups/notice_placement.h"
#include "game/menus/widgets/ui_widget_mover.h"
#include "game/progression/levels/experience_controller.h"

namespace quenzo {
namespace {

constexpr char kPrefabPath[] = "menus/popups/notice_window";
constexpr float kNoticeSeconds = 3;
// The narrowest that a notice grows to keep clear of the buttons, which still holds a title and a line under it.
constexpr float kNarrowestNotice = 400;
// Narrower still, to keep clear of a plate that is pressed, where the buttons and that plate leave no wider room: the
// title and its line then take a smaller letter.
constexpr float kNarrowestBesidePressedPlates = 360;
constexpr char kQuestSprite[] = "quest";
constexpr char kPlainSprite[] = "bell";

}  // namespace

QUENZO_REGISTER(PopupWindow);

void PopupWindow::Describe(Schema<PopupWindow>& schema) {
  schema.Required("backdrop", &PopupWindow::backdrop)
      .Required("busyElement", &PopupWindow::busyElement)
      .Required("messagePanel", &PopupWindow::messagePanel)
      .Required("messageLabel", &PopupWindow::messageLabel)
      .Required("confirmPanel", &PopupWindow::confirmPanel)
      .Required("confirmLabel", &PopupWindow::confirmLabel)
      .Required("actionPanel", &PopupWindow::actionPanel)
      .Required("noticePanel", &PopupWindow::noticePanel)
      .Required("noticeLabel", &PopupWindow::noticeLabel)
      .Required("noticeSprite", &PopupWindow::noticeSprite)
      .Required("noticeSound", &PopupWindow::noticeSound)
      .Method("Close", &PopupWindow::CloseWindow)
      .Method("OnConfirm", &PopupWindow::OnConfirm)
      .Method("OnDecline", &PopupWindow::OnDecline);
}

Ref<PopupWindow> PopupWindow::get_Instance() {
  if (!instance) {
    instance = Instantiate(Resources::Load<PopupWindow>(kPrefabPath));
    DontDestroyOnLoad(instance);
  }
  return instance;
}

int PopupWindow::PaintNoticesAhead(const std::vector<std::string>& sprites) {
  const Ref<PopupWindow> window = get_Instance();
  const Ref<PopupWindow> prefab = Resources::Load<PopupWindow>(kPrefabPath);
  if (!window || !window->noticeSprite || !prefab) return 0;
  // The picture's place in the window, which the copy has too.
  std::vector<std::string> names;
  for (Ref<Transform> part = window->noticeSprite->transform(); part && part != window->transform();
       part = part->parent()) {
    names.push_back(part->gameObject()->name());
  }
  std::string path;
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    path += (path.empty() ? "" : "/") + *name;
  }
  std::vector<std::function<void(GameObject & copy)>> looks;
  for (const std::string& sprite : sprites) {
    looks.emplace_back([&path, &sprite](GameObject& copy) {
      const Ref<Transform> part = copy.transform()->Find(path);
      const Ref<UISprite> picture = part ? part->GetComponent<UISprite>() : nullptr;
      if (picture) picture->set_spriteName(sprite);
    });
  }
  return UIBatcher::Shared().PaintAhead(prefab->gameObject(), window->transform()->position(), {}, {}, looks);
}

bool PopupWindow::IsVisible() {
  return instance && instance->kind == Kind::Message;
}
bool PopupWindow::IsModal() {
  return instance && instance->kind != Kind::None;
}
bool PopupWindow::IsNoticeShown() {
  return instance && instance->noticePanel && instance->noticePanel->gameObject()->activeSelf();
}

void PopupWindow::ShowMessage(const std::string& text) {
  get_Instance()->SetKindAndShow(Kind::Message);
  instance->messageLabel->set_text(text);
}

void PopupWindow::ShowResult(bool success, bool already) {
  if (!success || already) ShowMessage(Localizer::Get(success ? "popups.succeeded" : "popups.failed"));
}

void PopupWindow::ShowWithCallback(const std::string& text, Action confirmed, Action declined) {
  get_Instance()->SetKindAndShow(Kind::Confirmation);
  instance->confirmLabel->set_text(text);
  instance->confirmedAction = std::move(confirmed);
  instance->declinedAction = std::move(declined);
}

void PopupWindow::ShowBusy() {
  get_Instance()->SetKindAndShow(Kind::Busy);
}
void PopupWindow::ShowBlocking() {
  get_Instance()->SetKindAndShow(Kind::Blocking);
}

void PopupWindow::ShowSingleAction(Action action) {
  get_Instance()->SetKindAndShow(Kind::SingleAction);
  instance->confirmedAction = std::move(action);
}

Ref<PopupWindow> PopupWindow::ShowBare() {
  get_Instance()->SetKindAndShow(Kind::Bare);
  return instance;
}

void PopupWindow::HideNotice() {
  noticePanel->Hide();
}

// The window goes with a scene only when the game ends; whoever waits for it to close hears of it then too.
void PopupWindow::OnDisable() {
  backHandle.Dispose();
  Closed.Raise();
}

void PopupWindow::Close() {
  if (instance) instance->CloseWindow();
}

void PopupWindow::CloseMessageOrBusy() {
  if (instance && (instance->kind == Kind::Message || instance->kind == Kind::Busy)) instance->CloseWindow();
}

void PopupWindow::CloseLater(float seconds) {
  get_Instance()->Invoke(&PopupWindow::CloseWindow, seconds);
}

// Every element follows the kind, so that nothing of an earlier one is left to reappear.
void PopupWindow::SetKindAndShow(Kind next) {
  kind = next;
  confirmedAction = declinedAction = nullptr;
  CancelInvoke();
  backdrop->SetActive(kind == Kind::Message || kind == Kind::Blocking || kind == Kind::Confirmation);
  busyElement->SetActive(kind == Kind::Busy);
  messagePanel->SetActive(kind == Kind::Message);
  confirmPanel->SetActive(kind == Kind::Confirmation);
  actionPanel->SetActive(kind == Kind::SingleAction);

  backHandle.Dispose();
  if (kind == Kind::Message || kind == Kind::Confirmation || kind == Kind::SingleAction) {
    backHandle = BackButtonStack::get_Instance()->Register(this, &PopupWindow::CloseWindow, "Notice window");
  }
}

void PopupWindow::CloseWindow() {
  SetKindAndShow(Kind::None);
  Closed.Raise();
}

// The window closes first, since the action may open it again.
void PopupWindow::Answer(Action chosen) {
  CloseWindow();
  if (chosen) chosen();
}

void PopupWindow::ShowQuestNotice(const std::string&, const std::string& text) {
  get_Instance()->Queue({.text = text, .sprite = kQuestSprite});
}

void PopupWindow::ShowNoticeWithDetail(const std::string& text, const std::string& detail, const std::string& sprite) {
  get_Instance()->Queue({text, detail, sprite});
}

void PopupWindow::ShowPlainNotice(const std::string& text) {
  get_Instance()->Queue({.text = text, .sprite = kPlainSprite});
}

void PopupWindow::Queue(Notice notice) {
  notices.push_back(std::move(notice));
  if (notices.size() == 1) StartCoroutine(&PopupWindow::ShowNotices);
}

// A level-up window stands where the notices slide in: they wait until it is closed.
bool PopupWindow::NoticesWait() {
  const Ref<ExperienceController> levels = ExperienceController::get_Instance();
  return noticesHeld || (levels && levels->get_IsLevelUpWindowShown());
}

bool PopupWindow::MenuCovered() {
  if (SceneManager::IsLoading()) return true;
  const std::string scene = SceneLoader::get_ActiveSceneName();
  if (scene == LoadingSceneNames::kLoading || scene == LoadingSceneNames::kTransition ||
      scene == LoadingSceneNames::kLoader)
    return true;
  const Ref<MainMenuController>& menu = MainMenuController::instance;
  return scene == SceneNames::kMainMenu ? !menu || menu->IsStartupCoverShown() : menu && menu->IsStartupCoverShown();
}

Routine PopupWindow::ShowNotices() {
  // A notice queued as a frame goes on waits for the screens of the next to say whether they hold it: the pay at a
  // match's end queues its quests' notices before the result that holds them shows, and one come down for a frame
  // went up again under its title, a dark strip at the screen's top edge.
  co_await NextFrame();
  while (!notices.empty()) {
    co_await WaitWhile([] { return NoticesWait(); });
    const Notice notice = notices.front();
    noticeLabel->set_text(notice.detail.empty() ? notice.text : notice.text + "\n" + notice.detail);
    noticeSprite->set_spriteName(notice.sprite);
    PlaceNoticeClearOfControls();
    // Over a still picture, as the menu's cover is, it shows from the frame it comes down in.
    Display::RequestPicture();
    if (SoundOptions::SoundEnabled) NGUITools::PlaySound(noticeSound);
    const double until = Time::realtimeAsDouble() + kNoticeSeconds;
    // Over the menu's cover as it gets ready, no button is in sight: once the cover goes, the notice goes up and comes
    // down again, whole, clear of the buttons that the menu shows.
    const bool overCover = MenuCovered();
    // A button or a plate that comes into sight under it later, as a window opens, sends it up to come down clear.
    bool moved = false;
    co_await WaitUntil([this, until, overCover, &moved] {
      if (NoticesWait() || Time::realtimeAsDouble() >= until || (overCover && !MenuCovered())) return true;
      moved = !overCover && ControlCameUnderNotice();
      return moved;
    });
    const bool cutShort = moved || NoticesWait() || (overCover && !MenuCovered());
    noticePanel->Hide();
    co_await WaitWhile([this] { return noticePanel->gameObject()->activeSelf(); });
    if (!cutShort) {
      notices.pop_front();
      noticeReplacements = 0;
    }
  }
}

namespace {

// Whether the frontmost widget painted at the point, the notice's own aside, is the control's or one under it.
bool SeenBesidesNotice(const Ref<GameObject>& control, Vector2 point, const Ref<Transform>& notice) {
  for (const Ref<UIWidget>& widget : UICamera::AllPaintedAt(point)) {
    if (!widget || widget->transform()->IsChildOf(notice)) continue;
    return widget->transform()->IsChildOf(control->transform());
  }
  return false;
}

// The corners of what a widget shows, in the world: its box, or of a label the room its text takes. A window's title
// spans its header and its text only the middle of it, so that a notice kept clear of the text may stand beside it.
Corners ReadCorners(const Ref<UIWidget>& widget) {
  Corners corners = widget->worldCorners();
  if (const Ref<UILabel> label = widget->GetComponent<UILabel>()) {
    if (const std::optional<Rect> painted = label->paintedRect()) {
      corners[0] = label->transform()->TransformPoint({painted->xMin(), painted->yMin(), 0});
      corners[2] = label->transform()->TransformPoint({painted->xMax(), painted->yMax(), 0});
    }
  }
  return corners;
}

// The corners of what a plate that the player reads shows, in the world: its text, or its box with whatever stands on
// or beside it, as the coin's picture that reaches out past the left end of a balance's plate, or a bar under it.
Corners PlateCorners(const Ref<UIWidget>& widget) {
  if (widget->GetComponent<UILabel>()) return ReadCorners(widget);
  const Ref<Transform> plate = widget->transform();
  const Bounds shown = UIMath::CalculateRelativeWidgetBounds(plate, plate);
  Corners corners = widget->worldCorners();
  if (shown.extents.x <= 0 && shown.extents.y <= 0) return corners;
  corners[0] = plate->TransformPoint(shown.min());
  corners[2] = plate->TransformPoint(shown.max());
  return corners;
}

// The camera of the interface root that holds the object, which alone paints it.
Ref<Camera> OwnCameraOf(const Ref<GameObject>& object) {
  const Ref<UIRoot> root = object->GetComponentInParent<UIRoot>();
  return root ? root->GetComponentInChildren<Camera>() : nullptr;
}

// The camera that paints the object: its root's own, else the frontmost interface camera that sees its layer.
Ref<Camera> PaintingCameraOf(const Ref<GameObject>& object) {
  if (Ref<Camera> own = OwnCameraOf(object)) return own;
  const Ref<UICamera> events = UICamera::FindCameraForLayer(object->layer());
  return events ? events->cachedCamera() : nullptr;
}

}  // namespace

std::vector<Rect> PopupWindow::ControlsInSight(NoticeAvoids avoids) const {
  const Ref<Transform> space = noticePanel->transform()->parent();
  const Ref<Transform> notice = noticePanel->transform();
  const Ref<Camera> noticeCamera = PaintingCameraOf(noticePanel->gameObject());
  std::vector<Rect> controls;
  // A match's HUD has a root and a camera of its own, far from the notice's: a corner is carried over through the
  // point of the screen where each camera paints it.
  const auto toSpace = [&](const Ref<Camera>& camera, Vector3 world) {
    if (camera && noticeCamera && camera != noticeCamera) {
      world = noticeCamera->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
    }
    return space->InverseTransformPoint(world);
  };
  const auto add = [&](const Ref<UIWidget>& widget, const Corners& corners) {
    const Ref<Camera> camera = PaintingCameraOf(widget->gameObject());
    const Vector3 low = toSpace(camera, corners[0]);
    const Vector3 high = toSpace(camera, corners[2]);
    controls.push_back(Rect::MinMaxRect(std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x),
                                        std::max(low.y, high.y)));
  };
  // A button takes taps through the hit area on its object, so the enabled areas on active objects are where the
  // buttons in sight can be: a few dozen, where a match's scene holds tens of thousands of objects.
  const std::vector<Ref<UIHitArea>> areas = UIHitArea::All();
  for (const Ref<UIHitArea>& area : areas) {
    const Ref<UIButton> button = area ? area->GetComponent<UIButton>() : nullptr;
    if (!button || button->transform()->IsChildOf(transform())) continue;
    const Ref<UIWidget> widget = button->GetComponent<UIWidget>();
    // Only what the player sees and can press: a menu's buttons under the armoury's screen do not count. A tap in the
    // middle of the button tells it, where trying each of its tap points (about a millisecond for a covered one) would
    // hold up the frame the notice comes down in.
    if (!widget || !widget->isVisible() || widget->finalAlpha() < UIWidget::kFaintAlpha) continue;
    const Ref<Camera> camera = PaintingCameraOf(button->gameObject());
    if (!camera) continue;
    const Vector3 middle = camera->WorldToScreenPoint(area->WorldPoint({0.5f, 0.5f}));
    const UIHit hit = UICamera::Raycast({middle.x, middle.y});
    if (hit.object != button->gameObject() && !(hit.shown && hit.shown->transform()->IsChildOf(notice) &&
                                                SeenBesidesNotice(button->gameObject(), {middle.x, middle.y}, notice)))
      continue;
    add(widget, widget->worldCorners());
  }
  // The plates that the player reads, the balances among them, take no taps: each is in sight where it is painted. A
  // plate pressed through a hit area of its own is a button without one, and stands with the buttons.
  if (avoids == NoticeAvoids::Buttons) return controls;
  for (const Ref<KeptClearOfNotices>& plate : KeptClearOfNotices::All()) {
    const Ref<UIWidget> widget = plate ? plate->GetComponent<UIWidget>() : nullptr;
    if (!widget || !widget->isVisible() || widget->finalAlpha() < UIWidget::kFaintAlpha) continue;
    if (avoids == NoticeAvoids::PressedPlates) {
      const Ref<UIHitArea> area = plate->GetComponent<UIHitArea>();
      if (!area || !area->enabled()) continue;
    }
    const Ref<Camera> camera = PaintingCameraOf(plate->gameObject());
    if (!camera) continue;
    // A row of plates, as the armoury's tabs, may show the screen under it at its middle: it is in sight where any of
    // three points across its middle shows it.
    const auto corners = ReadCorners(widget);
    const bool seen = std::ranges::any_of(std::array{0.25f, 0.5f, 0.75f}, [&](float across) {
      Vector3 world = Vector3::Lerp(corners[0], corners[2], 0.5f);
      world.x = corners[0].x + (corners[2].x - corners[0].x) * across;
      const Vector3 point = camera->WorldToScreenPoint(world);
      return SeenBesidesNotice(plate->gameObject(), {point.x, point.y}, notice);
    });
    if (!seen) continue;
    add(widget, PlateCorners(widget));
  }
  return controls;
}

bool PopupWindow::ControlCameUnderNotice() {
  constexpr double kLookSeconds = 0.25;
  constexpr int kMostReplacements = 3;
  const double now = Time::realtimeAsDouble();
  if (now < nextNoticeLook || noticeReplacements >= kMostReplacements) return false;
  nextNoticeLook = now + kLookSeconds;
  // Whatever it was placed clear of, anything that it may keep clear of counts: a plate of a screen opened under it
  // may leave it a better place than the screen it came down over did.
  for (const Rect& control : ControlsInSight(NoticeAvoids::AllPlates)) {
    if (!control.Overlaps(placedNotice)) continue;
    // What it covers where no better place is found, as a crowded screen's button, moves it nowhere and uses none of
    // its moves: those are kept for what a window opened under it brings.
    const NoticePlace place = ChooseNoticeSpot();
    constexpr float kSamePlace = 1;
    if (std::abs(place.x - placedSpot.x) < kSamePlace && std::abs(place.drop - placedSpot.drop) < kSamePlace &&
        std::abs(place.width - placedSpot.width) < kSamePlace) {
      return false;
    }
    ++noticeReplacements;
    return true;
  }
  return false;
}

// Where the notice would come down now: clear of the buttons and the plates in sight where there is room for it, else
// clear of the buttons and the plates that are pressed, narrower if it must be, else clear of the buttons.
NoticePlace PopupWindow::ChooseNoticeSpot() {
  const Ref<UIWidget> plate = noticePanel->GetComponent<UIWidget>();
  if (!noticeWidth) noticeWidth = plate->width();
  const float screenHeight = UIRoot::kReferenceHeight;
  const float screenWidth = screenHeight * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  const float height = plate->localSize().y;
  const auto place = [&](NoticeAvoids avoids, float narrowest) {
    return PlaceNotice(screenWidth, screenHeight, static_cast<float>(noticeWidth), narrowest, height,
                       ControlsInSight(avoids));
  };
  // Where the top of a narrow screen is crowded and no place leaves the plates too in sight, the buttons come first.
  NoticePlace spot = place(NoticeAvoids::AllPlates, kNarrowestNotice);
  if (!spot.clear) spot = place(NoticeAvoids::PressedPlates, kNarrowestBesidePressedPlates);
  if (!spot.clear) spot = place(NoticeAvoids::Buttons, kNarrowestNotice);
  return spot;
}

// The notice comes down where it hides none of the buttons that the screens under it show, so that each stays in
// sight and can be pressed while the notice stands.
void PopupWindow::PlaceNoticeClearOfControls() {
  const Ref<UIWidget> plate = noticePanel->GetComponent<UIWidget>();
  const NoticePlace place = ChooseNoticeSpot();
  const float screenHeight = UIRoot::kReferenceHeight;
  const float height = plate->localSize().y;
  placedSpot = place;
  plate->set_width(static_cast<int>(place.width));
  noticePanel->ShowAt(place.x, place.drop);
  placedNotice = Rect::MinMaxRect(place.x - place.width / 2, screenHeight / 2 - place.drop - height,
                                  place.x + place.width / 2, screenHeight / 2 - place.drop);
  nextNoticeLook = Time::realtimeAsDouble() + 0.25;
}

}  // namespace quenzo
