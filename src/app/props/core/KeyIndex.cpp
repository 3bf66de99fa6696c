/*
 * Builds the lookup structures behind keyed tables. A NestedIndex is a tree of KeyIndex nodes held
 * in one vector: above the last level a found value is the number of the next node, at the last
 * level it is a row number. Until a build succeeds there are no nodes, and lookups find nothing.
 */
#include "app/props/core/KeyIndex.h"

#include <algorithm>
#include <map>

namespace orv::app::props {

void KeyIndex::build(std::vector<std::pair<int, uint32_t>> entries) {
  std::sort(entries.begin(), entries.end());
  keys_.clear();
  slots_.clear();
  sparse_.clear();
  for (const auto& e : entries) keys_.push_back(e.first);
  if (entries.empty()) {
    dense_ = true;
    base_ = 0;
    return;
  }
  const int64_t lo = entries.front().first, hi = entries.back().first;
  const int64_t span = hi - lo + 1;
  // Ninety keys 1 to 90 span 90, within 2 * 90 + 16 = 196, so they get an array; keys 1 and 1000
  // span 1000, over 20, and get the map. The 64-bit span cannot overflow.
  dense_ = span <= static_cast<int64_t>(2 * entries.size() + 16);
  if (dense_) {
    base_ = static_cast<int>(lo);
    slots_.assign(static_cast<size_t>(span), kNone);
    for (const auto& e : entries) slots_[static_cast<size_t>(e.first - lo)] = e.second;
  } else {
    sparse_.reserve(entries.size());
    for (const auto& e : entries) sparse_.emplace(e.first, e.second);
  }
}

std::optional<uint32_t> NestedIndex::build(const std::vector<std::vector<int>>& keys, std::size_t levels) {
  nodes_.clear();
  levels_ = levels;
  // Group rows level by level through an ordered tree, then freeze each node.
  struct Tmp {
    std::map<int, uint32_t> children;  // key -> child Tmp index, or row at the last level
  };
  std::vector<Tmp> tmp(1);
  for (uint32_t r = 0; r < keys.size(); ++r) {
    uint32_t node = 0;
    for (std::size_t l = 0; l < levels; ++l) {
      auto& children = tmp[node].children;
      auto it = children.find(keys[r][l]);
      if (l + 1 == levels) {
        if (it != children.end()) {
          nodes_.clear();
          return r;
        }
        children.emplace(keys[r][l], r);
      } else if (it == children.end()) {
        tmp.emplace_back();
        uint32_t child = static_cast<uint32_t>(tmp.size() - 1);
        // Indexed afresh because emplace_back may have moved the nodes, leaving `children`
        // dangling.
        tmp[node].children.emplace(keys[r][l], child);
        node = child;
      } else {
        node = it->second;
      }
    }
  }
  nodes_.resize(tmp.size());
  for (size_t n = 0; n < tmp.size(); ++n)
    nodes_[n].build(std::vector<std::pair<int, uint32_t>>(tmp[n].children.begin(), tmp[n].children.end()));
  return std::nullopt;
}

const std::vector<int>* NestedIndex::keysUnder(int first) const {
  // With one level the values are row numbers, which must not be used as node numbers.
  if (levels_ < 2 || nodes_.empty()) return nullptr;
  uint32_t child = nodes_[0].find(first);
  return child == KeyIndex::kNone ? nullptr : &nodes_[child].keys();
}

const std::vector<int>& NestedIndex::firstKeys() const {
  static const std::vector<int> kEmpty;
  return nodes_.empty() ? kEmpty : nodes_[0].keys();
}

}  // namespace orv::app::props
