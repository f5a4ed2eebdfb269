/*
 * Ties a back-button registration to the panel's enabled state: enabling takes a handle from the
 * stack and disabling disposes of it.
 */
#include "game/menus/widgets/stub_panel.h"

#include "game/items/pets/definition_collection.h"

namespace quenzo {

QUENZO_REGISTER(StubPanel);

void StubPanel::Describe(Schema<StubPanel>& schema) {
  schema.Method("OnChoose", &StubPanel::OnChoose).Method("OnConfirm", &StubPanel::OnConfirm);
}

void StubPanel::RegisterBack() {
  // Letting go of an earlier handle first keeps the panel to one registration when this is called
  // twice.
  ReleaseBack();
  if (const Ref<BackButtonStack> stack = BackButtonStack::get_Instance()) {
    backHandle = stack->Register(this, &StubPanel::OnBack, kBackContext);
  }
}

void StubPanel::ReleaseBack() {
  if (backHandle) backHandle->Dispose();
  // Emptied after disposal, so a repeated release does nothing.
  backHandle.reset();
}

bool StubPanel::IsActiveAndEnabled(const Ref<Behaviour>& behaviour) {
  return behaviour && behaviour->enabled() && behaviour->gameObject()->activeInHierarchy();
}

void StubPanel::StressBuildEntries() {
  for (const auto& [key, record] : DefinitionCollection::get_Definitions()) {
    for (int round = 0; round < kBuildsPerEntry; ++round)
      DefinitionCollection::GetRecordOrOwn(key);
  }
}

}  // namespace quenzo
