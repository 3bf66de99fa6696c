#pragma once
// The merchant's two shops as its screens name them, the price currencies
// of a goods cell, and the buy event the goods cells, the buy box and the
// shop screen pass between them.
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/models/privateShop/PriShopReplies.h"

namespace orv::app::priShop {

// The shop types of the server's ShopType. The router names the soul branch
// with a value of its own (its shop list's SHOP_HEROCHIP, 9); `shopTypeOf`
// maps it.
inline constexpr int SHOP_MYSTERY = SHOP_TYPE_MYSTERY;    // the grid shop, 5
inline constexpr int SHOP_HEROCHIP = SHOP_TYPE_HEROCHIP;  // the soul branch, 6

// The price currency of a goods cell (SHOP_HEROCHIP for hero chips).
inline constexpr int SHOP_M_NORMAL = 1;  // coin
inline constexpr int SHOP_M_GLOD = 2;    // gold

// The shop type of a router argument: null gives SHOP_MYSTERY, the router's
// soul-branch value `routerSoulBranch` and 6 give SHOP_HEROCHIP, 5
// SHOP_MYSTERY; any other value is none (the caller logs it and opens the
// grid shop).
std::optional<int> shopTypeOf(const nlohmann::json& routerArg, int routerSoulBranch);

// The payload of SHOP_BUY.
struct ShopBuyPayload {
  int id = 0;       // goods id
  int64_t num = 0;  // count in the cell
  int index = 0;    // cell index, from 1
  int shopType = 0;
  int mType = 0;           // SHOP_M_NORMAL, SHOP_M_GLOD or SHOP_HEROCHIP
  int64_t mNum = 0;        // the price
  bool sellState = false;  // sold out
  int showType = 1;        // 1: a cell was chosen; 2: the buy box was confirmed

  nlohmann::json toJson() const;
  // None (and a log line) when a field is missing or out of range.
  static std::optional<ShopBuyPayload> fromJson(const nlohmann::json& data);
};

}  // namespace orv::app::priShop
