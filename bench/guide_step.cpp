// One tutorial step over a screen, drawn through the software renderer (the
// headless screenshot path): the dimming mask, the finger on a control, the
// spotlight around it, an NPC portrait and a speech box of three lines.
// Target: building the step's layers and drawing the frame they first show
// in, within 16 ms (median); a frame of a step already up is measured apart.
// Each benchmark reports the median as `median_ms`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/guide/GuideM.h"
#include "app/guide/GuideStepDisplay.h"
#include "app/guide/GuideStepOwner.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/Button.h"
#include "support/VirtualRuntime.h"

using namespace orv;

namespace {

constexpr double kFrame = 1.0 / 32;

class QuietOwner : public app::GuideStepOwner {
 public:
  bool battleGuide() const override { return false; }
  bool mainCityList() const override { return false; }
  void stepDone() override {}
  void recordAndClose() override {}
  void pauseBattle() override {}
  void resumeBattle() override {}
  void showBattleBlock(const app::props::GuideStep&) override {}
  void setBattleBlockSwallows(bool) override {}
  void setMainCityAlign(const std::string&) override {}
};

struct StepRig {
  test::VirtualRuntime runtime;
  engine::Director director{std::make_unique<engine::HeadlessBackend>(engine::HeadlessOptions{true})};
  engine::ScenePtr scene = engine::Scene::create();
  app::Guide guide;
  QuietOwner owner;
  app::GuideStepDisplay display{guide, owner};
  app::props::GuideStep step;

  StepRig() {
    director.runWithScene(scene);
    scene->addChild(engine::LayerColor::create({90, 120, 140, 255}, {1136, 640}), -1);
    auto button = engine::ui::Button::create("res/common/texture/button/btn_1.png");
    button->setPosition({700, 300});
    scene->addChild(button);
    guide.regGuidNodeClickEvent(button, "Fendohero", nullptr);
    step.MsgType = 1;
    step.Force = 1;
    step.CBNodeID = std::string("Fendohero");
    step.NPCID = 2;
    step.NpcPos = {-40, 90};
    step.Msg = "Your heroes wait in the hall.#Each of them grows with you.#Tap the hall to meet them.";
    step.MsgPos = {300, 400};
    step.MsgSize = {600, 150};
    step.MsgFontSize = 25;
    step.LastFace = "15";
    show();
  }
  // Builds the step's layers and draws the frame in which the area and the
  // spotlight (0.3 s after the step began) first show.
  void show() {
    display.removeAllNow();
    display.createGuide(step);
    runtime.clock.advance(0.31);
    director.stepFrame(0.31);
  }
};

using Clock = std::chrono::steady_clock;

template <typename Fn>
void measure(benchmark::State& state, Fn&& once) {
  std::vector<double> samples;
  samples.reserve(1 << 14);
  for (auto _ : state) {
    auto t0 = Clock::now();
    once();
    if (samples.size() < samples.capacity())
      samples.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
  }
  if (!samples.empty()) {
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
    state.counters["median_ms"] = samples[samples.size() / 2] * 1e3;
  }
}

}  // namespace

static void BM_GuideStepBuildAndDraw(benchmark::State& state) {
  StepRig rig;
  measure(state, [&] { rig.show(); });
}
BENCHMARK(BM_GuideStepBuildAndDraw)->Unit(benchmark::kMillisecond);

static void BM_GuideStepFrame(benchmark::State& state) {
  StepRig rig;
  measure(state, [&] {
    rig.runtime.clock.advance(kFrame);
    rig.director.stepFrame(kFrame);
  });
}
BENCHMARK(BM_GuideStepFrame)->Unit(benchmark::kMillisecond);
