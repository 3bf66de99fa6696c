#pragma once
// The portrait card of one of the player's own units on the battle screen:
// head, stars, quality frame, HP and energy bars and the small effects that
// tell the player the energy became full, stays full, was lost or spent, the
// HP is low or the unit holds its place. It is also the unit's main control:
// a tap selects or unselects the unit, a swipe up casts its manual energy
// skill, a swipe down tells it to stop running. Both commands are battle-band
// requests; the engine decides, the card only draws what it answers.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/uiBattle/UIBSingleArm.h"
#include "base/LifeToken.h"
#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"
#include "engine/ui/UiTypes.h"

namespace orv::engine {
class Node;
class ProgressTimer;
namespace ui {
class ImageView;
class Widget;
}  // namespace ui
}  // namespace orv::engine

namespace orv::app {

class UIBHero;

class UIBHHeadView : public std::enable_shared_from_this<UIBHHeadView> {
 public:
  // A swipe is a move of more than this many pixels up (cast) or down (stop).
  static constexpr float kSwipeMin = 40;
  // Below this HP percentage the low-HP alarm loops.
  static constexpr float kLowHpPercent = 15;
  static constexpr double kHpBarMove = 0.4, kMpBarMove = 0.2;
  static constexpr double kSelectTime = 0.2;
  static constexpr float kSelectScale = 1.3f;
  static constexpr float kKeepFullLift = 7;
  static constexpr const char* kHeadDir = "res/common/texture/head/actor/";
  static constexpr const char* kColorDir = "res/common/texture/color/actor/";
  static constexpr const char* kLockPic = "res/uitab/uiBattle/textures/Select_Lock.png";
  static constexpr const char* kSelectedBG = "res/uitab/uiBattle/textures/SelectHeadBG.png";
  static constexpr const char* kUnselectedBG = "res/common/texture/color/actor/0.png";
  static constexpr const char* kHpBarPic = "res/uitab/uiBattle/textures/hpbut.png";
  static constexpr const char* kMpBarPic = "res/uitab/uiBattle/textures/mpbut.png";
  // The tutorial's name of the card: this and the unit's place (from 1).
  static constexpr const char* kGuideNamePrefix = "BattleHeroHead_";
  static constexpr const char* kLockName = "Image_CardLock";

  // Which of the four energy effects shows (they exclude each other).
  enum class MpEffect { None, BecameFull, Full, Lost, Released };

  ~UIBHHeadView();
  // Builds the card of `unit` on `panel`; `place` is the unit's place in the
  // order its side built its units (the tutorial's name).
  void init(const std::shared_ptr<UIBHero>& unit, const std::shared_ptr<engine::ui::Widget>& panel, int place);

  // Every HP and energy change of the unit (hits, heals, ticks, limits).
  void hpChangeBar(double max, double cur, double delta);
  void mpChangeBar(double cur, double delta);
  void onUpdate(double dt);

  void selectHeroEffect();
  void unSelectHeroEffect();
  // The energy effects; each hides the other three and does nothing for a
  // unit without a manual skill or a dead one.
  void playGetMpFull();
  void playKeepMpFull();
  void playLoseMpFull();
  void playFreeMpFull();
  // All energy effects hidden (a cast-forbidding effect came).
  void hideAllFullArm();
  // The holding mark: from the engine's stop-run confirmation to the next
  // ordinary move or death.
  void playStopRunView();
  void hideStopRunView();
  void dead();
  void alive();
  // The head of the model the unit is transformed into (its own id again at
  // the end).
  void transb(int modelId);

  // The two commands (also the tutorial's).
  void onUseSkill(bool manual = true);
  void stopRun();
  // Whether the unit could cast now (the energy-full loop shows only then).
  bool canUseSkill() const;

  // One phase of a touch on the card: the screen's (no gesture) or the
  // tutorial's with its gesture code (1 cast, 2 stop-run, else a tap). True
  // when the card acted (the tutorial's step is done).
  bool onTouch(engine::ui::TouchEventType type, engine::Vec2 at, std::optional<int> gesture = std::nullopt);

  // ---- what the card shows ----
  std::shared_ptr<engine::ui::Widget> panel() const { return panel_.lock(); }
  bool locked() const { return locked_; }
  MpEffect mpEffect() const;
  bool playGetView() const { return playGetView_; }
  bool hpAlarmOn() const { return hpAlarmOn_; }
  bool stopRunShown() const;
  const std::shared_ptr<engine::ProgressTimer>& hpBar() const { return hpBar_; }
  const std::shared_ptr<engine::ProgressTimer>& mpBar() const { return mpBar_; }
  const UIBSingleArmPtr& hpAlarmArm() const { return hpAlarmArm_; }
  const UIBSingleArmPtr& keepOnFullArm() const { return keepOnFullArm_; }
  bool swipeTracked() const { return startMove_; }

 private:
  bool hasManualSkill() const;
  bool unitDead() const;
  bool sheep() const;
  // The status-effect view lets the unit cast.
  bool viewAllowsCasting() const;
  void prompt(std::string_view text) const;
  void send(int msgId, bool manual) const;
  UIBSingleArmPtr makeArm(const char* name, engine::Node& parent, engine::Vec2 at, int z);
  void hideEnergy(MpEffect keep);
  void playPair(const UIBSingleArmPtr& head, const UIBSingleArmPtr& back, const std::string& name);
  void scaleWithSelection(float scale);
  void shade(const char* effect);
  void loadHead(int modelId);
  std::vector<engine::Node*> shownStars() const;
  engine::ui::ImageView* image(const char* name) const;

  std::weak_ptr<UIBHero> unit_;
  std::weak_ptr<engine::ui::Widget> panel_;
  float bgX_ = 0, bgY_ = 0;
  // The background's scale in the layout: selection scales it from there.
  float bgScale_ = 1;
  std::shared_ptr<engine::ProgressTimer> hpBar_, mpBar_;
  UIBSingleArmPtr getMpFullArm1_, getMpFullArm2_, keepOnFullArm_, loseMpFullArm1_, loseMpFullArm2_,
      freeMpFullArm1_, freeMpFullArm2_, hpAlarmArm_, stopRunArm_;
  bool playGetView_ = false;
  bool hpAlarmOn_ = false;
  bool locked_ = false;
  // The current touch: its start, whether a swipe is tracked, and whether
  // the sheep refusal took it.
  engine::Vec2 start_;
  bool startMove_ = false;
  bool refusedTouch_ = false;
  engine::ActionHandle selectAction_;
  LifeToken token_;
};

}  // namespace orv::app
