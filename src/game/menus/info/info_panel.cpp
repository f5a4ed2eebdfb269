/*
 * Shows one of two pages at a time and fills the labels that depend on the version, the language
 * and the key bindings. Tab presses, `Start` and `ShowHelp` all change the page through
 * `SelectTab`. Closing hides the window and, unless `ShowHelp` opened it, brings the main page
 * back. Feedback runs in two stages: the alert is shown, and a later press of its confirming
 * button builds the mail link and opens it.
 */
#include "game/menus/info/info_panel.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "engine/device/system_dialogs.h"
#include "engine/device/system_info.h"
#include "engine/net/http/www.h"
#include "engine/ui/ui_label.h"
#include "game/core/components/button_handler.h"
#include "game/localization/localizer.h"
#include "game/match/touch/key_bindings.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/main_menu_side_buttons.h"
#include "game/menus/pause/bound_keys_label.h"
#include "game/online/services/online_services.h"

namespace quenzo {
namespace {

// The children of a tab button that show it idle and chosen.
constexpr char kIdleChild[] = "Idle";
constexpr char kWebTerm[] = "info.how.web";
constexpr char kKeysTerm[] = "info.how.keys";
constexpr char kChosenChild[] = "Chosen";

constexpr char kAlertMessage[] = "Write to the Quenzo team? Your mail program opens with a message to fill in.";
constexpr char kCancelTitle[] = "Not now";
// Both the button's caption and the answer that `ShowNativeDialog` compares with, so the two
// cannot drift apart.
constexpr char kConfirmTitle[] = "Write";

// Between the parts that the device gives. The receiver is in the settings.
constexpr char kDateLead[] = "?subject=Quenzo%20feedback&body=%0A%0A---%0ADate:%20";
constexpr char kVersionLead[] = "%0AVersion:%20";
constexpr char kPlayerLead[] = "%0APlayer:%20";
constexpr char kDeviceLead[] = "%0ADevice:%20";
// Used twice: as the space between device type and model, and as the replacement for each plain
// space in the link.
constexpr char kModelLead[] = "%20";
constexpr char kSystemLead[] = "%0ASystem:%20";
constexpr char kEnd[] = "%0A";
// Spaces would end the address early.
constexpr char kSearchText[] = " ";

void ShowTab(const Ref<ButtonHandler>& button, const Ref<GameObject>& content, bool chosen) {
  // Without a button the page is left as it is too, so a page follows the choice only if its tab
  // is set.
  if (!button) return;
  button->isEnabled = !chosen;
  if (const Ref<Transform> idle = button->transform()->Find(kIdleChild)) idle->gameObject()->SetActive(!chosen);
  if (const Ref<Transform> shown = button->transform()->Find(kChosenChild)) {
    shown->gameObject()->SetActive(chosen);
  } else {
    Log::Debug("The tab {} has no look for being chosen", button->name());
  }
  if (content) content->SetActive(chosen);
}

}  // namespace

QUENZO_REGISTER(InfoPanel);

void InfoPanel::Describe(Schema<InfoPanel>& schema) {
  schema.Field("howToPlayTab", &InfoPanel::howToPlayTab)
      .Field("aboutTab", &InfoPanel::aboutTab)
      .Field("closeButton", &InfoPanel::closeButton)
      .Field("feedbackButton", &InfoPanel::feedbackButton)
      .Required("howToPlayPage", &InfoPanel::howToPlayPage)
      .Required("aboutPage", &InfoPanel::aboutPage)
      .Field("versionLabel", &InfoPanel::versionLabel)
      .Field("webLabel", &InfoPanel::webLabel)
      .Field("keysLabel", &InfoPanel::keysLabel)
      .Method("Close", &InfoPanel::OnCloseClicked);
}

void InfoPanel::Start() {
  SelectTab(0);
  for (const Ref<ButtonHandler>& tab : {howToPlayTab, aboutTab}) {
    if (tab) tab->Clicked.Add(this, &InfoPanel::OnTabClicked);
  }
  if (closeButton) closeButton->Clicked.Add(this, &InfoPanel::OnCloseClicked);
  if (feedbackButton) feedbackButton->Clicked.Add(this, &InfoPanel::AskOpenFeedback);
  if (versionLabel) versionLabel->set_text(CodeVersion());
  if (webLabel) webLabel->set_text(fmt::format(fmt::runtime(Localizer::Get(kWebTerm)), MainMenuSideButtons::kHelpUrl));
}

std::string InfoPanel::KeysText() {
  using Action = KeyBindings::Action;
  const auto key = [](Action action) { return KeyBindings::KeyLabel(KeyBindings::Of(action)); };
  // The order is a contract with the translated text: {0} is walk, {1} jump, {2} reload, {3}
  // weapons, {4} the `Weapon3` key, {5} the gadget key and {6} the table. A placeholder past {6}
  // makes fmt throw, while an argument that the text does not use is ignored.
  return fmt::format(fmt::runtime(Localizer::Get(kKeysTerm)), BoundKeysLabel::TextOf("walk"),
                     BoundKeysLabel::TextOf("jump"), BoundKeysLabel::TextOf("reload"),
                     BoundKeysLabel::TextOf("weapons"), key(Action::Weapon3), key(Action::Gadget),
                     BoundKeysLabel::TextOf("table"));
}

// Followed while it shows, as the window may be opened from the settings, where the keys are changed.
void InfoPanel::Update() {
  if (!keysLabel) return;
  const std::string text = KeysText();
  if (keysLabel->text() != text) keysLabel->set_text(text);
}

void InfoPanel::ShowHelp() {
  backToSettings = false;
  gameObject()->SetActive(true);
  SelectTab(0);
}

void InfoPanel::SelectTab(int index) {
  // An index other than 0 or 1 hides both pages and leaves both tabs open to presses.
  ShowTab(howToPlayTab, howToPlayPage, index == 0);
  ShowTab(aboutTab, aboutPage, index == 1);
  currentTab = index;
}

void InfoPanel::OnTabClicked(Ref<ButtonHandler> sender) {
  if (sender == howToPlayTab) {
    SelectTab(0);
  } else if (sender == aboutTab) {
    SelectTab(1);
  }
}

void InfoPanel::OnCloseClicked() {
  gameObject()->SetActive(false);
  const Ref<MainMenuController> menu = MainMenuController::instance;
  // `exchange` reads the flag and sets it back to true in one step, so after `ShowHelp` one close
  // leaves the main page alone and the next one brings it back. It is evaluated last: without a
  // menu or a main page the flag keeps its value.
  if (menu && menu->mainPage && std::exchange(backToSettings, true)) menu->mainPage->SetActive(true);
}

void InfoPanel::AskOpenFeedback() {
  FeedbackPrompt::ShowNativeDialog(&InfoPanel::OpenFeedbackLink);
}

std::string InfoPanel::CodeVersion() {
  return Application::version();
}

std::string InfoPanel::BuildFeedbackLink(const std::string& now, const std::string& version,
                                         const std::string& playerId, const std::string& deviceType,
                                         const std::string& model, const std::string& system) {
  const std::string joined = Settings::GetString("feedback.address") + kDateLead + now + kVersionLead + version +
                             kPlayerLead + playerId + kDeviceLead + deviceType + kModelLead + model + kSystemLead +
                             system + kEnd;
  // Runs over the joined text, so that spaces inside the values are replaced too: type "Handheld"
  // and model "Pad 4" give `Device:%20Handheld%20Pad%204`. The leads are already encoded and hold
  // no plain space, so they come through unchanged.
  return Text::Replace(joined, kSearchText, kModelLead);
}

void InfoPanel::OpenFeedbackLink() {
  const Ref<OnlineServices> services = OnlineServices::Instance;
  const std::string link =
      BuildFeedbackLink(DateTime::Now().ToString("G"), CodeVersion(), services->AccountId,
                        EnumName(SystemInfo::deviceType()), SystemInfo::deviceModel(), SystemInfo::operatingSystem());
  Log::Info("Feedback goes to {}", link);
  Application::OpenURL(link);
}

// Each prompt listens until the first press; a press answers every prompt open at that moment.
void FeedbackPrompt::ShowNativeDialog(std::function<void()> action) {
  // The handler needs its own subscription to take itself off, but `Add` returns that only once
  // the handler exists. Both share this holder, which is filled when `Add` returns, before the
  // alert is shown.
  auto subscription = std::make_shared<Subscription>();
  *subscription = NativeAlert::ButtonClicked().Add([action = std::move(action), subscription](std::string title) {
    NativeAlert::ButtonClicked().Remove(*subscription);
    // A press of the cancelling button, or of one with another title, ends the listening without
    // running the action.
    if (title == kConfirmTitle && action) action();
  });
  NativeAlert::Show("", kAlertMessage, {kCancelTitle, kConfirmTitle});
}

}  // namespace quenzo
