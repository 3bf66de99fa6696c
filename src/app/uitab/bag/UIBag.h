#pragma once
// The bag screen (bag type 1): the base's tabs, the list of the chosen tabs'
// items and, from the first icon tap on, the item panel on the right.
#include <memory>

#include "app/uitab/bag/UIBaseBag.h"
#include "app/uitab/bag/bagListView/bagListViewDelegate.h"

namespace orv::app {

class Goods;
class goodsInfo;

class UIBag : public UIBaseBag {
 public:
  static constexpr float kInfoX = 350;
  UIBag() : UIBaseBag(1) {}
  const char* className() const override { return "UIBag"; }

  // Shows the item in the item panel, made on the first call.
  void showInfoView(const std::shared_ptr<Goods>& goods);
  goodsInfo* info() const { return info_.get(); }
  bagListViewDelegate* listDelegate() const { return list_.get(); }

 protected:
  void afterEnter() override;
  void beforeExit() override;

 private:
  std::shared_ptr<bagListViewDelegate> list_;
  std::shared_ptr<goodsInfo> info_;
  bool listening_ = false;
};

}  // namespace orv::app
