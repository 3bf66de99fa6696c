#pragma once
// Gem composition: three gems of one level make one of the next.
//
// `GemCompPanel` (360 by 530): one step towards a product gem, the lower
// gem with the count held against three, the product, the price, the
// attribute the product adds (unless hidden) and the buttons "合   成" and
// "一键合成". It sends nothing itself: after its checks (coins, three gems,
// a worn gem counting when the host names one) it hands the request to its
// host's callback, and `success` refreshes it when the reply came.
//
// `GemCompPanelNew` (360 by 530): the whole line of a gem as eight compose
// rows, each with its own two buttons that compose through the bag model
// with the wrapper given as the reply's owner; a reply writes the counts and
// the coin, refreshes the rows and posts BAG_COM_GOODS and the compose sound.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "app/uitab/heroEquip/EquipCultivateOwner.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class NineEnabledButton;

// The step that makes `productId`: the lower gem of its line and its price;
// nothing for the first gem of a line or a gem that no lower gem makes.
struct GemStep {
  int64_t materialId = 0;
  int64_t productId = 0;
  int need = 3;
  int cost = 0;
};
std::optional<GemStep> gemStepTo(int64_t productId);

class GemCompPanel : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 360, kHeight = 530;
  // (use the worn gem, product, the gem composed into it, one-key)
  using Compose = std::function<void(bool useInlayGem, int64_t destId, int64_t compDestGem, bool isOneKey)>;

  GemCompPanel(std::weak_ptr<EquipCultivateOwner> host, Compose callback, bool showAttrRise);
  static std::shared_ptr<GemCompPanel> create(std::weak_ptr<EquipCultivateOwner> host, Compose callback,
                                              bool showAttrRise = true);
  const char* typeName() const override { return "GemCompPanel"; }

  void reset(int64_t gemId);
  void refresh();
  // After a successful reply: re-reads and calls `fn`.
  void success(std::function<void()> fn);
  void setWarnCallBack(std::function<void()> fn) { onWarn_ = std::move(fn); }
  float getWidth() const { return kWidth; }
  float getHeight() const { return kHeight; }

  // A press of one of the buttons; false when a check refused.
  bool press(bool oneKey);

  const std::optional<GemStep>& step() const { return step_; }
  engine::ui::Text* countLabel() const { return count_.get(); }
  engine::ui::Text* attrRise() const { return rise_.get(); }
  engine::ui::Text* hint() const { return hint_.get(); }
  NineEnabledButton* composeButton() const { return comp_.get(); }
  NineEnabledButton* oneKeyButton() const { return oneKey_.get(); }

 private:
  void build();
  int64_t usable() const;
  std::weak_ptr<EquipCultivateOwner> host_;
  Compose callback_;
  bool showAttrRise_;
  std::optional<GemStep> step_;
  std::function<void()> onWarn_;
  std::shared_ptr<engine::ui::Layout> chart_;
  std::shared_ptr<engine::ui::Text> count_, cost_, rise_, hint_;
  std::shared_ptr<NineEnabledButton> comp_, oneKey_;
};

class GemCompPanelNew : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 360, kHeight = 530, kRowH = 110;
  static constexpr const char* kFrame = "res/common/texture/background/bg_1.png";

  explicit GemCompPanelNew(std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<GemCompPanelNew> create(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "GemCompPanelNew"; }

  // Lists the eight steps of the gem's line and scrolls to the gem's row.
  void setData(int64_t gemId);
  // Composes the product of row `index` (0 to 7); false when refused.
  bool composeRow(size_t index, bool oneKey);
  void refreshRows();

  engine::ui::ImageView* frameBg() const { return frameBg_.get(); }
  engine::ui::ListView* list() const { return list_.get(); }
  const std::vector<GemStep>& rows() const { return steps_; }
  engine::ui::Text* rowCount(size_t index) const;
  std::optional<size_t> focusedRow() const { return focus_; }

 private:
  void build();
  std::weak_ptr<UIControl> uiC_;
  std::shared_ptr<engine::ui::ImageView> frameBg_;
  std::shared_ptr<engine::ui::ListView> list_;
  std::vector<GemStep> steps_;
  std::vector<std::shared_ptr<engine::ui::Text>> counts_;
  std::optional<size_t> focus_;
};

}  // namespace orv::app
