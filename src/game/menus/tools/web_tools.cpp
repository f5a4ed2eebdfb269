/*
 * Holds two unrelated tools. WebPageOpener creates an object with a web view, loads a page into it
 * and logs what the page sends back. TimestampClipboardTool reads three input fields, checks them
 * in turn and copies four lines of text, or shows which input was wrong.
 */
#include "game/menus/tools/web_tools.h"

#include <charconv>

#include "engine/base/log.h"
#include "engine/device/clipboard.h"
#include "engine/device/web_view.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/ui_label.h"
#include "game/core/platform/platform_info.h"

namespace quenzo {
namespace {

constexpr char kViewObjectName[] = "WebPage";
constexpr char kLogPrefix[] = "The web page says: ";
// Pages on Apple devices scale to the device's width; every page loses its text-size adjustment.
constexpr char kFixedTextSizeScript[] = "document.documentElement.style.webkitTextSizeAdjust='100%';";
constexpr char kNoMarginScript[] = "document.body.style.margin='0';";

// A count of 10 therefore gives a duration of 3600 seconds.
constexpr int kSecondsPerCount = 360;
constexpr char kFirstLine[] = "window:";
constexpr char kSecondsLine[] = "  start: {}";
constexpr char kDurationLine[] = "  duration: {}";
constexpr char kLastLine[] = "# copied from the timestamp tool";
constexpr char kBadDate[] = "That is not a date and a time.";
constexpr char kBadCount[] = "The count is not a whole number.";
constexpr char kCopied[] = "Copied.";

std::optional<int> ParseCount(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12" reads as 12, while "12a", " 12", "+12" and a value too
  // large for int are refused. from_chars alone would accept "12a" and stop at the letter.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

Ref<WebView> WebPageOpener::Open(const std::string& url) {
  const Ref<GameObject> holder = GameObject::Create(kViewObjectName);
  const Ref<WebView> view = holder->AddComponent<WebView>();
  // Set before the page loads, so that the handler is in place for its first message.
  view->Init(&WebPageOpener::OnWebViewMessage);
  view->LoadURL(url);
  view->SetVisibility(true);
  const int platform = PlatformInfo::get_Platform();
  if (platform == 0 || platform == 1 || platform == PlatformInfo::kIos) view->EvaluateJS(kFixedTextSizeScript);
  view->EvaluateJS(kNoMarginScript);
  return view;
}

void WebPageOpener::OnWebViewMessage(const std::string& message) {
  // Messages are only logged; nothing in the game acts on them.
  Log::Info("{}{}", kLogPrefix, message);
}

QUENZO_REGISTER(TimestampClipboardTool);

void TimestampClipboardTool::Describe(Schema<TimestampClipboardTool>& schema) {
  schema.Required("dateInput", &TimestampClipboardTool::dateInput)
      .Required("timeInput", &TimestampClipboardTool::timeInput)
      .Required("countInput", &TimestampClipboardTool::countInput)
      .Required("resultLabel", &TimestampClipboardTool::resultLabel)
      .Method("BuildAndCopy", &TimestampClipboardTool::BuildAndCopy);
}

int64_t TimestampClipboardTool::ToUnixSeconds(DateTime date) {
  return date.ToUnixSeconds();
}

// A count that does not read is an error too: nothing is copied that would say 0 by mistake.
void TimestampClipboardTool::BuildAndCopy() {
  const std::optional<DateTime> date = DateTime::TryParse(dateInput->value() + " " + timeInput->value());
  // Each early return comes before the clipboard is written, so a wrong input leaves its earlier
  // content in place. When both inputs are wrong, only the date is reported.
  if (!date) return resultLabel->set_text(kBadDate);
  const std::optional<int> count = ParseCount(countInput->value());
  if (!count) return resultLabel->set_text(kBadCount);
  Clipboard::set_text(fmt::format("{}\n{}\n{}\n{}", kFirstLine, fmt::format(kSecondsLine, ToUnixSeconds(*date)),
                                  fmt::format(kDurationLine, *count * kSecondsPerCount), kLastLine));
  resultLabel->set_text(kCopied);
}

}  // namespace quenzo
