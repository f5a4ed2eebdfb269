/*
 * Builds the open list as a new object under the UI root each time it is shown, and destroys it
 * whole on closing, so that `opened` alone tells whether it is open. Show places the list and adds
 * a backdrop and one row per item; both report taps through event listeners. A row's tap closes
 * the list and then goes through set_value, which updates the label and runs the change list.
 */
#include "engine/ui/controls/ui_popup_list.h"

#include "engine/ui/controls/ui_event_listener.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_math.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"

namespace quenzo {
namespace {

constexpr int kOverEverything = 100000;
constexpr int kBackdropSize = 100000;

}  // namespace

QUENZO_REGISTER(UIPopupList);

void UIPopupList::Describe(Schema<UIPopupList>& schema) {
  schema.Field("items", &UIPopupList::items)
      .Field("value", &UIPopupList::chosen)
      .Field("onChange", &UIPopupList::onChange)
      .Field("label", &UIPopupList::label)
      .Required("rowTemplate", &UIPopupList::rowTemplate);
}

// Does not compare with the old choice, so picking the same entry again also runs the change list.
void UIPopupList::set_value(std::string item) {
  chosen = std::move(item);
  if (label) label->set_text(chosen);
  onChange.ExecuteAs(current, this);
}

void UIPopupList::Awake() {
  if (!label) label = GetComponentInChildren<UILabel>();
  UIHitArea::Of(gameObject());
}

void UIPopupList::Start() {
  // Falls back to the first item without running the change list.
  if (chosen.empty() && !items.empty()) chosen = items.front();
  if (label) label->set_text(chosen);
}

void UIPopupList::OnDisable() {
  Close();
}

void UIPopupList::OnClick() {
  if (enabled()) Show();
}

void UIPopupList::Show() {
  const Ref<UIRoot> root = GetComponentInParent<UIRoot>();
  if (isOpen() || items.empty() || !root) return;
  // Under the root, so that no panel around this control clips it.
  opened = GameObject::Create("Popup List", root->transform());
  opened->set_layer(gameObject()->layer());
  opened->AddComponent<UIPanel>()->set_depth(kOverEverything);
  AddBackdrop();

  // Measured in the root's space, the same that the list's position is given in.
  const Bounds control = UIMath::CalculateRelativeWidgetBounds(root->transform(), transform());
  const auto rowHeight = static_cast<float>(rowTemplate->GetComponent<UIWidget>()->height());
  const float height = rowHeight * static_cast<float>(items.size());
  // The root's origin is taken as the middle of the view. With a view 720 high, a control from
  // -300 to -260 and 4 rows of 40, the list would end at -460, below -360, so it opens above with
  // its top at -260 + 160 = -100. That top is held to the view's upper edge, even if the list then
  // covers the control.
  const bool fitsBelow = control.min().y - height >= -root->viewSize().y / 2;
  const float top = fitsBelow ? control.min().y : std::min(control.max().y + height, root->viewSize().y / 2);
  opened->transform()->set_localPosition({control.center.x, top});
  for (size_t i = 0; i < items.size(); ++i) {
    // The middle of row `i`, below the list's top: -20, -60, -100 for rows of 40.
    AddRow(items[i], -rowHeight * (static_cast<float>(i) + 0.5f));
  }
}

// Takes the tap that closes the list without a choice.
void UIPopupList::AddBackdrop() {
  const Ref<GameObject> backdrop = GameObject::Create("Backdrop", opened->transform());
  backdrop->AddComponent<UIWidget>()->SetDimensions(kBackdropSize, kBackdropSize);
  UIEventListener::Get(backdrop)->onClick.Add(this, &UIPopupList::Close);
}

void UIPopupList::AddRow(const std::string& item, float y) {
  const Ref<GameObject> row = NGUITools::AddChild(opened, rowTemplate);
  row->set_name(item);
  row->transform()->set_localPosition({0, y});
  row->GetComponentInChildren<UILabel>(true)->set_text(item);
  // The handler keeps its own copy of the text, as `items` may change while the list is open. With
  // the list closed first, a change handler finds `isOpen` false and may show it again.
  UIEventListener::Get(row)->onClick.Add(this, [this, item] {
    Close();
    set_value(item);
  });
}

void UIPopupList::Close() {
  NGUITools::Destroy(std::exchange(opened, nullptr));
}

}  // namespace quenzo
