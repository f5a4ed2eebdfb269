/*
 * Gives the pet's visible feedback: a hit flash and a protection blink on its materials, effects
 * that switch themselves off, and a nameplate. The flash swaps textures and the blink changes a
 * colour, each in its own coroutine, and both go back to values saved in Awake. A timed effect
 * starts its clock when enabled and raises its event when disabled. The nameplate reads the pet
 * each frame, first for name and colour, then for which parts to show.
 */
#include "game/progression/pets/pet_effects.h"

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/game_time.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/text/text_mesh.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/pets/definition_record.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/progression/pets/pet_behaviour.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

constexpr float kBlinkPeriod = 0.4f;
constexpr float kOutlineDepth = 0.1f;

}  // namespace

QUENZO_REGISTER(PetFlash);
QUENZO_REGISTER(PetTimedEffect);
QUENZO_REGISTER(PetNameplate);

// ---- PetFlash.

void PetFlash::Describe(Schema<PetFlash>& schema) {
  schema.Field("flashTexture", &PetFlash::flashTexture)
      .Field("targetRenderer", &PetFlash::targetRenderer)
      .Field("blinkColor", &PetFlash::blinkColor)
      .Field("flashDuration", &PetFlash::flashDuration)
      .Field("colorProperty", &PetFlash::colorProperty);
}

void PetFlash::Awake() {
  // An assigned renderer is used alone; otherwise the child renderers are taken, inactive ones
  // included.
  if (targetRenderer) {
    renderers = {targetRenderer};
  } else {
    renderers = GetComponentsInChildren<Renderer>(true);
  }
  // Renderers without a material are dropped here, as the code below and ShowTexture use each
  // material unchecked.
  std::erase_if(renderers, [](const Ref<Renderer>& renderer) { return !renderer->material(); });
  if (renderers.empty()) return;
  const Ref<Material> material = renderers.front()->material();
  // The first material stands for all: its texture and colour are what the others are given back
  // too.
  savedTexture = material->mainTexture;
  if (!material->HasProperty(colorProperty)) {
    Log::Error("The pet's material has no colour {}", colorProperty);
    return;
  }
  hasColour = true;
  baseColor = material->GetColor(colorProperty);
}

void PetFlash::OnDisable() {
  flashing = false;
  // A flash or blink cut short would otherwise leave its texture or colour on the pet when it
  // returns.
  ShowTexture(savedTexture);
  StopBlink();
}

std::vector<Ref<Material>> PetFlash::Materials() const {
  std::vector<Ref<Material>> materials;
  for (const Ref<Renderer>& renderer : renderers) {
    if (renderer) materials.push_back(renderer->material());
  }
  return materials;
}

void PetFlash::ShowTexture(const Ref<Texture>& texture) const {
  for (const Ref<Material>& material : Materials())
    material->mainTexture = texture;
}

void PetFlash::PlayFlash() {
  if (gameObject()->activeInHierarchy()) StartCoroutine(&PetFlash::Flash);
}

Routine PetFlash::Flash() {
  // A hit during a flash first shows the saved texture for one frame, so the new flash is seen as
  // a separate one.
  if (flashing) {
    ShowTexture(savedTexture);
    co_await NextFrame();
  }
  flashing = true;
  ShowTexture(flashTexture);
  co_await WaitForSeconds(flashDuration);
  ShowTexture(savedTexture);
  flashing = false;
}

void PetFlash::StartBlink() {
  if (blinking || !gameObject()->activeInHierarchy()) return;
  blinking = true;
  StartCoroutine(&PetFlash::Blink);
}

// Blink has no end of its own and can stop between two colours, so the base colour is put back
// here. The hasColour test lets OnDisable call this without logging an error for a material that
// lacks the colour.
void PetFlash::StopBlink() {
  StopCoroutine(&PetFlash::Blink);
  blinking = false;
  if (hasColour) SetColour(baseColor);
}

Routine PetFlash::Blink() {
  int period = 1;
  float elapsed = 0;
  for (;;) {
    elapsed += Time::deltaTime();
    // In the first period 0.1 s gives t = 0.1 / 0.4 = 0.25, a quarter of the way from baseColor to
    // blinkColor.
    const float t = elapsed / kBlinkPeriod;
    SetColour(Color::Lerp(baseColor, blinkColor, period % 2 == 1 ? t : -t));
    if (elapsed > kBlinkPeriod) {
      elapsed = 0;
      ++period;
    }
    co_await NextFrame();
  }
}

void PetFlash::SetColour(Color colour) {
  if (!hasColour) {
    Log::Error("The pet's material has no colour {}", colorProperty);
    return;
  }
  for (const Ref<Material>& material : Materials())
    material->SetColor(colorProperty, colour);
}

// ---- PetTimedEffect.

void PetTimedEffect::Describe(Schema<PetTimedEffect>& schema) {
  schema.Field("duration", &PetTimedEffect::duration);
}

void PetTimedEffect::OnEnable() {
  cachedTransform = transform();
  // Restarts the count at each showing, so the same object can be shown again.
  elapsed = 0;
}

void PetTimedEffect::OnDisable() {
  finished.Raise();
}

void PetTimedEffect::Update() {
  // Upright, turned as its rotation's y component says, taken as degrees.
  cachedTransform->set_rotation(Quaternion::Euler(0, cachedTransform->rotation().y, 0));
  elapsed += Time::deltaTime();
  // Switching the object off runs OnDisable, which raises finished.
  if (elapsed >= duration) gameObject()->SetActive(false);
}

void PetTimedEffect::Show() {
  // While the effect is already shown this does nothing: its time is not restarted.
  if (!gameObject()->activeInHierarchy()) gameObject()->SetActive(true);
}

bool PetTimedEffect::IsShown() const {
  return gameObject()->activeInHierarchy();
}

// ---- PetNameplate.

void PetNameplate::Describe(Schema<PetNameplate>& schema) {
  schema.Field("camera", &PetNameplate::camera)
      .Required("label", &PetNameplate::label)
      .Required("text", &PetNameplate::text)
      .Field("pawIcon", &PetNameplate::pawIcon)
      .Field("offscreenIndicator", &PetNameplate::offscreenIndicator)
      .Field("ownColor", &PetNameplate::ownColor)
      .Field("enemyColor", &PetNameplate::enemyColor)
      .Field("allyColor", &PetNameplate::allyColor)
      .Field("neutralColor", &PetNameplate::neutralColor)
      .Field("ownMaterial", &PetNameplate::ownMaterial)
      .Field("otherMaterial", &PetNameplate::otherMaterial)
      .Field("showRecordName", &PetNameplate::showRecordName)
      .Field("textRenderer", &PetNameplate::textRenderer);
}

Ref<PetBehaviour> PetNameplate::Pet() {
  // Found once and kept. Update calls this before the code that uses pet directly.
  if (!pet) pet = GetComponentInParent<PetBehaviour>();
  return pet;
}

void PetNameplate::Start() {
  if (outlineCopies.size() >= outlineOffsets.size()) return;
  for (const Vector3& offset : outlineOffsets) {
    const Ref<GameObject> copy = Instantiate(label, label->transform());
    // The copies hang under the label, so each new one also contains those made before it; its
    // children are removed to keep one layer per offset.
    for (int index = copy->transform()->childCount() - 1; index >= 0; --index)
      Destroy(copy->transform()->GetChild(index)->gameObject());
    copy->transform()->set_localScale(Vector3::one);
    copy->transform()->set_localRotation(Quaternion::identity);
    copy->transform()->set_localPosition(offset + Vector3{0, 0, kOutlineDepth});
    const Ref<TextMesh> mesh = copy->GetComponent<TextMesh>();
    if (!mesh) continue;
    mesh->color = Color::black;
    mesh->text = text->text;
    outlineCopies.push_back(mesh);
  }
}

std::string PetNameplate::Name() {
  const Ref<PetBehaviour> shown = Pet();
  if (!shown) return {};
  if (!showRecordName) return shown->get_DisplayName();
  const DefinitionRecord* definition = shown->get_Definition();
  if (!definition || definition->Id.empty()) return {};
  const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
  const PetRecord* record = pets ? pets->FindPetById(definition->Id) : nullptr;
  return record ? record->name : std::string();
}

void PetNameplate::SetText(const std::string& name) {
  text->text = name;
  for (const Ref<TextMesh>& copy : outlineCopies) {
    if (copy) copy->text = name;
  }
}

void PetNameplate::SetShown(const Ref<GameObject>& object, bool shown) {
  // Accepts null for the parts that are optional, and calls SetActive only when the state differs.
  if (object && object->activeInHierarchy() != shown) object->SetActive(shown);
}

void PetNameplate::Update() {
  if (!camera) camera = Camera::main();
  if (!camera || !Pet()) return;
  const std::string name = Name();
  UpdateColour();
  if (text->text != name) SetText(name);

  const Ref<GameObject> model = pet->parts.Model();
  // A dead or hidden pet shows no part of the plate, though its name and colour were still updated
  // above.
  if (!pet->get_IsAlive() || !model || !model->activeInHierarchy()) {
    SetShown(label, false);
    SetShown(pawIcon, false);
    SetShown(offscreenIndicator, false);
    return;
  }
  const Vector3 point = camera->WorldToScreenPoint(pet->get_HeadPoint() ? pet->get_HeadPoint()->position()
                                                                        : pet->transform()->position());
  // A point behind the camera can still fall inside the screen's bounds, so its depth is tested
  // too. On a 1920 by 1080 screen, x = 2000 is outside.
  const bool onScreen = point.z > 0 && point.x > 0 && point.x < static_cast<float>(Screen::width()) && point.y > 0 &&
                        point.y < static_cast<float>(Screen::height());
  const bool running = pet->get_IsRunning();
  const bool mine = pet->get_IsMine();
  // Off screen, the player's own pet swaps its name and paw icon for the indicator.
  if (running && mine) {
    SetShown(label, onScreen);
    SetShown(pawIcon, onScreen);
    SetShown(offscreenIndicator, !onScreen);
  } else if (running) {
    // Leaves the parts as they are. PetBehaviour sets running from isMine in Start, so another
    // player's pet normally takes the last branch instead.
    return;
  } else if (mine) {
    SetShown(label, true);
    SetShown(pawIcon, false);
    SetShown(offscreenIndicator, false);
  } else {
    SetShown(label, onScreen);
    SetShown(pawIcon, false);
    SetShown(offscreenIndicator, false);
  }
}

void PetNameplate::UpdateMarkerMaterial() {
  // UpdateColour has already checked pet. A missing renderer or material leaves the current look
  // in place.
  const Ref<Material> wanted = pet->get_IsMine() ? ownMaterial : otherMaterial;
  if (textRenderer && wanted && textRenderer->sharedMaterial() != wanted) textRenderer->set_sharedMaterial(wanted);
}

Color PetNameplate::get_Colour() const {
  const Ref<PlayerController> owner = pet ? pet->get_Owner() : nullptr;
  const Ref<PlayerController> local = PlayerController::Local();
  if (!MatchNetworkPlayer::IsMultiplayer()) return ownColor;
  const int mode = MatchModeState::get_CurrentMode();
  if (GameMode::IsTeamMode(mode)) {
    if (owner == local) return ownColor;
    // If the local player is unknown, another player's pet takes the enemy colour.
    return local && owner && local->get_Team() == owner->get_Team() ? allyColor : enemyColor;
  }
  if (mode == GameMode::kCoop || MatchNetworkPlayer::OnPeacefulMap()) return owner == local ? ownColor : neutralColor;
  return pet && pet->get_IsMine() ? ownColor : enemyColor;
}

void PetNameplate::UpdateColour() {
  // Until the owner is known, the material and colour stay as they were.
  if (!pet || !pet->get_Owner()) return;
  UpdateMarkerMaterial();
  text->color = get_Colour();
}

}  // namespace quenzo
