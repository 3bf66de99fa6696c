#pragma once
// The chosen counts of the break-down: goods id -> stones chosen, shared by
// the view's grid icons. A tap adds one stone (up to the count held), the
// count dialog and the chosen list set a count, the reply clears them. The
// request is built from the counts capped at what the bag holds at that
// moment: the bag may change while the view is open.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "app/models/privateShop/PriShopReplies.h"

namespace orv::app::priShop {

class goodsIcon;

class iconStateController {
 public:
  // A count above this is no count a player could choose.
  static constexpr int64_t kMaxCount = 1'000'000'000;

  // Starts from an empty choice.
  void reset();
  // The icon shows its id's chosen count (a rebuilt list keeps the choice).
  void setState(goodsIcon& icon) const;
  // A tap on the icon: a new id enters with 1; a known id grows by 1 unless
  // the icon is full.
  void push(const goodsIcon& icon);
  // The count of an id set outright (count dialog, chosen list); 0 drops it.
  void setNum(int64_t goodsId, int64_t num);
  void clear() { reset(); }

  int64_t numOf(int64_t goodsId) const;
  int kindNum() const { return static_cast<int>(numMap_.size()); }
  const std::map<int64_t, int64_t>& numMap() const { return numMap_; }

  // The chosen stones, each count capped at the count held now; kinds no
  // longer held are left out.
  std::vector<std::pair<int, int64_t>> heldChoice() const;
  // The break-down request of heldChoice(); none when nothing is left.
  std::optional<ShopRequest> buildRequest() const;
  // The ids whose chosen count is above the count held, with the count held.
  std::vector<std::pair<int64_t, int64_t>> overHeld() const;

 private:
  std::map<int64_t, int64_t> numMap_;
};

// The count the bag holds of a goods id (0 without a bag).
int64_t heldCountOf(int64_t goodsId);

}  // namespace orv::app::priShop
