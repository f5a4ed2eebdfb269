// A library of the system that only some of the program's work needs: opened the first time that work asks for it
// rather than as the program starts, so that a run that never does it never loads the library and its dependencies.
#pragma once

#include <string>

namespace quenzo {

class SharedLibrary {
 public:
  // Opens `file`, a library's versioned name such as "libz.so.1". `use` says what the game does with it; the
  // InvalidOperation thrown when the library cannot be opened names both, and why. It stays open until the program
  // ends.
  SharedLibrary(std::string file, std::string use);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The function `name`, of type `F` (declared as the library's header declares it); InvalidOperation if the library
  // has none by that name, as an older version of it may not.
  template <typename F>
  F* Function(const char* name) const {
    return reinterpret_cast<F*>(Symbol(name));
  }

  const std::string& file() const { return file_; }

 private:
  void* Symbol(const char* name) const;

  std::string file_;
  std::string use_;
  void* handle_ = nullptr;
};

}  // namespace quenzo

// A table of a library's functions is declared from a list LIST(F) that names each as F(field, symbol):
// LIST(QUENZO_LIBRARY_FIELD) inside the table's struct declares each field with the type of the header's `symbol`,
// and QUENZO_LIBRARY_GET(Table, LIST, file, use) defines the table's `static const Table& Get()`, which opens the
// library `file` (see SharedLibrary) and fills each field from it by name the first time it is called; when the
// library cannot be opened it throws, then and at each later call.
#define QUENZO_LIBRARY_FIELD(field, symbol) decltype(&::symbol) field;
#define QUENZO_LIBRARY_BIND(field, symbol) table.field = library.Function<decltype(::symbol)>(#symbol);
#define QUENZO_LIBRARY_GET(Table, LIST, file, use)       \
  const Table& Table::Get() {                            \
    static const Table opened = [] {                     \
      static const SharedLibrary library((file), (use)); \
      Table table;                                       \
      LIST(QUENZO_LIBRARY_BIND)                          \
      return table;                                      \
    }();                                                 \
    return opened;                                       \
  }
