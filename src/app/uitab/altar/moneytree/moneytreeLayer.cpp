/*
 * Builds the animated money tree scene on a given panel and plays shakes on it. The constructor
 * adds the runners, the tree, its hidden leaves and the figures, with z orders deciding what
 * covers what. From then on loops and crossings run by themselves as engine actions. A shake
 * interrupts only the tree's loop and shows the leaves.
 */
#include "app/uitab/altar/moneytree/moneytreeLayer.h"

#include "app/common/GameplayConstants.h"
#include "app/common/MyArm.h"
#include "engine/actions/Actions.h"

namespace orv::app::moneytree {

using namespace engine;

namespace {

constexpr int kBehindZ = 1, kTreeZ = 2, kLeavesZ = 3, kFrontZ = 4;

struct Figure {
  const char* anim;
  Vec2 at;
  bool mirrored;
};
// Around the tree: two standing by its trunk, three jumping on the grass.
constexpr std::array<Figure, 5> kFigures = {{
    {"lan_stand", {440, 150}, false},
    {"lv_stand", {700, 150}, true},
    {"lv_jump", {360, 110}, true},
    {"lv_jump", {780, 110}, false},
    {"lan_jump", {900, 140}, true},
}};

struct Runner {
  const char* anim;
  Vec2 start;
  bool mirrored;
  float scale;
};
// Order matters: addRunners pairs entry i with entry i + 2, so the first two run right and the
// last two left. With kRun at 1800, the first goes from x -250 to 1550 and its partner from 1500
// to -300.
constexpr std::array<Runner, 4> kRunners = {{
    {"lv_run_1", {-250, 400}, false, 1.0f},
    {"lan_run_2", {-100, 400}, false, 1.0f},
    {"lan_run_1", {1500, 160}, true, 1.5f},
    {"lv_run_2", {1300, 160}, true, 1.5f},
}};

std::shared_ptr<MyArm> sceneArm(const char* name) {
  return MyArm::newArm(std::string(name), std::string(moneytreeLayer::kDir));
}

}  // namespace

moneytreeLayer::moneytreeLayer(Node* panel) {
  if (!panel) return;
  addRunners(panel);
  tree_ = sceneArm("yaoqianshu");
  tree_->setPosition(kTreeX, kTreeY);
  panel->addChild(tree_, kTreeZ);
  tree_->play(std::string("yaoqianshu_1"), MaxLoopNum);
  leaves_ = sceneArm("yaoqianshushuye");
  leaves_->setPosition(kTreeX, kTreeY);
  leaves_->setVisible(false);
  panel->addChild(leaves_, kLeavesZ);
  addFigures(panel);
}

void moneytreeLayer::addFigures(Node* panel) {
  for (size_t i = 0; i < kFigures.size(); ++i) {
    auto f = sceneArm("yuren");
    f->setPosition(kFigures[i].at);
    if (kFigures[i].mirrored) f->setScaleX(-f->getScaleX());
    panel->addChild(f, kFrontZ);
    f->play(std::string(kFigures[i].anim), MaxLoopNum);
    figures_[i] = std::move(f);
  }
}

void moneytreeLayer::addRunners(Node* panel) {
  for (size_t i = 0; i < kRunners.size(); ++i) {
    auto r = sceneArm("yuren");
    r->setPosition(kRunners[i].start);
    r->setScale(kRunners[i].scale);
    // Mirroring negates the x scale, so it has to follow setScale, which would overwrite the sign.
    if (kRunners[i].mirrored) r->setScaleX(-r->getScaleX());
    panel->addChild(r, i < 2 ? kBehindZ : kFrontZ);
    r->play(std::string(kRunners[i].anim), MaxLoopNum);
    runners_[i] = std::move(r);
  }
  // Runner 1 crosses to the right, then sends runner 3 back to the left;
  // runner 2 does the same with runner 4. Both return to their starts when
  // the second has crossed.
  for (size_t lead = 0; lead < 2; ++lead) {
    std::weak_ptr<MyArm> out = runners_[lead], back = runners_[lead + 2];
    const Vec2 outStart = kRunners[lead].start, backStart = kRunners[lead + 2].start;
    auto sendBack = [out, back, outStart, backStart] {
      auto b = back.lock();
      if (!b) return;
      b->runAction(
          Sequence::create(MoveBy::create(kRunTime, Vec2(-kRun, 0)), CallFunc::create([out, back, outStart, backStart] {
                             if (auto x = back.lock()) x->setPosition(backStart);
                             if (auto x = out.lock()) x->setPosition(outStart);
                           })));
    };
    // One round lasts 14 seconds: 5 running, 2 waiting, sendBack, then 7 waiting. The way back
    // takes 5 of those 7, so both stand at their starts 2 seconds before the next round. MoveBy is
    // relative, so a later reset would shift the whole next crossing.
    runners_[lead]->runAction(
        RepeatForever::create(Sequence::create(MoveBy::create(kRunTime, Vec2(kRun, 0)), DelayTime::create(2),
                                               CallFunc::create(sendBack), DelayTime::create(7))));
  }
}

void moneytreeLayer::shark(int64_t xNum) {
  // tree_ is null when the constructor got no panel; leaves_ is set together with it, so one check
  // covers both.
  if (!tree_) return;
  ++shakes_;
  lastShake_ = xNum > 1 ? "yaoqianshu_3" : "yaoqianshu_2";
  tree_->stop();
  tree_->playNext(lastShake_, 1, std::string("yaoqianshu_1"), MaxLoopNum);
  leaves_->setVisible(true);
  leaves_->playAndHide(std::string("yaoqianshushuye"), 1);
}

}  // namespace orv::app::moneytree
