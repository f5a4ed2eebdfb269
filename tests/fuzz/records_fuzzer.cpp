// Feeds damaged saves to the readers of stored state: the key-value store's snapshot, backup and journal, the
// campaign's star table, the cloud's progress record and the typed preference readers. None may crash; the store must
// come up whatever its files hold, and read the same when it is opened again; the readers may refuse only with the
// game's own errors.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/device/key_value_file.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/json_utility.h"
#include "game/storage/prefs/typed_prefs.h"
#include "game/storage/records/campaign_progress_memento.h"
#include "game/storage/records/saved_stats_table.h"

namespace {

using namespace quenzo;
namespace fs = std::filesystem;

constexpr std::size_t kLargestFile = 8192;
constexpr char kPrefKey[] = "fuzzed";

// Made on first use under a name of its own, so that fuzzers running side by side do not write
// into one another's store.
fs::path& StoreFolder() {
  static fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "records-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return fs::path(pattern);
  }();
  return folder;
}

// Writes any mix of damaged files, opens the store on them, changes it and opens it a second time;
// both openings must show the same keys and values.
void CheckKeyValueFile(FuzzedDataProvider& input) {
  const fs::path folder = StoreFolder() / "store";
  // Clears what the previous input left, so that the outcome depends on this input alone. A file
  // that is not drawn below is missing, which the store must bear as well.
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* file : {"values.json", "backup.json", "journal"}) {
    if (input.ConsumeBool()) Files::WriteAtomically(folder / file, input.ConsumeRandomLengthString(kLargestFile));
  }
  std::vector<std::pair<std::string, JsonValue>> first;
  {
    // The inner block closes this store before the folder is opened again.
    KeyValueFile store(folder);
    for (const std::string& key : store.Keys())
      first.emplace_back(key, store.Get(key));
    store.Set("after", input.ConsumeRandomLengthString(64));
    // Read back from the store and not taken from the input, so the comparison is with what the
    // store itself made of the text.
    first.emplace_back("after", store.Get("after"));
  }
  // The new key was appended at the end and has to be sorted into place. The second list is not
  // sorted, so the check also relies on Keys() giving ascending order.
  std::ranges::sort(first, {}, [](const auto& entry) { return entry.first; });
  // Once set aside and rewritten, what is left must read back whole.
  const KeyValueFile again(folder);
  std::vector<std::pair<std::string, JsonValue>> second;
  for (const std::string& key : again.Keys())
    second.emplace_back(key, again.Get(key));
  if (first != second) std::abort();
}

void CheckStarTable(FuzzedDataProvider& input) {
  const std::string text = input.ConsumeRandomLengthString(kLargestFile);
  const SavedStatsTable::Table table = SavedStatsTable::Parse(text);
  // Compared with the parsed table and not with the text, since damaged text may lose parts on the
  // first reading but a written table must lose nothing.
  if (SavedStatsTable::Parse(SavedStatsTable::Serialize(table)) != table) std::abort();
  for (const auto& [box, levels] : table) {
    for (const auto& [level, count] : levels) {
      // A count below zero in the text must not get through the parser.
      if (count < 0) std::abort();
    }
  }
  // The results of these two calls are dropped: they need only return. Nothing is caught here, so
  // an exception of any kind ends the run.
  SavedStatsTable::TotalStars(table);
  SavedDataUtils::MergeStatsMax(text, input.ConsumeRandomLengthString(kLargestFile));
}

// A record merged with itself holds nothing new, so it must not count as behind the result. An
// Error from the parsing or the merge is taken as a refusal.
void CheckProgressRecord(FuzzedDataProvider& input) {
  try {
    const auto record = JsonUtility::FromJson<CampaignProgressMemento>(input.ConsumeRandomLengthString(kLargestFile));
    const CampaignProgressMemento merged = CampaignProgressMemento::Merge(record, record);
    if (record.IsBehind(merged)) std::abort();
  } catch (const Error&) {
  }
}

// Lets a reader refuse with the game's Error; any other exception escapes and is reported by
// libFuzzer as a crash.
template <class Read>
void TryRead(Read read) {
  try {
    read(kPrefKey);
  } catch (const Error&) {
  }
}

void CheckTypedPrefs(FuzzedDataProvider& input) {
  // Every reader below gets this same text, whatever type it expects, so each meets values written
  // for another type.
  PlayerPrefs::SetString(kPrefKey, input.ConsumeRandomLengthString(kLargestFile));
  TryRead(&TypedPrefs::GetStringArray);
  TryRead([](const std::string& key) { return TypedPrefs::GetSeparatedStrings(key, ','); });
  TryRead(&TypedPrefs::GetIntOrZero);
  TryRead(&TypedPrefs::GetFloat);
  TryRead(&TypedPrefs::GetIntArray);
  TryRead(&TypedPrefs::GetUInt);
  TryRead(&TypedPrefs::GetUIntArray);
  TryRead(&TypedPrefs::GetLong);
  TryRead(&TypedPrefs::GetLongArray);
  TryRead(&TypedPrefs::GetULong);
  TryRead(&TypedPrefs::GetULongArray);
  TryRead(&TypedPrefs::GetShort);
  TryRead(&TypedPrefs::GetShortArray);
  TryRead(&TypedPrefs::GetUShort);
  TryRead(&TypedPrefs::GetUShortArray);
  TryRead(&TypedPrefs::GetByte);
  TryRead(&TypedPrefs::GetByteArray);
  TryRead(&TypedPrefs::GetSByte);
  TryRead(&TypedPrefs::GetSByteArray);
  TryRead(&TypedPrefs::GetFloatArray);
  TryRead(&TypedPrefs::GetDouble);
  TryRead(&TypedPrefs::GetDoubleArray);
  TryRead(&TypedPrefs::GetDecimal);
  TryRead(&TypedPrefs::GetDecimalArray);
  TryRead(&TypedPrefs::GetBoolArray);
  TryRead(&TypedPrefs::GetCharArray);
  TryRead(&TypedPrefs::GetKeyCode);
  TryRead(&TypedPrefs::GetKeyCodeArray);
  TryRead(&TypedPrefs::GetVector2);
  TryRead(&TypedPrefs::GetVector2Array);
  TryRead(&TypedPrefs::GetVector3);
  TryRead(&TypedPrefs::GetVectorArray);
  TryRead(&TypedPrefs::GetVector4);
  TryRead(&TypedPrefs::GetVector4Array);
  TryRead(&TypedPrefs::GetQuaternion);
  TryRead(&TypedPrefs::GetQuaternionArray);
  TryRead(&TypedPrefs::GetColor);
  TryRead(&TypedPrefs::GetColorArray);
  TryRead(&TypedPrefs::GetRect);
  TryRead(&TypedPrefs::GetRectArray);
  // These never refuse.
  TypedPrefs::GetStringOrEmpty(kPrefKey);
  TypedPrefs::GetBool(kPrefKey);
  TypedPrefs::GetChar(kPrefKey);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetConsoleLevel(LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  // The number comes from the end of the input: a last byte of 6 gives 6 modulo 4, which is 2, and
  // so the progress record. A new check needs the range widened along with its case, and that
  // shifts what existing inputs select.
  switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
      CheckKeyValueFile(input);
      break;
    case 1:
      CheckStarTable(input);
      break;
    case 2:
      CheckProgressRecord(input);
      break;
    default:
      CheckTypedPrefs(input);
      break;
  }
  return 0;
}
