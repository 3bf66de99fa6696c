/*
 * Runs tweens to their end at several frame lengths and compares the node with its target exactly,
 * without a tolerance. The random and the hand-picked cases share one path: put a node on the
 * scene, set its start, run the action, let finish() step frames until nothing runs, then check
 * and remove the node. Other tests look at values on the way, at repeated runs and at progress
 * bars.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Random.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "support/EngineFixture.h"

namespace orv::engine {
namespace {

// Frame lengths of the game: 24, 32 and 48 frames a second, and a slow 0.1 s.
const double kFrameTimes[] = {1.0 / 24, 1.0 / 32, 1.0 / 48, 0.1};

class TweenEnds : public test::EngineFixture {
 protected:
  // Runs the node's actions to their end in frames of `dt`.
  void finish(Node& n, double duration, double dt) {
    // Three frames are added because the division is cut to a whole number and the sum of frame
    // times may fall just short of the duration. For 1 s in frames of 0.1 s the limit is 13; a
    // tween that never ends then fails instead of hanging the test.
    int limit = static_cast<int>(duration / dt) + 3;
    for (int i = 0; i < limit && n.getNumberOfRunningActions() > 0; ++i) frame(dt);
    ASSERT_EQ(n.getNumberOfRunningActions(), 0u) << "still running after " << limit << " frames";
  }
  NodePtr onScene() {
    auto n = Node::create();
    scene->addChild(n);
    return n;
  }
};

// One tween from a random start to a random end; `check` compares the node
// with what the run must end on, exactly.
struct TweenRun {
  std::string name;
  double duration;
  // Must run before the action starts, since the "By" tweens end relative to the node's state at
  // that moment.
  std::function<void(Node&)> setUp;
  // A factory, so that each run starts with a new action and no progress left over from another.
  std::function<ActionPtr()> make;
  std::function<void(const Node&)> check;
};

// Spreads a unit() in 0..1 over -1000..1000: 0.25 becomes -500.
float coordinate(Random& r) { return static_cast<float>(r.unit() * 2000 - 1000); }
// Covers -3..3, so that tweens through zero and into mirrored scales occur as well.
float scale(Random& r) { return static_cast<float>(r.unit() * 6 - 3); }
float angle(Random& r) { return static_cast<float>(r.unit() * 300 - 150); }  // within a half turn of each other
uint8_t byte(Random& r) { return static_cast<uint8_t>(r.below(256)); }

// Builds 12 rounds of 11 tweens, 132 runs in all. The values come from one generator in sequence,
// so adding or removing a draw changes every value after it. The lambdas copy what they use,
// because they are called long after the round's locals are gone.
std::vector<TweenRun> randomRuns(Random& r) {
  std::vector<TweenRun> runs;
  for (int i = 0; i < 12; ++i) {
    double d = 0.05 + r.unit() * 2.5;
    Vec2 from(coordinate(r), coordinate(r)), to(coordinate(r), coordinate(r));
    float s0 = scale(r), s1 = scale(r), s2 = scale(r), s3 = scale(r);
    // Halving keeps both angles within -75..75, at most 150 apart, so the shorter way is also the
    // direct one and RotateTo ends on a1 itself. Unhalved, 150 to -150 would be 300 apart, and the
    // turn would end a full circle away, at 210. The RotateBy turn needs no such limit and may
    // pass a full circle.
    float a0 = angle(r) / 2, a1 = angle(r) / 2, turn = static_cast<float>(r.unit() * 1440 - 720);
    uint8_t o0 = byte(r), o1 = byte(r);
    Color3B c0{byte(r), byte(r), byte(r)}, c1{byte(r), byte(r), byte(r)};
    float height = static_cast<float>(r.unit() * 200);
    int jumps = 1 + static_cast<int>(r.below(4));
    auto at = [from](Node& n) { n.setPosition(from); };
    runs.push_back({"MoveTo", d, at, [=] { return MoveTo::create(d, to); },
                    [=](const Node& n) { EXPECT_EQ(n.getPosition(), to); }});
    // Here `to` serves as a delta. The expected end is the same single float addition of start and
    // delta, which is what allows an exact comparison.
    runs.push_back({"MoveBy", d, at, [=] { return MoveBy::create(d, to); },
                    [=](const Node& n) { EXPECT_EQ(n.getPosition(), from + to); }});
    runs.push_back({"JumpTo", d, at, [=] { return JumpTo::create(d, to, height, jumps); },
                    [=](const Node& n) { EXPECT_EQ(n.getPosition(), to); }});
    runs.push_back({"JumpBy", d, at, [=] { return JumpBy::create(d, to, height, jumps); },
                    [=](const Node& n) { EXPECT_EQ(n.getPosition(), from + to); }});
    auto scaled = [s0, s1](Node& n) { n.setScale(s0, s1); };
    runs.push_back({"ScaleTo", d, scaled, [=] { return ScaleTo::create(d, s2, s3); },
                    [=](const Node& n) {
                      EXPECT_EQ(n.getScaleX(), s2);
                      EXPECT_EQ(n.getScaleY(), s3);
                    }});
    // The factors multiply the starting scale on each axis: a start of 2 with a factor of -1.5
    // must end on -3.
    runs.push_back({"ScaleBy", d, scaled, [=] { return ScaleBy::create(d, s2, s3); },
                    [=](const Node& n) {
                      EXPECT_EQ(n.getScaleX(), s0 * s2);
                      EXPECT_EQ(n.getScaleY(), s1 * s3);
                    }});
    auto turned = [a0](Node& n) { n.setRotation(a0); };
    runs.push_back({"RotateTo", d, turned, [=] { return RotateTo::create(d, a1); },
                    [=](const Node& n) { EXPECT_EQ(n.getRotation(), a1); }});
    runs.push_back({"RotateBy", d, turned, [=] { return RotateBy::create(d, turn); },
                    [=](const Node& n) { EXPECT_EQ(n.getRotation(), a0 + turn); }});
    runs.push_back({"FadeTo", d, [=](Node& n) { n.setOpacity(o0); }, [=] { return FadeTo::create(d, o1); },
                    [=](const Node& n) { EXPECT_EQ(n.getOpacity(), o1); }});
    runs.push_back({"TintTo", d, [=](Node& n) { n.setColor(c0); }, [=] { return TintTo::create(d, c1); },
                    [=](const Node& n) { EXPECT_EQ(n.getColor(), c1); }});
    // The easing may bend the path but not the end, so the check is the one of the plain MoveTo.
    runs.push_back({"SineIn eased MoveTo", d, at,
                    [=] { return Ease::create(MoveTo::create(d, to), EaseKind::SineIn); },
                    [=](const Node& n) { EXPECT_EQ(n.getPosition(), to); }});
  }
  return runs;
}

TEST_F(TweenEnds, EveryTweenEndsExactlyOnItsTargetAtEveryFrameRate) {
  for (double dt : kFrameTimes) {
    Random r(20240611u);  // the same targets at every frame rate
    for (const TweenRun& run : randomRuns(r)) {
      SCOPED_TRACE(testing::Message() << run.name << " over " << run.duration << " s in frames of " << dt << " s");
      auto n = onScene();
      run.setUp(*n);
      n->runAction(run.make());
      finish(*n, run.duration, dt);
      run.check(*n);
      // Taken off the scene so that finished nodes do not pile up under the later runs.
      n->removeFromParent();
    }
  }
}

TEST_F(TweenEnds, CasesFromTheFieldEndExactly) {
  struct Case {
    const char* name;
    double duration;
    std::function<void(Node&)> setUp;
    std::function<ActionPtr()> make;
    std::function<void(const Node&)> check;
  };
  // RotateTo is expected to end on an angle equal to its target up to a full circle. From 170 to
  // -170 is -340 the long way but +20 the short way, which gives 190; from 10 to 350 the short way
  // is -20, which gives -10.
  const Case cases[] = {
      {"a scale from 0.37 to -0.71", 1.0, [](Node& n) { n.setScale(0.37f); },
       [] { return ScaleTo::create(1.0, -0.71f); },
       [](const Node& n) {
         EXPECT_EQ(n.getScaleX(), -0.71f);
         EXPECT_EQ(n.getScaleY(), -0.71f);
       }},
      {"a jump whose frames fall short of its duration", 0.7, [](Node& n) { n.setPosition(3.3f, 7.7f); },
       [] { return JumpTo::create(0.7, {101.1f, -20.9f}, 50, 2); },
       [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(101.1f, -20.9f)); }},
      {"a turn the shorter way across the wrap", 0.5, [](Node& n) { n.setRotation(170); },
       [] { return RotateTo::create(0.5, -170); },
       [](const Node& n) { EXPECT_EQ(n.getRotation(), 190); }},  // -170 plus the turn it crossed
      {"a turn back across the wrap", 0.5, [](Node& n) { n.setRotation(10); },
       [] { return RotateTo::create(0.5, 350); }, [](const Node& n) { EXPECT_EQ(n.getRotation(), -10); }},
      {"an eased fade that overshoots", 0.6, [](Node& n) { n.setOpacity(0); },
       [] { return Ease::create(FadeTo::create(0.6, 250), EaseKind::BackOut); },
       [](const Node& n) { EXPECT_EQ(n.getOpacity(), 250); }},
  };
  for (double dt : kFrameTimes)
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " in frames of " << dt << " s");
      auto n = onScene();
      c.setUp(*n);
      n->runAction(c.make());
      finish(*n, c.duration, dt);
      c.check(*n);
      n->removeFromParent();
    }
}

TEST_F(TweenEnds, AnOvershootingEaseKeepsBytesInRange) {
  // The back curve passes 1 before it settles; an opacity past 255 used to
  // wrap round to nearly transparent for a few frames.
  auto n = onScene();
  n->setOpacity(0);
  // 32 frames of 1/32 s make exactly 1 s, as 1/32 has an exact binary form.
  n->runAction(Ease::create(FadeTo::create(1.0, 250), EaseKind::BackOut));
  for (int f = 1; f <= 32; ++f) {
    frame(1.0 / 32);
    // The first half is still climbing from 0 and is not checked. After it a wrapped byte shows at
    // once: 260 kept in eight bits would read 4, far below 200.
    if (f >= 16) {
      EXPECT_GE(n->getOpacity(), 200) << "frame " << f;
    }
  }
}

TEST_F(TweenEnds, RepeatedMovesAddTheirDeltaOnceARun) {
  // Each run ends on its start plus the delta, so seven runs land where
  // seven additions of the delta do, at any frame rate (at 48 frames a
  // second the frame times of a run add up to a hair under 0.5 s).
  for (double dt : kFrameTimes) {
    SCOPED_TRACE(testing::Message() << "frames of " << dt << " s");
    auto n = onScene();
    Vec2 start(12.34f, -56.78f), delta(0.1f, -0.3f);
    n->setPosition(start);
    n->runAction(Repeat::create(MoveBy::create(0.5, delta), 7));
    finish(*n, 3.5, dt);
    // Added up step by step rather than as start + delta * 7, because float rounding can make the
    // two differ in the last bits.
    Vec2 want = start;
    for (int i = 0; i < 7; ++i) want = want + delta;
    EXPECT_EQ(n->getPosition(), want);
    n->removeFromParent();
  }
}

TEST_F(TweenEnds, ProgressEndsExactlyOnItsPercentage) {
  // Seeded once, outside the loops, so each frame length gets its own ten bars rather than the
  // same ones again.
  Random r(77u);
  for (double dt : kFrameTimes)
    for (int i = 0; i < 10; ++i) {
      float from = static_cast<float>(r.unit() * 100), to = static_cast<float>(r.unit() * 100);
      double d = 0.05 + r.unit() * 2;
      SCOPED_TRACE(testing::Message() << from << " to " << to << " over " << d << " s in frames of " << dt);
      // The picture's path is under "missing", and nothing here looks at what is drawn; only the
      // percentage counts.
      auto bar = ProgressTimer::create(Sprite::create("res/missing/bar.png"));
      bar->setPercentage(from);
      scene->addChild(bar);
      bar->runAction(ProgressTo::create(d, to));
      finish(*bar, d, dt);
      EXPECT_EQ(bar->getPercentage(), to);
      bar->removeFromParent();
    }
}

}  // namespace
}  // namespace orv::engine
