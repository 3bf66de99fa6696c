#pragma once
// The bag's goods icon: the goods icon with the count held, the box marker,
// the use-level tag of equipment and gems, the green tick of a shard the bag
// holds enough of to compose, and the blinking selection glow.
#include <functional>
#include <memory>
#include <optional>

#include "app/common/MyArm.h"
#include "app/uitab/common/goodsIcon/goodsNumLabController.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv {
class Random;
}

namespace orv::app {

class uiBagGoodsIcon : public engine::ui::Layout {
 public:
  static constexpr const char* kMarker = "res/common/texture/decorate/marker_2.png";
  static constexpr const char* kTick = "res/common/texture/tick_green.png";
  static constexpr const char* kLvlBadge = "res/common/texture/head/hero_lvl_bg.png";
  static constexpr const char* kGlowDir = "res/common/animations/effect/goods_select/";
  static constexpr const char* kGlowName = "tab_23";
  static constexpr int kIconZ = 10, kMarkZ = 11, kLvlZ = 29;
  static constexpr double kTouchBackSecs = 0.05;

  explicit uiBagGoodsIcon(int64_t goodsId);
  // Builds the parts (they hold the icon weakly, so it must be shared first).
  static std::shared_ptr<uiBagGoodsIcon> create(int64_t goodsId);
  const char* typeName() const override { return "uiBagGoodsIcon"; }

  void showMarker();
  void hideMarker();
  // Switches the level tag's enabled state off (hiding it with everything under it).
  void hiddenLvlTag();
  const std::shared_ptr<Goods>& getGoodsObj() const { return goodsIcon_->getGoodsObj(); }
  int64_t getId() const { return id_; }
  void setCanCom(bool on);
  // The count shown; the compose tick follows the bag, not this count.
  void setNum(int64_t n);
  void addNum(int64_t d);
  void setLen(float len);
  // The press squeeze and the glow; the icon takes no touch for 0.05 s.
  void selectAction(std::function<void()> cb);
  void runBlink();
  void hiddenEff();

  int64_t num() const { return num_; }
  bool isCanCom() const { return isCanCom_; }
  bool isSelState() const { return isSelState_; }
  uiBaseGoodsIcon& goodsIcon() { return *goodsIcon_; }
  goodsNumLabController& numLab() { return *numLab_; }
  engine::ui::ImageView* marker() const { return marker_.get(); }
  engine::ui::ImageView* canCom() const { return canCom_.get(); }
  engine::ui::ImageView* lvlTag() const { return lvlTag_.get(); }
  engine::ui::Text* lvlLabel() const { return lvlLab_.get(); }
  MyArm* eff() const { return eff_.get(); }
  // The use-level font size for a level.
  static float useLvlFontSize(int level) { return level < 10 ? 19.0f : 18.0f; }
  // The glow's own random sequence: its start is spread over a few frames,
  // so that a page of icons does not load its glows in one. The runtime's
  // random source seeds it (tests may seed it too).
  static Random& glowRandom();

 private:
  void build();
  void checkCompose();
  void addUseLvlTag();

  int64_t id_;
  int64_t num_ = 0;
  bool isSelState_ = false, isCanCom_ = false;
  std::shared_ptr<uiBaseGoodsIcon> goodsIcon_;
  std::unique_ptr<goodsNumLabController> numLab_;
  std::shared_ptr<engine::ui::ImageView> marker_, canCom_, lvlTag_;
  std::shared_ptr<engine::ui::Text> lvlLab_;
  std::shared_ptr<MyArm> eff_;
  std::string effName_;
};

using uiBagGoodsIconPtr = std::shared_ptr<uiBagGoodsIcon>;

}  // namespace orv::app
