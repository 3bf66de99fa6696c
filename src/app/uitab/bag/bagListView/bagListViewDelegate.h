#pragma once
// The bag screen's list: bag icons (uiBagGoodsIcon), sort type 1, the
// selection highlight, and four more rebuild events (BAG_NUM_UPDATE,
// BAG_COM_GOODS, INSTANCE_UPDATA, BATTLE_SUCCESS).
//
// The highlight (`bagIconSelectLight`) is one record for the whole program:
// the goods id of the highlighted item and its icon, held weakly, so that an
// icon dropped by a rebuild is simply forgotten. Every icon built asks it
// (setState), so the highlight follows its item through rebuilds.
#include <cstdint>
#include <memory>

#include "app/uitab/bag/bagListView/listViewBaseDelegate.h"
#include "app/uitab/common/goodsIcon/uiBagGoodsIcon.h"

namespace orv::app {

namespace bagIconSelectLight {
// Clears the record.
void reset();
// After a tap: the same item blinks again; another item takes the highlight.
void push(uiBagGoodsIcon& icon);
// Hides the held icon's glow when it still exists, and clears the record.
void pop();
// For each icon built: the held item's icon blinks and becomes the held one.
void setState(uiBagGoodsIcon& icon);
int64_t heldId();
uiBagGoodsIcon* heldIcon();
}  // namespace bagIconSelectLight

class bagListViewDelegate : public listViewBaseDelegate {
 public:
  static constexpr int kSortType = 1;
  // What an empty tab says.
  static constexpr const char* kEmptyText = "这里还没有这类物品";
  // A soul stone's portrait stands 12 points left of its frame and 13 below
  // it, and the chosen icon's glow reaches 10 past its frame on every side:
  // the kit's 12 between cells let a chosen icon's glow run under the next
  // stone's portrait. 20 keeps the two apart, and the list is widened to hold it.
  static constexpr float kCellGap = 20;
  // Makes, wires and starts listening.
  static std::shared_ptr<bagListViewDelegate> create();
  bagListViewDelegate();
};

}  // namespace orv::app
