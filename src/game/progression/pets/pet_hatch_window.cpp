/*
 * Runs the window in which an egg is tapped open and its pet or further copy is revealed, the same
 * window laid out for an owned pet with its upgrade, and the shelf that opens it. When hatching,
 * SetEgg supplies the shell, OnEggTapped counts down to Hatch, and Hatch grants the pet before
 * ShowResult reveals it. For an owned pet, ShowOwnedLayout has to come before set_PetId, which
 * otherwise only stores the id. The reveal, upgrade, naming and selection all work on petId, so it
 * must change as soon as the pet does. Close ends both paths.
 */
#include "game/progression/pets/pet_hatch_window.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "engine/animation/animation.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_property.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/controls/ui_progress_bar.h"
#include "engine/ui/tweens/ui_tweener.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/core/flow/coroutine_host.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/pets/definition_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/localization/localizer.h"
#include "game/match/hud/timed_notice.h"
#include "game/menus/armoury/armoury_cameras.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_figure.h"
#include "game/menus/armoury/armoury_purchases.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/currency_payment.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/worn_items.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/config/remote_settings.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/pets/drag_rotator.h"
#include "game/progression/pets/pet_behaviour.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kBackContext[] = "PetHatchWindow";
constexpr char kCopiesTerm[] = "pets.copies";
constexpr float kProgressSeconds = 0.7f;
// The bar stands at the old count for this long before it moves, so the buttons come 2.7 s after
// the run is started, unless the bar is missing or already full.
constexpr float kProgressDelay = 2.0f;
// In the holder's units: the egg's height, and a little more.
constexpr float kMaxPetHeight = 1.1f;
constexpr char kNoEggsYetTerm[] = "pets.eggs.noneYet";
constexpr char kEggsWaitTerm[] = "pets.eggs.waitForFirstVisit";

}  // namespace

QUENZO_REGISTER(PetHatchWindow);
QUENZO_REGISTER(EggShelf);

void PetHatchWindow::Describe(Schema<PetHatchWindow>& schema) {
  // The members bound with Field may be left unset, and the methods below test each of them before
  // use. The Required ones are in places used without a test, such as petCard in Start.
  schema.Required("modelRoot", &PetHatchWindow::modelRoot)
      .Required("eggModel", &PetHatchWindow::eggModel)
      .Required("eggView", &PetHatchWindow::eggView)
      .Required("petCard", &PetHatchWindow::petCard)
      .Required("copyPanel", &PetHatchWindow::copyPanel)
      .Required("tapPrompt", &PetHatchWindow::tapPrompt)
      .Field("countLabel", &PetHatchWindow::countLabel)
      .Field("nameLabel", &PetHatchWindow::nameLabel)
      .Field("nameInput", &PetHatchWindow::nameInput)
      .Field("rotator", &PetHatchWindow::rotator)
      .Field("levelLabel", &PetHatchWindow::levelLabel)
      .Field("progressBar", &PetHatchWindow::progressBar)
      .Field("maxLevelObject", &PetHatchWindow::maxLevelObject)
      .Field("coinLabel", &PetHatchWindow::coinLabel)
      .Field("titleLabel", &PetHatchWindow::titleLabel)
      .Field("titleIcon", &PetHatchWindow::titleIcon)
      .Field("ownedOnlyObject", &PetHatchWindow::ownedOnlyObject)
      .Field("ownedLayoutObject", &PetHatchWindow::ownedLayoutObject)
      .Field("ownedLevelLabel", &PetHatchWindow::ownedLevelLabel)
      .Field("ownedProgressBar", &PetHatchWindow::ownedProgressBar)
      .Field("selectButton", &PetHatchWindow::selectButton)
      .Field("upgradeButton", &PetHatchWindow::upgradeButton)
      .Field("priceLabel", &PetHatchWindow::priceLabel)
      .Field("coinIcon", &PetHatchWindow::coinIcon)
      .Field("gemIcon", &PetHatchWindow::gemIcon)
      .Field("upgradeEffect", &PetHatchWindow::upgradeEffect)
      .Field("upgradeTween", &PetHatchWindow::upgradeTween)
      .Method("OnEggTapped", &PetHatchWindow::OnEggTapped)
      .Method("OnBack", &PetHatchWindow::OnBack)
      .Method("OnUpgradeClicked", &PetHatchWindow::OnUpgradeClicked)
      .Method("SelectAndClose", &PetHatchWindow::SelectAndClose);
}

Ref<PetHatchWindow> PetHatchWindow::OpenForFirstReadyEgg(const Ref<Transform>& parent) {
  const std::vector<std::shared_ptr<Egg>> ready = EggsManager::get_Instance()->GetEggsMatchingSecondFilter();
  // Null means that no egg is ready and that no window was created; EggShelf::Open relies on this
  // to go on to its notice or to the armoury.
  if (ready.empty()) return nullptr;
  const Ref<PetHatchWindow> window = Create(parent);
  window->SetEgg(ready.front());
  return window;
}

Ref<PetHatchWindow> PetHatchWindow::Create(const Ref<Transform>& parent) {
  const Ref<GameObject> prefab = Resources::Load<GameObject>(kPrefab);
  const Ref<GameObject> object = Instantiate(prefab, parent);
  object->transform()->set_localPosition(Vector3::zero);
  object->transform()->set_localScale(Vector3::one);
  return object->GetComponent<PetHatchWindow>();
}

void PetHatchWindow::Start() {
  // ShowOwnedLayout may already have run by now, and hiding the card and the buttons here would
  // undo it.
  if (ownedView == 1) return;
  petCard->SetActive(false);
  copyPanel->SetActive(false);
  if (ownedLayoutObject) ownedLayoutObject->SetActive(false);
  if (selectButton) selectButton->SetActive(false);
  if (upgradeButton) upgradeButton->SetActive(false);
}

void PetHatchWindow::OnEnable() {
  // Let go before registering again, so that the window holds one back-button registration at a
  // time, however often it is enabled.
  backHandle.Dispose();
  backHandle = BackButtonStack::get_Instance()->Register(this, &PetHatchWindow::OnBack, kBackContext);
  ++openWindows;
  const Ref<PlayerExperience> levels = PlayerExperience::Instance;
  // Read before the bar is hidden, so that closing does not bring back a bar that was not showing
  // in the first place.
  levelBarWasShown = levels && levels->get_ShowLevelBar();
  if (levelBarWasShown) levels->SetLevelBarVisible(false);
  PopupWindow::HoldNotices(true);
}

void PetHatchWindow::OnDisable() {
  backHandle.Dispose();
  // The last window to close releases the notices: with two open the count falls from 2 to 1 and
  // the method returns below. The clamp keeps an unmatched disable from taking the count under 0.
  openWindows = std::max(0, openWindows - 1);
  if (openWindows > 0) return;
  PopupWindow::HoldNotices(false);
  if (levelBarWasShown) PlayerExperience::SetLevelBarVisibleIfPresent(true);
}

void PetHatchWindow::SetEgg(std::shared_ptr<Egg> value) {
  egg = std::move(value);
  if (!modelRoot || !egg) return;
  try {
    // The egg's description text serves as the resource path of its shell texture. When no texture
    // loads, the egg keeps the look of its prefab and is not moved.
    const Ref<Texture2D> shell = Resources::Load<Texture2D>(egg->GetDescriptionText());
    if (!shell) return;
    for (const Ref<Renderer>& renderer : eggModel->GetComponentsInChildren<Renderer>(true)) {
      for (const Ref<Material>& material : renderer->materials())
        material->mainTexture = shell.As<Texture>();
    }
    // Out of sight for the one frame in which the new shell is applied.
    eggModel->set_localPosition(eggModel->localPosition() + kEggOffset);
    // Run by the host and not by this window, so that the egg's way back does not hang on the
    // window staying enabled for that frame.
    CoroutineHost::get_Instance()->StartCoroutine(ReturnEggAfterAFrame());
  } catch (const std::exception& error) {
    Log::Error("The egg's shell cannot be shown: {}", error.what());
  }
}

Routine PetHatchWindow::ReturnEggAfterAFrame() {
  // Held in a local and tested after the wait, since the egg can be destroyed in between. The
  // offset is subtracted again instead of a saved position being restored, so another move made
  // during that frame is kept.
  const Ref<Transform> shell = eggModel;
  co_await NextFrame();
  if (shell) shell->set_localPosition(shell->localPosition() - kEggOffset);
}

void PetHatchWindow::OnBack() {
  // While the egg is in view, back does not close the window. With the prompt still up it gives up
  // the remaining taps and hatches at once; after Hatch has hidden the prompt it does nothing
  // until the egg is gone and the result can be closed.
  if (!eggView || !eggView->activeInHierarchy()) {
    Close();
  } else if (tapPrompt->activeSelf()) {
    tapsLeft = 0;
    Hatch();
  }
}

void PetHatchWindow::CountEggEvent() {
  // Each call takes one off the countdown and the last removes the egg: from 3, two calls only
  // lower it and the third acts. At 0 or below the countdown is idle.
  if (eggEventCountdown <= 0) return;
  if (eggEventCountdown == 1) {
    eggEventCountdown = 0;
    RemoveEgg();
    return;
  }
  --eggEventCountdown;
}

void PetHatchWindow::RemoveEgg() {
  if (eggView) eggView->SetActive(false);
  if (!eggModel) return;
  // Detached before it is destroyed, so that a walk through the window's children no longer meets
  // it.
  eggModel->SetParent(nullptr);
  Destroy(eggModel->gameObject());
}

PetHatchWindow::HatchTiming PetHatchWindow::ReadHatchTiming() const {
  HatchTiming timing;
  const Ref<Animation> animation = eggModel ? eggModel->GetComponentInChildren<Animation>() : nullptr;
  const Ref<AnimationState> clip = animation ? animation->GetState(kHatchClip) : nullptr;
  if (!clip || clip->length() <= 0) {
    Log::Error("The egg has no hatch clip to time its crack by");
    return timing;
  }
  // A clip of 2 s gives a fade of 0.5 s after a delay of 1 s, so the shell is clear at 1.5 s, a
  // quarter of the clip before its end. Without a usable clip the struct's own defaults are
  // returned and the hatching goes on with them.
  timing.fade = clip->length() * 0.25f;
  timing.delay = clip->length() - 2 * timing.fade;
  return timing;
}

// The shell turns from opaque to clear while the egg cracks.
void PetHatchWindow::FadeShell(const HatchTiming& timing) {
  for (const Ref<Renderer>& renderer : eggModel->GetComponentsInChildren<Renderer>(true)) {
    for (const Ref<Material>& material : renderer->materials()) {
      // Made opaque first, because the tween runs from the alpha it finds to 0.
      material->color = Color{1, 1, 1, 1};
      // The accessors hold the material by reference and test it on each use, as the egg may be
      // gone while the tween is still waiting or running. The tween is unscaled, like the wait in
      // ShowResult, so that both keep step whatever the game's time scale is.
      const TweenProperty<float> alpha{"alpha", [material] { return material ? material->color.a : 0.0f; },
                                       [material](float value) {
                                         if (material) material->color.a = value;
                                       }};
      Tweens::To(material, timing.fade,
                 TweenParms().Prop(alpha, 0.0f).Ease(EaseType::Linear).Delay(timing.delay).Unscaled());
    }
  }
}

void PetHatchWindow::OnEggTapped() {
  // Either test stops a late tap: Hatch hides the prompt, and the count is 0 by then. With 3 taps
  // left, the first two shake the egg and the third hatches it.
  if (!tapPrompt->activeSelf() || tapsLeft <= 0) return;
  ClickSound::Play();
  --tapsLeft;
  const Ref<Animation> animation = eggModel->GetComponentInChildren<Animation>();
  if (tapsLeft == 0) {
    Hatch();
  } else if (animation) {
    // Stopped first, so that a tap during a shake starts the shake anew.
    animation->Stop();
    animation->Play(kShakeClip);
  }
}

void PetHatchWindow::ReportHatch(const std::optional<std::string>& petId) const {
  // Without an egg the pet id is reported alone, with a null report. Otherwise the window's own
  // share of the egg keeps it readable here, although EggsManager has already hatched it.
  if (!egg) return AnalyticsEvents::LogEggHatched(petId, nullptr);
  const EggDefinition* definition = egg->get_Definition();
  const EggReport report{.hatchKind = static_cast<int>(egg->get_HatchKind()),
                         .rarity = EggDefinition::RarityText(definition->rarity),
                         .kindName = EnumName(egg->get_HatchKind())};
  AnalyticsEvents::LogEggHatched(petId, &report);
}

void PetHatchWindow::Hatch() {
  // Hidden before anything else: OnEggTapped and OnBack both look at the prompt, so from here on
  // neither can hatch the egg a second time.
  tapPrompt->SetActive(false);
  if (const Ref<Animation> animation = eggModel->GetComponentInChildren<Animation>()) animation->Play(kHatchClip);
  const HatchTiming timing = ReadHatchTiming();
  // A failed fade costs only the look. It is caught here so that the egg is still hatched and the
  // pet still granted below.
  try {
    FadeShell(timing);
  } catch (const std::exception& error) {
    Log::Error("The egg's shell cannot fade: {}", error.what());
  }
  ResetEggEventCount();
  const std::optional<std::string> hatched = EggsManager::get_Instance()->Hatch(egg);
  // Comes before the check for an empty result, so that an egg that gave no pet is reported too.
  ReportHatch(hatched);
  if (!hatched || hatched->empty()) {
    Log::Warning("The egg hatched into no pet");
    return;
  }
  const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
  // The pet is added now, while the shell is still cracking, and not when its card appears.
  // Closing the window during the animation loses the show but not the pet.
  const std::optional<PetChange> change = pets->AddPet(*hatched);
  if (!change) return;
  // Holds only when the new pet is the sole entry of the collection; EquipIfFirstPet then makes it
  // the companion on closing.
  firstPet = pets->get_Entries().size() == 1 && change->get_IsNew();
  petId = change->current.id;
  // The bar starts from the copies held before this egg. If the previous record has the same id
  // and 2 copies, it starts from 2; a record under another id is a different pet or stage, so its
  // copies do not count and the bar starts from 0.
  copiesBefore = change->previous && change->previous->id == change->current.id ? change->previous->count : 0;
  // The result waits for the delay and the fade together, which is the moment the shell has turned
  // fully clear.
  StartCoroutine(&PetHatchWindow::ShowResult, change->get_IsNew(), timing.delay + timing.fade);
}

Routine PetHatchWindow::ShowResult(bool isNew, float delay) {
  co_await WaitForSecondsRealtime(delay);
  if (eggView) eggView->SetActive(false);
  // The pet grows out of where the egg was, and its card or progress fades in.
  if (const Ref<Transform> model = ShowPetModel(petId)) {
    model->set_localScale(Vector3::zero);
    const TweenProperty<Vector3> scale{"localScale", [model] { return model ? model->localScale() : Vector3::one; },
                                       [model](Vector3 value) {
                                         if (model) model->set_localScale(value);
                                       }};
    Tweens::To(model, delay * 0.25f, TweenParms().Prop(scale, Vector3::one).Ease(EaseType::Linear).Unscaled());
  }
  const Ref<GameObject> result = isNew ? petCard : copyPanel;
  if (const Ref<UIWidget> widget = result->GetComponent<UIWidget>()) {
    // Made clear while the panel is still inactive, so that it does not appear at full strength
    // for a moment once it is activated below.
    widget->set_alpha(0);
    const TweenProperty<float> alpha{"alpha", [widget] { return widget ? widget->alpha() : 1.0f; },
                                     [widget](float value) {
                                       if (widget) widget->set_alpha(value);
                                     }};
    Tweens::To(widget, kResultFade, TweenParms().Prop(alpha, 1.0f).Ease(EaseType::Linear).Unscaled());
  }
  const DefinitionRecord* definition = DefinitionCollection::GetRecordOrOwn(petId);
  // Without a record the raw id stands in for the name, so the card is not left blank.
  const std::string name = definition ? Localizer::Get(definition->NameTerm) : petId;
  if (isNew) {
    petCard->SetActive(true);
    SetPetName(name);
    // The new pet's card closes by its OK as well as by the window's cross: a first stage with one copy offers no
    // next stage, so the button stands alone in the middle.
    ShowUpgradeState(DefinitionCollection::get_Instance()->FindPetById(petId));
    co_return;
  }
  copyPanel->SetActive(true);
  const PetRecord* record = DefinitionCollection::get_Instance()->FindPetById(petId);
  // A name kept in the pet's record wins over the localized name of its kind.
  if (nameLabel) nameLabel->set_text(record && !record->name.empty() ? record->name : name);
  if (countLabel && record && definition) {
    // The number of copies needed is shown as at least 1, so that a stage asking for 0 does not
    // read as out of none.
    countLabel->set_text(
        fmt::format(fmt::runtime(Localizer::Get(kCopiesTerm)), record->count, std::max(1, definition->CopiesToEvolve)));
  }
  try {
    // Takes the count from before this egg, since the record already includes the new copy;
    // AnimateProgress then runs the bar up to the present count.
    ShowCopyProgress(copiesBefore);
  } catch (const std::exception& error) {
    Log::Error("The copy's progress cannot be shown: {}", error.what());
  }
}

// A copy brings its pet nearer the next stage; at the last stage it turns into coins.
void PetHatchWindow::ShowCopyProgress(int before) {
  const bool max = IsMaxLevel(petId);
  const int required = GetRequiredCount(petId);
  const int stage = DefinitionCollection::GetStage(petId);
  if (countLabel) countLabel->gameObject()->SetActive(!max);
  if (levelLabel) {
    levelLabel->gameObject()->SetActive(!max);
    // Stages count from 0 and levels from 1: a pet at stage 0 reads as level 1 going on to level
    // 2.
    levelLabel->set_text(
        fmt::format("{} {}  >  {} {}", Localizer::Get(kLevelTerm), stage + 1, Localizer::Get(kLevelTerm), stage + 2));
  }
  if (progressBar) {
    // With 2 of 5 copies the bar starts at 0.4. Copies beyond the requirement are capped, so 7 of
    // 5 shows a full bar and not 1.4.
    const float shown =
        max ? 1.0f : static_cast<float>(std::min(before, required)) / static_cast<float>(SafeDivisor(required));
    progressBar->set_value(shown);
  }
  if (maxLevelObject) maxLevelObject->SetActive(max);
  // Returns at once at the last stage, so the full bar set above stays as it is.
  AnimateProgress();
  if (!max) return;
  const int coins = GetMaxLevelCoins(petId);
  // This pays the player, it does not only show a sum. The method must therefore run once for each
  // hatched copy; calling it again to refresh the panel would grant the coins again.
  CurrencyShop::AddCoins(coins, true, CurrencyGrantSource::Earned);
  if (coinLabel) coinLabel->set_text(Text::Format(Localizer::GetForCount(kMaxLevelCoinsTerm, coins), coins));
}

bool PetHatchWindow::IsMaxLevel(const std::string& id) {
  if (id.empty()) return false;
  const std::vector<std::string> chain = DefinitionCollection::GetFamilyStageIds(id);
  const int stage = DefinitionCollection::GetStage(id);
  // In a family of 3 the pet at stage 2 is the last, as 3 equals 2 + 1. A negative stage is never
  // the last, so a pet that is not placed in its family is not paid out as a surplus copy.
  return stage >= 0 && static_cast<int>(chain.size()) == stage + 1;
}

int PetHatchWindow::GetRequiredCount(const std::string& id) {
  const DefinitionRecord* definition = id.empty() ? nullptr : DefinitionCollection::GetRecordOrOwn(id);
  // Callers can pass an empty id or one without a record: both get the fallback count.
  return definition ? definition->CopiesToEvolve : kRequiredCountFallback;
}

// The bar runs up to the copies held now; the choice of the pet, and of its next stage, comes when it is full.
void PetHatchWindow::AnimateProgress() {
  if (IsMaxLevel(petId)) return;
  if (selectButton && selectButton->activeInHierarchy()) selectButton->SetActive(false);
  if (upgradeButton) upgradeButton->SetActive(false);
  const PetRecord* record = DefinitionCollection::get_Instance()->FindPetById(petId);
  const int required = GetRequiredCount(petId);
  const int copies = record ? record->count : 0;
  const float fraction = static_cast<float>(std::min(copies, required)) / static_cast<float>(SafeDivisor(required));
  const Ref<PetHatchWindow> self = this;
  const auto showUpgrade = [self] {
    // The window may have been destroyed while the bar was waiting or running.
    if (!self) return;
    // The record is looked up again at the end and not captured at the start, so the buttons
    // follow the collection as it is then and no pointer into it is kept across the wait.
    self->ShowUpgradeState(DefinitionCollection::get_Instance()->FindPetById(self->petId));
  };
  // With no bar, or one that is already full, there is nothing to run and the buttons come at
  // once.
  if (!progressBar || progressBar->value() >= 1) {
    showUpgrade();
    return;
  }
  const Ref<UIProgressBar> bar = progressBar;
  const TweenProperty<float> value{"value", [bar] { return bar ? bar->value() : 0.0f; },
                                   [bar](float v) {
                                     if (bar) bar->set_value(v);
                                   }};
  Tweens::To(progressBar, kProgressSeconds,
             TweenParms()
                 .Prop(value, fraction)
                 .Ease(EaseType::Linear)
                 .Delay(kProgressDelay)
                 .Unscaled()
                 .OnComplete(showUpgrade));
}

int PetHatchWindow::GetMaxLevelCoins(const std::string& id) {
  try {
    const auto found = RemoteSettings::PetValues.find(id);
    // An amount set remotely for this very pet id wins over the general one. A failed lookup also
    // ends in the general amount, so the copy is still paid for.
    return found == RemoteSettings::PetValues.end() ? EconomyRules::Get().surplusPetCopyCoins : found->second;
  } catch (const std::exception& error) {
    Log::Error("The coins of a surplus copy cannot be read: {}", error.what());
    return EconomyRules::Get().surplusPetCopyCoins;
  }
}

// ---- A pet the player owns.

void PetHatchWindow::ShowOwnedLayout() {
  // Start leaves the layout alone because of this mark, and set_PetId draws the progress and the
  // buttons only when it is set.
  ownedView = 1;
  // Whatever hangs under the holder is destroyed, so a pet's model has to be shown after this call
  // and not before it.
  for (const Ref<Transform>& child : modelRoot->children())
    Destroy(child->gameObject());
  eggView->SetActive(false);
  copyPanel->SetActive(false);
  petCard->SetActive(true);
  // Nothing fades the card in on this path, so its alpha is set to full directly.
  if (const Ref<UIWidget> card = petCard->GetComponent<UIWidget>()) card->set_alpha(1);
  tapPrompt->SetActive(false);
  if (titleLabel) titleLabel->set_term(kOwnedTitleTerm);
  if (titleIcon) titleIcon->set_spriteName(kOwnedTitleIcon);
  if (ownedOnlyObject) ownedOnlyObject->SetActive(false);
  if (ownedLayoutObject) ownedLayoutObject->SetActive(true);
}

void PetHatchWindow::set_PetId(const std::string& id) {
  petId = id;
  // In the hatching view the id is only stored; ShowResult draws what belongs to it.
  if (ownedView != 1) return;
  const PetRecord* pet = DefinitionCollection::get_Instance()->FindPetById(id);
  if (pet) ShowOwnedProgress(*pet);
  // Called for a missing record too: with null there is no offer, so the upgrade button is hidden
  // and the select button stands in the middle.
  ShowUpgradeState(pet);
}

// The owned pet's stage and its copies towards the next one.
void PetHatchWindow::ShowOwnedProgress(const PetRecord& pet) {
  const bool max = IsMaxLevel(pet.get_Id());
  const int required = GetRequiredCount(pet.get_Id());
  const int stage = DefinitionCollection::GetStage(pet.get_Id());
  const int stages = static_cast<int>(DefinitionCollection::GetFamilyStageIds(pet.get_Id()).size());
  if (ownedLevelLabel) {
    // The first of 3 stages reads as 1 / 3, followed by the copies held and needed. At the last
    // stage the copies are left out, as nothing is left to collect them for. A family without
    // known stages counts as one.
    const std::string level = fmt::format("{} {} / {}", Localizer::Get(kLevelTerm), stage + 1, std::max(stages, 1));
    ownedLevelLabel->set_text(
        max ? level : level + "   " + fmt::format(fmt::runtime(Localizer::Get(kOwnedLevelTerm)), pet.count, required));
  }
  if (ownedProgressBar) {
    ownedProgressBar->set_value(
        max ? 1.0f : static_cast<float>(std::min(pet.count, required)) / static_cast<float>(SafeDivisor(required)));
  }
}

void PetHatchWindow::ShowUpgradeState(const PetRecord* pet) {
  // A next stage is offered only if it exists, enough copies are held and the player's tier
  // reaches the one it requires. With 5 copies needed, 4 are too few, while 5 and 7 both do.
  const DefinitionRecord* next = pet ? DefinitionCollection::GetNextStage(pet->get_Id()) : nullptr;
  const int required = pet ? GetRequiredCount(pet->get_Id()) : kRequiredCountFallback;
  const bool ready = next && std::min(pet->count, required) >= SafeDivisor(required) &&
                     ExperienceController::GetCurrentTier() >= next->RequiredTier;
  // A price that cannot be worked out is never offered, which would sell the stage for nothing.
  const std::optional<ItemPrice> price =
      ready ? ItemPrices::TryGetItemPrice(next->Id, ItemCategory::kPet, false, true, false) : std::nullopt;
  if (selectButton) {
    selectButton->SetActive(true);
    const Vector3 at = selectButton->transform()->localPosition();
    // The select button makes room while an upgrade is offered and goes back to the middle without
    // one. Its x is set outright and not shifted, so repeated calls do not make it drift.
    selectButton->transform()->set_localPosition({price ? kShiftedSelectX : 0, at.y, at.z});
  }
  if (upgradeButton) upgradeButton->SetActive(price.has_value());
  if (!price) return;
  if (priceLabel) priceLabel->set_text(std::to_string(price->get_Amount()));
  // Any currency other than coins shows the gem icon.
  const bool coins = price->get_Currency() == CoinsCurrency::CoinsKey;
  if (coinIcon) coinIcon->SetActive(coins);
  if (gemIcon) gemIcon->SetActive(!coins);
}

void PetHatchWindow::OnUpgradeClicked() {
  // The closing flag also turns away a tap made while the window is already fading out, which
  // could otherwise start a payment for a window about to go.
  if (!LobbyHub::Instance || petId.empty() || closing) return;
  const std::optional<ItemPrice> price = ItemPrices::TryGetItemPrice(petId, ItemCategory::kPet, false, true, false);
  if (!price) return;
  ClickSound::Play();
  const Ref<PetHatchWindow> self = this;
  const Ref<LobbyHub> hub = LobbyHub::Instance;
  // The callbacks may run after this method has returned. They therefore hold the window and the
  // hub by reference and test them, and carry their own copy of the price, as the local one is
  // gone by then.
  CurrencyPayment::PayWithCurrency(
      gameObject(), *price,
      [self, price = *price] {
        if (self) self->OnUpgradeBought(price);
      },
      [] {},
      // The shop lies under the armoury: both step aside for it and come back when it closes.
      [hub, self] {
        if (hub) hub->get_Purchases()->RestoreSelectionAfterShop();
        if (!self) return;
        if (hub) hub->ShowCategoryObjectIfHidden();
        if (hub) hub->get_Cameras()->SwitchSceneCameras(false);
        // The hub and its cameras are brought back before the window is enabled again; enabling it
        // registers the back button anew through OnEnable.
        self->set_enabled(true);
      },
      [hub] {
        if (!hub || !CurrencyShop::get_Instance()) return;
        hub->get_Cameras()->RestoreShopCameras();
        ArmouryVisibility::SetLobbyShown(false);
      });
}

// The next stage is paid for: the pet becomes it and the player's companion, and the window closes after its show.
void PetHatchWindow::OnUpgradeBought(const ItemPrice& price) {
  if (petId.empty()) return;
  const std::optional<PetChange> change = DefinitionCollection::get_Instance()->EvolvePet(petId);
  if (!change) {
    // Paid for and not given: the price goes back.
    Log::Error("The pet \"{}\" could not take its next stage", petId);
    // The currency's key is also the key of its stored balance, so the price is added straight to
    // it: 30 held and a price of 100 gives 130.
    Storage::SetInt(price.get_Currency(), Storage::GetInt(price.get_Currency()) + price.get_Amount());
    return;
  }
  // Moved to the new stage before anything below reads it: the companion, the analytics, the
  // progress and the delayed SelectAndClose must all name the pet it has become.
  petId = change->current.get_Id();
  WornItems::SelectPet(petId);
  if (LobbyHub::Instance) LobbyHub::Instance->RefreshPetCategory();
  const std::string item = ItemRegistry::GetItemText(petId, petId, ItemCategory::kPet);
  std::string category = AnalyticsFacade::LookupName(ItemCategory::kPet);
  // A category without a name is reported by its number.
  if (category.empty()) category = std::to_string(ItemCategory::kPet);
  AnalyticsEvents::LogItemAction(item, category);
  AnalyticsFacade::LogDetailedEvent(item, AnalyticsEvents::NormalizeCategoryText(category), 1, price.get_Amount(),
                                    price.get_Currency());
  // Both buttons stop taking taps for the length of the show, so that no second purchase can start
  // before the delayed close.
  SetButtonsClickable(false);
  if (upgradeEffect) upgradeEffect->SetActive(true);
  if (upgradeTween) {
    // Rewound first, so that the tween plays in full even if it has run before.
    upgradeTween->ResetToBeginning();
    upgradeTween->PlayForward();
  }
  // Only the stage and its bar are drawn again; the offer is not worked out anew, its button being
  // switched off by now.
  if (const PetRecord* pet = DefinitionCollection::get_Instance()->FindPetById(petId)) ShowOwnedProgress(*pet);
  const Ref<PetHatchWindow> self = this;
  CoroutineHost::InvokeAfterRealtime(
      [self] {
        // If the player has gone back in the meantime, the window is either gone, which this test
        // covers, or still closing, in which case Close does not run its tweens again.
        if (self) self->SelectAndClose();
      },
      kSelectAndCloseDelay);
}

void PetHatchWindow::SetButtonsClickable(bool on) {
  for (const Ref<GameObject>& button : {upgradeButton, selectButton}) {
    if (!button) continue;
    // The collider and the control are switched separately, as a button may carry only one of
    // them.
    if (const Ref<Collider> collider = button->GetComponent<Collider>()) collider->set_enabled(on);
    if (const Ref<UIButton> control = button->GetComponent<UIButton>()) control->set_isEnabled(on);
  }
}

// The armoury chooses the pet at once, shown or not; a hidden armoury also opens on it the next time it shows, where
// it would otherwise open on the weapon slot. The window closes whatever the armoury makes of it.
void PetHatchWindow::SelectAndClose() {
  const Ref<LobbyHub> hub = LobbyHub::Instance;
  // Without a hub, or with a pet that is not in the collection, nothing is selected and the window
  // just closes.
  if (!petId.empty() && DefinitionCollection::get_Instance()->FindPetById(petId) && hub) {
    const HubSelection selection{petId, ItemCategory::kPet};
    if (!ArmouryVisibility::IsLobbyShown()) {
      hub->get_Choice()->set_Pending(selection);
      hub->get_Choice()->set_PendingCategory(ItemCategory::kPet);
    }
    try {
      hub->SelectCategory(ItemCategory::kPet, selection, false);
      // The new pet shows itself off beside the figure.
      if (ArmouryVisibility::IsLobbyShown() && hub->get_Figure()) hub->get_Figure()->ReplayClips();
    } catch (const std::exception& error) {
      Log::Error("The armoury could not choose the new pet: {}", error.what());
    }
  }
  Close();
}

Ref<Transform> PetHatchWindow::ShowPetModel(const std::string& definitionId) {
  const Ref<GameObject> prefab = Resources::Load<GameObject>(DefinitionCollection::GetPrefabPath(definitionId));
  if (!prefab) return nullptr;
  // Only the model child is instantiated, so nothing that sits on the prefab's root comes into the
  // window. If the prefab or the child is missing the result is null, and ShowResult goes on
  // without a model.
  const Ref<Transform> source = prefab->transform()->Find(PetBehaviour::kModelChild);
  if (!source) return nullptr;
  const Ref<GameObject> model = Instantiate(source->gameObject(), modelRoot);
  const DefinitionRecord* definition = DefinitionCollection::GetRecordOrOwn(definitionId);
  model->transform()->set_localPosition(Vector3::zero);
  model->transform()->set_localRotation(Quaternion::Euler(0, definition ? definition->PreviewRotation.y : 160, 0));
  model->transform()->set_localScale(Vector3::one);
  // Must follow the resets above: the fit measures the model as it stands, and its results hold
  // for a model at the holder's origin with a scale of one.
  FitOnStage(model->transform());
  // Inactive parts are included, so that a part switched on later is on the holder's layer as well
  // and is drawn by the same cameras.
  for (const Ref<Transform>& part : model->GetComponentsInChildren<Transform>(true))
    part->gameObject()->set_layer(modelRoot->gameObject()->layer());
  if (const Ref<Animation> animation = model->GetComponentInChildren<Animation>()) animation->Play(kModelClip);
  if (rotator) {
    // Set after the model has been turned, so that the rotation remembered next is this model's
    // starting one.
    rotator->target = model->transform();
    rotator->RememberRotation();
  }
  return model->transform();
}

// A pet stands on the pedestal and within the picture, whatever its size and wherever its model hovers: it is
// lifted until its lowest point meets the holder, and made smaller when it would reach past the picture's top.
void PetHatchWindow::FitOnStage(const Ref<Transform>& model) const {
  // Starts empty and not as a zero box, which would stretch the result to take in the world's
  // origin.
  std::optional<Bounds> box;
  for (const Ref<Renderer>& part : model->GetComponentsInChildren<Renderer>()) {
    const Bounds bounds = part->bounds();
    if (box) {
      box->Encapsulate(bounds);
    } else {
      box = bounds;
    }
  }
  // World sizes are divided by the holder's scale to get its own units. Without a visible part, or
  // with a scale of 0 or less, the model is left as it was.
  const float unit = modelRoot->lossyScale().y;
  if (!box || unit <= 0) return;
  const float height = box->size().y / unit;
  // A pet 2.2 high gets a scale of 0.5, while one up to 1.1 keeps 1. If its lowest point lies 0.2
  // under the holder, it is lifted by 0.1 and not 0.2, because the gap shrinks with the model.
  const float scale = height > kMaxPetHeight ? kMaxPetHeight / height : 1;
  const float bottom = (box->min().y - modelRoot->position().y) / unit;
  model->set_localScale(Vector3::one * scale);
  model->set_localPosition({0, -bottom * scale, 0});
}

void PetHatchWindow::SetPetName(const std::string& name) {
  if (nameInput) nameInput->set_value(name);
}

void PetHatchWindow::EquipIfFirstPet() {
  if (petId.empty()) return;
  // Through the armoury, which tells the figure's preview of the new companion.
  if (firstPet) WornItems::SelectPet(petId);
  // Cleared after the first use: Close calls this twice, and a companion chosen later must not be
  // replaced.
  firstPet = false;
}

void PetHatchWindow::SaveName() {
  if (petId.empty() || !nameInput) return;
  const Ref<UIWidget> card = petCard->GetComponent<UIWidget>();
  // ShowResult fills the name input for a new pet only. For a further copy the card stays hidden,
  // and saving would give the pet whatever text the input happens to hold. A card that has hardly
  // begun to fade in counts as hidden too.
  const bool cardShown = petCard->activeInHierarchy() && (!card || card->alpha() > 0.05f);
  if (!cardShown && ownedView != 1) return;
  DefinitionCollection::get_Instance()->RenamePet(petId, nameInput->value());
}

// The window fades and shrinks away, then goes; its closing runs once.
void PetHatchWindow::Close() {
  EquipIfFirstPet();
  if (closing) return;
  // Set before the work below, so that a second tap or back press during the fade does not start
  // the closing over again.
  closing = true;
  try {
    // A name that cannot be saved is logged and does not keep the window open.
    SaveName();
  } catch (const std::exception& error) {
    Log::Error("The pet's name cannot be saved: {}", error.what());
  }
  EquipIfFirstPet();
  if (LobbyHub::Instance) LobbyHub::Instance->RefreshPetCategory();
  if (const Ref<UIWidget> fade = GetComponent<UIWidget>()) {
    const TweenProperty<float> alpha{"alpha", [fade] { return fade ? fade->alpha() : 0.0f; },
                                     [fade](float value) {
                                       if (fade) fade->set_alpha(value);
                                     }};
    Tweens::To(fade, kCloseFade, TweenParms().Prop(alpha, 0.0f).Ease(EaseType::EaseInCubic).Unscaled());
  }
  const Ref<Transform> own = transform();
  const Ref<PetHatchWindow> self = this;
  const TweenProperty<Vector3> scale{"localScale", [own] { return own ? own->localScale() : Vector3::one; },
                                     [own](Vector3 value) {
                                       if (own) own->set_localScale(value);
                                     }};
  // The shrink waits for the fade to end, and it is the shrink that finishes the closing, so a
  // window without a widget to fade still goes away.
  Tweens::To(own, kCloseShrink,
             TweenParms()
                 .Prop(scale, Vector3::one * kCloseShrinkScale)
                 .Ease(EaseType::EaseInCubic)
                 .Delay(kCloseFade)
                 .Unscaled()
                 .OnComplete([self] {
                   if (self) self->FinishClose();
                 }));
}

void PetHatchWindow::FinishClose() {
  // Named in full, since a plain Close() would be this class's own, which returns at the closing
  // flag and would leave the window standing.
  ClosablePanel::Close();
}

// ---- EggShelf.

void EggShelf::Describe(Schema<EggShelf>& schema) {
  schema.Field("countLabel", &EggShelf::countLabel)
      .Field("badge", &EggShelf::badge)
      .Field("windowParent", &EggShelf::windowParent)
      .Field("lockedNotice", &EggShelf::lockedNotice)
      .Field("lockedLabel", &EggShelf::lockedLabel)
      .Method("Open", &EggShelf::Open);
}

void EggShelf::Update() {
  const size_t ready = EggsManager::get_Instance()->GetEggsMatchingSecondFilter().size();
  // Checked every frame, but the badge is switched only when its state has to change. With no egg
  // ready the label keeps its last number.
  if (badge && badge->activeSelf() != (ready > 0)) badge->SetActive(ready > 0);
  if (countLabel && ready > 0) countLabel->set_text(std::to_string(ready));
}

void EggShelf::Open() {
  // Without a parent set for it, the window goes under the root of the shelf's own hierarchy.
  if (PetHatchWindow::OpenForFirstReadyEgg(windowParent ? windowParent : transform()->root())) return;
  // Nothing to hatch: the armoury's eggs page says where eggs come from and how far the waiting ones are.
  const Ref<MainMenuController> menu = MainMenuController::instance;
  if (!menu || !LobbyHub::Instance) {
    ClickSound::Play();
    return;
  }
  // During this training step the armoury is not opened from the shelf; the notice takes its place
  // and the method ends there.
  if (!TrainingState::get_IsTrainingFinished() && TrainingState::get_TrainingStep() == TrainingStep::ArmouryVisit) {
    ClickSound::Play();
    // What a player pressing Eggs looks for: his eggs, how many, and where they will hatch.
    const size_t held = EggsManager::get_Instance()->GetEggs().size();
    if (lockedLabel) {
      lockedLabel->set_text(held == 0 ? Localizer::Get(kNoEggsYetTerm)
                                      : fmt::format(fmt::runtime(Localizer::Get(kEggsWaitTerm)), held));
    }
    if (lockedNotice) lockedNotice->Show();
    return;
  }
  menu->OpenLobbyHub();
  // The eggs page is chosen only if the call above really brought the armoury up.
  if (ArmouryVisibility::IsLobbyShown()) LobbyHub::Instance->SelectCategory(ItemCategory::kEgg, std::nullopt, false);
}

}  // namespace quenzo
