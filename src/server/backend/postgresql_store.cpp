/*
 * Keeps the server's state in PostgreSQL although its statements are written for SQLite. Each
 * statement is cut into tokens and rewritten with the help of the table's shape in the catalogue,
 * then prepared once for each text and set of value types, and run with its values as text.
 * Translations and shapes belong to one connection, which drops them when the schema changes or
 * the connection is made again. The store first brings the schema up to date under a lock, then
 * gives each caller a connection of its own.
 */
#include "server/backend/postgresql_store.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <unordered_map>

#include "engine/base/text.h"
#include "server/backend/postgresql_library.h"

namespace quenzo::server {
namespace {

const PostgresqlLibrary& Pq() {
  return PostgresqlLibrary::Get();
}

// Every server that opens the store takes this lock while it brings the schema up to date.
constexpr std::int64_t kSchemaLock = 0x71756e7a6f;

// PostgreSQL's numbers for the types whose values are read as numbers.
constexpr Oid kBool = 16;
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;
constexpr Oid kFloat4 = 700;
constexpr Oid kFloat8 = 701;
constexpr Oid kNumeric = 1700;
// Zero leaves it to PostgreSQL to work out a parameter's type from where it stands in the
// statement.
constexpr Oid kUnknown = 0;

// The hidden column that numbers a table's rows in the order they came, as SQLite's rowid does.
constexpr const char* kRowId = "rowid";
// Where last_insert_rowid() stood, until the statement's values are counted.
constexpr char kLastRowIdMark[] = "\x01";

// ---- The dialect -------------------------------------------------------------------------------------------------

enum class Kind { Word, Parameter, Quoted, Symbol, Space };

// The text is kept letter for letter, so the tokens joined again give the statement back;
// SplitStatements relies on it.
struct Token {
  Kind kind;
  std::string text;
};

// The cast matters: std::isalpha is undefined for a negative char, which a byte of a UTF-8 letter
// can be.
bool IsWordStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsWordPart(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Texts, quoted names, dollar-quoted bodies and comments are kept whole, so that nothing inside them is turned.
std::vector<Token> Tokenize(std::string_view sql) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  const auto take = [&](Kind kind, std::size_t end) {
    tokens.push_back({kind, std::string(sql.substr(at, end - at))});
    at = end;
  };
  while (at < sql.size()) {
    const char c = sql[at];
    if (std::isspace(static_cast<unsigned char>(c))) {
      std::size_t end = at;
      while (end < sql.size() && std::isspace(static_cast<unsigned char>(sql[end])))
        ++end;
      take(Kind::Space, end);
    } else if (sql.substr(at, 2) == "--") {
      const std::size_t end = sql.find('\n', at);
      take(Kind::Space, end == std::string_view::npos ? sql.size() : end);
    } else if (sql.substr(at, 2) == "/*") {
      const std::size_t end = sql.find("*/", at + 2);
      take(Kind::Space, end == std::string_view::npos ? sql.size() : end + 2);
    } else if (c == '\'' || c == '"') {
      std::size_t end = at + 1;
      for (;;) {
        end = sql.find(c, end);
        if (end == std::string_view::npos) {
          end = sql.size();
          break;
        }
        // A doubled quote stands for one inside the text and does not end it: 'it''s' is a single
        // token.
        if (end + 1 < sql.size() && sql[end + 1] == c) {
          end += 2;
          continue;
        }
        ++end;
        break;
      }
      take(Kind::Quoted, end);
    } else if (c == '$' && (sql.substr(at, 2) == "$$" || (at + 1 < sql.size() && IsWordStart(sql[at + 1])))) {
      // The tag runs from one dollar sign to the next, as $$ or $body$, and the same tag has to
      // close it. A semicolon in a function's body thus stays inside one token. $1 does not come
      // here, because a digit follows the sign.
      const std::size_t tagEnd = sql.find('$', at + 1);
      if (tagEnd == std::string_view::npos) throw DatabaseError(fmt::format("an unclosed quote in: {}", sql));
      const std::string_view tag = sql.substr(at, tagEnd + 1 - at);
      const std::size_t close = sql.find(tag, tagEnd + 1);
      if (close == std::string_view::npos) throw DatabaseError(fmt::format("an unclosed quote in: {}", sql));
      take(Kind::Quoted, close + tag.size());
    } else if (c == '?') {
      std::size_t end = at + 1;
      while (end < sql.size() && std::isdigit(static_cast<unsigned char>(sql[end])))
        ++end;
      take(Kind::Parameter, end);
    } else if (IsWordPart(c)) {
      // Numbers are words too, since a digit is a word part; 3.5 becomes a word, a symbol and a
      // word, which Emit writes side by side again.
      std::size_t end = at;
      while (end < sql.size() && IsWordPart(sql[end]))
        ++end;
      take(Kind::Word, end);
    } else {
      take(Kind::Symbol, at + 1);
    }
  }
  return tokens;
}

// A quoted name never matches, so a column called "integer" in quotes is not taken for the type.
bool Is(const Token& token, std::string_view word) {
  return token.kind == Kind::Word && Text::EqualsIgnoreCase(token.text, word);
}

bool IsSymbol(const Token& token, char symbol) {
  return token.kind == Kind::Symbol && token.text[0] == symbol;
}

std::string Quote(const std::string& name) {
  return "\"" + name + "\"";
}

std::string Join(const std::vector<std::string>& names, const std::function<std::string(const std::string&)>& each) {
  std::string joined;
  for (const std::string& name : names)
    joined += (joined.empty() ? "" : ", ") + each(name);
  return joined;
}

// Made for one statement and used once: the text, the parameter count and the planned insertions
// build up in its fields while Translate runs.
class Translator {
 public:
  Translator(std::string_view sql, const ShapeOf& shapeOf) : tokens_(Tokenize(sql)), shapeOf_(shapeOf) {
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
      if (tokens_[i].kind != Kind::Space) words_.push_back(i);
    }
  }

  TranslatedStatement Translate() {
    TranslatedStatement statement;
    if (words_.empty()) return statement;
    const Token& first = Word(0);
    statement.changesSchema = Is(first, "create") || Is(first, "alter") || Is(first, "drop");
    // Anything that does not begin with SELECT, VALUES or WITH counts as writing. A WITH counts
    // too if insert, update or delete stands anywhere in it as a word, so in doubt it is taken for
    // a write.
    statement.writes = !(Is(first, "select") || Is(first, "values") || Is(first, "with")) ||
                       (Is(first, "with") && Mentions({"insert", "update", "delete"}));
    if (Is(first, "insert")) {
      TranslateInsert(statement);
    } else {
      if (Is(first, "create") && words_.size() > 2 && Is(Word(1), "table")) MarkTableBody();
      Emit(0, tokens_.size());
    }
    statement.parameters = parameters_;
    statement.takesLastRowId = takesLastRowId_;
    // Only now is the number of values known. In rowid <= last_insert_rowid() - ? the question
    // mark becomes $1 and the mark $2, although the mark stands first.
    for (std::size_t at = out_.find(kLastRowIdMark); at != std::string::npos; at = out_.find(kLastRowIdMark, at))
      out_.replace(at, 1, fmt::format("${}", parameters_ + 1));
    statement.text = std::move(out_);
    return statement;
  }

 private:
  const Token& Word(std::size_t n) const { return tokens_[words_.at(n)]; }

  bool Mentions(std::initializer_list<std::string_view> words) const {
    for (const std::size_t index : words_) {
      for (const std::string_view word : words) {
        if (Is(tokens_[index], word)) return true;
      }
    }
    return false;
  }

  // The index in tokens_ of the ')' that closes the '(' at `open`.
  std::size_t Closing(std::size_t open) const {
    int depth = 0;
    for (std::size_t i = open; i < tokens_.size(); ++i) {
      if (IsSymbol(tokens_[i], '(')) ++depth;
      if (IsSymbol(tokens_[i], ')') && --depth == 0) return i;
    }
    throw DatabaseError("unbalanced parentheses");
  }

  // The next token after `at` that is not space.
  std::size_t Next(std::size_t at) const {
    for (std::size_t i = at + 1; i < tokens_.size(); ++i) {
      if (tokens_[i].kind != Kind::Space) return i;
    }
    return tokens_.size();
  }

  // A table without an integer key is given a column that numbers its rows, as every SQLite table has.
  void MarkTableBody() {
    // The third word is the table's name or the start of IF NOT EXISTS, so the search for the
    // column list begins there. CREATE TABLE ... AS has no such list and is left as it is.
    std::size_t open = words_[2];
    while (open < tokens_.size() && !IsSymbol(tokens_[open], '(')) {
      if (Is(tokens_[open], "as")) return;
      ++open;
    }
    if (open == tokens_.size()) return;
    const std::size_t close = Closing(open);
    int depth = 0;
    for (std::size_t i = open; i < close; ++i) {
      if (IsSymbol(tokens_[i], '(')) ++depth;
      if (IsSymbol(tokens_[i], ')')) --depth;
      // Only depth 1 holds the columns themselves. account INTEGER PRIMARY KEY already numbers the
      // rows and needs nothing more; a table keyed by a text, or by two integers in a clause at
      // its end, gets the extra column.
      if (depth == 1 && Is(tokens_[i], "integer")) {
        const std::size_t primary = Next(i);
        if (primary < close && Is(tokens_[primary], "primary")) return;
      }
    }
    closers_[close] = fmt::format(", {} BIGINT GENERATED BY DEFAULT AS IDENTITY", kRowId);
  }

  // INSERT [OR IGNORE | OR REPLACE] INTO table [(columns)] ...: the columns are always named, since the row number
  // is a column here; a conflict clause takes the table's key; and the new rows' numbers are returned.
  void TranslateInsert(TranslatedStatement& statement) {
    std::size_t word = 1;
    std::string resolution;
    if (Is(Word(word), "or")) {
      resolution = Text::ToLower(Word(word + 1).text);
      word += 2;
    }
    if (!Is(Word(word), "into")) throw DatabaseError("an INSERT without INTO");
    const std::string table = Word(word + 1).text;
    const TableShape shape = shapeOf_(table);
    std::size_t rest = words_.at(word + 2);
    std::vector<std::string> columns;
    if (IsSymbol(tokens_[rest], '(')) {
      const std::size_t close = Closing(rest);
      for (std::size_t i = rest + 1; i < close; ++i) {
        if (tokens_[i].kind == Kind::Word || tokens_[i].kind == Kind::Quoted) columns.push_back(tokens_[i].text);
      }
      rest = close + 1;
    } else {
      // The shape leaves the row number out, so the list has as many names as the VALUES written
      // for SQLite.
      columns = shape.columns;
      rest = words_.at(word + 1) + 1;
    }
    out_ = fmt::format("INSERT INTO {} ({})", table,
                       Join(columns, [](const std::string& c) { return c.starts_with('"') ? c : Quote(c); }));
    // A conflict clause without a target takes the table's key.
    for (std::size_t i = rest; i < tokens_.size(); ++i) {
      if (!Is(tokens_[i], "conflict")) continue;
      // DO UPDATE needs a target in PostgreSQL, DO NOTHING does not. For league, ON CONFLICT DO
      // UPDATE becomes ON CONFLICT ("account") DO UPDATE.
      const std::size_t next = Next(i);
      if (next < tokens_.size() && Is(tokens_[next], "do")) {
        const std::size_t action = Next(next);
        if (action < tokens_.size() && Is(tokens_[action], "update")) {
          closers_after_[i] = fmt::format(" ({})", Join(shape.key, Quote));
        }
      }
    }
    Emit(rest, tokens_.size());
    // These clauses go after everything emitted, since PostgreSQL puts ON CONFLICT behind the
    // values or the SELECT, and RETURNING last.
    if (resolution == "ignore") {
      out_ += " ON CONFLICT DO NOTHING";
    } else if (resolution == "replace") {
      // SQLite's REPLACE deletes the row in the way and adds the new one, which takes the next row number.
      std::vector<std::string> set;
      for (const std::string& column : columns) {
        const std::string quoted = column.starts_with('"') ? column : Quote(column);
        set.push_back(fmt::format("{} = EXCLUDED.{}", quoted, quoted));
      }
      // The fresh number makes a replaced row the newest, which code that drops the lowest row
      // numbers relies on.
      if (shape.rowId == kRowId) set.push_back(fmt::format("{} = DEFAULT", kRowId));
      out_ += fmt::format(" ON CONFLICT ({}) DO UPDATE SET {}", Join(shape.key, Quote),
                          Join(set, [](const std::string& s) { return s; }));
    } else if (!resolution.empty()) {
      throw DatabaseError("INSERT OR " + resolution + " has no PostgreSQL form here");
    }
    // A table with neither a row number nor a single 64-bit key returns nothing, and the last row
    // id then stays as it was.
    if (!shape.rowId.empty()) {
      out_ += " RETURNING " + Quote(shape.rowId);
      statement.returnsRowId = true;
    }
  }

  void Emit(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      const Token& token = tokens_[i];
      if (const auto closer = closers_.find(i); closer != closers_.end()) out_ += closer->second;
      switch (token.kind) {
        case Kind::Parameter: {
          // As in SQLite, a bare '?' takes the number after the highest so far.
          int number = parameters_ + 1;
          // ?2 keeps its own number, so ?1, ?2, ?2 become $1, $2, $2 and the statement takes two
          // values.
          if (token.text.size() > 1) {
            std::from_chars(token.text.data() + 1, token.text.data() + token.text.size(), number);
          }
          parameters_ = std::max(parameters_, number);
          out_ += fmt::format("${}", number);
          break;
        }
        case Kind::Word:
          i = EmitWord(i);
          break;
        default:
          out_ += token.text;
      }
      if (const auto after = closers_after_.find(i); after != closers_after_.end()) out_ += after->second;
    }
  }

  // Answers the last token used.
  std::size_t EmitWord(std::size_t i) {
    const Token& token = tokens_[i];
    const std::size_t next = Next(i);
    // Function names are turned only with a bracket after them, so a column called min stays.
    const bool called = next < tokens_.size() && IsSymbol(tokens_[next], '(');
    if (Is(token, "integer")) {
      // SQLite's integers are all 64 bits wide.
      const std::size_t primary = Next(i);
      // Next answers tokens_.size() at the end, so one test of the last index covers all three.
      // The index of AUTOINCREMENT is returned to skip the words this phrase replaces.
      const std::size_t key = primary < tokens_.size() ? Next(primary) : primary;
      const std::size_t automatic = key < tokens_.size() ? Next(key) : key;
      if (automatic < tokens_.size() && Is(tokens_[primary], "primary") && Is(tokens_[automatic], "autoincrement")) {
        out_ += "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
        return automatic;
      }
      out_ += "BIGINT";
    } else if (Is(token, "real")) {
      out_ += "DOUBLE PRECISION";
    } else if (called && (Is(token, "min") || Is(token, "max"))) {
      // With two values or more, SQLite's min and max pick among them; alone, they are the aggregates.
      const std::size_t close = Closing(next);
      // Only commas at depth 1 part the function's own values: min(points, ?) becomes
      // LEAST(points, $1), while min(coalesce(a, 0)) stays an aggregate.
      int depth = 0;
      bool several = false;
      for (std::size_t at = next; at < close; ++at) {
        if (IsSymbol(tokens_[at], '(')) ++depth;
        if (IsSymbol(tokens_[at], ')')) --depth;
        if (depth == 1 && IsSymbol(tokens_[at], ',')) several = true;
      }
      out_ += several ? (Is(token, "min") ? "LEAST" : "GREATEST") : token.text;
    } else if (called && Is(token, "instr")) {
      out_ += "strpos";
    } else if (called && Is(token, "json_each")) {
      // The elements of a JSON list, each as text, in a column named value.
      out_ += "json_array_elements_text(CAST(";
      // json_each(?) becomes json_array_elements_text(CAST($1 AS json)): the opening bracket is
      // skipped because it was written with CAST, and the old closing bracket ends the outer call.
      closers_[Closing(next)] = " AS json)";
      return next;
    } else if (called && Is(token, "last_insert_rowid")) {
      // A value of its own, after the statement's.
      out_ += kLastRowIdMark;
      takesLastRowId_ = true;
      return Closing(next);
    } else {
      out_ += token.text;
    }
    return i;
  }

  std::vector<Token> tokens_;
  std::vector<std::size_t> words_;  // The indexes of the tokens that are not space.
  // Only referred to, so the function given has to outlive the translator.
  const ShapeOf& shapeOf_;
  bool takesLastRowId_ = false;
  std::map<std::size_t, std::string> closers_;        // Written before the token at that index.
  std::map<std::size_t, std::string> closers_after_;  // Written after it.
  std::string out_;
  int parameters_ = 0;
};

// ---- The connection ----------------------------------------------------------------------------------------------

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Where the connection goes, without its password.
std::string Destination(PGconn* connection) {
  return fmt::format("{}:{}/{}", Pq().host(connection) ? Pq().host(connection) : "?",
                     Pq().port(connection) ? Pq().port(connection) : "?",
                     Pq().db(connection) ? Pq().db(connection) : "?");
}

// Values arrive as text and are turned by the column's type. A type not named here stays text.
JsonValue ReadValue(const PGresult* result, int row, int column) {
  if (Pq().getisnull(result, row, column)) return nullptr;
  const std::string_view text(Pq().getvalue(result, row, column), Pq().getlength(result, row, column));
  switch (Pq().ftype(result, column)) {
    case kBool:
      return std::int64_t{text == "t" ? 1 : 0};
    case kInt2:
    case kInt4:
    case kInt8:
      return TryParse<std::int64_t>(text).value_or(0);
    case kFloat4:
    case kFloat8:
      return TryParse<double>(text).value_or(0.0);
    case kNumeric:
      // PostgreSQL gives the sum of 64-bit integers as numeric, and callers expect a whole number:
      // 4500 is read as an integer, 4.5 as a double, and a sum too large for 64 bits falls through
      // to a double.
      if (text.find_first_of(".eE") == std::string_view::npos) {
        if (const auto whole = TryParse<std::int64_t>(text)) return *whole;
      }
      return TryParse<double>(text).value_or(0.0);
    default:
      return text;
  }
}

// Without it libpq would print the server's notices to the standard error stream.
void IgnoreNotice(void*, const char*) {}

class PostgresqlConnection final : public StoreConnection {
 public:
  // libpq answers null only when out of memory; a failed connection still gives an object, which
  // holds the message and has to be finished. The unique_ptr does that also when the constructor
  // throws.
  explicit PostgresqlConnection(const std::string& url) : connection_(Pq().connectdb(url.c_str()), Pq().finish) {
    if (!connection_) throw DatabaseError("cannot reach the database: out of memory");
    if (Pq().status(connection_.get()) != CONNECTION_OK) {
      throw DatabaseError(fmt::format("cannot reach the database at {}: {}", Destination(connection_.get()),
                                      Text::Trim(Pq().errorMessage(connection_.get()))));
    }
    Pq().setNoticeProcessor(connection_.get(), &IgnoreNotice, nullptr);
    Execute("SET client_min_messages = warning", "");
  }

  Engine engine() const override { return Engine::Postgresql; }

  // A statement outside a transaction is run again on a new connection when the database had dropped the old one.
  JsonList Run(Sql sql, std::span<const JsonValue> values, bool mayWrite) override {
    // Inside a transaction an error goes straight to the caller, since the statements before it
    // were lost with the connection and running this one alone would keep only a part of the work.
    if (Pq().transactionStatus(connection_.get()) != PQTRANS_IDLE) return RunOnce(sql, values, mayWrite);
    try {
      return RunOnce(sql, values, mayWrite);
    } catch (const DatabaseError&) {
      // With the connection still good the statement itself was at fault, and running it again
      // would change nothing.
      if (Pq().status(connection_.get()) == CONNECTION_OK) throw;
    }
    Reconnect();
    return RunOnce(sql, values, mayWrite);
  }

  JsonList RunOnce(Sql sql, std::span<const JsonValue> values, bool mayWrite) {
    std::vector<std::string> texts;
    std::vector<Oid> types;
    texts.reserve(values.size());
    std::string signature;
    for (const JsonValue& value : values) {
      if (value.IsNull()) {
        types.push_back(kUnknown);
        texts.emplace_back();
      } else if (value.IsBool() || value.IsInt()) {
        types.push_back(kInt8);
        texts.push_back(std::to_string(value.ToInt64()));
      } else if (value.IsDouble()) {
        types.push_back(kFloat8);
        texts.push_back(fmt::format("{}", value.AsDouble()));
      } else {
        types.push_back(kUnknown);
        texts.push_back(value.ToText());
      }
      // A prepared statement has fixed parameter types, so the types are part of its key: 5, a
      // text and a null give itt. Nulls share t with texts, as both leave the type to PostgreSQL.
      signature += types.back() == kInt8 ? 'i' : types.back() == kFloat8 ? 'd' : 't';
    }
    const Prepared& prepared = Prepare(sql, signature, types);
    // Thrown before the statement is run, so nothing has been changed when the caller is told.
    if (!mayWrite && prepared.statement.writes) throw WriteNeeded();
    if (prepared.statement.parameters != std::ssize(values)) {
      throw DatabaseError(fmt::format("{} values do not fit: {}", values.size(), sql.text));
    }
    std::vector<const char*> pointers;
    // libpq takes a null pointer as SQL's NULL, which sets it apart from an empty text. The
    // pointers reach into texts, which must not change until the call is over.
    for (std::size_t i = 0; i < values.size(); ++i)
      pointers.push_back(values[i].IsNull() ? nullptr : texts[i].c_str());
    const std::string lastRowId = std::to_string(lastRowId_);
    if (prepared.statement.takesLastRowId) pointers.push_back(lastRowId.c_str());
    const Result result(Pq().execPrepared(connection_.get(), prepared.name.c_str(), static_cast<int>(pointers.size()),
                                          pointers.data(), nullptr, nullptr, 0),
                        Pq().clear);
    Check(result.get(), sql.text);
    changed_ = ChangedOf(result.get());
    const bool returnsRowId = prepared.statement.returnsRowId;
    // Forgets `prepared` too.
    if (prepared.statement.changesSchema) Forget();
    JsonList rows;
    if (returnsRowId) {
      // An insert that a conflict made void returns no row and leaves the last id as it was. Of
      // several new rows the last one counts.
      if (Pq().ntuples(result.get()) > 0) {
        lastRowId_ = ReadValue(result.get(), Pq().ntuples(result.get()) - 1, 0).ToInt64();
      }
      return rows;
    }
    const int columns = Pq().nfields(result.get());
    for (int row = 0; row < Pq().ntuples(result.get()); ++row) {
      JsonObject object;
      for (int column = 0; column < columns; ++column) {
        const char* name = Pq().fname(result.get(), column);
        // SQLite's SELECT * does not show the rowid either.
        if (std::string_view(name) == kRowId) continue;
        object[name] = ReadValue(result.get(), row, column);
      }
      rows.push_back(std::move(object));
    }
    return rows;
  }

  void RunScript(Sql script) override {
    for (const std::string& each : SplitStatements(script.text)) {
      // Translated one at a time, after the statements before it have run, so an INSERT finds the
      // shape of a table the same script has just made.
      const TranslatedStatement statement =
          TranslateForPostgresql(each, [this](const std::string& table) { return ShapeOf(table); });
      if (statement.parameters > 0 || statement.takesLastRowId)
        throw DatabaseError(fmt::format("a script with values: {}", script.text));
      const Result result(Pq().exec(connection_.get(), statement.text.c_str()), Pq().clear);
      Check(result.get(), each.c_str());
      changed_ = ChangedOf(result.get());
      if (statement.changesSchema) Forget();
    }
  }

  int ChangedRows() override { return changed_; }
  std::int64_t LastRowId() override { return lastRowId_; }

  // Readers see the state of their first statement throughout. Writers are serializable: one whose work could not
  // have come before or after another's is refused with WriteConflict, and begun again by the back-end.
  void Begin(bool writing) override {
    const char* begin =
        writing ? "BEGIN ISOLATION LEVEL SERIALIZABLE" : "BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY";
    try {
      Execute(begin, "");
      return;
    } catch (const DatabaseError&) {
      if (Pq().status(connection_.get()) == CONNECTION_OK) throw;
    }
    Reconnect();
    Execute(begin, "");
  }
  // PostgreSQL may refuse a serializable transaction as late as here, so COMMIT too can throw
  // WriteConflict.
  void Commit() override { Execute("COMMIT", ""); }
  void Rollback() noexcept override {
    if (Pq().transactionStatus(connection_.get()) != PQTRANS_IDLE) {
      // The result is not checked, as nothing may be thrown from here.
      Pq().clear(Pq().exec(connection_.get(), "ROLLBACK"));
    }
  }

  // Runs a statement of the store's own, in PostgreSQL's dialect.
  void Execute(const char* statement, const char* what) {
    const Result result(Pq().exec(connection_.get(), statement), Pq().clear);
    Check(result.get(), *what ? what : statement);
  }

 private:
  struct Prepared {
    std::string name;
    TranslatedStatement statement;
  };

  const Prepared& Prepare(Sql sql, const std::string& signature, std::vector<Oid> types) {
    // The key holds the address of the statement's text, not its letters, so an address has to
    // keep the same text for as long as the entry lives.
    const auto key = std::make_pair(sql.text, signature);
    if (const auto found = prepared_.find(key); found != prepared_.end()) return found->second;
    // The count is not set back when the statements are forgotten, so a name is not used twice on
    // a connection.
    Prepared prepared{fmt::format("q{}", ++statements_),
                      TranslateForPostgresql(sql.text, [this](const std::string& table) { return ShapeOf(table); })};
    // With fewer values than placeholders the missing types are left open; RunOnce then refuses
    // the call by its count. The last row id's type follows as the last one.
    types.resize(static_cast<std::size_t>(prepared.statement.parameters), kUnknown);
    if (prepared.statement.takesLastRowId) types.push_back(kInt8);
    const Result result(Pq().prepare(connection_.get(), prepared.name.c_str(), prepared.statement.text.c_str(),
                                     static_cast<int>(types.size()), types.data()),
                        Pq().clear);
    Check(result.get(), sql.text);
    return prepared_.emplace(key, std::move(prepared)).first->second;
  }

  // What the catalogue says of a table, kept until the schema changes.
  TableShape ShapeOf(const std::string& table) {
    if (const auto found = shapes_.find(table); found != shapes_.end()) return found->second;
    const char* values[] = {table.c_str()};
    const Result result(Pq().execParams(connection_.get(), R"(
        SELECT a.attname, coalesce(a.attnum = ANY (i.indkey), false) AS in_key, a.atttypid
        FROM pg_attribute a LEFT JOIN pg_index i ON i.indrelid = a.attrelid AND i.indisprimary
        WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum)",
                                        1, nullptr, values, nullptr, nullptr, 0),
                        Pq().clear);
    Check(result.get(), "the shape of a table");
    TableShape shape;
    Oid keyType = 0;
    for (int row = 0; row < Pq().ntuples(result.get()); ++row) {
      const std::string name = Pq().getvalue(result.get(), row, 0);
      // The hidden column is kept out of the list, so that inserts without named columns do not
      // expect a value for it.
      if (name == kRowId) {
        shape.rowId = kRowId;
        continue;
      }
      shape.columns.push_back(name);
      if (std::string_view(Pq().getvalue(result.get(), row, 1)) == "t") {
        shape.key.push_back(name);
        keyType = static_cast<Oid>(std::stoul(Pq().getvalue(result.get(), row, 2)));
      }
    }
    // to_regclass gives NULL for an unknown table, so the query finds no columns.
    if (shape.columns.empty()) throw DatabaseError(fmt::format("no such table: {}", table));
    // A single 64-bit key serves as the row number, as SQLite's INTEGER PRIMARY KEY does: for
    // league it is account.
    if (shape.rowId.empty() && shape.key.size() == 1 && keyType == kInt8) shape.rowId = shape.key.front();
    return shapes_.emplace(table, shape).first->second;
  }

  // After the schema changes, what was prepared or learnt of it may no longer hold.
  void Forget() {
    shapes_.clear();
    if (!prepared_.empty()) {
      Pq().clear(Pq().exec(connection_.get(), "DEALLOCATE ALL"));
      prepared_.clear();
    }
  }

  // A connection that the database dropped while it was idle (a restart) is made again where nothing is lost: at the
  // beginning of a transaction, or for a statement of its own that could not be sent.
  void Reconnect() {
    PGconn* connection = connection_.get();
    Pq().reset(connection);
    // The new session has none of the old one's prepared statements.
    prepared_.clear();
    shapes_.clear();
    if (Pq().status(connection) != CONNECTION_OK) {
      throw DatabaseError(fmt::format("lost the database at {}", Destination(connection)));
    }
    Execute("SET client_min_messages = warning", "");
  }

  static int ChangedOf(const PGresult* result) {
    return TryParse<int>(Pq().cmdTuples(const_cast<PGresult*>(result))).value_or(0);
  }

  void Check(const PGresult* result, const char* sql) {
    const ExecStatusType status = Pq().resultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
    const char* state = Pq().resultErrorField(result, PG_DIAG_SQLSTATE);
    const std::string_view code = state ? state : "";
    // A serialization failure or a deadlock: the work can succeed when begun again.
    if (code == "40001" || code == "40P01") throw WriteConflict();
    if (code == "25006") throw WriteNeeded();
    // The primary message alone, as SQLite gives it: the detail may quote the row's values, a token among them, and
    // what is thrown here is logged.
    const char* message = Pq().resultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    throw DatabaseError(fmt::format(
        "{} (in: {})",
        message && *message ? fmt::format("ERROR:  {}", message) : Text::Trim(Pq().errorMessage(connection_.get())),
        sql));
  }

  std::unique_ptr<PGconn, decltype(&PQfinish)> connection_;
  std::map<std::pair<const char*, std::string>, Prepared> prepared_;
  int statements_ = 0;
  std::unordered_map<std::string, TableShape> shapes_;
  int changed_ = 0;
  std::int64_t lastRowId_ = 0;
};

class PostgresqlStore final : public Store {
 public:
  explicit PostgresqlStore(std::string url) : url_(std::move(url)) {
    auto first = std::make_unique<PostgresqlConnection>(url_);
    // Servers that start together bring the schema up to date one after another.
    first->Execute(fmt::format("SELECT pg_advisory_lock({})", kSchemaLock).c_str(), "the schema's lock");
    try {
      Migrate(*first);
    } catch (...) {
      first->Execute(fmt::format("SELECT pg_advisory_unlock({})", kSchemaLock).c_str(), "the schema's lock");
      throw;
    }
    // The lock belongs to the session and not to a transaction, so it would stay held by the
    // connection kept in first_ if it were not given back.
    first->Execute(fmt::format("SELECT pg_advisory_unlock({})", kSchemaLock).c_str(), "the schema's lock");
    first_ = std::move(first);
  }

  std::unique_ptr<StoreConnection> Connect() override {
    {
      // Several threads may ask at once. Moving first_ out leaves it null, so the connection that
      // migrated is given to one caller and later ones open their own.
      const std::lock_guard lock(mutex_);
      if (first_) return std::move(first_);
    }
    return std::make_unique<PostgresqlConnection>(url_);
  }

  bool shared() const override { return true; }

 private:
  std::string url_;
  std::mutex mutex_;
  std::unique_ptr<StoreConnection> first_;
};

}  // namespace

bool IsPostgresqlUrl(std::string_view database) {
  return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

TranslatedStatement TranslateForPostgresql(std::string_view sql, const ShapeOf& shapeOf) {
  return Translator(sql, shapeOf).Translate();
}

std::vector<std::string> SplitStatements(std::string_view script) {
  std::vector<std::string> statements;
  std::string current;
  for (const Token& token : Tokenize(script)) {
    // A semicolon inside a text, a comment or a dollar-quoted body is part of a larger token, so a
    // function's body is not cut apart.
    if (IsSymbol(token, ';')) {
      statements.push_back(std::move(current));
      current.clear();
      continue;
    }
    current += token.text;
  }
  statements.push_back(std::move(current));
  std::erase_if(statements, [](const std::string& statement) { return Text::Trim(statement).empty(); });
  return statements;
}

// Connects and migrates at once, so a database that cannot be reached is reported here.
std::unique_ptr<Store> OpenPostgresqlStore(const std::string& url) {
  return std::make_unique<PostgresqlStore>(url);
}

}  // namespace quenzo::server
