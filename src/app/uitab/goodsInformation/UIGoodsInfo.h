#pragma once
// The item information popup: for one goods id, in sections, what the item
// composes into, what it is made of, its shard, the heroes that need it to
// rise in quality, the campaign instances that drop it and the other
// features that sell or give it, with jumps to open instances and features.
// A finger on a row's icon shows the item's tooltip above the popup. It
// closes on BAG_GOODS_INFO_CLOSE (its close button posts it, and so does a
// row that jumps away); its listeners go with it however it leaves.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "app/uitab/common/goodsIcon/baseTowLvlUI.h"
#include "app/uitab/common/touchInfo/itemInfo.h"
#include "app/uitab/goodsInformation/LstViewItem.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class UIGoodsInfo : public baseTowLvlUI {
 public:
  static constexpr const char* kListenerKey = "UIGoodsInfo";
  static constexpr float kWidth = 600, kHeight = 440, kListWidth = 500, kListHeight = 278;
  static constexpr int kTooltipDepth = 999;

  UIGoodsInfo(int64_t propId, std::weak_ptr<UIControl> uiC, std::string soundName);
  // A popup made and never shown takes its tooltip away too.
  ~UIGoodsInfo() override;
  // Builds and shows the popup; the caller adds it to a layer.
  static std::shared_ptr<UIGoodsInfo> create(int64_t propId, UIControl* uiC, std::string soundName = "");
  const char* typeName() const override { return "UIGoodsInfo"; }

  int64_t propId() const { return propId_; }
  bool isEmpty() const { return isEmpty_; }
  engine::ui::ListView& lst() { return *lst_; }
  // The sections in list order.
  std::vector<goodsInformation::LstViewItem*> sections() const;
  itemInfo* tooltip() const { return tip_.get(); }
  engine::ui::Text* titleLab() const { return title_.get(); }

  void onExit() override;

 private:
  void build();
  void _initTitle();
  void _initLstItemByPropId();
  void initEquipData(const Goods& obj);
  void initComData(const Goods& obj);
  void initChipCom(const Goods& obj);
  void initMateData();
  void initEmptyData();
  void push(const std::shared_ptr<goodsInformation::LstViewItem>& section);
  void onClose();
  void dropListeners();

  int64_t propId_;
  std::weak_ptr<UIControl> uiC_;
  bool isEmpty_ = true;
  bool listening_ = false;
  std::shared_ptr<engine::ui::ListView> lst_;
  std::shared_ptr<engine::ui::Text> title_;
  std::shared_ptr<itemInfo> tip_;
};

}  // namespace orv::app
