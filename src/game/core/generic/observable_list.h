#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/base/errors.h"

namespace quenzo {

// A list that reports each item added or removed, after the change, unless the change is marked silent.
template <class T>
class ObservableList {
 public:
  using Handler = std::function<void(int index, const T& item)>;

  ObservableList() = default;
  explicit ObservableList(std::vector<T> items) : items(std::move(items)) {}

  int size() const { return static_cast<int>(items.size()); }
  bool empty() const { return items.empty(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
  const T& operator[](int index) const { return At(items, index); }

  // -1 when the item is absent.
  int IndexOf(const T& item) const {
    const auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
  }

  void Add(T item, bool silent = false) { Insert(size(), std::move(item), silent); }

  // Reports each item with the index of the first one equal to it.
  void AddRange(std::vector<T> added, bool silent = false) {
    items.insert(items.end(), added.begin(), added.end());
    for (const T& item : added) {
      Report(ItemAdded, IndexOf(item), item, silent);
    }
  }

  void Insert(int index, T item, bool silent = false) {
    CheckRange(index, 0);
    items.insert(items.begin() + index, item);
    Report(ItemAdded, index, item, silent);
  }

  void RemoveAt(int index, bool silent = false) { RemoveRange(index, 1, silent); }

  // An absent item is reported too, with the index -1.
  void Remove(T item, bool silent = false) {
    const int index = IndexOf(item);
    if (index >= 0) items.erase(items.begin() + index);
    Report(ItemRemoved, index, item, silent);
  }

  void RemoveRange(int index, int count, bool silent = false) {
    CheckRange(index, count);
    const auto first = items.begin() + index;
    const std::vector<T> removed(first, first + count);
    items.erase(first, first + count);
    for (const T& item : removed) {
      Report(ItemRemoved, index++, item, silent);
    }
  }

  // Reports nothing.
  void Clear() { items.clear(); }

  Handler ItemAdded;
  Handler ItemRemoved;

 private:
  void CheckRange(int index, int count) const {
    if (index < 0 || count < 0 || count > size() - index) throw OutOfRange("The range lies outside the list");
  }

  static void Report(const Handler& handler, int index, const T& item, bool silent) {
    if (handler && !silent) handler(index, item);
  }

  std::vector<T> items;
};

}  // namespace quenzo
