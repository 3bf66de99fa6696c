#pragma once
// The recharge catalogue, keyed by item id PID (1 to 10): the recharge kind
// (1 ordinary, 2 month card, 3 permanent card), the VIP experience an item
// gives (equal to the diamonds bought), the bonuses, the badges, the display
// order and the texts. Prices are display text only: this build has no
// purchase path and keeps no store identifiers.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct VipBuyRow {
  int PID = 0;
  int RcType = 0;
  int VipExp = 0;
  std::string RMB;          // the price as shown
  int EncGold = 0;          // diamonds of an ordinary purchase
  int FirstEncExtGold = 0;  // extra diamonds of the first purchase
  int Recommend = 0;        // the badge shown ordinarily
  int FirstRecommend = 0;   // the badge shown before the first purchase
  int OrderIdx = 0;         // display order
  TextPair RcSubject, RcDesc, EncDesc, FirstEncExtDesc;
};

class VipBuyProp : public KeyedTable<VipBuyRow, 1> {
 public:
  static constexpr std::string_view kName = "vipbuyprop";
  static constexpr int kMonthCard = 2;
  static LoadResult<VipBuyProp> load(std::string_view text, const std::string& file);
};

const VipBuyProp& vipbuyprop();

}  // namespace orv::app::props
