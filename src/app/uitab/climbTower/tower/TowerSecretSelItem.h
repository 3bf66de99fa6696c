#pragma once
// One secret area of the floor's offer as a card: the kind's title in its
// colour, its picture (monster areas show the fight's battle background
// through a window in it), then the difficulty stars with the extra reward,
// or the kind's description. A release less than 20 points from the press
// on both axes is a tap (a drag of the map is not); a merchant card marks
// the mystery shop as opened from the tower before it tells the panel.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class TowerSecretSelItem : public engine::ui::Layout {
 public:
  using ClickHandler = std::function<void(TowerSecretSelItem&)>;

  static constexpr float kShowWidth = 250, kShowHeight = 400, kContainWidth = 270;
  static constexpr float kInset = 17, kTitleBarWidth = 216, kTitleBarHeight = 50;
  static constexpr float kPicWidth = 216, kInfoHeight = 100, kGap = 5;
  static constexpr float kInfoX0 = 27, kListX = 25;
  static constexpr float kClickSlop = 20;
  static constexpr const char* kBattleBgPath = "res/uitab/uiBattle/textures/bg/";
  static constexpr const char* kImgPath = "res/uitab/uiClimbTower/textures/";
  static constexpr const char* kCardBg = "res/common/texture/background/bg_2.png";
  static constexpr const char* kTitleBar = "res/common/texture/background/bg_3.png";
  static constexpr const char* kInfoBg = "res/common/texture/background/bg_51.png";
  static constexpr const char* kStar = "res/common/texture/starbig_big.png";

  struct Params {
    int data = 0;  // the area code
    float showWidth = kShowWidth, showHeight = kShowHeight, containWidth = kContainWidth;
    ClickHandler callBack;
  };

  explicit TowerSecretSelItem(Params params);
  static std::shared_ptr<TowerSecretSelItem> create(Params params);
  const char* typeName() const override { return "TowerSecretSelItem"; }

  // Its touch goes for good: it no longer reacts, whatever the panel enables.
  void clearEvent();
  bool eventCleared() const { return cleared_; }
  // The panel's switch; a cleared card stays off.
  void setCardTouch(bool on);
  // Whether a release at `end` after a press at `begin` is a tap.
  static bool isClick(engine::Vec2 begin, engine::Vec2 end);
  // The extra-reward text key of a difficulty (1-5; others "无").
  static const char* rewardTextKey(int t);

  int id() const { return data_; }
  int data() const { return data_; }
  int secretType() const { return secretType_; }
  // The row's type: 1-5 stars, above 5 a description; nothing without a row.
  std::optional<int> areaType() const { return areaType_; }
  // Parts the panel and tests look at.
  engine::ui::Text* titleLabel() const { return title_.get(); }
  engine::ui::ImageView* picture() const { return pic_.get(); }
  engine::ui::ImageView* battleBg() const { return battleBg_.get(); }
  int starCount() const { return stars_; }
  engine::ui::Text* rewardLabel() const { return reward_.get(); }
  engine::Node* description() const { return desc_.get(); }

 private:
  void createUI();
  void createItemPic(float top);
  void createBattleBg(engine::Node& box, float s, float picHeight);
  void createItemInfo(int t, float width, float y);
  void createLabInfo(float y);
  void onTouch(engine::ui::Widget& w, engine::ui::TouchEventType type);

  Params p_;
  int data_ = 0;
  int secretType_ = 0;
  std::optional<int> areaType_;
  int stars_ = 0;
  bool cleared_ = false;
  float picBottom_ = 0;
  std::shared_ptr<engine::ui::Text> title_, reward_;
  std::shared_ptr<engine::ui::ImageView> pic_, battleBg_;
  std::shared_ptr<engine::Node> desc_;
};

}  // namespace orv::app
