/*
 * Reads the fields of a request and refuses it when one breaks its rule, so that handlers get
 * values already checked. The stricter readers build on the looser ones: NameField on TextField,
 * IdField on NumberField, IdListField on TextListField. RequirePicture judges a PNG by its first
 * 24 bytes, and FirstColumn flattens database rows into a list.
 */
#include "server/backend/players/fields.h"

#include "engine/base/bytes.h"
#include "engine/base/text.h"
#include "engine/base/utf.h"

namespace quenzo::server {
namespace {

constexpr std::size_t kMaxListLength = 5000;
constexpr std::size_t kMaxPictureText = 48 * 1024;
constexpr std::uint32_t kMaxPictureSide = 128;

// The signature, then the start of the header chunk, whose first two numbers are the width and the height.
constexpr std::string_view kPngOpening("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// The caller makes sure that four bytes follow the offset. The bytes 0, 0, 0, 128 give 128.
std::uint32_t BigEndianAt(const Bytes& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < sizeof(value); ++i)
    value = value << 8 | bytes[offset + i];
  return value;
}

}  // namespace

std::string TextField(const Call& call, std::string_view name, int maxLength) {
  const std::string& text = call.request.Field(name);
  // Validity is tested before the length is counted. The explicit 1 keeps the zero character,
  // which would otherwise end the literal and leave it empty.
  if (!Utf::IsValid(text) || Text::Contains(text, {"\0", 1}) || Utf::Length(text) > maxLength) {
    throw Refusal(fmt::format("{} is too long, or is not text", name));
  }
  return text;
}

std::string NameField(const Call& call, std::string_view name, int maxLength) {
  const std::string text = TextField(call, name, maxLength);
  if (Text::IsBlank(text)) throw Refusal(fmt::format("{} is blank", name));
  return text;
}

std::int64_t NumberField(const Call& call, std::string_view name, std::int64_t lowest, std::int64_t highest) {
  const std::int64_t number = call.request.IntField(name);
  if (number < lowest || number > highest) throw Refusal(fmt::format("{} is out of range", name));
  return number;
}

Id IdField(const Call& call, std::string_view name) {
  // Zero and negative numbers are refused; whether the id exists is for the caller to check.
  return NumberField(call, name, 1);
}

std::vector<std::string> TextListField(const Call& call, std::string_view name) {
  // A missing field counts as an empty list, while one that is present but not a list is refused.
  if (!call.request.Has(name)) return {};
  const JsonValue list = call.request.JsonField(name);
  Require(list.IsList() && list.AsList().size() <= kMaxListLength, "not a list, or too long a one");
  std::vector<std::string> texts;
  for (const JsonValue& element : list.AsList()) {
    Require(element.IsString(), "not a list of texts");
    texts.push_back(element.AsString());
  }
  return texts;
}

std::vector<Id> IdListField(const Call& call, std::string_view name) {
  std::vector<Id> ids;
  for (const std::string& text : TextListField(call, name)) {
    // Texts that are not an int are dropped, not refused: "12", "x", "7" give 12 and 7.
    if (const std::optional<int> id = TryParse<int>(text)) ids.push_back(*id);
  }
  return ids;
}

void RequirePicture(std::string_view base64) {
  if (base64.empty()) return;
  Require(base64.size() <= kMaxPictureText, "too large a picture");
  // Text that does not decode becomes empty bytes, which the size check below refuses. The width
  // is at byte 16 and the height at 20.
  const Bytes png = Base64::TryDecode(base64).value_or(Bytes());
  const std::size_t width = kPngOpening.size();
  const std::size_t height = width + sizeof(std::uint32_t);
  Require(png.size() > height + sizeof(std::uint32_t) && BytesToText(png).starts_with(kPngOpening), "not a picture");
  Require(BigEndianAt(png, width) <= kMaxPictureSide && BigEndianAt(png, height) <= kMaxPictureSide,
          "too large a picture");
}

// Meant for rows of one column; a row must have at least one.
JsonList FirstColumn(const JsonList& rows) {
  JsonList column;
  for (const JsonValue& row : rows)
    column.push_back(row.AsObject().begin()->second);
  return column;
}

}  // namespace quenzo::server
