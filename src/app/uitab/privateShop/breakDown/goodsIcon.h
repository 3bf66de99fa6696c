#pragma once
// A soul stone in the break-down grid (80 x 80): the goods icon, the count
// line (chosen / held), the selection glow and the minus tag. A tap chooses
// one more stone up to the count held; beyond it the icon only pulses. The
// minus tag asks for the count dialog by TALENT_BAG_DONATE_NUM_SEL_SHOW.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/common/MyArm.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/privateShop/breakDown/numberLab.h"
#include "app/uitab/privateShop/breakDown/useTag.h"
#include "engine/ui/Layout.h"

namespace orv::app {
class listViewBaseDelegate;
}

namespace orv::app::priShop {

class goodsIcon : public engine::ui::Layout {
 public:
  static constexpr float kSide = uiBaseGoodsIcon::kSide;
  static constexpr double kTouchBlock = 0.01;
  static constexpr const char* kGlowDir = "res/common/animations/effect/goods_select/";
  static constexpr const char* kGlowName = "tab_23";
  static constexpr int kIconZ = 1, kGlowZ = 2, kLabZ = 3, kTagZ = 4;

  explicit goodsIcon(int64_t goodsId);
  static std::shared_ptr<goodsIcon> create(int64_t goodsId);
  const char* typeName() const override { return "goodsIcon"; }

  int64_t getId() const { return id_; }
  int64_t getID() const { return id_; }
  std::shared_ptr<Goods> getGoodsObj() const { return icon_ ? icon_->getGoodsObj() : nullptr; }

  // Shows n chosen: full exactly at the count held, the minus tag usable
  // exactly when n is not 0.
  void setUseNum(int64_t n);
  // The tap: touch off for a moment, the tag's pulse, one more chosen (or
  // full), the glow; `cb` one frame later with the goods icon's squeeze.
  void selectAction(std::function<void()> cb);
  bool isNull() const { return lab_->isNull(); }
  bool isFull() const { return lab_->isFull(); }
  int64_t getUseNum() const { return lab_->getUseNum(); }
  void setListViewDelegate(listViewBaseDelegate& d);
  listViewBaseDelegate* listViewDelegate() const { return delegate_.lock().get(); }

  numberLab& label() const { return *lab_; }
  useTag& tag() const { return *tag_; }
  uiBaseGoodsIcon& baseIcon() const { return *icon_; }
  MyArm* glow() const { return glow_.get(); }
  // The minus tag's release: the count dialog for this stone.
  void askForCount();

 private:
  void build();

  int64_t id_;
  std::shared_ptr<uiBaseGoodsIcon> icon_;
  std::shared_ptr<numberLab> lab_;
  std::shared_ptr<useTag> tag_;
  std::shared_ptr<MyArm> glow_;
  std::weak_ptr<listViewBaseDelegate> delegate_;
};

}  // namespace orv::app::priShop
