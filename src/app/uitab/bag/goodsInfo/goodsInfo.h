#pragma once
// The bag's item panel on the right of the bag screen: a top block, a body by
// the item's kind (gem holes and power of equipment, fitting kind and power
// of gems, the description block), the sell price, and two buttons: "出售"
// and an action chosen by the item's id (open, use, compose, forge, details).
// It slides in on the first held item, fades its body across to the next
// item, and slides out when the shown item runs out. It follows BAG_SELL,
// BAG_COM_GOODS {obj}, BATTLE_SUCCESS and BAG_ADD_GOODS until BAG_EXIT or
// until it leaves the scene.
//
// The delayed body swap runs as an action of the panel, so it dies with it.
#include <cstdint>
#include <memory>
#include <string>

#include "app/UIControl.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class Goods;
class infoLayoutTop;
class infoDesc;

// Fades a node together with its named children.
namespace fadeByChildArray {
void outAction(engine::Node& node, double seconds);
void inAction(engine::Node& node, double seconds);
}  // namespace fadeByChildArray

// The body of one item.
class infoLayout : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 348, kHeight = 500;
  static constexpr const char* kDivider = "res/common/texture/division_gray.png";
  explicit infoLayout(std::shared_ptr<Goods> goods);
  static std::shared_ptr<infoLayout> create(std::shared_ptr<Goods> goods);
  const char* typeName() const override { return "infoLayout"; }
  // 1 equipment, 2 gem, 3 consumable (and artifact unlock stones), 4 material, 5 shard, 0 other.
  static int bodyKindOf(int64_t goodsId);

  infoLayoutTop* top() const { return top_.get(); }
  infoDesc* desc() const { return desc_.get(); }
  const std::shared_ptr<Goods>& goods() const { return goods_; }
  engine::Node* gemRow() const { return gemRow_.get(); }
  engine::ui::Text* powerValue() const { return power_.get(); }
  engine::ui::Text* fitValue() const { return fit_.get(); }

 private:
  void build();
  std::shared_ptr<Goods> goods_;
  std::shared_ptr<infoLayoutTop> top_;
  std::shared_ptr<infoDesc> desc_;
  engine::NodePtr gemRow_;
  std::shared_ptr<engine::ui::Text> power_, fit_;
};

// The price plate and the two buttons.
class infoLayoutBot : public engine::ui::Layout {
 public:
  enum class Action { Info, Compose, OpenBox, UseVit, UseExp, Forge };
  static constexpr int kDialogZ = 20, kForgeZ = 1000, kForgeSourceZ = 1001;
  static constexpr float kButtonW = 100, kButtonH = 50, kPriceGap = 4;
  // The buttons' middles: the round menu button stands on the strip's right
  // end at the screen's lower right corner, so both keep left of it.
  static constexpr float kLeftButtonX = 56, kRightButtonX = 164;

  infoLayoutBot(std::shared_ptr<Goods> goods, std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<infoLayoutBot> create(std::shared_ptr<Goods> goods, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "infoLayoutBot"; }

  // Takes the item (when given), sets the right button and the price.
  void setBtnBuyType(std::shared_ptr<Goods> goods = nullptr);
  // The right button's action for an item, and its title (not looked up).
  static Action actionOf(const Goods& goods);
  static const char* titleOf(Action a);

  Action action() const { return action_; }
  NineEnabledButton* leftButton() const { return left_.get(); }
  NineEnabledButton* rightButton() const { return right_.get(); }
  engine::ui::Text* priceLabel() const { return price_.get(); }
  engine::ui::Text* priceCaption() const { return priceCap_.get(); }
  engine::ui::ImageView* priceCoin() const { return priceCoin_.get(); }
  const std::shared_ptr<Goods>& goods() const { return goods_; }

  // The actions (the buttons' handlers).
  void sell();
  void runAction_();
  // Closes the compose page a scroll's "锻造" opened, when one is open.
  void doRemoveEquipComPanel();
  engine::Node* equipComPanel() const { return equipCom_.lock().get(); }

 private:
  void build();
  void openDialog(const engine::NodePtr& dialog, int z);
  std::shared_ptr<Goods> goods_;
  std::weak_ptr<UIControl> uiC_;
  Action action_ = Action::Info;
  std::shared_ptr<NineEnabledButton> left_, right_;
  std::shared_ptr<engine::ui::Text> price_, priceCap_;
  std::shared_ptr<engine::ui::ImageView> priceCoin_;
  std::weak_ptr<engine::Node> equipCom_;
};

class goodsInfo : public NineEnabledImageView {
 public:
  static constexpr float kWidth = 360, kHeight = 510;
  static constexpr double kSlideSecs = 0.15, kFadeSecs = 0.3, kSwapSecs = 0.15;
  static constexpr float kHiddenX = 720, kEdgeGap = 8;
  static constexpr int kMoveSound = 5;
  static constexpr const char* kBackground = "res/common/texture/background/bg_1.png";

  goodsInfo(std::shared_ptr<Goods> goods, std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<goodsInfo> create(std::shared_ptr<Goods> goods, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "goodsInfo"; }

  void update(const std::shared_ptr<Goods>& goods);
  void removeObjNotificationListener();
  void onExit() override;

  bool shown() const { return show_; }
  infoLayout* child() const { return child_.get(); }
  infoLayoutBot* bot() const { return bot_.get(); }
  const std::shared_ptr<Goods>& goods() const { return goods_; }
  bool listening() const { return listening_; }

 private:
  void listen();
  void replaceBody(const std::shared_ptr<Goods>& goods);
  void postMoveSound() const;
  std::string key() const;

  std::shared_ptr<Goods> goods_;
  std::weak_ptr<UIControl> uiC_;
  bool show_ = false;
  bool listening_ = false;
  std::shared_ptr<infoLayout> child_;
  std::shared_ptr<infoLayoutBot> bot_;
};

}  // namespace orv::app
