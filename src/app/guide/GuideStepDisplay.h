#pragma once
// Shows one step of a tutorial guide and turns the player's touches into the
// step's end. A step is drawn on full-screen layers of the running scene
// above every screen: a dimming mask that swallows touches (z MAXPRIORITY),
// a blocker while the step waits (MAXPRIORITY + 1), and an empty holder of
// the spotlight (MAXPRIORITY - 1). On the mask: a target area that lies on
// the control to tap, with a pointing finger and the spotlight picture
// around it, and an NPC portrait with a speech box.
//
// Every timer of a step (the target polling, the delays, the retry, the
// settling) is an action or node timer of the step's own mask and dies with
// it; callbacks hold the step weakly and do nothing once it has ended. The
// display talks back only through its owner (GuideStepOwner) and the
// registrations of the engine (Guide). A call into the owner may end the
// step and show the next one before it returns, so nothing of a step is
// touched after such a call.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/MyArm.h"
#include "app/guide/GuideCast.h"
#include "app/guide/GuideM.h"
#include "app/guide/GuideStepLook.h"
#include "app/guide/GuideStepOwner.h"
#include "app/guide/GuideStepView.h"
#include "app/props/core/GuideStepRecord.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"

namespace orv::app {

class GuideStepDisplay : public GuideStepView {
 public:
  // The step's full-screen mask on the running scene, by this name.
  static constexpr const char* kMaskName = "guideLayer";
  // Files of the step's pictures and animations.
  static constexpr const char* kFingerDir = "res/common/animations/effect/finger_jump/";
  static constexpr const char* kFaceDir = "res/common/animations/face/";
  static constexpr const char* kFaceArm = "bui_20";
  static constexpr const char* kNpcHeadDir = "res/common/texture/head/npc/";
  static constexpr const char* kMessageBoxPicture = "res/common/texture/background/bg_name_8_1.png";
  static constexpr const char* kTargetBoxPicture = "res/common/texture/title_1_1.png";
  static constexpr const char* kSpotlightPicture = "res/common/texture/GuideStencil_2.png";
  // Timing of a step.
  static constexpr double kTargetWaitSeconds = 3;  // a name not registered by then ends the guide
  static constexpr double kPollSeconds = 0.005;    // how often a missing name is looked up
  static constexpr double kReplyWaitSeconds = 10;  // a reply not come by then ends the guide
  static constexpr double kRetrySeconds = 1;       // second try of a target off screen
  static constexpr double kSettleSeconds = 0.3;    // the area follows its control once more
  static constexpr double kLingerSeconds = 1;      // a closed layer stays hidden this long
  static constexpr uint8_t kDimOpacity = 130;
  static constexpr float kSpotlightScale = 4;
  static constexpr float kAreaSide = 100;

  GuideStepDisplay(Guide& guide, GuideStepOwner& owner);
  ~GuideStepDisplay() override;
  GuideStepDisplay(const GuideStepDisplay&) = delete;
  GuideStepDisplay& operator=(const GuideStepDisplay&) = delete;

  // Shows the step (a copy: a message step is made forced). False when there
  // is no running scene to show it on. A step still showing is closed first.
  bool createGuide(const props::GuideStep& step) override;
  // The step is left: a battle guide's battle resumes, then the delay
  // blocker and the mask are hidden and go 1 s later.
  void removeCurGuideLayer() override;
  // The guide is closed: the finger and target area are forgotten, the delay
  // blocker and the mask with its spotlight hidden and removed 1 s later.
  void closeGuideLayers() override;
  // Everything goes at once, the layers of earlier steps still fading too.
  void removeAllNow() override;
  // A step's layers are up and it has not ended.
  bool showing() const override;

  // The speakers' titles and the main city's scroll table (both filled at
  // construction as well).
  void initNpcTitle() override { titles_.init(); }
  std::string npcTitle(int npcID) const { return titles_.title(npcID); }
  void initMainCityCrossScreenName() override { cross_.init(); }
  const MainCityCrossTable& mainCityCross() const { return cross_; }

  // ---- the current step's nodes (null when it has none) ----
  const props::GuideStep* currentStep() const;
  engine::ui::Layout* mask() const;
  engine::ui::Layout* delayBlocker() const;
  engine::Node* spotlightHolder() const;
  engine::Node* spotlight() const;
  engine::ui::Layout* targetArea() const;
  MyArm* finger() const;
  engine::ui::Layout* hint() const;  // the "tab_4_2" hint's layout while it plays
  engine::Node* portrait() const;
  engine::ui::Layout* speechBox() const;
  engine::ui::Widget* speechColumn() const;  // the box's rich-text column
  engine::Node* cbNode() const;
  engine::Node* stencilNode() const;
  // A press has landed on the target area during this step.
  bool hitPosButton() const;
  // The mask still dims by its own background (the spotlight has not taken over).
  bool maskDims() const;

 private:
  struct Step;
  using StepPtr = std::shared_ptr<Step>;
  using StepWeak = std::weak_ptr<Step>;

  // Layers and delays.
  bool createGuideLayer(const StepPtr& s);
  engine::ui::LayoutPtr createTmpDelayLayer();
  void waitNumber(const StepPtr& s, double seconds);
  void waitReply(const StepPtr& s, const props::GuideReplyDelay& delay);
  void replyCame(const StepPtr& s);
  void closeDelayOpLayer(Step& s);
  void closeGuideLayer(Step& s);
  void setDimming(Step& s, bool on);
  // Runs `fn` after `seconds` as an action of the step's mask, while the
  // step lives and has not ended.
  void later(const StepPtr& s, double seconds, std::function<void(const StepPtr&)> fn);

  // The target.
  bool ckCreateGuideButtonF(const StepPtr& s);
  void pollTarget(const StepPtr& s);
  void createGuideButton(const StepPtr& s, const std::optional<GuideTarget>& entry);
  void createPromptArm(const StepPtr& s);
  bool createCBNode(const StepPtr& s);
  void createCBPosNode(const StepPtr& s);
  void createClippingNode(const StepPtr& s);
  // Moves a target step's speech box off the target it would cover.
  void keepSpeechOffTarget(const StepPtr& s);
  void settleArea(const StepPtr& s);
  void onAreaTouch(const StepPtr& s, engine::ui::TouchEventType phase);
  void onPositionTouch(const StepPtr& s, engine::ui::TouchEventType phase);
  bool callTarget(const StepPtr& s, engine::ui::TouchEventType phase, int direction);
  void switchControlTouch(Step& s, bool on);

  // The mask's touches.
  void setGuideLayerEvent(const StepPtr& s);
  void onMaskTouch(const StepPtr& s, engine::ui::TouchEventType phase);
  void playtab_4_2(const StepPtr& s);

  // Portrait and speech.
  void createNpcMsg(const StepPtr& s);
  void addRichTextLineNode(engine::ui::RichText& column, float width, float height = 1);

  // Ends of a step: each marks it ended first, so it ends once.
  void endStep(const StepPtr& s);
  void recordAndClose(const StepPtr& s);
  void fade(const engine::NodePtr& node);

  Guide& guide_;
  GuideStepOwner& owner_;
  GuideCastTitles titles_;
  MainCityCrossTable cross_;
  StepPtr cur_;
  // Closed layers still fading out, removed at once by removeAllNow.
  std::vector<std::weak_ptr<engine::Node>> fading_;
};

}  // namespace orv::app
