#pragma once
// The hero panel of the card-flip screen: the activity's hero as an animated
// figure (a tap plays its moves, skill effects on a second figure beside
// it), its name, stars and description, its soul stones in the bag against
// the stones its next star needs, a head icon that opens the hero's
// catalogue card, and the rules button.
//
// It fills the layout's hero panel ("Panel_Hero", with "progress_img",
// "lab_lst" and "Button_rule") and holds it weakly: everything it makes
// lives in the screen's tree, and a tap never reaches a panel that is gone.
//
// The screen's controller makes it when the screen opens, keeps the
// returned handle for the screen's life, and calls setHeroStonesInfo()
// after the reward is collected (the result panel does that through its
// collected hook).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace orv::app {
class UIControl;
class heroArm;
class starImg;
class HeroDetailController;
}  // namespace orv::app

namespace orv::app::cardFlip {

class cardHeroInfo : public std::enable_shared_from_this<cardHeroInfo> {
 public:
  static constexpr float kFigureX = 330, kFigureY = 230, kEffectX = 580, kEffectY = 230;
  static constexpr int kPanelZ = 9, kLayerZ = 999, kDetailZ = 100;
  static constexpr float kNameX = 328, kNameY = 470, kNameSize = 25;
  static constexpr float kStarY = 431, kStarGap = 5;
  static constexpr int kMaxStarsShown = 5, kMaxStar = 10;
  static constexpr float kStonesX = 347, kStonesY = 196, kStonesSize = 30;
  static constexpr float kDescSize = 21, kDescX = 3;
  static constexpr float kFrameX = 200, kFrameY = 172, kHeadX = 227, kHeadY = 200, kIconScale = 0.5f;
  static constexpr float kBarLift = 0.2f;
  static constexpr int kRuleType = 14;
  static constexpr int kShardBase = 30000;
  static constexpr const char* kStar = "res/common/texture/star.png";
  static constexpr const char* kFrame = "res/common/texture/color/goods/200.png";
  static constexpr const char* kFrameCover = "res/common/texture/color/goods/201.png";
  static constexpr const char* kHeadDir = "res/common/texture/head/actor/";

  // Builds the panel into `heroPanel` for the hero of activity `actId`;
  // null when the activity or its hero is unknown (logged).
  static std::shared_ptr<cardHeroInfo> create(UIControl* uiC, engine::ui::Widget* heroPanel, int64_t actId);
  ~cardHeroInfo();

  // Recounts the soul stones held and needed, and the bar.
  void setHeroStonesInfo();
  // Appends a description paragraph to the list.
  void setHeroDes(const std::string& text);

  int heroId() const { return heroId_; }
  // The star the panel shows: the player's hero's, else the table's.
  int shownStar() const { return star_; }
  // The stones the next star needs, and those held, as last counted.
  int64_t stonesNeeded() const { return needed_; }
  int64_t stonesHeld() const { return held_; }
  engine::ui::Text* stoneLab() const { return stoneLab_.lock().get(); }
  engine::ui::Text* nameLab() const { return nameLab_.lock().get(); }
  engine::ui::Widget* progress() const { return progress_.lock().get(); }
  engine::ui::ListView* labList() const { return labList_.lock().get(); }
  heroArm* figure() const { return heroArm_.lock().get(); }
  engine::ui::Widget* headFrame() const { return headFrame_.lock().get(); }
  // The catalogue card the head icon opened last; null before.
  HeroDetailController* heroDetail() const { return detail_.get(); }
  std::vector<starImg*> stars() const;
  // What a release of the head icon and of the rules button do.
  void openHeroDetail();
  void openRules();

 private:
  cardHeroInfo() = default;
  void initCCS(engine::ui::Widget& panel);
  void setHeroInfo(engine::ui::Widget& panel);
  void setHeroActor(engine::ui::Widget& panel);
  void addFigures(engine::ui::Widget& panel);

  std::weak_ptr<UIControl> uiC_;
  std::weak_ptr<engine::ui::Widget> panel_;
  int heroId_ = 0;
  int star_ = 0;
  int64_t needed_ = 0, held_ = 0;
  std::weak_ptr<engine::ui::Widget> progress_;
  float barScaleY_ = 1;
  std::weak_ptr<engine::ui::ListView> labList_;
  std::weak_ptr<engine::ui::Text> stoneLab_, nameLab_;
  std::weak_ptr<heroArm> heroArm_;
  std::weak_ptr<engine::ui::Widget> headFrame_;
  std::vector<std::weak_ptr<starImg>> stars_;
  std::shared_ptr<HeroDetailController> detail_, retiredDetail_;
};

}  // namespace orv::app::cardFlip
