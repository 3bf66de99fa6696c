#pragma once
// One gem compose step (three of a gem into its product), 360 by 530: the
// compose chart (the material with its count held against the count needed,
// the product with its name), a preview of the product's attribute, the
// price and the buttons "一键合成" and "合   成". It sends nothing itself:
// after its checks (the coin first, then three gems, where the host's fitted
// gem may make the third) it hands the request to its host's callback; the
// host calls `success` once the reply is applied, and presses are ignored
// until the compose effect that follows has ended.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/models/goods/Goods.h"
#include "app/uitab/heroEquip/EquipCultivateOwner.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class BaseInfoPanel;
class EquipCompChart;
class NineEnabledButton;

class GemCompPanel : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 360, kHeight = 530;
  static constexpr const char* kFrame = "res/common/texture/background/bg_1.png";
  static constexpr const char* kBubble = "res/common/texture/background/bg_31.png";
  static constexpr const char* kCoin = "res/common/texture/coin.png";
  static constexpr const char* kUpArrow = "res/common/texture/decorate/superscript_1.png";
  // (use the fitted gem, product, always 0 (no composed gem is named), one-key)
  using Compose = std::function<void(bool useInlayGem, int64_t destId, int64_t compDestGem, bool isOneKey)>;

  // What the chart shows: the product, the material, its need and count.
  struct SubItem {
    int64_t ID = 0;
    int Num = 3;
    int64_t TotalNum = 0;  // held, counting the fitted gem when it makes the third
  };
  struct Data {
    int64_t DestID = 0, ID = 0;
    SubItem subItem;
  };

  GemCompPanel(std::weak_ptr<EquipCultivateOwner> host, Compose callback, bool showCompareAttrInfo);
  static std::shared_ptr<GemCompPanel> create(std::weak_ptr<EquipCultivateOwner> host, Compose callback,
                                              bool showCompareAttrInfo = true);
  const char* typeName() const override { return "GemCompPanel"; }

  // A compose record of the material (`DestID` not 0).
  void setData(const GemComposition& record);
  // The step that makes `productId`, from its recipe; nothing while
  // `mustRemove` is set. A product without a gem recipe shows nothing.
  void reset(int64_t productId);
  void refresh() { reset(getDestID()); }
  int64_t getDestID() const { return data_ ? data_->DestID : destId_; }
  // The host's reply was applied: the chart plays and recounts, the preview
  // is rebuilt; `fn` runs when the effect has ended.
  void success(std::function<void()> fn);
  void setWarnCallBack(std::function<void()> fn) { warnCallBack_ = std::move(fn); }
  void setEffectFinishCallBack(std::function<void()> fn) { effectFinishCallBack_ = std::move(fn); }
  void setMustRemove(bool on) { mustRemove_ = on; }
  void showLackInfo(bool show);
  void hideAllInfo();
  void setCostValue(int v);
  float getWidth() const { return kWidth; }
  float getHeight() const { return kHeight; }

  // A press of "一键合成" (true) or "合   成"; false when ignored or refused.
  bool press(bool oneKey);

  const std::optional<Data>& data() const { return data_; }
  bool useInlayGem() const { return useInlayGem_; }
  bool comping() const { return comping_; }
  int costCoin() const { return costCoin_; }
  EquipCompChart* chart() const { return chart_.get(); }
  // The chart's count: held, "/" and needed ("" without a step).
  std::string countText() const;
  engine::ui::Text* titleLab() const { return title_.get(); }
  engine::ui::Text* costLab() const { return cost_.get(); }
  engine::ui::Text* attrLab() const { return attr_.get(); }
  engine::ui::Text* attrRise() const { return rise_.get(); }
  BaseInfoPanel* lackSiteInfo() const { return lackSiteInfo_.get(); }
  engine::ui::Widget* touchArea() const { return touchArea_.get(); }
  NineEnabledButton* composeButton() const { return comp_.get(); }
  NineEnabledButton* oneKeyButton() const { return oneKey_.get(); }

 private:
  void build();
  void clear();
  void buildPreview();
  void effectFinish();

  std::weak_ptr<EquipCultivateOwner> controller_;
  Compose callback_;
  bool showCompareAttrInfo_;
  std::optional<Data> data_;
  int64_t destId_ = 0;
  int costCoin_ = 0;
  bool useInlayGem_ = false, mustRemove_ = false, comping_ = false;
  std::function<void()> warnCallBack_, effectFinishCallBack_, successCallBack_;
  std::shared_ptr<EquipCompChart> chart_;
  std::shared_ptr<engine::ui::Layout> costLine_, preview_;
  std::shared_ptr<engine::ui::Text> title_, cost_, heading_, attr_, rise_;
  std::shared_ptr<BaseInfoPanel> lackSiteInfo_;
  std::shared_ptr<engine::ui::Layout> touchArea_;
  std::shared_ptr<NineEnabledButton> comp_, oneKey_;
};

}  // namespace orv::app
