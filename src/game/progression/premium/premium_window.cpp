/*
 * Sells premium periods through a popup confirmation and a payment callback, and gives the first
 * day free once. A click becomes an index into `kindButtons`, and that index is the `PremiumKind`
 * used for the price tag, the localized name and the activation, so the buttons must stand in the
 * order of the enum. `Start` publishes the window in `Instance`, which `Open` and `Grant` use, and
 * `OnDestroy` clears it. Whether the free day is still to be had is kept in `Storage`, not in the
 * window.
 */
#include "game/progression/premium/premium_window.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/registry/item_price.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/currency_payment.h"
#include "game/menus/popups/popup_window.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/premium/premium_account.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/storage/storage.h"

namespace quenzo {

namespace {

constexpr char kConfirmTerm[] = "premium.confirm";
// Indexed by `PremiumKind`, so the order must follow the enum: index 2 is the week.
constexpr const char* kKindTerms[] = {"premium.day", "premium.threeDays", "premium.week", "premium.month"};

}  // namespace

QUENZO_REGISTER(PremiumWindow);

void PremiumWindow::Describe(Schema<PremiumWindow>& schema) {
  schema.Field("freeBadge", &PremiumWindow::freeBadge)
      .Field("processingOverlay", &PremiumWindow::processingOverlay)
      .Required("kindButtons", &PremiumWindow::kindButtons)
      .Method("Close", &PremiumWindow::Close);
}

Ref<PremiumWindow> PremiumWindow::Open(Ref<GameObject> parent, const std::string& context) {
  // A window that is already open is returned as it stands; the new parent and context are not
  // applied to it.
  if (Instance) return Instance;
  const Ref<GameObject> prefab = Resources::Load<GameObject>(kPrefab);
  if (!prefab) {
    Log::Error("There is no premium window to open");
    return nullptr;
  }
  const Ref<GameObject> made = Instantiate(prefab, parent ? parent->transform() : nullptr);
  const Ref<PremiumWindow> window = made->GetComponent<PremiumWindow>();
  if (window) window->set_OpenContext(context);
  return window;
}

bool PremiumWindow::FirstFreeAvailable() {
  return Storage::GetInt(kFreeDayKey) == 0;
}

void PremiumWindow::MarkFirstFreeUsed() {
  Storage::SetInt(kFreeDayKey, 1, false);
}

bool PremiumWindow::InMainMenu() {
  return SceneLoader::get_ActiveSceneName() == SceneNames::kMainMenu && static_cast<bool>(PlayerExperience::Instance);
}

void PremiumWindow::Start() {
  if (InMainMenu()) {
    // The bar's state has to be read before it is hidden, because `OnDestroy` puts this value
    // back.
    levelBarWasShown = PlayerExperience::Instance->get_ShowLevelBar();
    PlayerExperience::Instance->SetLevelBarVisible(false);
  }
  Refresh();
  for (size_t kind = 0; kind < kindButtons.size(); ++kind) {
    const Ref<UIButton>& button = kindButtons[kind];
    // An empty slot is skipped but keeps its index, so the buttons after it still stand for their
    // own kinds.
    if (!button) continue;
    button->onClick.Add(this, [this, button] { OnKindClicked(button); });
    const Ref<Transform> price = button->transform()->Find(kPriceChild);
    const Ref<UILabel> label = price ? price->GetComponentInChildren<UILabel>(true) : nullptr;
    const std::optional<ItemPrice> cost = ItemIdTable::GetPriceOfTag(EnumName(static_cast<PremiumKind>(kind)));
    if (label && cost) label->set_text(std::to_string(cost->get_Amount()));
  }
  Instance = this;
}

void PremiumWindow::OnEnable() {
  // Dropping the old handle first keeps the window to one registration however often it is
  // enabled.
  backHandle.Dispose();
  backHandle = BackButtonStack::get_Instance()->Register(this, &PremiumWindow::Close, kBackContext);
}

void PremiumWindow::OnDisable() {
  backHandle.Dispose();
}

void PremiumWindow::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  if (InMainMenu()) PlayerExperience::Instance->SetLevelBarVisible(levelBarWasShown);
}

void PremiumWindow::Refresh() {
  const bool free = FirstFreeAvailable();
  if (!kindButtons.empty() && kindButtons.front()) {
    const Ref<Transform> day = kindButtons.front()->transform();
    // Under the day button the free mark and the price exclude each other: one is switched on as
    // the other is switched off.
    for (int i = 0; i < day->childCount(); ++i) {
      const Ref<GameObject> child = day->GetChild(i)->gameObject();
      if (child->name() == kFreeChild) child->SetActive(free);
      if (child->name() == kPriceChild) child->SetActive(!free);
    }
  }
  if (freeBadge) freeBadge->SetActive(free);
}

void PremiumWindow::Grant(int kind) {
  // Static, so a payment that ends after the window has gone can still start its period; the
  // refresh is done just when a window is there.
  if (const Ref<PremiumAccount> account = PremiumAccount::get_Instance()) account->Activate(kind);
  if (Instance) Instance->Refresh();
}

void PremiumWindow::OnKindClicked(Ref<UIButton> button) {
  const auto found = std::ranges::find(kindButtons, button);
  if (found == kindButtons.end()) return;
  Buy(static_cast<int>(found - kindButtons.begin()));
}

void PremiumWindow::Buy(int kind) {
  if (kind == static_cast<int>(PremiumKind::Day) && FirstFreeAvailable()) {
    // The mark comes before `Grant`, whose refresh reads it; the other way round the button would
    // be drawn as free again.
    MarkFirstFreeUsed();
    Grant(kind);
    return Close();
  }
  const std::string name = EnumName(static_cast<PremiumKind>(kind));
  const std::optional<ItemPrice> price = ItemIdTable::GetPriceOfTag(name);
  if (!price) return Log::Warning("The premium period {} has no price", name);
  const Ref<PremiumWindow> self = this;
  const std::string question =
      Text::Format(Localizer::Get(kConfirmTerm), Localizer::Get(kKindTerms[kind]), price->get_Amount());
  // The price is copied into the callback because the local optional is gone by the time the
  // player answers. The window handle is tested before payment begins.
  PopupWindow::ShowWithCallback(question, [self, kind, name, price = *price] {
    if (self) self->Pay(kind, name, price);
  });
}

void PremiumWindow::Pay(int kind, const std::string& name, const ItemPrice& price) {
  const Ref<PremiumWindow> self = this;
  // The grant and the analytics do not depend on the window; just the closing does. With the free
  // day unused, buying a week runs `Grant(2)`, sets the mark, then runs `Grant(0)`, so the player
  // gets the week and the day.
  CurrencyPayment::PayWithCurrency(processingOverlay, price, [self, kind, name, price] {
    Grant(kind);
    AnalyticsEvents::LogItemAction(name, kCategoryText);
    AnalyticsFacade::LogDetailedEvent(name, kCategoryText, 1, price.get_Amount(), price.get_Currency());
    // The first paid period brings the free day with it.
    if (FirstFreeAvailable()) {
      MarkFirstFreeUsed();
      Grant(static_cast<int>(PremiumKind::Day));
    }
    if (self) self->Close();
  });
}

void PremiumWindow::Close() {
  // `OnDisable` disposes the same handle too, so disposing has to bear being repeated.
  backHandle.Dispose();
  Destroy(gameObject());
}

}  // namespace quenzo
