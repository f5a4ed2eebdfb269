/*
 * Follows the first touch from its start to its release, one Update at a time. A touch that begins
 * inside the margins picks and highlights the part under it, sideways movement turns the object,
 * and a release that still holds a pick opens that part in the skin editor. The flag, the pick and
 * the last position carry the gesture from frame to frame.
 */
#include "game/progression/skins/editor/skin_part_picker.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "game/progression/skins/editor/skin_editor.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {
namespace {

constexpr float kHighlightAlpha = 0.6f;

void SetAlpha(const Ref<GameObject>& part, float alpha) {
  if (!part) return;
  const Ref<Renderer> renderer = part->GetComponent<Renderer>();
  if (!renderer || !renderer->sharedMaterial()) return;
  const Ref<Material> material = renderer->material();
  material->SetColor(properties::kColor, material->GetColor(properties::kColor).WithAlpha(alpha));
}

}  // namespace

QUENZO_REGISTER(SkinPartPicker);

void SkinPartPicker::Describe(Schema<SkinPartPicker>& schema) {
  schema.Required("viewCamera", &SkinPartPicker::viewCamera)
      .Field("marginX", &SkinPartPicker::marginX)
      .Field("marginY", &SkinPartPicker::marginY)
      .Method("ResetTouch", &SkinPartPicker::ResetTouch);
}

void SkinPartPicker::Start() {
  // Measured once, so a later change of screen size does not move it. A 1920 by 1080 screen with
  // margins of 100 and 120 gives 1720 by 840 units from (100, 120).
  touchArea = {marginX, marginY, static_cast<float>(Screen::width()) - 2 * marginX,
               static_cast<float>(Screen::height()) - 2 * marginY};
}

void SkinPartPicker::ResetTouch() {
  touching = false;
  pickedPart = nullptr;
}

Ref<GameObject> SkinPartPicker::PickAt(Vector2 position) const {
  RaycastHit hit;
  if (!Physics::Raycast(viewCamera->ScreenPointToRay({position.x, position.y, 0}), hit)) return nullptr;
  return hit.collider ? hit.collider->gameObject() : nullptr;
}

void SkinPartPicker::Highlight(const Ref<GameObject>& part) {
  SetAlpha(part, kHighlightAlpha);
}

void SkinPartPicker::Unhighlight(const Ref<GameObject>& part) {
  SetAlpha(part, 1);
}

void SkinPartPicker::Update() {
  if (Input::touchCount() <= 0) return;
  const Touch touch = Input::GetTouch(0);
  if (!touching) {
    if (touch.phase != TouchPhase::Began) return;
    lastTouchX = touch.position.x;
    lastTouchY = touch.position.y;
    // A touch that begins outside is ignored to its end: touching stays false, and only a new
    // Began gets past the phase test.
    if (!touchArea.Contains(touch.position)) return;
    touching = true;
    pickedPart = PickAt(touch.position);
    if (pickedPart) Highlight(pickedPart);
    return;
  }
  if (touch.phase == TouchPhase::Moved) {
    const float dx = lastTouchX - touch.position.x;
    // Dropping the pick leaves lastTouchX alone, so the next move turns by the whole distance.
    // Going from 300 to 310 gives -10 and ends the tap; 312 then gives -12, a turn of -6 degrees.
    if (pickedPart && std::abs(dx) > kDragThreshold) {
      Unhighlight(pickedPart);
      pickedPart = nullptr;
    } else {
      transform()->Rotate({0, dx * kDegreesPerUnit, 0});
      lastTouchX = touch.position.x;
      lastTouchY = touch.position.y;
    }
  }
  if (touch.IsOver()) {
    if (pickedPart) {
      if (ClickSound::instance) ClickSound::instance->PlayClick();
      Unhighlight(pickedPart);
      if (SkinEditor::EditorRoot) SkinEditor::EditorRoot->ShowPart(pickedPart->name());
    }
    pickedPart = nullptr;
    touching = false;
  }
}

}  // namespace quenzo
