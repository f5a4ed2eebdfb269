/*
 * Enabling registers a callback that holds its own copy of the bound call; disabling disposes the
 * handle kept here.
 */
#include "game/menus/widgets/back_button_binding.h"

namespace quenzo {

QUENZO_REGISTER(BackButtonBinding);

void BackButtonBinding::Describe(Schema<BackButtonBinding>& schema) {
  schema.Required("onBack", &BackButtonBinding::onBack);
}

void BackButtonBinding::OnEnable() {
  backHandle = BackButtonStack::get_Instance()->Register([call = onBack] { call.Invoke(); }, name());
}

}  // namespace quenzo
