#pragma once
// The tutorial's step display on a headless director and the virtual clock,
// with an owner that records what the display asks of the engine and, when
// told, answers as the engine does (a done step's layers go, a closed
// guide's layers go).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/guide/GuideM.h"
#include "app/guide/GuideStepDisplay.h"
#include "app/guide/GuideStepOwner.h"
#include "app/uikit/KitTestSupport.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"

namespace orv::app::guide_test {

using engine::TouchPhase;
using engine::ui::TouchEventType;

class RecordingOwner : public GuideStepOwner {
 public:
  bool battle = false;
  bool mainCity = false;
  // When set, a done step and a closed guide remove the layers as the
  // engine does.
  GuideStepDisplay* engine = nullptr;
  // Steps the engine shows in turn after a done step (with `engine` set).
  std::vector<props::GuideStep> next;
  std::vector<std::string> calls;

  bool battleGuide() const override { return battle; }
  bool mainCityList() const override { return mainCity; }
  void stepDone() override {
    calls.push_back("stepDone");
    if (!engine) return;
    engine->removeCurGuideLayer();
    if (next.empty()) return;
    props::GuideStep step = next.front();
    next.erase(next.begin());
    engine->createGuide(step);
  }
  void recordAndClose() override {
    calls.push_back("recordAndClose");
    if (engine) engine->closeGuideLayers();
  }
  void pauseBattle() override { calls.push_back("pause"); }
  void resumeBattle() override { calls.push_back("resume"); }
  void showBattleBlock(const props::GuideStep&) override { calls.push_back("block"); }
  void setBattleBlockSwallows(bool swallows) override { calls.push_back(swallows ? "blockSwallows" : "blockPasses"); }
  void setMainCityAlign(const std::string& side) override { calls.push_back("align " + side); }

  // The calls that end a step or a guide, in order.
  std::vector<std::string> ends() const {
    std::vector<std::string> out;
    for (auto& c : calls)
      if (c == "stepDone" || c == "recordAndClose") out.push_back(c);
    return out;
  }
};

// A forced target step on a node name.
inline props::GuideStep targetStep(const std::string& name, int force = 1) {
  props::GuideStep s;
  s.MsgType = 1;
  s.Force = force;
  s.CBNodeID = name;
  return s;
}
inline props::GuideStep positionStep(double x, double y) {
  props::GuideStep s;
  s.MsgType = 1;
  s.Force = 1;
  s.CBNodeID = props::GuidePoint{x, y};
  return s;
}
inline props::GuideStep messageStep(int npc = 0, std::string msg = "") {
  props::GuideStep s;
  s.MsgType = 0;
  s.CBNodeID = std::string();
  s.NPCID = npc;
  s.Msg = std::move(msg);
  return s;
}

class GuideStepFixture : public app::test::KitFixture {
 protected:
  explicit GuideStepFixture(engine::HeadlessOptions options = {}) : app::test::KitFixture(options) {}
  ~GuideStepFixture() override {
    display.reset();
    scene->removeAllChildren();
  }

  // A fresh director whose screen is `width` by 640 (the display reads it
  // when a step is made).
  void useScreenWidth(float width, bool softwareDrawing = false) {
    display.reset();
    scene.reset();
    director.reset();
    engine::HeadlessOptions o;
    o.softwareDrawing = softwareDrawing;
    o.pixelWidth = static_cast<int>(width);
    engine::DirectorOptions d;
    d.designSize = {width, 640};
    director = std::make_unique<engine::Director>(std::make_unique<engine::HeadlessBackend>(o), d);
    if (!softwareDrawing) director->setTextService(std::make_unique<app::test::KitTextService>());
    scene = engine::Scene::create();
    director->runWithScene(scene);
    display = std::make_unique<GuideStepDisplay>(guide, owner);
  }
  // The engine's answers: a done step's and a closed guide's layers go.
  void ownerRemovesLayers() { owner.engine = display.get(); }

  // A button of `size` at `pos` (anchored at its centre) on the scene,
  // registered under `name` with a handler that records (phase, direction)
  // and answers `answer(phase)`.
  std::shared_ptr<engine::ui::Button> control(const std::string& name, engine::Vec2 pos = {568, 320},
                                              engine::Size size = {120, 60}) {
    auto b = engine::ui::Button::create("res/common/texture/button/btn_1.png");
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize(size);
    b->setAnchorPoint({0.5f, 0.5f});
    b->setPosition(pos);
    b->setTouchEnabled(true);
    b->addClickEventListener([this](engine::ui::Widget&) { ++ownClicks; });
    scene->addChild(b);
    guide.regGuidNodeClickEvent(b, name, [this](engine::Node&, TouchEventType phase, int direction) {
      handled.emplace_back(static_cast<int>(phase), direction);
      return answer(phase);
    });
    return b;
  }

  // Frames of 5 ms for `seconds`.
  void stepFor(double seconds) { runFor(seconds, 0.005); }

  Guide guide;
  RecordingOwner owner;
  std::unique_ptr<GuideStepDisplay> display = std::make_unique<GuideStepDisplay>(guide, owner);
  std::vector<std::pair<int, int>> handled;  // phase, direction
  std::function<bool(TouchEventType)> answer = [](TouchEventType t) { return t == TouchEventType::Ended; };
  int ownClicks = 0;
};

}  // namespace orv::app::guide_test
