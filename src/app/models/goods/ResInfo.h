#pragma once
// A player resource as item lists and tooltips show it: the goods id that
// stands for it, its name and description in the build's language, and the
// amount the player holds now (read afresh on every call).
#include <cstdint>
#include <optional>
#include <string>

namespace orv::app {

struct ResInfo {
  int kind = 0;                  // an ERK_ kind
  std::optional<int> goodsId;    // none for a kind no goods id stands for
  std::string name;              // empty for a kind without texts
  std::string desc;
  int64_t hasNum = 0;            // the player's amount; 0 without a player record
  std::string hasNumText() const;  // the amount in the short form of counts
};

// The resource of a kind; nothing (logged once per kind) for a kind without a row.
std::optional<ResInfo> resInfoOfKind(int kind);
// The resource kind a goods id stands for; nothing for an ordinary item.
std::optional<int> resKindOfGoods(int64_t goodsId);

}  // namespace orv::app
