/*
 * Keeps a map from goods id to chosen count and checks it against the bag whenever a request or a
 * comparison is needed. Stored counts stay positive, since setNum() erases at zero or below and
 * push() starts at 1. A shrinking bag does not change the map by itself: heldChoice() caps copies,
 * while overHeld() reports the excess for a caller to lower through setNum().
 */
#include "app/uitab/privateShop/breakDown/iconStateController.h"

#include <algorithm>
#include <climits>

#include "app/models/BagM.h"
#include "app/uitab/privateShop/breakDown/goodsIcon.h"

namespace orv::app::priShop {

int64_t heldCountOf(int64_t goodsId) {
  // The range test precedes the narrowing cast, so an id too large for an int gives 0 instead of
  // wrapping onto another id.
  if (!BagM || goodsId < 1 || goodsId > INT32_MAX) return 0;
  return std::max<int64_t>(0, BagM->getNumById(static_cast<int>(goodsId)));
}

void iconStateController::reset() { numMap_.clear(); }

void iconStateController::setState(goodsIcon& icon) const { icon.setUseNum(numOf(icon.getId())); }

void iconStateController::push(const goodsIcon& icon) {
  const int64_t id = icon.getId();
  auto it = numMap_.find(id);
  if (it == numMap_.end()) {
    // A tap on a kind the bag no longer holds chooses nothing.
    if (icon.getUseNum() > 0) numMap_[id] = 1;
    return;
  }
  if (!icon.isFull()) it->second = std::min(it->second + 1, kMaxCount);
}

void iconStateController::setNum(int64_t goodsId, int64_t num) {
  if (num <= 0) numMap_.erase(goodsId);
  else numMap_[goodsId] = std::min(num, kMaxCount);
}

int64_t iconStateController::numOf(int64_t goodsId) const {
  auto it = numMap_.find(goodsId);
  return it == numMap_.end() ? 0 : it->second;
}

std::vector<std::pair<int, int64_t>> iconStateController::heldChoice() const {
  std::vector<std::pair<int, int64_t>> out;
  for (const auto& [id, num] : numMap_) {
    // With 5 chosen and 3 held, n is 3 and the map keeps 5. A positive n also means heldCountOf()
    // accepted the id, so the cast to int below loses nothing.
    const int64_t n = std::min(num, heldCountOf(id));
    if (n > 0) out.emplace_back(static_cast<int>(id), n);
  }
  return out;
}

std::optional<ShopRequest> iconStateController::buildRequest() const {
  auto stones = heldChoice();
  if (stones.empty()) return std::nullopt;
  return shopRequests::breakDown(stones);
}

std::vector<std::pair<int64_t, int64_t>> iconStateController::overHeld() const {
  std::vector<std::pair<int64_t, int64_t>> out;
  for (const auto& [id, num] : numMap_)
    if (const int64_t held = heldCountOf(id); num > held) out.emplace_back(id, held);
  return out;
}

}  // namespace orv::app::priShop
