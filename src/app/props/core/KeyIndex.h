#pragma once
// Constant-time lookup of whole-number keys: a direct array when the keys are
// close together (levels 1 to 90, stars 1 to 10), a hash map when sparse.
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orv::app::props {

class KeyIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // Entries must have distinct keys.
  void build(std::vector<std::pair<int, uint32_t>> entries);
  uint32_t find(int key) const {
    if (dense_) {
      int64_t i = static_cast<int64_t>(key) - base_;
      return (i >= 0 && i < static_cast<int64_t>(slots_.size())) ? slots_[static_cast<size_t>(i)] : kNone;
    }
    auto it = sparse_.find(key);
    return it == sparse_.end() ? kNone : it->second;
  }
  // All keys, ascending.
  const std::vector<int>& keys() const { return keys_; }
  std::size_t size() const { return keys_.size(); }

 private:
  bool dense_ = true;
  int base_ = 0;
  std::vector<uint32_t> slots_;
  std::unordered_map<int, uint32_t> sparse_;
  std::vector<int> keys_;
};

// Rows keyed by one to three whole numbers, looked up level by level.
class NestedIndex {
 public:
  // keys[r] holds the key tuple of row r (all of one length). On a repeated
  // tuple, returns the index of the later row and builds nothing.
  std::optional<uint32_t> build(const std::vector<std::vector<int>>& keys, std::size_t levels);

  // The row of the tuple, or KeyIndex::kNone as soon as one level is absent.
  uint32_t find(std::span<const int> keys) const {
    if (nodes_.empty() || keys.size() != levels_) return KeyIndex::kNone;
    uint32_t node = 0;
    for (std::size_t l = 0; l < levels_; ++l) {
      uint32_t v = nodes_[node].find(keys[l]);
      if (v == KeyIndex::kNone || l + 1 == levels_) return v;
      node = v;
    }
    return KeyIndex::kNone;
  }
  // The keys of the level below the first key, ascending; nothing when the
  // first key is absent or the table has one level.
  const std::vector<int>* keysUnder(int first) const;
  // The first-level keys, ascending.
  const std::vector<int>& firstKeys() const;

 private:
  std::vector<KeyIndex> nodes_;  // nodes_[0] is the first level
  std::size_t levels_ = 0;
};

}  // namespace orv::app::props
