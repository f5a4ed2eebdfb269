#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/math.h"
#include "engine/base/quaternion.h"
#include "engine/base/ref.h"
#include "engine/input/key_code.h"

// Typed values as preference texts, the reading half of one codec whose writing half is ExtendedPrefs. List elements
// end in '#' (between texts it only separates), the components of a vector, quaternion, colour or rectangle are joined
// by '&', and numbers read and write the same in every locale.

namespace quenzo {

class GameObject;
class Texture2D;

// A list is nothing when its key is absent; a single value is its zero. A malformed number, boolean list element,
// key name, Base64 text or too short a compound throws to the caller, and the next call throws the same way: nothing
// is cached. Only GetBool, GetChar and GetCharArray never throw on bad text.
class TypedPrefs {
 public:
  // A decimal value keeps its text's digits as far as a double holds them.
  using Decimal = double;

  static std::string GetStringOrEmpty(const std::string& key);
  static std::optional<std::vector<std::string>> GetStringArray(const std::string& key);
  static std::optional<std::vector<std::string>> GetSeparatedStrings(const std::string& key, char separator);

  static int GetIntOrZero(const std::string& key);
  static float GetFloat(const std::string& key);
  static std::optional<std::vector<int>> GetIntArray(const std::string& key);
  static uint32_t GetUInt(const std::string& key);
  static std::optional<std::vector<uint32_t>> GetUIntArray(const std::string& key);
  static int64_t GetLong(const std::string& key);
  static std::optional<std::vector<int64_t>> GetLongArray(const std::string& key);
  static uint64_t GetULong(const std::string& key);
  static std::optional<std::vector<uint64_t>> GetULongArray(const std::string& key);
  static int16_t GetShort(const std::string& key);
  static std::optional<std::vector<int16_t>> GetShortArray(const std::string& key);
  // Group separators may stand between the digits ("12,000").
  static uint16_t GetUShort(const std::string& key);
  static std::optional<std::vector<uint16_t>> GetUShortArray(const std::string& key);
  static uint8_t GetByte(const std::string& key);
  static std::optional<std::vector<uint8_t>> GetByteArray(const std::string& key);
  static int8_t GetSByte(const std::string& key);
  static std::optional<std::vector<int8_t>> GetSByteArray(const std::string& key);
  static std::optional<std::vector<float>> GetFloatArray(const std::string& key);
  static double GetDouble(const std::string& key);
  static std::optional<std::vector<double>> GetDoubleArray(const std::string& key);
  static Decimal GetDecimal(const std::string& key);
  static std::optional<std::vector<Decimal>> GetDecimalArray(const std::string& key);

  // "True" or "False" in any case with white space around; anything else is false.
  static bool GetBool(const std::string& key);
  // Here anything but "True" or "False" throws.
  static std::optional<std::vector<bool>> GetBoolArray(const std::string& key);
  // Exactly one character, else the zero character.
  static char32_t GetChar(const std::string& key);
  static std::optional<std::vector<char32_t>> GetCharArray(const std::string& key);
  // Space when absent.
  static KeyCode GetKeyCode(const std::string& key);
  static std::optional<std::vector<KeyCode>> GetKeyCodeArray(const std::string& key);

  static Vector2 GetVector2(const std::string& key);
  static std::optional<std::vector<Vector2>> GetVector2Array(const std::string& key);
  static Vector3 GetVector3(const std::string& key);
  static std::optional<std::vector<Vector3>> GetVectorArray(const std::string& key);
  static Vector4 GetVector4(const std::string& key);
  static std::optional<std::vector<Vector4>> GetVector4Array(const std::string& key);
  // All four components are 0 when absent, not the identity.
  static Quaternion GetQuaternion(const std::string& key);
  static std::optional<std::vector<Quaternion>> GetQuaternionArray(const std::string& key);
  static Color GetColor(const std::string& key);
  static std::optional<std::vector<Color>> GetColorArray(const std::string& key);
  static Rect GetRect(const std::string& key);
  static std::optional<std::vector<Rect>> GetRectArray(const std::string& key);

  // Width, height and the Base64 of the PNG bytes; null when absent.
  static Ref<Texture2D> GetTexture(const std::string& key);
  // Moves the object to the stored position, or to the origin when there is none.
  static void LoadPosition(const std::string& key, Ref<GameObject> target);
};

class ExtendedPrefs {
 public:
  static void SetString(const std::string& key, const std::string& value);
  static void SetInt(const std::string& key, int value);
  static void SetBool(const std::string& key, bool value);
  static void SetStringArray(const std::string& key, const std::vector<std::string>& values);
  static void SetVector3Array(const std::string& key, const std::vector<Vector3>& values);
};

}  // namespace quenzo
