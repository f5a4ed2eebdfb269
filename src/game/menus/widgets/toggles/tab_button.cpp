/*
 * Carries out a tap on a menu tab. Select shows the tab's own objects and pages, puts on the
 * chosen sprite, and then gives the tabs in `otherTabs` their buttons and idle sprite back. No
 * flag records which tab is chosen: that lives in the sprites and button states alone.
 * SetSpriteState changes the sprite and leaves pages and buttons as they are.
 */
#include "game/menus/widgets/toggles/tab_button.h"

#include "engine/base/log.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {
namespace {

void SetButtonEnabled(const Ref<GameObject>& object, bool enabled) {
  if (const Ref<UIButton> button = object->GetComponent<UIButton>()) button->set_isEnabled(enabled);
}

void SetSprite(const Ref<GameObject>& object, const char* name) {
  if (const Ref<UISprite> sprite = object->GetComponent<UISprite>()) sprite->set_spriteName(name);
}

}  // namespace

QUENZO_REGISTER(TabButton);

void TabButton::Describe(Schema<TabButton>& schema) {
  schema.Field("stateChildren", &TabButton::stateChildren)
      .Field("chosenStateChild", &TabButton::chosenStateChild)
      .Field("pagesToShow", &TabButton::pagesToShow)
      .Field("pagesToHide", &TabButton::pagesToHide)
      .Field("shownObject", &TabButton::shownObject)
      .Field("labelHidingObject", &TabButton::labelHidingObject)
      .Field("otherTabs", &TabButton::otherTabs)
      .Method("Select", &TabButton::Select);
}

void TabButton::Select() {
  Log::Debug("The tab {} is chosen", name());
  // With an empty list the default index 0 fails the test 0 < 0, and nothing is shown.
  if (chosenStateChild >= 0 && chosenStateChild < std::ssize(stateChildren)) {
    Show(stateChildren[chosenStateChild], true);
  }

  // The chosen tab's button stays off until another tab that lists this one in `otherTabs` is
  // selected.
  SetButtonEnabled(gameObject(), false);
  if (labelHidingObject) {
    if (const Ref<UILabel> label = labelHidingObject->GetComponentInChildren<UILabel>()) {
      label->gameObject()->SetActive(false);
    }
  }
  Show(shownObject, true);
  SetSprite(gameObject(), SelectedSpriteName);

  for (const Ref<GameObject>& page : pagesToShow) {
    Show(page, true);
  }
  for (const Ref<GameObject>& tab : otherTabs) {
    SetButtonEnabled(tab, true);
    SetSprite(tab, IdleSpriteName);
  }
  // Hiding comes after showing, so a page in both lists ends up hidden.
  for (const Ref<GameObject>& page : pagesToHide) {
    Show(page, false);
  }
  if (ClickSound::instance) ClickSound::instance->PlayClick();
}

void TabButton::SetSpriteState(bool selected) {
  Log::Debug("The tab {} is shown chosen: {}", name(), selected);
  SetSprite(gameObject(), selected ? SelectedSpriteName : IdleSpriteName);
}

}  // namespace quenzo
