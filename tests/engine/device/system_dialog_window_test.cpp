/*
 * Drives the dialog window as a player would: an alert or a web view raises it, frames are stepped
 * so that it appears, and a button is tapped by its caption or Escape is pressed. Answers and
 * opened addresses arrive through static events, so each test gathers them in a local vector and
 * removes its subscription before that vector goes out of scope.
 */
#include "engine/device/system_dialog_window.h"

#include <gtest/gtest.h>

#include "engine/device/application.h"
#include "engine/device/web_view.h"
#include "engine/render/display.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/ui_label.h"
#include "support/test_folders.h"
#include "support/ui_hands.h"

namespace quenzo {
namespace {

using Texts = std::vector<std::string>;

void TapCaption(std::string_view caption) {
  FrameLoop::Step();
  for (const Ref<UILabel>& label : FindObjectsOfType<UILabel>()) {
    if (label->text() != caption) continue;
    Hands::Tap(label->gameObject());
    FrameLoop::Step();
    return;
  }
  ADD_FAILURE() << "no button says " << caption;
}

TEST(SystemDialogWindow, AlertsAreAnsweredInTurnByATapOrTheBackKey) {
  Texts answers;
  const Subscription answering =
      NativeAlert::ButtonClicked().Add([&](const std::string& button) { answers.push_back(button); });
  NativeAlert::Show("Send feedback", "This opens your mail program.", {"Cancel", "Write"});
  NativeAlert::Show("Rate the game", "Having fun?", {"Later", "No", "Yes"});
  FrameLoop::StepFor(0.2f);
  Display::SaveScreenshot(TestFolders::Screenshot("system_dialog"));

  TapCaption("Write");
  // The first alert is answered by now, so Escape meets the second one and gives the first of its
  // three buttons, "Later".
  Hands::Press(KeyCode::Escape);
  FrameLoop::Step();
  NativeAlert::ButtonClicked().Remove(answering);
  EXPECT_EQ(answers, (Texts{"Write", "Later"}));
  EXPECT_FALSE(FindObjectOfType<SystemDialogWindow>());
}

TEST(SystemDialogWindow, AWebViewOffersItsPageToTheBrowser) {
  Texts opened;
  const Subscription opening = Application::UrlOpened().Add([&](const std::string& url) { opened.push_back(url); });
  const Ref<WebView> view = GameObject::Create("Page")->AddComponent<WebView>();
  view->LoadURL("https://example.org/skins");
  // Loading a page is not enough to raise a dialog; the view must also be made visible.
  EXPECT_FALSE(SystemDialogs::Current());

  view->SetVisibility(true);
  TapCaption("Open");
  Application::UrlOpened().Remove(opening);
  EXPECT_EQ(opened, Texts{"https://example.org/skins"});
}

}  // namespace
}  // namespace quenzo
