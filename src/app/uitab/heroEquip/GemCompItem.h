#pragma once
// One compose step of a gem line: three of the row's gem (the material, in
// the strip below) make its product (the big icon), for a price in coin. The
// two buttons are live exactly while the bag holds three of the material.
// A press checks the coin first (the coin-lack dialog when short), then
// sends the compose request through the bag model, which registers the
// reply's handler just before it sends: every reply goes to the row that
// asked, and from there to the row's reply callback (the line's panel).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/UIControl.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class GemCompIcon;
class NineEnabledButton;

class GemCompItem : public engine::ui::Layout {
 public:
  // The material's strip (with the buttons) under the product.
  static constexpr float kWidth = 340, kHeight = 216, kStripHeight = 120;
  static constexpr double kProductEffectDelay = 0.3;
  static constexpr const char* kCoin = "res/common/texture/coin.png";
  static constexpr const char* kStrip = "res/common/texture/background/bg_1.png";
  static constexpr int kInfoZ = 20;
  static constexpr engine::Color3B kEnough{0, 255, 0}, kShort{255, 0, 0};
  // After a reply was applied: the product it made, none when the reply
  // named none (the counts and the coin it carried are applied all the same).
  using Replied = std::function<void(std::optional<int64_t> madeId)>;

  GemCompItem(int64_t gemId, std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<GemCompItem> create(int64_t gemId, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "GemCompItem"; }

  // Re-reads the step of `gemId` (or of the row's gem) and the bag; the row
  // whose product is `madeId` plays its effect.
  void setData(std::optional<int64_t> madeId = std::nullopt, std::optional<int64_t> gemId = std::nullopt);
  void setButtonEnabled(bool on);
  // The small effect on the material at once, the big one on the product
  // 0.3 s later (an action of the row's own).
  void playEffect();
  // The buttons: false when refused (coin or material short, no session).
  bool onkeyCompose();
  bool doCompose();
  void setReplied(Replied fn) { replied_ = std::move(fn); }

  int64_t getID() const { return id_; }
  int64_t getDestID() const { return destId_; }
  int getCostCoin() const { return costCoin_; }
  GemCompIcon* icon1() const { return icon1_.get(); }
  GemCompIcon* icon2() const { return icon2_.get(); }
  engine::ui::Text* nameLab1() const { return nameLab1_.get(); }
  engine::ui::Text* attrLab() const { return attrLab_.get(); }
  engine::ui::Text* nameLab2() const { return nameLab2_.get(); }
  engine::ui::Text* numLab() const { return numLab_.get(); }
  engine::ui::Text* costLab() const { return costLab_.get(); }
  engine::ui::ImageView* costCoin() const { return coin_.get(); }
  NineEnabledButton* onKeyComBtn() const { return oneKeyBtn_.get(); }
  NineEnabledButton* comBtn() const { return comBtn_.get(); }

 private:
  void build();
  bool send(bool oneKey);
  void showMaterialInfo();

  int64_t id_;
  std::shared_ptr<engine::ui::ImageView> coin_;
  std::weak_ptr<UIControl> uiC_;
  int64_t destId_ = 0;
  int costCoin_ = 0;
  int need_ = 3;
  Replied replied_;
  std::shared_ptr<GemCompIcon> icon1_, icon2_;
  std::shared_ptr<engine::ui::Text> nameLab1_, attrLab_, nameLab2_, numLab_, costLab_;
  std::shared_ptr<NineEnabledButton> oneKeyBtn_, comBtn_;
};

}  // namespace orv::app
