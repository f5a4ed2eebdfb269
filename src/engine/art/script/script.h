#pragma once

#include <string>
#include <string_view>
#include <vector>

// The line-based notation that models, maps and textures are written in (see ../README.md).
namespace quenzo::art {

// "command word word name=value flag", with the lines indented under it.
struct ScriptLine {
  struct Option {
    std::string name;
    std::string value;
  };

  // The value of the last option of that name, or null.
  const std::string* Find(std::string_view name) const;
  // Throws FormatError when the line has too few words.
  const std::string& Word(size_t index) const;

  std::string text;
  std::string command;
  std::vector<std::string> words;
  std::vector<Option> options;
  std::vector<ScriptLine> children;
};

using Script = std::vector<ScriptLine>;

// A semicolon separates lines as a line break does, and "//" starts a comment.
Script ParseScript(std::string_view text);

}  // namespace quenzo::art
