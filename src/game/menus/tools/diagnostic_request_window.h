#pragma once

#include "game/online/web/web_report_client.h"

namespace quenzo {

// A developer's window in the top-left corner: a status line, a test request whose reply goes to the target, a switch
// for reporting collisions, and a button that pokes the target.
class DiagnosticRequestWindow : public WebReportClient {
 public:
  static void Describe(Schema<DiagnosticRequestWindow>& schema);

  static constexpr char kSendMessageName[] = "OnDiagnosticPoke";

  // From the collision reporters, while reporting is on.
  void ReportCollision(const std::string& objectName, float strength);

 private:
  void Start() override;
  void OnGUI() override;

  Rect boxRect{10, 10, 310, 140};
  Rect requestButtonRect{30, 40, 270, 30};
  Rect toggleRect{30, 75, 270, 30};
  Rect sendButtonRect{30, 110, 270, 30};
};

}  // namespace quenzo
