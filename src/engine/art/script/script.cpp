/*
 * Parses script text into a tree of lines. ParseScript cuts the text into statements and notes
 * their indentation, ParseLine splits each into command, words and options, and Nest then hangs
 * deeper lines under the line above them.
 */
#include "engine/art/script/script.h"

#include <sstream>

#include "engine/base/errors.h"
#include "engine/base/text.h"

namespace quenzo::art {
namespace {

struct IndentedLine {
  size_t indent = 0;
  ScriptLine line;
};

ScriptLine ParseLine(const std::string& text) {
  ScriptLine line{.text = std::string(Text::Trim(text))};
  std::istringstream stream(text);
  stream >> line.command;
  for (std::string word; stream >> word;) {
    const size_t equals = word.find('=');
    // Splits at the first '=' only, so "a=b=c" gives `a` the value "b=c". A word that starts with
    // '=' has no name and stays a word.
    if (equals == std::string::npos || equals == 0) {
      line.words.push_back(word);
    } else {
      line.options.push_back({word.substr(0, equals), word.substr(equals + 1)});
    }
  }
  return line;
}

// Takes lines from `next` on, for as long as they are indented by at least `indent`.
Script Nest(std::vector<IndentedLine>& lines, size_t& next, size_t indent) {
  Script script;
  while (next < lines.size() && lines[next].indent >= indent) {
    IndentedLine& parent = lines[next++];
    // One space deeper is enough, and siblings need not line up: after indents 0 and 4, a line at
    // 2 is also a child of the first.
    parent.line.children = Nest(lines, next, parent.indent + 1);
    script.push_back(std::move(parent.line));
  }
  return script;
}

}  // namespace

const std::string* ScriptLine::Find(std::string_view name) const {
  const auto found = std::ranges::find(options.rbegin(), options.rend(), name, &Option::name);
  return found == options.rend() ? nullptr : &found->value;
}

const std::string& ScriptLine::Word(size_t index) const {
  if (index >= words.size()) throw FormatError(fmt::format("'{}' needs at least {} words", command, index + 1));
  return words[index];
}

Script ParseScript(std::string_view text) {
  std::vector<IndentedLine> lines;
  for (const std::string& row : Text::Split(text, '\n')) {
    for (const std::string& statement : Text::Split(row.substr(0, row.find("//")), ';')) {
      ScriptLine line = ParseLine(statement);
      // Statements on one row share its indent, so they are siblings, and deeper lines below
      // belong to the last. Only spaces count as indentation. Blank rows have no command and are
      // dropped.
      if (!line.command.empty()) lines.push_back({row.find_first_not_of(' '), std::move(line)});
    }
  }
  size_t next = 0;
  return Nest(lines, next, 0);
}

}  // namespace quenzo::art
