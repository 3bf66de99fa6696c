#pragma once
// The tutorial engine. Guides are rows of the guide script table: function
// guides lead from the main city to a feature and through its screen,
// battle guides script a campaign stage. The engine picks the next guide
// when a screen gets its first update, runs its step lists one step at a
// time through the step view, and records a finished guide on the server.
//
// Screens register the controls a guide step may point at under fixed node
// names (regGuidNodeClickEvent). A step uses the newest registration of its
// name whose control still exists: it highlights the stencil node and
// forwards the player's taps to the control's handler, a cancelled touch
// counting as a release; the handler's true answer ends the step. A
// registration is dropped when its control leaves the scene.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/guide/GuidCondIDM.h"
#include "app/guide/GuideStepOwner.h"
#include "app/guide/GuideStepView.h"
#include "app/props/core/GuideStepRecord.h"
#include "base/LifeToken.h"
#include "base/ServiceRef.h"
#include "engine/core/Node.h"
#include "engine/ui/UiTypes.h"

namespace orv::app {

namespace props {
class ButtonViewProp;
class BuildOpenProp;
class GuideProp;
struct GuideRow;
struct BuildOpenRow;
}  // namespace props

// A control's handler as the tutorial calls it: the control, the touch
// phase and the gesture (0 a tap, 1 or 2 a swipe). True when it acted.
using GuideClickCB = std::function<bool(engine::Node& node, engine::ui::TouchEventType phase, int direction)>;

// The newest live registration of a name.
struct GuideTarget {
  std::shared_ptr<engine::Node> node;
  GuideClickCB clickCB;
  std::shared_ptr<engine::Node> stencilNode;  // the node itself unless another was given
};

// The registered node the current step points at.
struct GuideNodeProp {
  std::string name;
};

// The screen whose first update asks for a guide.
struct GuideScreen {
  std::string className;  // its controller's class
  bool mainCity = false;  // the main city's screen
  bool battle = false;    // the battle screen (never guided this way)
};

// A battle guide's hold on a battle unit: an event group of the running
// battle guide, by its place in the guide's list.
struct GuideUnitRef {
  bool own = false;         // the player's side
  std::optional<int> number;  // the unit's number for the script; none for a guest
};

class Guide : public GuideStepOwner {
 public:
  // What the engine asks of the screens; installed by the UI.
  struct Hooks {
    // The class of the current root screen's controller ("" when none).
    std::function<std::string()> currentScreenClass;
    std::function<void(const std::string& side)> setMainCityAlign;
    // The battle screen's prompt for a touch the running step keeps off.
    std::function<void()> battleTouchPrompt;
    // The running battle.
    std::function<void()> pauseBattle;
    std::function<void()> resumeBattle;
  };

  Guide();
  ~Guide() override;
  Guide(const Guide&) = delete;
  Guide& operator=(const Guide&) = delete;

  void init();
  Hooks& hooks() { return hooks_; }
  // The layers that show a step (the shipped display unless replaced).
  void setStepView(std::unique_ptr<GuideStepView> view);
  GuideStepView* stepView() const { return view_.get(); }

  // ---- choosing and running function guides ----
  // Looks for a guide for the screen whose first update this is.
  void ckGuide(const GuideScreen& screen);
  // The same on the next frame (from inside a step's tap, which ends that
  // step only when it returns).
  void ckGuideNextFrame(GuideScreen screen);
  // Takes the completed guide ids of the player record and rebuilds the
  // indexes; the skip-all id turns tutorials off.
  void initGuideID(const std::vector<int>& completed);
  const props::GuideRow* getCurGuideProp(const GuideScreen& screen);
  bool ckGuideCond(const props::GuideRow& row) const;
  bool createOutGuide();
  bool createInnerGuide();
  // Leaves the current step: the next one shows, or the list ends.
  bool createNextGuide();
  void recdGuide();
  void recdGuideAll();
  void guideClose();
  void guideCloseAll();

  bool skipped() const;
  int checks() const { return checks_; }
  // Whether the guide is done (false for an id never recorded).
  bool haveDoGuide(int guideID) const { return completed_.count(guideID) > 0; }
  // Records a guide as done on the client (the request that tells the
  // server is the caller's).
  void markGuideDone(int guideID) { completed_.insert(guideID); }

  // The running guide, its list and step (none when idle).
  const props::GuideRow* curGuideProp() const { return cur_; }
  int curGuideSID() const { return curSID_; }
  bool outFlag() const { return outFlag_; }
  const props::GuideStep* itemProp() const;

  // ---- battle guides ----
  // Whether the stage has a battle guide not yet done; nothing while the
  // tutorials are off. A true answer makes it the running guide.
  std::optional<bool> haveBattleGuide(int stageID, int subStageID);
  // Whether the stage's battle guide is recorded as done (false for a stage
  // the script has no battle guide for). Unlike haveBattleGuide it changes
  // nothing, so it can be asked before a battle is set up.
  bool battleGuideDone(int stageID, int subStageID) const;
  // Attaches the unit's event groups: a reach point for an own unit, an
  // enemy's chase or wind-up for an enemy. Empty fields stay empty.
  struct UnitGroups {
    std::optional<int> reachPos, enemyInFmt, enemyPreSkill;  // group indexes
    double reachX = 0, reachY = 0;
  };
  UnitGroups onHeroInit(const GuideUnitRef& unit) const;
  // Starts the running battle guide's event group `group`.
  bool onBattleGuideEvent(int group, std::function<void()> closeCB = nullptr);
  void onBattleTimeRun(double battleTime);
  bool battleOver(int event, std::function<void()> closeCB);
  void closeBattleOpLayer();
  void closeBattleStartOPLayer();
  // The battle screen went: its blocks go and a running battle guide closes.
  void battleScreenClosed();
  // The starting energies of the battle guide just found (0 leaves them).
  double BattleGuide_InitMyMP = 0;
  double BattleGuide_InitEnemyMP = 0;
  double BattleGuide_InitBossMP = 0;
  // 1 when the tutorial's step of a guided battle asks that battle's result
  // screen to return straight to the main city; every battle starts at 0.
  int BattleGuide_ToCity = 0;
  bool battleBlockShown() const { return battleBlock_ != nullptr; }
  bool battleStartBlockShown() const { return battleStartBlock_ != nullptr; }

  // ---- targets ----
  // Registers `node` as the target `name`: the node takes the name, the
  // entry joins that name's list (older entries stay; the newest live one
  // wins) and is dropped when the node leaves the scene. When the button
  // visibility table has a row for the name, the node is shown only from
  // the row's level on and once its guide is done. Nothing without a node.
  void regGuidNodeClickEvent(const std::shared_ptr<engine::Node>& node, const std::string& name, GuideClickCB clickCB,
                             std::shared_ptr<engine::Node> stencilNode = nullptr);
  // The newest registration of `name` whose node still exists.
  std::optional<GuideTarget> getGuideTarget(const std::string& name) const;
  // Hands a touch of a guide step to the target's handler (a cancel as a
  // release); its answer, or nothing when the name has no live target.
  std::optional<bool> forwardGuideTouch(const std::string& name, engine::ui::TouchEventType phase, int direction = 0);
  // Names with registrations, and how many entries a name holds.
  std::vector<std::string> registeredNames() const;
  size_t registrationCount(const std::string& name) const;

  // Where the player's level comes from (the router's player view unless
  // replaced; tests give their own).
  void setPlayerLevelSource(std::function<int()> source) { playerLevel_ = std::move(source); }
  // The tables (the shipped ones unless replaced; they must outlive this engine).
  void setButtonViewTable(const props::ButtonViewProp* table) { buttonView_ = table; }
  void setGuideTable(const props::GuideProp* table) { guideTable_ = table; }
  void setBuildOpenTable(const props::BuildOpenProp* table) { buildOpen_ = table; }
  // Whether a stage may be fought now (the campaign model unless replaced).
  void setStageOpenSource(std::function<bool(int id, int sid)> source) { stageOpen_ = std::move(source); }
  // The condition test of a row's CondID (the client installs the condition
  // service; without one every condition holds).
  void setConditionSource(std::function<bool(int condID)> source) { condition_ = std::move(source); }

  // The step under way, as the tutorial layer keeps it: the node it points
  // at, and the screen point where its highlighted area was pressed (the
  // battlefield drag takes it as the forced release point). None between
  // steps.
  const std::optional<GuideNodeProp>& cbNodeProp() const { return cbNodeProp_; }
  const std::optional<engine::Vec2>& hitStartPos() const { return hitStartPos_; }
  void setCbNodeProp(std::optional<GuideNodeProp> prop) { cbNodeProp_ = std::move(prop); }
  void setHitStartPos(std::optional<engine::Vec2> pos) { hitStartPos_ = pos; }

  // ---- what the step view asks ----
  bool battleGuide() const override;
  bool mainCityList() const override { return cur_ && outFlag_; }
  void stepDone() override { createNextGuide(); }
  void recordAndClose() override;
  void pauseBattle() override;
  void resumeBattle() override;
  void showBattleBlock(const props::GuideStep& step) override;
  void setBattleBlockSwallows(bool swallows) override;
  void setMainCityAlign(const std::string& side) override;

 private:
  struct Registration {
    uint64_t id = 0;
    std::weak_ptr<engine::Node> node;
    GuideClickCB clickCB;
    std::weak_ptr<engine::Node> stencilNode;
  };
  using RowsById = std::map<int, const props::GuideRow*>;

  void applyButtonView(engine::Node& node, const std::string& name) const;
  void dropRegistration(const std::string& name, uint64_t id);
  int playerLevel() const;
  bool english() const;
  bool guideDoneForView(int guideID) const;
  const props::GuideProp& guideTable() const;
  const props::BuildOpenProp& buildOpenTable() const;
  const std::vector<props::GuideStep>& outList(const props::GuideRow& row) const;
  const std::vector<props::GuideStep>& innerList(const props::GuideRow& row) const;
  bool startList(const std::vector<props::GuideStep>& list, bool out);
  bool showStep();
  void endRunning();
  void startInnerListLater();
  void initBattleGuide();
  void resetBattleState();
  const std::vector<props::GuideEventGroup>& battleGroups() const;
  std::shared_ptr<engine::Node> makeBlock();
  void dropBlock(std::shared_ptr<engine::Node>& block);
  void dropBlockNow(std::shared_ptr<engine::Node>& block);
  void removeBlocksNow();

  // Done guides and the function-guide indexes.
  std::set<int> completed_;
  int checks_ = 0;
  std::vector<const props::BuildOpenRow*> openBuildOrderLst_;
  std::map<int, RowsById> buildID2GuideLst_;
  std::map<std::string, RowsById> tab2GuideLst_;

  // The running guide.
  const props::GuideRow* cur_ = nullptr;
  const std::vector<props::GuideStep>* curList_ = nullptr;
  int curSID_ = 0;
  bool outFlag_ = false;
  // The step shown last; the battle block keeps answering by it after its
  // guide closed.
  std::optional<props::GuideStep> lastStep_;

  // Battle guides.
  std::map<int, std::map<int, const props::GuideRow*>> instaceGuideLst_;
  const props::GuideRow* curInsBGuideProp_ = nullptr;
  std::vector<int> curInsHeroEventGuideLst_;        // group indexes of events 1, 5, 7
  std::map<double, int> reachBTimeGuideEventLst_;    // time -> group index
  std::map<int, int> battleOverEventProp_;           // event -> group index
  std::function<void()> battleCloseCB_;
  std::shared_ptr<engine::Node> battleBlock_;       // a step's block on the battle
  std::shared_ptr<engine::Node> battleStartBlock_;  // until the first scripted moment

  std::map<std::string, std::vector<Registration>> guideNode2ClickCBLst_;
  uint64_t lastRegistration_ = 0;
  std::function<int()> playerLevel_;
  std::function<bool(int, int)> stageOpen_;
  std::function<bool(int)> condition_;
  const props::ButtonViewProp* buttonView_ = nullptr;
  const props::GuideProp* guideTable_ = nullptr;
  const props::BuildOpenProp* buildOpen_ = nullptr;
  std::optional<GuideNodeProp> cbNodeProp_;
  std::optional<engine::Vec2> hitStartPos_;
  Hooks hooks_;
  std::unique_ptr<GuideStepView> view_;
  LifeToken token_;
};

inline ServiceRef<Guide> GuideM{"GuideM"};

}  // namespace orv::app
