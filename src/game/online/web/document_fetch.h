#pragma once

#include <string>

#include "engine/base/json.h"
#include "engine/scene/routine.h"

namespace quenzo {

// One fetch of a JSON document, for a routine to keep as a local:
//
//   DocumentFetch fetch(url);
//   co_await fetch.FromCacheOrServer();
//   if (fetch.document.IsObject()) Use(fetch.document); else fetch.LogFailure();
class DocumentFetch {
 public:
  enum class InMatch { Hold, Send };
  enum class Outcome { HeldBack, RequestFailed, Answered };

  explicit DocumentFetch(std::string address, InMatch whenInMatch = InMatch::Hold)
      : url(std::move(address)), inMatch(whenInMatch) {}

  Routine FromServer();
  // A reply is cached only if it is an object, so that rubbish is not served again.
  Routine FromCacheOrServer();

  // Warns of why there is no usable document.
  void LogFailure() const;

  Outcome outcome = Outcome::HeldBack;
  std::string text;
  JsonValue document;  // Null unless the text is JSON.

 private:
  void Take(std::string reply);

  std::string url;
  InMatch inMatch;
  std::string failure;
};

// Holds a download's busy mark up for as long as its routine runs, however that ends.
class BusyScope {
 public:
  explicit BusyScope(bool& mark) : busy(mark) { busy = true; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  ~BusyScope() { busy = false; }

 private:
  bool& busy;
};

// At least a frame, and until `seconds` of real time have passed since `requestTime`, which is read anew each frame.
Routine WaitUntilDue(const float& requestTime, float seconds);
// Until the player is past the training level, for documents that nobody needs before.
Wait WaitForTrainingLevelEnd();

}  // namespace quenzo
