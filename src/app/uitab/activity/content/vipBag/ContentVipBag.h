#pragma once
// The VIP gift-bag panel: one bag per VIP level from the shipped bag table,
// each sold for diamonds until the VIP record lists it bought, under a head
// strip telling how far the next VIP level is. A tap acts before the
// activity's start too. A purchase goes to the server; the panel changes
// only when the reply's marker event comes, and then only re-reads the head
// values and the row states.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/uitab/activity/content/base/ActivityVipListBase.h"
#include "app/uitab/activity/content/vipBag/ContentVipBagItem.h"
#include "app/uitab/activity/content/vipBag/VipBagHead.h"

namespace orv::app {
class ActivityObjVipBag;
}

namespace orv::app::activityUi {

class ContentVipBag : public ActivityVipListBase {
 public:
  static constexpr float kRowH = 110;

  using ActivityVipListBase::ActivityVipListBase;
  const char* typeName() const override { return "ContentVipBag"; }

  // The list under the top block and the head strip.
  void createMainBody() override;
  // The payload is not read: the values come from the player and the object.
  void doUpdateMarker(const nlohmann::json& payload) override;

  void createHeadInfo();
  void setVipData();
  void createItems() override;
  void setItemStatus() override;
  // A bag not buyable now: the VIP level first, then the diamonds.
  void checkBuy(int64_t vipLvl, int64_t needGold);

  VipBagHead* head() const { return head_.get(); }
  size_t rowCount() const { return itemArr_.size(); }
  ContentVipBagItem* bagRow(size_t i) const;

 protected:
  void doInit() override;
  // A bag's tap, by the row's state.
  void onRowTap(ActCTOneItemBase* row) override;

 private:
  ActivityObjVipBag* bagObj() const;

  std::shared_ptr<VipBagHead> head_;
};

}  // namespace orv::app::activityUi
