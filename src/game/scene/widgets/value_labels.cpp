/*
 * Each text is written once, in Start, to the UILabel on the same object, which must exist; later
 * changes of the price are not followed.
 */
#include "game/scene/widgets/value_labels.h"

#include "engine/device/application.h"
#include "engine/ui/ui_label.h"
#include "game/scene/widgets/heal_button.h"

namespace quenzo {

QUENZO_REGISTER(VersionLabel);

QUENZO_REGISTER(GlobalNumberLabel);

void VersionLabel::Start() {
  GetComponent<UILabel>()->set_text(Application::version());
}

void GlobalNumberLabel::Start() {
  GetComponent<UILabel>()->set_text(std::to_string(HealButton::PriceInCoins()));
}

}  // namespace quenzo
