/*
 * Downloads the marks of items as one JSON object and sorts them into two sets of ids and a map of
 * numbers. `Download` posts the client's identity and hands the finished marks to its callback.
 */
#include "game/online/web/item_marks.h"

#include "game/core/json/json.h"
#include "game/core/platform/store_info.h"
#include "game/online/web/web_requests.h"
#include "game/online/web/www_helpers.h"

namespace quenzo {
namespace {

// A missing list counts as empty, so the server may leave out any of the three.
JsonList ListOrEmpty(const JsonValue& document, std::string_view key) {
  return document.Has(key) ? document[key].AsList() : JsonList();
}

}  // namespace

ItemMarks ItemMarks::FromDictionary(const JsonValue& document) {
  ItemMarks marks;
  for (const JsonValue& id : ListOrEmpty(document, "new"))
    marks.setB.insert(id.AsString());
  for (const JsonValue& id : ListOrEmpty(document, "promoted"))
    marks.setA.insert(id.AsString());
  for (const JsonValue& pair : ListOrEmpty(document, "discounts")) {
    // Each element is a pair of id and number: ["a", 30] sets numbers["a"] to 30, and a later pair
    // with the same id replaces it.
    marks.numbers[At(pair.AsList(), 0).AsString()] = At(pair.AsList(), 1).ToInt();
  }
  return marks;
}

Routine ItemMarks::Download(std::string url, std::function<void(const ItemMarks&)> onLoaded,
                            std::function<void()> onCleared) {
  const WWW request = WebRequests::Post(url, WebRequests::ClientIdentityForm(StoreInfo::get_StoreKind()));
  if (!request) co_return;
  co_await request;

  if (!request.error().empty()) {
    Log::Warning("The item marks did not arrive: {}", request.error());
    onCleared();
  } else if (const JsonValue document = Json::ParseOrNull(WwwHelpers::GetResponseText(request)); document.IsObject()) {
    // The conversion is complete before the callback runs, so if an element makes it throw, the
    // caller gets no half-filled marks.
    onLoaded(FromDictionary(document));
  } else {
    Log::Warning("The item marks are no JSON object");
  }
}

}  // namespace quenzo
