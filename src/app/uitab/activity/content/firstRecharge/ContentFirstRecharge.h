#pragma once
// The first-recharge gift as an activity panel: the double-reward frame with
// the gift's picture, one claim row for the activity's first reward step
// instead of the mode button, and the recharge button in the bottom bar. No
// tab of the activity list takes its type, so the activity screen does not
// show it; it stands in the type table for that type.
#include <memory>
#include <vector>

#include "app/uitab/activity/content/base/ActCTOneItemBase.h"
#include "app/uitab/activity/content/double/ContentHeroinsGoodsDouble.h"

namespace orv::app::activityUi {

// The claim row of the gift: its state is the data object's for its index.
class FirstRechargeItem : public ActCTOneItemBase {
 public:
  using ActCTOneItemBase::ActCTOneItemBase;
  const char* typeName() const override { return "FirstRechargeItem"; }
  static std::shared_ptr<FirstRechargeItem> create(ActRowParams param);
  // Shows the state `obj` gives the row's own index.
  void setItemReceivedType(const ActivityObjBase& obj);
};

class ContentFirstRecharge : public ContentHeroinsGoodsDouble {
 public:
  static constexpr float kRowBaseH = 85;

  using ContentHeroinsGoodsDouble::ContentHeroinsGoodsDouble;
  const char* typeName() const override { return "ContentFirstRecharge"; }

  void doUpdateMarker(const nlohmann::json& payload) override;
  void setItemStatus();

  const std::vector<std::shared_ptr<FirstRechargeItem>>& itemArr() const { return itemArr_; }
  engine::ui::Button* rechargeBtn() const { return rechargeBtn_.get(); }

 protected:
  void doInit() override;
  void initTypeParam() override;
  void showBgBody() override;
  void showFirstRechargeEnc();
  void goToMode() override {}
  void onBtnClickAfterCheckIsReadyActive(ActCTOneItemBase* row) override;
  void doCountDonw() override;

 private:
  bool permanent() const;

  std::vector<std::shared_ptr<FirstRechargeItem>> itemArr_;
  engine::ui::ButtonPtr rechargeBtn_;
};

}  // namespace orv::app::activityUi
