#pragma once
// The catalogue's hero detail popup: one hero of a list of hero models at a
// time, with arrows through the open ones; the picture, full name, stars and
// real-star badge, the description with the ownership stamp, the four
// skills with their tooltip, and the soul stones with the ways to obtain
// them. It goes on the owner screen's layer and closes by its back button.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/UIControl.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/handbook/HandBookProp.h"
#include "app/uitab/handbook/heroDetail/HeroDetailParts.h"
#include "engine/ui/Widget.h"
#include "base/LifeToken.h"

namespace orv::app {

class HeroDetailController {
 public:
  static constexpr const char* kLayout = "res/uitab/uiHandBook/uiHandBookHeroInfo.json";
  static constexpr const char* kHave = "res/uitab/uiHandBook/textures/have.png";
  static constexpr const char* kNoHave = "res/uitab/uiHandBook/textures/nohave.png";
  static constexpr float kStampScale = 0.75f;
  static constexpr const char* kArrowSound = "res/common/sounds/effect/button/bag_push_panel.mp3";

  HeroDetailController(UIControl* owner, std::function<void()> exitCallBack = nullptr, int zOrder = 0);
  ~HeroDetailController();
  HeroDetailController(const HeroDetailController&) = delete;
  HeroDetailController& operator=(const HeroDetailController&) = delete;

  // True when the popup opened, false when the chosen hero is not open yet
  // (a toast; nothing is built), nothing for an empty list or an index
  // outside it.
  std::optional<bool> setLst(const std::vector<HeroModel>& models, int index);
  void bagChange();
  void doExit();
  void showGoodSource(int chipId, std::optional<int> heroId);
  // Paging: +1 next, -1 previous.
  void page(int step);

  bool isOpen() const { return static_cast<bool>(uiWidget_); }
  int startId() const { return startId_; }
  const std::vector<HeroModel>& herolst() const { return herolst_; }
  int chipID() const { return chipID_; }
  engine::ui::Widget* uiWidget() const { return uiWidget_.get(); }
  engine::ui::Widget* nextBtn() const { return nextBtn_; }
  engine::ui::Widget* uponBtn() const { return uponBtn_; }
  HeroIcon* heroIcon() const { return heroIcon_.get(); }
  HeroChipPanel* heroChipPanel() const { return chipPanel_.get(); }
  HeroSkillList* heroSkillList() const { return skillList_.get(); }
  engine::ui::ImageView* haveImg() const { return haveImg_.get(); }
  specialLabel* introText() const { return introText_.get(); }
  PanelBackButton* backButton() const { return back_.get(); }

 private:
  void init();
  void pagechange();
  void setData(const HeroModel& model);
  void onArrow(engine::ui::TouchEventType type, int step);

  std::weak_ptr<UIControl> uiC_;
  std::function<void()> exitCallBack_;
  int localZOrder_;
  std::vector<HeroModel> herolst_;
  int startId_ = 0;
  int chipID_ = 0;
  engine::ui::WidgetPtr uiWidget_;
  engine::ui::Widget* nextBtn_ = nullptr;
  engine::ui::Widget* uponBtn_ = nullptr;
  std::shared_ptr<HeroIcon> heroIcon_;
  std::shared_ptr<HeroChipPanel> chipPanel_;
  std::shared_ptr<HeroSkillList> skillList_;
  std::shared_ptr<engine::ui::ImageView> haveImg_;
  std::shared_ptr<specialLabel> introText_;
  std::shared_ptr<PanelBackButton> back_;
  LifeToken alive_;
};

}  // namespace orv::app
