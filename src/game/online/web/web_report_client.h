#pragma once

#include <string>

#include "engine/base/json.h"
#include "engine/scene/scene.h"

namespace quenzo {

// The requests of the diagnostic window, which derives from this. They go out even inside a match room, and their
// time-out counts game time.
class WebReportClient : public ScriptBehaviour {
 public:
  static void Describe(Schema<WebReportClient>& schema);

  // The target's method that is given the fetched `JsonValue`.
  static constexpr char kResultMethod[] = "OnReportFetched";

  // The caller sets `busy` first; it is cleared at the end.
  Routine Fetch();
  // Sends a measurement, if `reporting` is on, and ignores the reply.
  Routine Submit(std::string label, float number);

  // Addresses are "address/sheet/page?key=key": the page is `fetchPage` to read, `reportPart` for a measurement.
  std::string address;
  std::string sheet;
  std::string fetchPage;
  std::string key;
  float timeout = 10;
  Ref<GameObject> target;
  std::string reportPart = "report";
  bool logRequests = false;
  bool busy = false;
  std::string statusText = "Ready";
  JsonValue result;
  bool reporting = false;

 private:
  std::string Address(const std::string& page) const;
  void Accept(const std::string& reply);
  void Fail(std::string status);
};

}  // namespace quenzo
