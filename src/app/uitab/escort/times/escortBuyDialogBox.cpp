#include "app/uitab/escort/times/escortBuyDialogBox.h"

#include "app/common/ClientConstants.h"
#include "app/models/escort/EscortReplies.h"
#include "app/network/MsgID.h"

namespace orv::app::escortUi {

namespace {

const EscortBuyKind& escortRunsKind() {
  static const EscortBuyKind k{"escortBuyDialogBox",
                               EVF_BuyENum,
                               "本次可以购买护送次数",
                               MsgID::msgid_P_BUY_ESCORT_NUM_REQ,
                               MsgID::msgid_P_BUY_ESCORT_NUM_ACK,
                               &escortReplies::applyBuyEscortNum,
                               &costEscortMax::create,
                               true};
  return k;
}

}  // namespace

escortBuyDialogBox::escortBuyDialogBox(std::weak_ptr<UIControl> uiC) : EscortBuyBox(std::move(uiC), escortRunsKind()) {}

std::shared_ptr<escortBuyDialogBox> escortBuyDialogBox::create(std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<escortBuyDialogBox>(std::move(uiC));
  d->open();
  return d;
}

}  // namespace orv::app::escortUi
