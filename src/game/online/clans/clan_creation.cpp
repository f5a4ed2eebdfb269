// Founding a clan on the clans screen, and its logo: the preset logos, the logo editor, and the new clan's panel.
#include <algorithm>

#include "engine/base/bytes.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/platform/device_class.h"
#include "game/core/platform/platform_info.h"
#include "game/localization/localizer.h"
#include "game/match/player_parts/clan_logo.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/shop/purchase_controller.h"
#include "game/online/clans/clans_controller.h"
#include "game/online/services/online_clan.h"
#include "game/online/services/online_services.h"
#include "game/progression/skins/editor/skin_editor.h"
#include "game/progression/skins/editor/skin_painter.h"
#include "game/progression/skins/skins_store.h"
#include "game/scene/audio/music_manager.h"
#include "game/services/social/social_network_manager.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kPresetLogoFolder[] = "online/clans/logos";
// Storage flag for the share offer: it reads 0 until OnClanCreated has shown the offer once, then
// 1.
constexpr char kShareOfferKey[] = "clans.shareOfferShown";
constexpr char kNotEnoughTerm[] = "clans.notEnoughCoins";

// Turns a shown texture into base64 PNG text, the form in which online->clanLogo keeps a logo. The
// result is empty when the texture is null or no Texture2D, and callers take that as having no
// logo.
std::string LogoText(const Ref<Texture>& shown) {
  const Ref<Texture2D> texture = shown.As<Texture2D>();
  return texture ? SkinsStore::TextureToBase64Png(texture) : std::string();
}

}  // namespace

void ClansController::LoadPresetLogos() {
  for (const Ref<Texture2D>& logo : Resources::LoadAll<Texture2D>(kPresetLogoFolder))
    logoChoices.push_back(logo);
  // Comparing lower-case names makes "b" follow "A" and precede "C", which a plain comparison
  // would not. The sort is stable, so logos whose names differ only in case keep their load order.
  std::ranges::stable_sort(logoChoices, [](const Ref<Texture2D>& a, const Ref<Texture2D>& b) {
    return Text::ToLower(a->name()) < Text::ToLower(b->name());
  });
  logoIndex = 0;
  // With no presets found the form keeps the texture it already has.
  if (logoIndex < std::ssize(logoChoices)) ShowFormLogo(logoChoices.at(logoIndex));
}

void ClansController::ShowFormLogo(const Ref<Texture2D>& logo) {
  // Point filtering keeps the pixels of a small logo sharp when it is drawn larger.
  logo->filterMode = FilterMode::Point;
  formLogo->set_mainTexture(logo);
  // The shared slot gets a copy of its own, so painting over it leaves the preset in logoChoices
  // as it was.
  SkinsStore::logoTexture = SkinPainter::CopyTexture(logo);
}

// False when the text is no picture; the clan's logo then stays as it was.
bool ClansController::ShowClanLogo(const std::string& logoText) {
  // Empty text counts as success and changes nothing: a clan without a logo is no decoding error.
  if (logoText.empty()) return true;
  const Ref<Texture2D> logo = DecodeClanLogo(logoText);
  if (!logo) return false;
  logo->filterMode = FilterMode::Point;
  clanLogo->set_mainTexture(logo);
  SkinsStore::logoTexture = SkinPainter::CopyTexture(logo);
  return true;
}

void ClansController::SelectPreviousLogo() {
  SelectLogo(-1);
}

void ClansController::SelectNextLogo() {
  SelectLogo(1);
}

// Moves through logoChoices in a ring. With 5 logos, step -1 from 0 gives -1 and then 4, and step
// 1 from 4 gives 5 and then 0. With none, the index ends at 0 and no logo is looked up.
void ClansController::SelectLogo(int step) {
  const int count = static_cast<int>(logoChoices.size());
  logoIndex += step;
  if (logoIndex < 0) logoIndex = std::max(0, count - 1);
  if (logoIndex >= count) logoIndex = 0;
  if (count > 0) ShowFormLogo(logoChoices.at(logoIndex));
}

void ClansController::EditLogo() {
  // One editor at a time: a second press while its root exists does nothing.
  if (SkinEditor::EditorRoot) return;
  // The editor starts from what the player sees, the clan's logo in a clan and the form's choice
  // otherwise, handed over through SkinsStore::logoTexture.
  const Ref<Texture> source = inClan ? clanLogo->mainTexture() : formLogo->mainTexture();
  if (const Ref<Texture2D> picture = source.As<Texture2D>())
    SkinsStore::logoTexture = SkinPainter::CopyTexture(picture);
  SkinEditor::Mode = SkinEditorMode::Logo;
  SkinEditor::editId.reset();
  const Ref<GameObject> editor = Instantiate(Resources::Load<GameObject>(SkinEditor::kPrefabPath));
  if (!editor->GetComponent<SkinEditor>()) return;
  // Subscribed before the content is hidden, because OnLogoEditorClosed is what shows it again.
  SkinEditor::Changed.Add(this, &ClansController::OnLogoEditorClosed);
  // As a root object the editor is not hidden together with screenContent below.
  editor->transform()->SetParent(nullptr);
  screenContent->SetActive(false);
}

void ClansController::OnLogoEditorClosed(std::string savedName) {
  // The subscription lasts for one editing session; EditLogo adds it anew each time.
  SkinEditor::Changed.Remove(this, &ClansController::OnLogoEditorClosed);
  MusicManager::keepMusicOnNextLoad = false;
  if (SkinsStore::logoTexture) formLogo->set_mainTexture(SkinPainter::CopyTexture(SkinsStore::logoTexture));
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (inClan && online && SkinsStore::logoTexture) {
    Log::Info("The clan's logo was repainted");
    // The text is stored before the upload starts, since the upload call is given no logo itself.
    online->clanLogo = SkinsStore::TextureToBase64Png(SkinsStore::logoTexture);
    OnlineClan::Instance->StartClanLogoUpload();
    clanLogo->set_mainTexture(SkinPainter::CopyTexture(SkinsStore::logoTexture));
  } else if (!savedName.empty()) {
    // Outside a clan a saved logo joins the choices and becomes the selected one. After 5 presets
    // it gets index 5, and the next step forward wraps to 0.
    if (const Ref<Texture2D> painted = formLogo->mainTexture().As<Texture2D>()) {
      logoChoices.push_back(painted);
      logoIndex = static_cast<int>(logoChoices.size()) - 1;
    }
  }
  screenContent->SetActive(true);
}

// Checks logo, coins and name in that order, then asks the server. No coins are taken here:
// FinishCreation does that once the clan exists.
void ClansController::CreateClan() {
  processingBox->SetActive(true);
  ClearShopRetry();
  const int price = OnlineTuning::ClanFoundingPrice;
  const int balance = Storage::GetInt(CoinsCurrency::CoinsKey);
  const std::string logo = LogoText(formLogo->mainTexture());
  if (logo.empty()) return;
  // A balance equal to the price is enough: 100 - 100 is 0, while 99 - 100 is -1 and opens the
  // shop.
  if (balance - price < 0) {
    processingBox->SetActive(false);
    return OpenShopForShortfall();
  }
  // Busy comes first: the request may fail before the call returns, and that failure clears it.
  busy = true;
  std::string name = nameInput->value();
  // An untouched field holds the placeholder text, so that counts as no name. The notice clears
  // busy when it ends.
  if (Text::Trim(name).empty() || name == Localizer::get_TermNamePlaceholder()) return ShowRejectedNotice();
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (!online) return OnCreateFailed("no online services");
  // Subscribed ahead of the request, so that a reply within the call is not missed. Both outcomes,
  // OnClanCreated and OnCreateFailed, unsubscribe.
  online->ClanCreated.Add(this, &ClansController::OnClanCreated);
  const Ref<ClansController> self(this);
  OnlineClan::Instance->CreateClan(online->AccountId, name, logo, [self](const std::string& problem) {
    if (self) self->OnCreateFailed(problem);
  });
}

void ClansController::OpenShopForShortfall() {
  const int price = OnlineTuning::ClanFoundingPrice;
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (!shop) return PopupWindow::ShowMessage(Text::Format(Localizer::Get(kNotEnoughTerm), price));
  Log::Info("Too few coins to found a clan for {}: the shop opens", price);
  if (const Ref<PurchaseController> store = PurchaseController::get_Instance())
    store->MarkMissingCurrency(CoinsCurrency::CoinsKey, price);
  retryAfterPurchase = true;
  // The handle is kept so that ClearShopRetry can remove exactly this subscription.
  shopClosedHandler = shop->WindowClicked.Add(this, &ClansController::OnShopClosed);
  PurchaseController::PurchasesChanged.Add(this, &ClansController::OnShopPurchase);
  shop->SetWindowShown(true);
}

// A purchase that leaves too few coins keeps the shop open for another.
void ClansController::OnShopPurchase() {
  if (!retryAfterPurchase) return;
  // At a price of 100, a purchase that brings the balance to 80 returns here, and one that brings
  // it to 100 goes on.
  if (Storage::GetInt(CoinsCurrency::CoinsKey) < OnlineTuning::ClanFoundingPrice) return;
  if (const Ref<CurrencyShop> shop = CurrencyShop::get_Instance()) shop->SetWindowShown(false);
  // CreateClan starts with ClearShopRetry, which ends this subscription, so a later purchase does
  // not found a clan again.
  CreateClan();
}

void ClansController::OnShopClosed() {
  if (const Ref<CurrencyShop> shop = CurrencyShop::get_Instance()) shop->SetWindowShown(false);
  ClearShopRetry();
}

// Undoes all that OpenShopForShortfall set up. It may run when nothing is pending: the None test
// and the reset below make a second call harmless to the shop's handlers.
void ClansController::ClearShopRetry() {
  retryAfterPurchase = false;
  PurchaseController::PurchasesChanged.Remove(this, &ClansController::OnShopPurchase);
  if (const Ref<CurrencyShop> shop = CurrencyShop::get_Instance(); shop && shopClosedHandler != Subscription::None)
    shop->WindowClicked.Remove(shopClosedHandler);
  shopClosedHandler = Subscription::None;
  if (const Ref<PurchaseController> store = PurchaseController::get_Instance()) store->ClearMissingCurrency();
}

void ClansController::OnCreateFailed(const std::string& problem) {
  if (const Ref<OnlineServices> online = OnlineServices::Instance) {
    online->ClanCreated.Remove(this, &ClansController::OnClanCreated);
  }
  Log::Info("The clan was not founded: {}", problem);
  busy = false;
  ShowErrorNotice();
}

void ClansController::OnClanCreated(int id) {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (online) online->ClanCreated.Remove(this, &ClansController::OnClanCreated);
  // Ids count from 1 here; a lower one means that no clan was made, and nothing is charged.
  if (id < 1 || !online) return ShowRejectedNotice();
  busy = false;
  online->set_ClanId(std::to_string(id));
  online->clanLeaderId = online->AccountId;
  const std::string logo = LogoText(formLogo->mainTexture());
  if (!logo.empty()) online->clanLogo = logo;
  if (const Ref<Texture2D> shown = formLogo->mainTexture().As<Texture2D>()) {
    clanLogo->set_mainTexture(shown);
    SkinsStore::logoTexture = SkinPainter::CopyTexture(shown);
  }
  online->clanName = nameInput->value();
  clanNameLabel->set_text(online->clanName);
  renameInput->set_value(online->clanName);
  FinishCreation();
  if (!FacebookManager::IsNotWindowsStore()) return;
  // The key is written only when the popup is really shown, so a device that skips it keeps the
  // value 0.
  if (Storage::GetInt(kShareOfferKey) == 0 && !DeviceClass::get_IsVeryWeakDevice() && shareOfferPopup) {
    shareOfferPopup->SetActive(true);
    Storage::SetInt(kShareOfferKey, 1);
  }
}

void ClansController::FinishCreation() {
  const int price = OnlineTuning::ClanFoundingPrice;
  // The price is taken from the balance as it stands now, not as CreateClan read it, so coins
  // gained during the request are kept.
  Storage::SetInt(CoinsCurrency::CoinsKey, Storage::GetInt(CoinsCurrency::CoinsKey) - price);
  if (PlatformInfo::get_Platform() != PlatformInfo::kIos) PlayerPrefs::Save();
  processingBox->SetActive(false);
  inClan = true;
  clanPanel->SetActive(true);
}

void ClansController::OnNameInputSelected() {
  if (nameInput->value() == Localizer::get_TermNamePlaceholder()) nameInput->set_value("");
}

// Puts the placeholder back into an empty field, which CreateClan then recognises as no name.
void ClansController::OnNameInputDeselected() {
  if (nameInput->value().empty()) nameInput->set_value(Localizer::get_TermNamePlaceholder());
}

}  // namespace quenzo
