/*
 * Draws the window in immediate mode and turns its buttons into coroutines and messages. OnGUI
 * runs repeatedly, so what must last between calls is kept in fields that Start resets.
 */
#include "game/menus/tools/diagnostic_request_window.h"

#include "engine/ui/immediate/gui.h"

namespace quenzo {
namespace {

constexpr char kInitialStatus[] = "Ready";

}  // namespace

QUENZO_REGISTER(DiagnosticRequestWindow);

void DiagnosticRequestWindow::Describe(Schema<DiagnosticRequestWindow>& schema) {
  schema.Extends<WebReportClient>();
}

void DiagnosticRequestWindow::Start() {
  busy = false;
  statusText = kInitialStatus;
  reporting = false;
}

void DiagnosticRequestWindow::OnGUI() {
  GUI::Box(boxRect, statusText);
  // Button stands before the busy check so that it is still drawn during a request; only the click
  // is ignored.
  if (GUI::Button(requestButtonRect, "Send a test request") && !busy) {
    busy = true;
    StartCoroutine(Fetch());
  }
  reporting = GUI::Toggle(toggleRect, reporting, "Report collisions");
  if (GUI::Button(sendButtonRect, "Poke the target") && target) target->SendMessage(kSendMessageName);
}

void DiagnosticRequestWindow::ReportCollision(const std::string& objectName, float strength) {
  if (reporting) StartCoroutine(Submit(objectName, strength));
}

}  // namespace quenzo
