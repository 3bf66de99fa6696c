/*
 * Checks loosely typed JSON before the shop acts on it. shopTypeOf() reduces a router argument to
 * one of two shop types, and fromJson() accepts a purchase as a whole or not at all. toJson()
 * writes the same keys that fromJson() reads, so a valid payload survives the round trip.
 */
#include "app/uitab/privateShop/ShopKinds.h"

#include <limits>

#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app::priShop {

std::optional<int> shopTypeOf(const nlohmann::json& routerArg, int routerSoulBranch) {
  if (routerArg.is_null()) return SHOP_MYSTERY;
  const std::optional<int64_t> v = platform::intValue(routerArg);
  if (!v) return std::nullopt;
  // Tested first, so the router's own branch number wins if it happens to equal SHOP_MYSTERY.
  if (*v == routerSoulBranch || *v == SHOP_HEROCHIP) return SHOP_HEROCHIP;
  if (*v == SHOP_MYSTERY) return SHOP_MYSTERY;
  return std::nullopt;
}

nlohmann::json ShopBuyPayload::toJson() const {
  return {{"id", id},       {"num", num},   {"index", index},         {"shopType", shopType},
          {"mType", mType}, {"mNum", mNum}, {"sellState", sellState}, {"showType", showType}};
}

namespace {

// The range is checked before the cast. With an upper limit of 2147483647, a value of 3000000000
// is refused instead of being cut down to fit an int. On failure `out` keeps its old value.
template <class Int>
bool buyField(const nlohmann::json& data, const char* key, int64_t lo, int64_t hi, Int& out) {
  auto it = data.find(key);
  if (it == data.end()) return false;
  const std::optional<int64_t> v = platform::intValue(*it, lo, hi);
  if (!v) return false;
  out = static_cast<Int>(*v);
  return true;
}

}  // namespace

std::optional<ShopBuyPayload> ShopBuyPayload::fromJson(const nlohmann::json& data) {
  constexpr int64_t kIntMax = std::numeric_limits<int>::max();
  constexpr int64_t kBig = std::numeric_limits<int64_t>::max();
  ShopBuyPayload p;
  bool ok = data.is_object();
  ok = ok && buyField(data, "id", 1, kIntMax, p.id);
  ok = ok && buyField(data, "num", 0, kBig, p.num);
  ok = ok && buyField(data, "index", 1, kIntMax, p.index);
  ok = ok && buyField(data, "mType", 0, kIntMax, p.mType);
  ok = ok && buyField(data, "mNum", 0, kBig, p.mNum);
  ok = ok && buyField(data, "showType", 1, 2, p.showType);
  if (ok) {
    auto st = data.find("sellState");
    // The type is tested before get<bool>(), which throws on other types; a 1 or "true" is
    // refused.
    ok = st != data.end() && st->is_boolean();
    if (ok) p.sellState = st->get<bool>();
  }
  if (!ok) {
    logError("SHOP_BUY: a payload without its goods, cell, price or kind is ignored");
    return std::nullopt;
  }
  // This field is optional: the result is ignored, and a missing or bad value leaves the default
  // in place.
  buyField(data, "shopType", 0, kIntMax, p.shopType);
  return p;
}

}  // namespace orv::app::priShop
