#include "support/layout.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/text.h"
#include "engine/base/utf.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/controls/ui_touch.h"
#include "engine/ui/text/markup.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_math.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "game/match/player_parts/name_plate.h"
#include "game/match/touch/desktop_match_input.h"
#include "game/match/touch/touch_controls.h"
#include "game/menus/widgets/ui_widget_mover.h"
#include "game/progression/levels/experience_view.h"

namespace quenzo {

std::optional<Bounds> ScreenBoxOf(Game& game, const std::string& path, Ref<Transform> space) {
  const Ref<GameObject> object = game.Find(path);
  const Ref<UIWidget> widget = object ? object->GetComponent<UIWidget>() : nullptr;
  if (!widget || !object->activeInHierarchy()) {
    ADD_FAILURE() << path << " is not on the screen";
    return std::nullopt;
  }
  Bounds box = widget->CalculateBounds(space ? space : object->transform()->root());
  box.extents.z = 1;
  return box;
}

std::vector<std::string> Overlapping(Game& game, const std::vector<std::string>& paths) {
  std::vector<std::pair<std::string, Bounds>> boxes;
  Ref<Transform> space;
  for (const std::string& path : paths) {
    const Ref<GameObject> object = game.Find(path);
    if (!space && object) space = object->transform()->root();
    if (const auto box = ScreenBoxOf(game, path, space)) boxes.emplace_back(path, *box);
  }
  std::vector<std::string> overlaps;
  for (size_t a = 0; a < boxes.size(); ++a) {
    for (size_t b = a + 1; b < boxes.size(); ++b) {
      if (boxes[a].second.Intersects(boxes[b].second)) overlaps.push_back(boxes[a].first + " / " + boxes[b].first);
    }
  }
  return overlaps;
}

std::vector<std::string> Outside(Game& game, const std::string& frame, const std::vector<std::string>& paths) {
  const Ref<GameObject> object = game.Find(frame);
  const Ref<UIWidget> widget = object ? object->GetComponent<UIWidget>() : nullptr;
  if (!widget) {
    ADD_FAILURE() << frame << " is not on the screen";
    return {};
  }
  // The frame's own rectangle, not what its children cover.
  const Rect area = widget->localRect();
  const Ref<Transform> space = object->transform()->root();
  const Vector3 low = space->InverseTransformPoint(object->transform()->TransformPoint(Vector3(area.min())));
  const Vector3 high = space->InverseTransformPoint(object->transform()->TransformPoint(Vector3(area.max())));
  constexpr float kSlack = 0.5f;
  std::vector<std::string> outside;
  for (const std::string& path : paths) {
    const auto box = ScreenBoxOf(game, path, space);
    if (!box) continue;
    if (box->min().x < low.x - kSlack || box->min().y < low.y - kSlack || box->max().x > high.x + kSlack ||
        box->max().y > high.y + kSlack) {
      outside.push_back(path);
    }
  }
  return outside;
}

}  // namespace quenzo

namespace quenzo {
namespace {

// Pixels by which two boxes may touch, or a text reach past its frame, before a player would see it.
constexpr float kLayoutSlack = 3;
// A widget at least this opaque hides what lies beneath it.
constexpr float kOpaqueAlpha = 0.6f;

struct ShownBox {
  Ref<UIWidget> widget;
  Rect box;  // In screen pixels, as far as the panels around it show it.
  int order = 0;
  Rect whole;  // The same, clipped or not.
};

std::optional<Rect> ScreenRect(const UIWidget& widget, const Rect& local) {
  const Ref<Camera> camera = widget.anchorCamera();
  if (!camera) return std::nullopt;
  const Vector3 a = camera->WorldToScreenPoint(widget.transform()->TransformPoint(Vector3(local.min())));
  const Vector3 b = camera->WorldToScreenPoint(widget.transform()->TransformPoint(Vector3(local.max())));
  return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// The part of a screen box that the panels around the object leave unclipped; nothing when none is left.
std::optional<Rect> Clipped(const Rect& box, const GameObject& object, const Camera& camera) {
  Rect left = box;
  for (Ref<UIPanel> panel = UIPanel::Find(object.transform()); panel;
       panel = UIPanel::Find(panel->transform()->parent())) {
    if (!panel->hasClipping()) continue;
    const Rect window = panel->RectIn(nullptr);
    const Vector3 a = camera.WorldToScreenPoint(Vector3(window.min()));
    const Vector3 b = camera.WorldToScreenPoint(Vector3(window.max()));
    left = Rect::MinMaxRect(std::max(left.xMin(), std::min(a.x, b.x)), std::max(left.yMin(), std::min(a.y, b.y)),
                            std::min(left.xMax(), std::max(a.x, b.x)), std::min(left.yMax(), std::max(a.y, b.y)));
    if (left.width <= 0 || left.height <= 0) return std::nullopt;
  }
  return left;
}

std::optional<Rect> Overlap(const Rect& a, const Rect& b) {
  const Rect both = Rect::MinMaxRect(std::max(a.xMin(), b.xMin()), std::max(a.yMin(), b.yMin()),
                                     std::min(a.xMax(), b.xMax()), std::min(a.yMax(), b.yMax()));
  if (both.width < kLayoutSlack || both.height < kLayoutSlack) return std::nullopt;
  return both;
}

bool IsUnder(const Ref<GameObject>& object, const Ref<GameObject>& holder) {
  for (Ref<Transform> above = object->transform(); above; above = above->parent()) {
    if (above == holder->transform()) return true;
  }
  return false;
}

// A notice that slides in or out is seen in passing, cut by the screen's edge as it goes.
bool IsSliding(const Ref<GameObject>& object) {
  for (Ref<Transform> above = object->transform(); above; above = above->parent()) {
    if (const Ref<UiWidgetMover> mover = above->GetComponent<UiWidgetMover>(); mover && mover->isMoving()) return true;
  }
  return false;
}

// A text written on the face of a card whose plate is the card's button: it stands wholly on the button, beside it
// in the card.
bool IsWrittenOn(const ShownBox& text, const ShownBox& button, const Ref<GameObject>& holder) {
  const Ref<Transform> card = holder->transform()->parent();
  return card && IsUnder(text.widget->gameObject(), card->gameObject()) && button.whole.Contains(text.whole.min()) &&
         button.whole.Contains(text.whole.max()) && text.order > button.order;
}

// A count, a score or a clock: digits and the signs between them, read at a glance on one line.
bool IsFigure(std::string_view text) {
  bool digits = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (std::string_view(" /:.,+-%x").find(c) == std::string_view::npos) {
      return false;
    }
  }
  return digits;
}

// Pixels between the letters of a caption and of a figure beside it below which the two are read as one.
constexpr float kTouchGap = 2;

// Where the capitals and figures of a text on one line stand on the screen. A text that a list cuts as it scrolls
// is seen in passing, and left out.
std::optional<Rect> CapitalsOnScreen(const ShownBox& text) {
  const Ref<UILabel> label = text.widget.As<UILabel>();
  if (text.box.width < text.whole.width || text.box.height < text.whole.height) return std::nullopt;
  const std::optional<Rect> local = label ? label->capitalsRect() : std::nullopt;
  return local ? ScreenRect(*label, *local) : std::nullopt;
}

bool IsFigureText(const ShownBox& text) {
  const Ref<UILabel> label = text.widget.As<UILabel>();
  return label && IsFigure(Text::Trim(Markup::StripSymbols(label->text())));
}

// Where a caption's letters come within a hair of a figure's, or reach into them: "Bonus" run into "200" reads as
// neither. Nothing when they keep apart, when both or neither are figures, or when they are a pair of one plate.
std::optional<Rect> WhereCaptionTouchesFigure(const ShownBox& one, const ShownBox& other) {
  if (IsFigureText(one) == IsFigureText(other)) return std::nullopt;
  // A caption and its value side by side in one plate, "Your team 0", are read together by design.
  if (one.widget->transform()->parent() == other.widget->transform()->parent()) return std::nullopt;
  const std::optional<Rect> a = CapitalsOnScreen(one);
  const std::optional<Rect> b = CapitalsOnScreen(other);
  if (!a || !b) return std::nullopt;
  const float gapX = std::max(a->xMin() - b->xMax(), b->xMin() - a->xMax());
  const float gapY = std::max(a->yMin() - b->yMax(), b->yMin() - a->yMax());
  if (std::max(gapX, gapY) >= kTouchGap) return std::nullopt;
  // Where they meet: the one's box, grown by the gap, over the other's.
  return Rect::MinMaxRect(std::max(a->xMin() - kTouchGap, b->xMin()), std::max(a->yMin() - kTouchGap, b->yMin()),
                          std::min(a->xMax() + kTouchGap, b->xMax()), std::min(a->yMax() + kTouchGap, b->yMax()));
}

// The last line of a text broken onto several, when it holds one short word alone: "press 1 or" over "2" reads as
// two thoughts. Nothing for a text on one line, or a last line of more.
std::optional<std::string> OrphanedLastWord(const Ref<UILabel>& label) {
  constexpr size_t kShortest = 2;
  if (!label || label->printedLineCount() < 2) return std::nullopt;
  const std::string last = Text::Trim(Markup::StripSymbols(label->printedLine(label->printedLineCount() - 1)));
  if (last.empty() || last.find(' ') != std::string::npos || Utf::Decode(last).size() > kShortest) return std::nullopt;
  return last;
}

// Where the letters of a text come within a hair of a button's edge, or reach into it: a line that sits on a button
// reads as part of it. Nothing when they keep apart.
std::optional<Rect> WhereLettersTouch(const ShownBox& text, const Rect& button) {
  const Ref<UILabel> label = text.widget.As<UILabel>();
  if (!label || text.box.width < text.whole.width || text.box.height < text.whole.height) return std::nullopt;
  const std::optional<Rect> local = label->lettersRect();
  const std::optional<Rect> letters = local ? ScreenRect(*label, *local) : std::nullopt;
  if (!letters) return std::nullopt;
  const float gapX = std::max(letters->xMin() - button.xMax(), button.xMin() - letters->xMax());
  const float gapY = std::max(letters->yMin() - button.yMax(), button.yMin() - letters->yMax());
  if (std::max(gapX, gapY) >= kTouchGap) return std::nullopt;
  return Rect::MinMaxRect(
      std::max(letters->xMin() - kTouchGap, button.xMin()), std::max(letters->yMin() - kTouchGap, button.yMin()),
      std::min(letters->xMax() + kTouchGap, button.xMax()), std::min(letters->yMax() + kTouchGap, button.yMax()));
}

// Whether the front one, a part of the HUD or of another screen, is drawn over the text of a plate that marks a place
// of the world, as a point's letter: it hides or crosses the letter as it does the place behind it, which the view
// turns past, and the two are no fault of the layout. A name keeps clear of the HUD, and is held to it.
bool PassesBehind(const ShownBox& text, const ShownBox& front) {
  const Ref<NamePlate> plate = text.widget->GetComponentInParent<NamePlate>();
  return plate && !plate->KeepsClearOfTheHud() && front.order > text.order &&
         !front.widget->GetComponentInParent<NamePlate>();
}

std::string NameOf(const Ref<UIWidget>& widget) {
  const Ref<UILabel> label = widget.As<UILabel>();
  const std::string path = Text::Replace(widget->gameObject()->Path(), kCloneSuffix, "");
  return label ? fmt::format("\"{}\" ({})", Markup::StripSymbols(label->text()), path) : path;
}

class ScreenPicture {
 public:
  ScreenPicture() : widgets(UIWidget::InDrawOrder()) {}

  // Whether something opaque is drawn at the screen point between the two places of the draw order; the parts of
  // `own`, when given, do not count.
  bool IsHiddenBetween(int back, int front, Vector2 point, const Ref<GameObject>& own = {}) const {
    for (const Ref<UIWidget>& widget : widgets) {
      const int order = widget->raycastDepth();
      if (order <= back || order >= front || widget.As<UILabel>() || widget->finalAlpha() < kOpaqueAlpha) continue;
      if (own && IsUnder(widget->gameObject(), own)) continue;
      const Ref<Camera> camera = widget->anchorCamera();
      if (!camera) continue;
      const std::optional<Vector3> onPlane = PointOnPlane(camera->ScreenPointToRay(point), widget->transform());
      if (onPlane && widget->PaintsAt(*onPlane) && UICamera::IsOnScreen(widget->gameObject())) return true;
    }
    return false;
  }

  // The first widget in draw order that hides the world at the screen point.
  std::optional<std::string> DrawnOver(Vector2 point) const {
    // Thinner than this, a stroke of the crosshair or a frame's edge, a widget leaves what lies behind it in sight.
    constexpr float kThinnest = 40;
    for (const Ref<UIWidget>& widget : widgets) {
      const Ref<UILabel> label = widget.As<UILabel>();
      if (label && Text::Trim(Markup::StripSymbols(label->text())).empty()) continue;
      const float alpha = widget->finalAlpha();
      if (!widget->isVisible() || alpha < (label ? UIWidget::kFaintAlpha : kOpaqueAlpha)) continue;
      if (!UICamera::IsOnScreen(widget->gameObject())) continue;
      const std::optional<Rect> box =
          ScreenRect(*widget, label ? label->paintedRect().value_or(Rect{}) : widget->localRect());
      if (!box || !box->Contains(point) || (!label && std::min(box->width, box->height) < kThinnest)) continue;
      const Ref<Camera> camera = widget->anchorCamera();
      const std::optional<Vector3> onPlane = PointOnPlane(camera->ScreenPointToRay(point), widget->transform());
      if (label || (onPlane && widget->PaintsAt(*onPlane))) return NameOf(widget);
    }
    return std::nullopt;
  }

  std::vector<ShownBox> Texts() const {
    std::vector<ShownBox> texts;
    for (const Ref<UIWidget>& widget : widgets) {
      const Ref<UILabel> label = widget.As<UILabel>();
      if (!label || Text::Trim(Markup::StripSymbols(label->text())).empty()) continue;
      if (!label->isVisible() || label->finalAlpha() < UIWidget::kFaintAlpha) continue;
      if (!UICamera::IsOnScreen(label->gameObject()) || IsSliding(label->gameObject())) continue;
      const std::optional<Rect> painted = label->paintedRect();
      if (!painted) continue;
      const std::optional<Rect> box = ScreenRect(*label, *painted);
      const std::optional<Rect> shown =
          box ? Clipped(*box, *label->gameObject(), *label->anchorCamera()) : std::nullopt;
      if (shown) texts.push_back({widget, *shown, widget->raycastDepth(), *box});
    }
    return texts;
  }

  // The parts of the theme's windows that show: their frames (sprite "window") or their headers ("window_header").
  std::vector<ShownBox> WindowParts(std::string_view sprite) const {
    std::vector<ShownBox> parts;
    for (const Ref<UIWidget>& widget : widgets) {
      const Ref<UISprite> part = widget.As<UISprite>();
      if (!part || part->spriteName() != sprite || !part->isVisible()) continue;
      if (part->finalAlpha() < UIWidget::kFaintAlpha || !UICamera::IsOnScreen(part->gameObject())) continue;
      if (IsSliding(part->gameObject())) continue;
      if (const std::optional<Rect> box = ScreenRect(*part, part->localRect())) {
        parts.push_back({widget, *box, widget->raycastDepth(), *box});
      }
    }
    return parts;
  }

  // The level bar, which stands over every screen, where it shows.
  std::optional<ShownBox> LevelBar() const {
    for (const Ref<ExperienceView>& view : FindObjectsOfType<ExperienceView>()) {
      const Ref<Transform> root = view->barRoot;
      if (!root || !root->gameObject()->activeInHierarchy()) continue;
      const Ref<UIWidget> bar = root->GetComponent<UIWidget>();
      if (!bar || bar->finalAlpha() < UIWidget::kFaintAlpha || !UICamera::IsOnScreen(bar->gameObject())) continue;
      // The bar's order is that of the hindmost of its parts.
      int order = std::numeric_limits<int>::max();
      for (const Ref<UIWidget>& part : root->GetComponentsInChildren<UIWidget>()) {
        if (part->isVisible()) order = std::min(order, part->raycastDepth());
      }
      if (const std::optional<Rect> box = ScreenRect(*bar, bar->localRect())) return ShownBox{bar, *box, order, *box};
    }
    return std::nullopt;
  }

  // The buttons of which something can be seen, and the boxes that they take taps in.
  std::vector<ShownBox> Buttons() const {
    std::vector<ShownBox> buttons;
    for (const Ref<UIButton>& button : FindObjectsOfType<UIButton>()) {
      if (!button->isActiveAndEnabled() || !button->isEnabled()) continue;
      const Ref<UIHitArea> area = button->GetComponent<UIHitArea>();
      const Ref<UIWidget> face = button->GetComponentInChildren<UIWidget>();
      if (!area || !area->isActiveAndEnabled() || !face || face->finalAlpha() < UIWidget::kFaintAlpha) continue;
      const bool drawn =
          std::ranges::any_of(button->GetComponentsInChildren<UIWidget>(), [](const Ref<UIWidget>& part) {
            return part->isVisible() && part->paintedRect() && part->finalAlpha() >= UIWidget::kFaintAlpha;
          });
      const Ref<Camera> camera = face->anchorCamera();
      if (!drawn || !camera || !UICamera::IsOnScreen(face->gameObject())) continue;
      const Vector3 a = camera->WorldToScreenPoint(area->WorldPoint({0, 0}));
      const Vector3 b = camera->WorldToScreenPoint(area->WorldPoint({1, 1}));
      const Rect box = Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
      if (const std::optional<Rect> shown = Clipped(box, *face->gameObject(), *camera)) {
        buttons.push_back({face, *shown, face->raycastDepth(), box});
      }
    }
    return buttons;
  }

  // Whether both are seen where they meet: nothing opaque between them there, nor over the front one. A button
  // drawn over a text cuts it with its own face, icon and all: those parts hide nothing of the fault.
  bool MeetInSight(const ShownBox& one, const ShownBox& other, const Rect& where,
                   const Ref<GameObject>& frontButton = {}) const {
    const int back = std::min(one.order, other.order);
    const int front = std::max(one.order, other.order);
    const Vector2 point = where.center();
    return !IsHiddenBetween(back, front, point, frontButton) &&
           !IsHiddenBetween(front, std::numeric_limits<int>::max(), point, frontButton);
  }

 private:
  std::vector<Ref<UIWidget>> widgets;
};

}  // namespace

std::optional<std::string> DrawnOverScreenPoint(Vector2 point) {
  return ScreenPicture().DrawnOver(point);
}

namespace {

// A player on the keys and mouse never sees the touch controls: they come with a finger's first touch. The peaceful
// maps' confetti button is the one that the mouse also clicks, and the gadget button stays to show the chosen gadget
// with the key that uses it.
void FindTouchControlsForTheKeys(std::vector<std::string>& faults) {
  if (!DesktopMatchInput::KeyboardAndMouseInUse()) return;
  for (const Ref<TouchControls>& controls : FindObjectsOfType<TouchControls>()) {
    if (!controls->isActiveAndEnabled()) continue;
    for (const Ref<UIWidget>& widget : controls->GetComponentsInChildren<UIWidget>()) {
      if (widget->gameObject() == controls->gameObject() || !widget->isVisible() || !widget->paintedRect()) continue;
      const std::string path = widget->gameObject()->Path();
      if (path.find("/Confetti") != std::string::npos || path.find("/Gadget/Scaled/Slot0") != std::string::npos ||
          path.find("/Gadget/Key") != std::string::npos || path.find("/Gadget/Blocked") != std::string::npos)
        continue;
      if (widget->finalAlpha() < UIWidget::kFaintAlpha || !UICamera::IsOnScreen(widget->gameObject())) continue;
      faults.push_back(fmt::format("the touch control {} is drawn for a player on the keys and mouse", NameOf(widget)));
      return;
    }
  }
}

}  // namespace

std::vector<std::string> ScreenLayoutFaults() {
  const ScreenPicture picture;
  const std::vector<ShownBox> texts = picture.Texts();
  const std::vector<ShownBox> buttons = picture.Buttons();
  std::vector<std::string> faults;
  const Rect screen(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  for (size_t a = 0; a < texts.size(); ++a) {
    for (size_t b = a + 1; b < texts.size(); ++b) {
      if (PassesBehind(texts[a], texts[b]) || PassesBehind(texts[b], texts[a])) continue;
      // Only where the screen shows them: two texts parked together off the screen are seen by nobody.
      std::optional<Rect> both = Overlap(texts[a].box, texts[b].box);
      if (both) both = Overlap(*both, screen);
      if (both && picture.MeetInSight(texts[a], texts[b], *both)) {
        faults.push_back(fmt::format("{} is over {}", NameOf(texts[b].widget), NameOf(texts[a].widget)));
      } else if (const std::optional<Rect> touch = WhereCaptionTouchesFigure(texts[a], texts[b]);
                 touch && !both && picture.MeetInSight(texts[a], texts[b], *touch)) {
        faults.push_back(fmt::format("{} touches {}", NameOf(texts[b].widget), NameOf(texts[a].widget)));
      }
    }
    for (const ShownBox& button : buttons) {
      const Ref<GameObject> holder = button.widget->GetComponentInParent<UIButton>()->gameObject();
      if (IsUnder(texts[a].widget->gameObject(), holder)) {
        // A caption is a text that stands on its button; a note beside the button is not one.
        const Ref<UIWidget> text = texts[a].widget;
        const std::optional<Rect> place = ScreenRect(*text, text->localRect());
        const Rect& inner = texts[a].whole;
        if (place && button.whole.Contains(place->center()) &&
            (inner.xMin() < button.whole.xMin() - kLayoutSlack || inner.xMax() > button.whole.xMax() + kLayoutSlack ||
             inner.yMin() < button.whole.yMin() - kLayoutSlack || inner.yMax() > button.whole.yMax() + kLayoutSlack)) {
          faults.push_back(fmt::format("{} runs outside its button {}", NameOf(texts[a].widget), holder->Path()));
        }
        continue;
      }
      if (IsUnder(holder, texts[a].widget->gameObject()) || IsWrittenOn(texts[a], button, holder)) continue;
      if (PassesBehind(texts[a], button)) continue;
      const std::optional<Rect> both = Overlap(texts[a].box, button.box);
      const Ref<GameObject> frontButton = button.order > texts[a].order ? holder : Ref<GameObject>();
      if (both && picture.MeetInSight(texts[a], button, *both, frontButton)) {
        faults.push_back(fmt::format("{} is over the button {}", NameOf(texts[a].widget), holder->Path()));
      } else if (const std::optional<Rect> touch = WhereLettersTouch(texts[a], button.box);
                 !both && touch && picture.MeetInSight(texts[a], button, *touch, frontButton)) {
        faults.push_back(fmt::format("{} touches the button {}", NameOf(texts[a].widget), holder->Path()));
      }
    }
    // A figure broken onto two lines, as "30 /" over "168", is misread.
    const Ref<UILabel> label = texts[a].widget.As<UILabel>();
    if (const std::optional<std::string> orphan = OrphanedLastWord(label)) {
      faults.push_back(fmt::format("{} leaves \"{}\" alone on its last line", NameOf(texts[a].widget), *orphan));
    }
    if (label && label->printedLineCount() > 1 && IsFigure(Text::Trim(Markup::StripSymbols(label->text())))) {
      faults.push_back(fmt::format("{} breaks the figure \"{}\" onto {} lines", NameOf(texts[a].widget),
                                   Markup::StripSymbols(label->text()), label->printedLineCount()));
    }
    // A text wholly off the screen is not seen; one that is partly on it is cut by its edge.
    const Rect& box = texts[a].box;
    if (!Overlap(box, screen)) continue;
    if (box.xMin() < -kLayoutSlack || box.yMin() < -kLayoutSlack || box.xMax() > screen.xMax() + kLayoutSlack ||
        box.yMax() > screen.yMax() + kLayoutSlack) {
      faults.push_back(fmt::format("{} runs off the screen", NameOf(texts[a].widget)));
    }
  }
  // A window stands whole on the screen, and its header is not hidden under the level bar.
  for (const ShownBox& frame : picture.WindowParts("window")) {
    const Rect& box = frame.box;
    if (!Overlap(box, screen)) continue;
    if (box.xMin() < -kLayoutSlack || box.yMin() < -kLayoutSlack || box.xMax() > screen.xMax() + kLayoutSlack ||
        box.yMax() > screen.yMax() + kLayoutSlack) {
      faults.push_back(fmt::format("the window {} runs off the screen", NameOf(frame.widget)));
    }
  }
  if (const std::optional<ShownBox> bar = picture.LevelBar()) {
    for (const ShownBox& header : picture.WindowParts("window_header")) {
      const std::optional<Rect> both = Overlap(bar->box, header.box);
      if (both && bar->order > header.order && picture.MeetInSight(header, *bar, *both, bar->widget->gameObject())) {
        faults.push_back(fmt::format("the level bar is over the header of {}", NameOf(header.widget)));
      }
    }
  }
  FindTouchControlsForTheKeys(faults);
  return faults;
}

}  // namespace quenzo

namespace quenzo {

std::vector<std::string> OffTheScreen(Game& game, const std::vector<std::string>& paths) {
  constexpr float kSlack = 0.5f;
  std::vector<std::string> off;
  for (const std::string& path : paths) {
    const Ref<GameObject> object = game.Find(path);
    const Ref<UIWidget> widget = object ? object->GetComponent<UIWidget>() : nullptr;
    const Ref<Camera> camera = widget ? widget->anchorCamera() : nullptr;
    if (!camera || !object->activeInHierarchy()) {
      ADD_FAILURE() << path << " is not on the screen";
      continue;
    }
    const Rect area = widget->localRect();
    const Vector3 a = camera->WorldToScreenPoint(object->transform()->TransformPoint(Vector3(area.min())));
    const Vector3 b = camera->WorldToScreenPoint(object->transform()->TransformPoint(Vector3(area.max())));
    if (std::min(a.x, b.x) < -kSlack || std::min(a.y, b.y) < -kSlack ||
        std::max(a.x, b.x) > static_cast<float>(Screen::width()) + kSlack ||
        std::max(a.y, b.y) > static_cast<float>(Screen::height()) + kSlack) {
      off.push_back(path);
    }
  }
  return off;
}

Rect FigureRect(Game& game, Ref<Transform> figure, Ref<Camera> camera) {
  const Ref<GameObject> turntable = figure ? figure->gameObject() : game.Find("Turntable");
  if (!camera) camera = Camera::main();
  if (!turntable || !camera) return {};
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  for (const Ref<Renderer>& part : turntable->GetComponentsInChildren<Renderer>()) {
    if (!part->enabled() || !part->gameObject()->activeInHierarchy()) continue;
    const Bounds extent = part->bounds();
    for (const float x : {-1.f, 1.f}) {
      for (const float y : {-1.f, 1.f}) {
        for (const float z : {-1.f, 1.f}) {
          const Vector3 seen = camera->WorldToScreenPoint(extent.center + Vector3::Scale(extent.extents, {x, y, z}));
          left = std::min(left, seen.x);
          right = std::max(right, seen.x);
          bottom = std::min(bottom, seen.y);
          top = std::max(top, seen.y);
        }
      }
    }
  }
  return right > left ? Rect::MinMaxRect(left, bottom, right, top) : Rect{};
}

Ref<Camera> ScreenCameraOf(const GameObject& object) {
  const Ref<UIRoot> screen = object.GetComponentInParent<UIRoot>();
  const Ref<Camera> own = screen ? screen->GetComponentInChildren<Camera>() : nullptr;
  if (own && own->Sees(object.layer())) return own;
  const Ref<UICamera> events = UICamera::FindCameraForLayer(object.layer());
  return events ? events->cachedCamera() : nullptr;
}

namespace {

// A box in the space of the object's root, as the camera that draws the object has it on the screen.
Rect PixelsOfBox(const GameObject& object, const Bounds& box) {
  const Ref<Camera> camera = ScreenCameraOf(object);
  if (!camera) {
    ADD_FAILURE() << object.Path() << " is drawn by no camera";
    return {};
  }
  const Ref<Transform> root = object.transform()->root();
  const Vector3 low = camera->WorldToScreenPoint(root->TransformPoint(box.min()));
  const Vector3 high = camera->WorldToScreenPoint(root->TransformPoint(box.max()));
  return Rect::MinMaxRect(std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x),
                          std::max(low.y, high.y));
}

}  // namespace

Rect PixelsOf(const Ref<Transform>& widget) {
  if (!widget) return {};
  return PixelsOfBox(*widget->gameObject(), UIMath::CalculateRelativeWidgetBounds(widget->root(), widget));
}

Rect PixelsOf(Game& game, const std::string& path) {
  const std::optional<Bounds> box = ScreenBoxOf(game, path);
  const Ref<GameObject> object = game.Find(path);
  if (!box || !object) return {};
  return PixelsOfBox(*object, *box);
}

}  // namespace quenzo
