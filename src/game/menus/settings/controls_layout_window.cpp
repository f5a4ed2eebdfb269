/*
 * Lets the player drag previews of the touch controls and stores where they end up. Positions are
 * stored as for controls on the right, and Mirrored turns them into the layout of the chosen side
 * on the way in and back again on the way out. A negative x hangs a preview from the right anchor,
 * any other from the left. Opening the page loads from storage, a reset touches the previews
 * alone, and Save writes positions and sizes, changes the page and then raises LayoutSaved.
 */
#include "game/menus/settings/controls_layout_window.h"

#include "engine/base/log.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_root.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/control_options.h"
#include "game/core/definitions/device_screen.h"
#include "game/menus/settings/control_size_editor.h"
#include "game/progression/levels/player_experience.h"
#include "game/startup/training_state.h"
#include "game/storage/prefs/typed_prefs.h"

namespace quenzo {

QUENZO_REGISTER(ControlsLayoutWindow);
QUENZO_REGISTER(ControlPreview);

namespace {

float SideSign() {
  return ControlOptions::controlsOnRight ? 1.f : -1.f;
}

// Its own inverse, which is why loading and saving can share it: with the controls on the left,
// -120 becomes 120, and 120 becomes -120 again.
std::vector<Vector3> Mirrored(std::vector<Vector3> positions) {
  for (Vector3& position : positions)
    position.x *= SideSign();
  return positions;
}

}  // namespace

void ControlsLayoutWindow::Describe(Schema<ControlsLayoutWindow>& schema) {
  schema.Required("mainPage", &ControlsLayoutWindow::mainPage)
      .Required("controlsPage", &ControlsLayoutWindow::controlsPage)
      .Field("saveButton", &ControlsLayoutWindow::saveButton)
      .Field("resetButton", &ControlsLayoutWindow::resetButton)
      .Field("closeButton", &ControlsLayoutWindow::closeButton)
      .Required("controlPreviews", &ControlsLayoutWindow::controlPreviews)
      .Required("leftAnchor", &ControlsLayoutWindow::leftAnchor)
      .Required("rightAnchor", &ControlsLayoutWindow::rightAnchor)
      .Field("sizeEditor", &ControlsLayoutWindow::sizeEditor);
}

std::vector<Vector3> ControlsLayoutWindow::DefaultPositions() {
  std::vector<Vector3> positions;
  for (const HudLayout::Position& position : DeviceScreen::get_DeviceHudLayout().positions)
    positions.emplace_back(static_cast<float>(position.x), static_cast<float>(position.y), 0.f);
  return Mirrored(positions);
}

std::vector<Vector3> ControlsLayoutWindow::CurrentPositions() {
  std::optional<std::vector<Vector3>> stored;
  try {
    stored = TypedPrefs::GetVectorArray(layoutKey);
  } catch (const std::exception& fault) {
    Log::Warning("The stored layout of the controls cannot be read, so they stand where they began: {}", fault.what());
  }
  // Too few entries count as no layout at all, while a longer list is cut to kControlCount.
  if (!stored || stored->size() < HudLayout::kControlCount) return DefaultPositions();
  stored->resize(HudLayout::kControlCount);
  return Mirrored(*stored);
}

void ControlsLayoutWindow::Awake() {
  if (saveButton) saveButton->Clicked.Add(this, [this](Ref<ButtonHandler>) { Save(); });
  if (resetButton) resetButton->Clicked.Add(this, [this](Ref<ButtonHandler>) { ResetLayout(); });
  if (closeButton) closeButton->Clicked.Add(this, [this](Ref<ButtonHandler>) { RequestClose(); });
}

void ControlsLayoutWindow::OnEnable() {
  PlayerExperience::SetLevelBarVisibleIfPresent(false);
  LoadLayout();
}

void ControlsLayoutWindow::LoadLayout() {
  PlacePreviews(CurrentPositions());
}

void ControlsLayoutWindow::ResetLayout() {
  PlacePreviews(DefaultPositions());
  if (sizeEditor) sizeEditor->OnResetClicked();
}

// Each preview belongs to the corner that its x points from.
void ControlsLayoutWindow::PlacePreviews(const std::vector<Vector3>& positions) {
  for (size_t k = 0; k < controlPreviews.size() && k < positions.size(); ++k) {
    const Ref<Transform>& preview = controlPreviews[k];
    // The parent comes first because the local position is counted from it.
    preview->SetParent(positions[k].x < 0 ? rightAnchor : leftAnchor, false);
    preview->set_localPosition({positions[k].x, positions[k].y, 0});
  }
}

// Stored as they would stand with the controls on the right.
void ControlsLayoutWindow::Save() {
  std::vector<Vector3> positions;
  for (const Ref<Transform>& preview : controlPreviews) {
    // Dragging leaves the parent alone, so the anchor tells the corner even for a preview pulled
    // past it. The forced sign sends it back to that corner on the next load.
    const bool right = preview->parent() == rightAnchor;
    Vector3 position = preview->localPosition();
    position.x = right ? -std::abs(position.x) : std::abs(position.x);
    positions.push_back(position);
  }
  ExtendedPrefs::SetVector3Array(layoutKey, Mirrored(positions));
  if (sizeEditor) sizeEditor->OnSaveClicked();
  controlsPage->SetActive(false);
  mainPage->SetActive(true);
  PlayerExperience::SetLevelBarVisibleIfPresent(false);
  // Raised last, so that listeners reading the store find the new positions and sizes.
  LayoutSaved.Raise();
}

// Moving the controls ends any menu step the training left waiting.
void ControlsLayoutWindow::ArrangeForSide() {
  // The side's sign is read during the load, so controlsOnRight has to be set before this call.
  LoadLayout();
}

void ControlPreview::OnPress(bool pressed) {
  if (pressed) Pressed.Raise(gameObject());
}

// The finger's movement in interface units.
void ControlPreview::OnDrag(Vector2 delta) {
  // Where 1536 pixels show 768 units, a drag of 10 pixels moves the preview 5 units. The floor of
  // 1 keeps a screen height of 0 from becoming the divisor.
  const float units = UIRoot::UnitsHigh() / static_cast<float>(std::max(Screen::height(), 1));
  transform()->set_localPosition(transform()->localPosition() + Vector3(delta.x * units, delta.y * units, 0));
}

}  // namespace quenzo
