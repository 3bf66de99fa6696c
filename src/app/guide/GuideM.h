#pragma once
// The tutorial engine and its condition tests. The tutorial's steps come with
// the main city; until then the engine knows no step, so `ckGuide` finds
// nothing to show.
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
#include "base/LifeToken.h"
#include "base/ServiceRef.h"
#include "engine/core/Node.h"
#include "engine/ui/UiTypes.h"

namespace orv::app {

namespace props {
class ButtonViewProp;
}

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

class Guide {
 public:
  void init();
  // Looks for a tutorial step that belongs to the screen of this controller.
  void ckGuide(const void* controller);
  // Takes the completed guide ids of the player record; the skip-all id turns tutorials off.
  void initGuideID(const std::vector<int>& completed);
  void guideCloseAll();
  bool skipped() const { return skipped_; }
  const std::vector<std::string>& speakerTitles() const { return speakerTitles_; }
  int checks() const { return checks_; }
  // Whether the guide is done (false for an id never recorded).
  bool haveDoGuide(int guideID) const { return completed_.count(guideID) > 0; }
  // Records a guide as done on the client (the request that tells the
  // server is the caller's).
  void markGuideDone(int guideID) { completed_.insert(guideID); }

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
  // The button visibility table (the shipped one unless replaced; the table
  // must outlive this engine).
  void setButtonViewTable(const props::ButtonViewProp* table) { buttonView_ = table; }

  // The step under way, as the tutorial layer keeps it: the node it points
  // at, and the screen point where its highlighted area was pressed (the
  // battlefield drag takes it as the forced release point). None between
  // steps.
  const std::optional<GuideNodeProp>& cbNodeProp() const { return cbNodeProp_; }
  const std::optional<engine::Vec2>& hitStartPos() const { return hitStartPos_; }
  void setCbNodeProp(std::optional<GuideNodeProp> prop) { cbNodeProp_ = std::move(prop); }
  void setHitStartPos(std::optional<engine::Vec2> pos) { hitStartPos_ = pos; }
  // 1 when the tutorial's step of a guided battle asks that battle's result
  // screen to return straight to the main city; every battle starts at 0.
  int BattleGuide_ToCity = 0;

 private:
  struct Registration {
    uint64_t id = 0;
    std::weak_ptr<engine::Node> node;
    GuideClickCB clickCB;
    std::weak_ptr<engine::Node> stencilNode;
  };
  void applyButtonView(engine::Node& node, const std::string& name) const;
  void dropRegistration(const std::string& name, uint64_t id);
  int playerLevel() const;
  bool guideDoneForView(int guideID) const;

  std::set<int> completed_;
  bool skipped_ = false;
  int checks_ = 0;
  std::vector<std::string> speakerTitles_;
  std::map<std::string, std::vector<Registration>> guideNode2ClickCBLst_;
  uint64_t lastRegistration_ = 0;
  std::function<int()> playerLevel_;
  const props::ButtonViewProp* buttonView_ = nullptr;
  std::optional<GuideNodeProp> cbNodeProp_;
  std::optional<engine::Vec2> hitStartPos_;
  LifeToken token_;
};

inline ServiceRef<Guide> GuideM{"GuideM"};

}  // namespace orv::app
