/*
 * Presses a menu button when the back key comes, by holding a place on the back button stack while
 * the component is enabled.
 */
#include "game/services/misc/back_button_click.h"

#include "game/core/components/button_handler.h"

namespace quenzo {

QUENZO_REGISTER(BackButtonClick);

namespace {

constexpr char kDefaultContext[] = "BackButtonClick";
constexpr char kPairSeparator[] = ":";

}  // namespace

void BackButtonClick::Describe(Schema<BackButtonClick>& schema) {
  schema.Method("OnBack", &BackButtonClick::OnBack);
}

void BackButtonClick::OnEnable() {
  // Emptied first, since an assignment alone would register the new handle before destroying the
  // old one.
  handle.reset();
  handle =
      BackButtonStack::get_Instance()->Register(this, &BackButtonClick::OnBack, contextName.value_or(kDefaultContext));
}

void BackButtonClick::OnDisable() {
  handle.reset();
}

void BackButtonClick::OnBack() {
  if (!button) button = GetComponent<ButtonHandler>();
  if (button && button->enabled()) button->Click();
}

std::string IntPair::ToString() const {
  // The second number leads: first 3 and second 7 give "7:3".
  return std::to_string(second) + kPairSeparator + std::to_string(first);
}

}  // namespace quenzo
