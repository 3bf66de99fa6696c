#pragma once
// The bag's compose dialog: a material the bag holds, the item it composes
// into, the count held against the count one compose needs and the coin
// price of one compose. The compose button composes once on a short press and
// again and again while held (armed after 1 s, then every 1.5 s); the one-key
// button (not for shards) lets the server compose as many as it can.
//
// Requests go through the bag model; the reply handler is registered under
// the opening screen's wrapper and holds the dialog weakly, so a reply after
// the dialog went still writes the counts and the coin and touches no widget.
// An error reply gives the compose button back. A material that composes into
// nothing shows only itself, without buttons. The press timers run on the
// dialog's own scheduler and end with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "app/uitab/common/goodsIcon/baseTowLvlUI.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class Goods;
class MyArm;
class NineEnabledButton;

// What one compose of a material makes and costs.
struct tagerGoodsRecord {
  int tagerID = 0;
  int comCost = 0;
  std::optional<int> needNum;  // absent for shards: the icon reads the shard's row
  std::string tagerName, tagerDest;
  int getTagerID() const { return tagerID; }
  int getCost() const { return comCost; }
  std::optional<int> getNeedNum() const { return needNum; }
  const std::string& getTagerName() const { return tagerName; }
  const std::string& getTagerDset() const { return tagerDest; }
};

namespace tagerGoodsData {
// The target of a material; nothing when it composes into nothing (no
// recipe lists it, a shard without a compose row, a gem).
std::optional<tagerGoodsRecord> setDataByGoods(const Goods& material);
}  // namespace tagerGoodsData

// An icon of a goods id with an optional mask ("+" over black) and a tap
// callback that runs through the icon's select squeeze.
class baseGoodsIcon : public engine::ui::Layout {
 public:
  static constexpr const char* kMaskImage = "res/common/texture/button/add_2.png";
  baseGoodsIcon(int64_t id, int type);
  const char* typeName() const override { return "baseGoodsIcon"; }
  void initIcon(int64_t id);
  void isShowMaskLayer(bool flag);
  // An icon without a callback has nothing to do on a tap and takes no touch.
  void setCallback(std::function<void()> fn);
  void setSizeType(int type);
  int64_t id() const { return id_; }
  uiBaseGoodsIcon* icon() const { return icon_.get(); }
  engine::Node* maskLayer() const { return mask_.get(); }
  float side() const { return side_; }

 protected:
  void build();

 private:
  int64_t id_;
  float side_ = uiBaseGoodsIcon::kSide;
  bool showMaskLayerFlag_ = false;
  std::function<void()> callback_;
  std::shared_ptr<uiBaseGoodsIcon> icon_;
  engine::NodePtr mask_;
};

// The material: its count held against the count needed.
class objGoods : public baseGoodsIcon {
 public:
  static constexpr const char* kSmallDir = "res/common/animations/effect/compose_small/";
  static constexpr const char* kBigDir = "res/common/animations/effect/compose_big/";
  objGoods(int64_t materialId, int targetId, std::weak_ptr<UIControl> uiC, std::optional<int> needNum);
  static std::shared_ptr<objGoods> create(int64_t materialId, int targetId, std::weak_ptr<UIControl> uiC,
                                          std::optional<int> needNum = std::nullopt);
  const char* typeName() const override { return "objGoods"; }
  int getNeedNum() const { return needNum_; }
  void upNumData();
  void playComEff();
  void playWaringEff();
  void gotoGoodsSource();
  engine::ui::Text* numLabel() const { return num_.get(); }
  MyArm* comEff() const { return comEff_.get(); }
  MyArm* warnEff() const { return warnEff_.get(); }

 private:
  void init();
  int needNum_ = 0;
  std::weak_ptr<UIControl> uiC_;
  std::shared_ptr<engine::ui::Text> num_;
  std::shared_ptr<MyArm> comEff_, warnEff_;
};

// The product: its name under it (none in English builds).
class tagerGoods : public baseGoodsIcon {
 public:
  static constexpr double kEffDelay = 0.45;
  static constexpr const char* kEffKey = "tagerGoods_eff";
  tagerGoods(int targetId, std::string name);
  static std::shared_ptr<tagerGoods> create(int targetId, std::string name);
  const char* typeName() const override { return "tagerGoods"; }
  void playComEff();
  engine::ui::Text* nameLabel() const { return name_.get(); }
  MyArm* effTop() const { return effTop_.get(); }
  MyArm* effBot() const { return effBot_.get(); }

 private:
  void init(const std::string& name);
  std::shared_ptr<engine::ui::Text> name_;
  std::shared_ptr<MyArm> effTop_, effBot_;
};

class GemCompPanelNew;

class compose : public baseTowLvlUI {
 public:
  static constexpr float kWidth = 350, kHeight = 550;
  static constexpr float kGemWidth = 365, kGemHeight = 540;
  static constexpr double kArmDelay = 1.0, kRepeat = 1.5;
  static constexpr const char* kArmKey = "compose_arm";
  static constexpr const char* kRepeatKey = "compose_repeat";
  static constexpr const char* kArrow = "res/common/texture/up_yellow.png";

  compose(std::shared_ptr<Goods> goods, std::weak_ptr<UIControl> uiC);
  // Null without a material.
  static std::shared_ptr<compose> create(std::shared_ptr<Goods> goods, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "compose"; }

  // ---- the compose button's touch phases and the one-key button ----
  void comBegan();
  void comEnded();
  void comCancelled();
  void oneKeyPressed();

  // One attempt: false when a check refused it (nothing sent).
  bool _surBtnHandle(bool oneKey);
  void rmvScheduler();
  void setBtnNormal();

  // ---- what it shows ----
  const std::optional<tagerGoodsRecord>& target() const { return target_; }
  int needNum() const { return needNum_; }
  int comCost() const { return comCost_; }
  bool isSchedule() const { return isSchedule_; }
  objGoods* objIcon() const { return objIcon_.get(); }
  tagerGoods* tagerIcon() const { return tagerIcon_.get(); }
  NineEnabledButton* comBtn() const { return comBtn_.get(); }
  NineEnabledButton* oneKeyBtn() const { return oneKeyBtn_.get(); }
  engine::ui::Text* title() const { return title_.get(); }
  engine::ui::Text* costLabel() const { return cost_.get(); }
  // A gem's dialog frames the gem's compose line and nothing else.
  GemCompPanelNew* gemList() const { return gemList_.get(); }

 private:
  void init();
  void initBg();
  void initBtn();
  void initOneKeyBtn();
  void initData();
  void _initExplain();
  void _initTitle();
  void _initCost();
  void sendMse(bool oneKey);
  void onComposed();
  bool isShard() const;

  std::shared_ptr<Goods> goods_;
  std::weak_ptr<UIControl> uiC_;
  std::optional<tagerGoodsRecord> target_;
  int needNum_ = 0, comCost_ = 0;
  bool isSchedule_ = false;
  std::shared_ptr<objGoods> objIcon_;
  std::shared_ptr<tagerGoods> tagerIcon_;
  std::shared_ptr<NineEnabledButton> comBtn_, oneKeyBtn_;
  std::shared_ptr<engine::ui::Text> title_, cost_;
  std::shared_ptr<GemCompPanelNew> gemList_;
};

}  // namespace orv::app
