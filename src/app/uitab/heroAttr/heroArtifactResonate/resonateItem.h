#pragma once
// One resonance grid of the panel: the partner hero's icon and either the
// locked face (what the unlock needs, the stones' icon and, when all is met,
// a plus badge) or the unlocked face (the partner artifact's name, level and
// next cost, the partner's counted star and what it adds, and the plus
// button that refines the partner's artifact: a tap once on release, a hold
// from 1.5 s on, each next refine 0.2 s after the reply to the last). A
// touch on a locked grid offers the unlock or says what is missing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/UiTypes.h"

namespace orv::engine::ui {
class Button;
class ImageView;
class Text;
}  // namespace orv::engine::ui

namespace orv::app {

class Artifact;
class EncImg;
class Hero;
class HeroDetailController;
class MyArm;
class myActorIcon;
class resonatePanel;
struct ResGridRecord;

class resonateItem : public engine::ui::Layout {
 public:
  enum ResGridState : int { UNLOCKED = 1, LOCKED = 2, ENABEL_UNLOCK = 3, NO_HERO = 4 };
  static constexpr double kHoldAfter = 1.5, kHoldPause = 0.2;
  static constexpr float kWidth = 400, kHeight = 84;
  static constexpr int kDialogZ = 999;

  resonateItem(std::weak_ptr<resonatePanel> panel, int grid);
  ~resonateItem() override;
  static std::shared_ptr<resonateItem> create(std::weak_ptr<resonatePanel> panel, int grid);
  const char* typeName() const override { return "resonateItem"; }

  void resetData(Artifact& artifact);
  void setItemState(const ResGridRecord& gridInfo);
  // The grid's unlock animation, hidden when it ends.
  void playEffect();
  // One refine of the partner's artifact, after the checks.
  void refinePartner();

  int ResGrid() const { return grid_; }
  ResGridState state() const { return state_; }
  bool holding() const { return holding_; }
  bool waiting() const { return waiting_; }
  engine::ui::Widget* lockedFace() const { return locked_.get(); }
  engine::ui::Widget* unlockedFace() const { return unlocked_.get(); }
  engine::ui::Button* plusButton() const { return plus_.get(); }
  engine::ui::Widget* plusBadge() const;
  const engine::ui::ImageView& bottomLine() const { return *line_; }
  myActorIcon* partnerIcon() const { return icon_.get(); }
  EncImg* goodsIcon() const { return goods_.get(); }
  HeroDetailController* catalogue() const { return catalogue_.get(); }
  const engine::ui::Text& reqCaption() const { return *req_; }
  const engine::ui::Text& levelText() const { return *needLvl_; }
  const engine::ui::Text& countText() const { return *count_; }
  const engine::ui::Text& costText() const { return *cost_; }
  const engine::ui::Text& nameText() const { return *name_; }
  const engine::ui::Text& starText() const { return *star_; }
  const engine::ui::Text& valueText() const { return *value_; }

 private:
  void build();
  void fillLocked();
  void fillUnlocked();
  void fillIcon();
  void onGridTouch();
  void onIconTouch();
  void onPlusTouch(engine::ui::TouchEventType phase);
  void onRefined();
  void offerUnlock();
  bool readOnly() const;
  // The partner hero the viewer holds; none in read-only mode.
  Hero* partner() const;
  int partnerId() const;

  std::weak_ptr<resonatePanel> panel_;
  int grid_ = 1;
  ResGridState state_ = LOCKED;
  bool holding_ = false;
  bool waiting_ = false;
  bool partnerPresent_ = false;
  std::shared_ptr<engine::ui::ImageView> plate_, line_, badge_;
  std::shared_ptr<engine::ui::Layout> locked_, unlocked_, iconSlot_;
  std::shared_ptr<engine::ui::Button> plus_;
  std::shared_ptr<engine::ui::Text> req_, needLvl_, count_, cost_, name_, star_, value_;
  std::shared_ptr<myActorIcon> icon_;
  std::shared_ptr<EncImg> goods_;
  std::shared_ptr<HeroDetailController> catalogue_;
  std::shared_ptr<MyArm> effect_;
};

}  // namespace orv::app
