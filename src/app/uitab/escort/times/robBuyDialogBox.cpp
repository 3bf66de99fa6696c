#include "app/uitab/escort/times/robBuyDialogBox.h"

#include "app/common/ClientConstants.h"
#include "app/models/escort/EscortReplies.h"
#include "app/network/MsgID.h"

namespace orv::app::escortUi {

namespace {

const EscortBuyKind& escortRobsKind() {
  static const EscortBuyKind k{"robBuyDialogBox",
                               EVF_BuyRobNum,
                               "本次可以购买打劫次数",
                               MsgID::msgid_P_BUY_ROB_NUM_REQ,
                               MsgID::msgid_P_BUY_ROB_NUM_ACK,
                               &escortReplies::applyBuyRobNum,
                               &costRobMax::create,
                               false};
  return k;
}

}  // namespace

robBuyDialogBox::robBuyDialogBox(std::weak_ptr<UIControl> uiC) : EscortBuyBox(std::move(uiC), escortRobsKind()) {}

std::shared_ptr<robBuyDialogBox> robBuyDialogBox::create(std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<robBuyDialogBox>(std::move(uiC));
  d->open();
  return d;
}

}  // namespace orv::app::escortUi
