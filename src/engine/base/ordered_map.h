// A map that iterates in the order its keys were first inserted. Lookups are logarithmic; as with std::map,
// iterators and references stay valid until their own entry is erased. The value type may be incomplete.
#pragma once

#include <functional>
#include <initializer_list>
#include <list>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/errors.h"

namespace quenzo {

// The list holds the entries in order, and the index maps each key to its place in the list. Both
// must hold the same keys, so whatever adds or removes an entry has to change both.
template <class K, class V>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using size_type = std::size_t;
  using iterator = typename std::list<value_type>::iterator;
  using const_iterator = typename std::list<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) { insert(entries.begin(), entries.end()); }
  // A copied index would still point into the other map's list, so the copy inserts the entries
  // afresh, in their order.
  OrderedMap(const OrderedMap& other) { insert(other.begin(), other.end()); }
  // Moving a std::list keeps iterators to its elements valid, so the moved index still fits.
  OrderedMap(OrderedMap&&) noexcept = default;
  // The parameter is already a copy or a moved map, so swapping is enough, even for
  // self-assignment. The old entries go with the parameter.
  OrderedMap& operator=(OrderedMap other) noexcept {
    entries_.swap(other.entries_);
    index_.swap(other.index_);
    return *this;
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_type size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // The index's std::less<> compares mixed types, so std::string keys can be looked up by
  // std::string_view without building a string.
  template <class Key = K>
  iterator find(const Key& key) {
    const auto found = index_.find(key);
    return found == index_.end() ? end() : found->second;
  }
  template <class Key = K>
  const_iterator find(const Key& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? end() : const_iterator(found->second);
  }
  template <class Key = K>
  bool contains(const Key& key) const {
    return index_.contains(key);
  }
  size_type count(const K& key) const { return index_.count(key); }
  V& at(const K& key) { return At(*this, key); }
  const V& at(const K& key) const { return At(*this, key); }
  // A missing key is added at the end with a value-initialized V, such as 0 for an int, so reading
  // this way can grow the map.
  V& operator[](const K& key) { return try_emplace(key).first->second; }

  template <class... Args>
  std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
    // The first value wins: an existing entry is left alone and the arguments are not consumed.
    if (const iterator found = find(key); found != end()) return {found, false};
    // Builds the value in place, so V need not be copyable or movable.
    const iterator added = entries_.emplace(end(), std::piecewise_construct, std::forward_as_tuple(key),
                                            std::forward_as_tuple(std::forward<Args>(args)...));
    index_.emplace(key, added);
    return {added, true};
  }
  std::pair<iterator, bool> emplace(const K& key, V value) { return try_emplace(key, std::move(value)); }
  std::pair<iterator, bool> insert(const value_type& entry) { return try_emplace(entry.first, entry.second); }
  template <class Iterator>
  void insert(Iterator first, Iterator last) {
    for (; first != last; ++first)
      try_emplace(first->first, first->second);
  }
  // A key that is already there keeps its place.
  std::pair<iterator, bool> insert_or_assign(const K& key, V value) {
    const iterator found = find(key);
    if (found == end()) return try_emplace(key, std::move(value));
    found->second = std::move(value);
    return {found, false};
  }

  iterator erase(const_iterator position) {
    // The index goes first, because the key is read from the list node that the next line frees.
    index_.erase(position->first);
    return entries_.erase(position);
  }
  size_type erase(const K& key) {
    // The key may be a reference into the entry itself, since it is not read again after this
    // lookup.
    const iterator found = find(key);
    if (found == end()) return 0;
    erase(found);
    return 1;
  }
  void clear() {
    index_.clear();
    entries_.clear();
  }

  // Returns copies in insertion order, so a caller may change the map while walking them.
  std::vector<K> Keys() const {
    std::vector<K> keys;
    for (const auto& entry : entries_)
      keys.push_back(entry.first);
    return keys;
  }
  std::vector<V> Values() const {
    std::vector<V> values;
    for (const auto& entry : entries_)
      values.push_back(entry.second);
    return values;
  }

  // Order does not count.
  bool operator==(const OrderedMap& other) const {
    for (const auto& [key, value] : entries_) {
      const const_iterator found = other.find(key);
      if (found == other.end() || !(found->second == value)) return false;
    }
    // Keys are unique, so once every entry here has its match, equal sizes mean that the other map
    // has no extras.
    return size() == other.size();
  }

 private:
  std::list<value_type> entries_;
  std::map<K, iterator, std::less<>> index_;
};

}  // namespace quenzo
