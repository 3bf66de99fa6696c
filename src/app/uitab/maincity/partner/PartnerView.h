#pragma once
// What a city-wall figure looks like: the hero body of its model id (with
// the awakening overlays above five stars), the nickname over it, the speech
// bubble, the emote face, and a touch panel on its foot point. The view
// plays what its model announces and keeps its last looping action (walk,
// stand) to replay after a rebuild for another model id.
//
// The body and the emote are mirrored together when the figure faces left;
// the nickname and the bubble stay readable. The emote and the effect twin
// of the show act stand in front of the body.
#include <functional>
#include <memory>
#include <string>

#include "app/uitab/maincity/partner/Actor.h"
#include "app/uitab/maincity/partner/CityTouch.h"
#include "app/uitab/maincity/partner/PartnerShowAct.h"
#include "base/Random.h"
#include "engine/core/Node.h"

namespace orv::engine::ui {
class Layout;
class Text;
}  // namespace orv::engine::ui

namespace orv::app {

class MyArm;
class herobBones;
class WallActorVO;

// The bubble a figure speaks in; the city gives the advisor's bubble. An
// empty text hides it.
struct PartnerBubble {
  std::shared_ptr<engine::Node> node;
  std::function<void(const std::string&)> say;
};

struct PartnerLook {
  int mid = 0;
  int star = 0;
};

class PartnerView : public engine::Node {
 public:
  static constexpr const char* kFaceDir = "res/common/animations/face/";
  static constexpr const char* kFace = "bui_20";
  static constexpr float kBodySpeed = 0.35f, kFaceSpeed = 0.35f;
  static constexpr float kNameSize = 20, kNameOutline = 1.5f;
  static constexpr float kBubbleRise = 65;
  static constexpr float kTwinFront = 200;
  static constexpr float kTapSlack = 60;
  static constexpr int kFaces = 16;
  static constexpr const char* kRun = "run";
  static constexpr const char* kStand = "stand";

  // The figure of `look`; `random` is the wall's own sequence (emotes).
  static std::shared_ptr<PartnerView> create(PartnerLook look, PartnerBubble bubble, std::shared_ptr<Random> random);
  const char* typeName() const override { return "PartnerView"; }

  // Plays what the model announces from now on.
  void bind(const std::shared_ptr<WallActorVO>& model);
  // A new body for another model id or star; the facing stays and the last
  // looping action plays again. The caller sets the figure running.
  void rebuild(PartnerLook look);

  // The awakening overlays of another star on the same body.
  void applyStar(int star);

  // The city's give-way pass: the name or the bubble is not drawn while it
  // would stand under a bar or a building's caption.
  void giveWay(bool nameAway, bool bubbleAway);
  bool nameAway() const { return nameAway_; }
  bool bubbleAway() const { return bubbleAway_; }

  void setFacingRight(bool right);
  bool facingRight() const { return facingRight_; }
  // The body's content width (the stand-in's width when it has no figure).
  float bodyWidth() const { return bodyWidth_; }
  // The model height of the body table (100 without a row).
  float modelHeight() const { return modelHeight_; }
  PartnerLook look() const { return look_; }

  // Every touch phase on the panel goes to `phases` (screen coordinates);
  // a release whose panel moved less than 60 px on each axis is a tap.
  void setTouchSinks(std::function<void(const CityTouch&)> phases, std::function<void()> tap);

  // ---- state (tests and the wall read it) ----
  MyArm* body() const;
  MyArm* face() const { return face_.get(); }
  MyArm* twin() const { return twin_.get(); }
  engine::ui::Layout* touchPanel() const { return touch_.get(); }
  engine::ui::Text* nameLabel() const { return name_.get(); }
  engine::Node* bubbleNode() const { return bubble_.node.get(); }
  const std::string& loopAction() const { return loopAction_; }
  PartnerShowAct& showAct() { return showAct_; }
  const std::string& lastSaid() const { return lastSaid_; }

 private:
  void buildBody();
  void layoutParts();
  void placeTouch();
  void playLoop(const std::string& action);
  void onEvent(ActorEvent event, const std::string& text);
  void startShowAct();
  void playEmote();
  void onPanelTouch(int phase);

  PartnerLook look_;
  std::shared_ptr<Random> random_;
  std::weak_ptr<WallActorVO> model_;
  std::shared_ptr<engine::Node> figure_;  // mirrored: body, twin, face
  std::shared_ptr<herobBones> body_;
  std::shared_ptr<MyArm> twin_, face_;
  std::shared_ptr<engine::ui::Text> name_;
  std::shared_ptr<engine::ui::Layout> touch_;
  PartnerBubble bubble_;
  PartnerShowAct showAct_;
  std::function<void(const CityTouch&)> phaseSink_;
  std::function<void()> tapSink_;
  float bodyWidth_ = 0, modelHeight_ = 0;
  bool facingRight_ = true;
  bool nameAway_ = false, bubbleAway_ = false;
  std::string loopAction_ = kRun;
  std::string lastSaid_;
  // The touch in progress: the panel's screen position at the press, the
  // last record's points and the last phase.
  engine::Vec2 pressPanel_{}, lastPrev_{}, lastPoint_{};
  int lastPhase_ = -1;
};

}  // namespace orv::app
