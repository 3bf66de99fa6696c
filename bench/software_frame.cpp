// A main-city-like screen of 2,000 nodes drawn through the software renderer
// (the headless screenshot path): a full-screen background, buildings,
// partners walking about, markers and icons, name plates and countdown
// labels that their screen refreshes every frame. Target: a whole frame in at
// most 16 ms (median). Update (actions and timers) and drawing are also
// measured apart. Each benchmark reports the median frame as `median_ms`.
// A frame whose first draws repeat the last frame's starts from the picture
// they left; the drawing alone is measured without it, as every draw drawn.
// Every frame must draw every picture of the tree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

using namespace orv::engine;

namespace {

constexpr double kFrame = 1.0 / 32;

// A picture with soft edges, so drawing it blends like real art does.
TexturePtr picture(const char* name, int w, int h, Color4B c, bool opaque) {
  Image img(w, h, c);
  if (!opaque) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
        if (edge < 4) img.setPixel(x, y, {c.r, c.g, c.b, static_cast<uint8_t>(edge * 60)});
      }
  }
  return std::make_shared<Texture>(name, std::move(img));
}

struct CityScreen {
  Director director{std::make_unique<HeadlessBackend>(HeadlessOptions{true})};
  ScenePtr scene = Scene::create();
  std::vector<std::shared_ptr<ui::Text>> countdowns;
  int nodes = 0;
  int pictures = 0;  // the quads a frame draws
  double clockSeconds = 0;

  CityScreen() {
    director.runWithScene(scene);
    auto bg = Sprite::createWithTexture(picture("city_bg.png", 1136, 640, {70, 120, 90, 255}, true));
    scene->addChild(bg);
    ++nodes;
    TexturePtr building = picture("building.png", 220, 180, {160, 120, 80, 255}, false);
    TexturePtr partner = picture("partner.png", 90, 120, {200, 180, 160, 255}, false);
    TexturePtr icon = picture("icon.png", 48, 48, {230, 200, 60, 255}, false);
    TexturePtr star = picture("star.png", 24, 24, {250, 240, 120, 255}, false);
    TexturePtr plate = picture("plate.png", 120, 32, {30, 30, 30, 200}, false);

    auto add = [this](const NodePtr& parent, const NodePtr& child, int z = 0) {
      parent->addChild(child, z);
      ++nodes;
    };
    // 12 buildings, each a group: the building, a name plate with its label,
    // a marker that bobs, and a row of small icons.
    for (int b = 0; b < 12; ++b) {
      auto group = Node::create();
      group->setPosition(static_cast<float>(60 + (b % 6) * 180), static_cast<float>(140 + (b / 6) * 260));
      add(scene, group, 1);
      auto body = Sprite::createWithTexture(building);
      body->setAnchorPoint({0.5f, 0});
      add(group, body);
      auto plateSprite = Sprite::createWithTexture(plate);
      plateSprite->setPosition(-60, -30);
      add(group, plateSprite);
      char name[32];
      std::snprintf(name, sizeof name, "建筑 %d", b + 1);
      auto label = ui::Text::create(name, "", 20);
      label->setPosition(-40, -26);
      label->enableOutline({0, 0, 0, 255}, 1);
      add(group, label);
      auto marker = Sprite::createWithTexture(icon);
      marker->setPosition(0, 190);
      marker->runAction(
          RepeatForever::create(Sequence::create(MoveBy::create(0.5, {0, 8}), MoveBy::create(0.5, {0, -8}))));
      add(group, marker);
      for (int i = 0; i < 20; ++i) {
        auto s = Sprite::createWithTexture(star);
        s->setPosition(static_cast<float>(-100 + i * 10), static_cast<float>(-50 - (i % 2) * 12));
        add(group, s);
      }
    }
    // Partners walking back and forth, each with a shadow and a name.
    for (int p = 0; p < 60; ++p) {
      auto walker = Node::create();
      walker->setPosition(static_cast<float>(40 + (p * 97) % 1050), static_cast<float>(60 + (p * 53) % 520));
      walker->runAction(RepeatForever::create(
          Sequence::create(MoveBy::create(2.0, {60, 0}), ScaleTo::create(0.1, -1, 1), MoveBy::create(2.0, {-60, 0}),
                           ScaleTo::create(0.1, 1, 1))));
      add(scene, walker, 2);
      auto shadow = Sprite::createWithTexture(plate);
      shadow->setOpacity(120);
      add(walker, shadow, -1);
      add(walker, Sprite::createWithTexture(partner));
      char name[32];
      std::snprintf(name, sizeof name, "伙伴%d", p + 1);
      auto label = ui::Text::create(name, "", 18);
      label->setPosition(10, 124);
      add(walker, label);
    }
    // Menu bars: icons with a badge and a label, and the countdowns the
    // screen rewrites from its update.
    auto menu = Node::create();
    add(scene, menu, 5);
    for (int i = 0; i < 40; ++i) {
      auto slot = Node::create();
      slot->setPosition(static_cast<float>(20 + (i % 20) * 55), static_cast<float>(i < 20 ? 580 : 10));
      add(menu, slot);
      add(slot, Sprite::createWithTexture(icon));
      auto badge = Sprite::createWithTexture(star);
      badge->setPosition(30, 30);
      add(slot, badge);
      auto label = ui::Text::create(i % 4 == 0 ? "00:10:00" : "活动", "", 16);
      label->setPosition(0, -14);
      add(slot, label);
      if (i % 4 == 0) countdowns.push_back(label);
    }
    // Decoration filling the rest: leaves, lights and sparkles, some faded,
    // some turned, some mirrored, a few off the screen's edge.
    auto decor = Node::create();
    add(scene, decor, 3);
    int i = 0;
    while (nodes < 2000) {
      auto s = Sprite::createWithTexture(i % 3 == 0 ? icon : star);
      s->setPosition(static_cast<float>((i * 37) % 1200 - 30), static_cast<float>((i * 71) % 700 - 30));
      if (i % 5 == 0) s->setOpacity(160);
      if (i % 17 == 0) s->setRotation(static_cast<float>(i % 90));
      if (i % 7 == 0) s->setFlippedX(true);
      add(decor, s);
      ++i;
    }
    tick();
    director.stepFrame(kFrame);
    pictures = director.renderer().stats().quads;
  }
  SdlRenderer* software() { return dynamic_cast<SdlRenderer*>(&director.renderer()); }

  // What the screen's update does each frame: rewrite the countdowns, whose
  // text changes once a second.
  void tick() {
    clockSeconds += kFrame;
    int left = 600 - static_cast<int>(clockSeconds);
    char text[16];
    std::snprintf(text, sizeof text, "00:%02d:%02d", left / 60 % 60, left % 60);
    for (auto& c : countdowns) c->setString(text);
  }
};

using Clock = std::chrono::steady_clock;

void reportMedian(benchmark::State& state, std::vector<double>& samples, int nodes) {
  if (!samples.empty()) {
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
    state.counters["median_ms"] = samples[samples.size() / 2] * 1e3;
  }
  state.counters["nodes"] = nodes;
}

// `drawn` tells after a frame whether it drew every picture of the tree.
template <typename Fn, typename Drawn>
void measure(benchmark::State& state, CityScreen& city, Fn&& oneFrame, Drawn&& drawn) {
  if (!city.software() || city.pictures < city.nodes / 2) {
    state.SkipWithError("the screen is not drawn through the software renderer");
    return;
  }
  std::vector<double> samples;
  samples.reserve(1 << 16);
  int64_t frames = 0, repeated = 0;
  bool whole = true;
  for (auto _ : state) {
    auto t0 = Clock::now();
    oneFrame();
    auto t1 = Clock::now();
    ++frames;
    whole = whole && drawn();
    repeated += static_cast<int64_t>(city.software()->repeatedDraws());
    if (samples.size() < samples.capacity()) samples.push_back(std::chrono::duration<double>(t1 - t0).count());
  }
  if (!whole) state.SkipWithError("a frame did not draw every picture of the tree");
  reportMedian(state, samples, city.nodes);
  state.counters["pictures"] = city.pictures;
  // How many of a frame's draws the kept picture stood for, on average.
  state.counters["repeated_draws"] = frames > 0 ? static_cast<double>(repeated) / static_cast<double>(frames) : 0;
}

}  // namespace

// The whole frame as the frame loop runs it: the screen's update, actions and
// timers, then drawing.
static void BM_SoftwareCityFrame(benchmark::State& state) {
  CityScreen city;
  Renderer& r = city.director.renderer();
  measure(
      state, city,
      [&] {
        city.tick();
        city.director.stepFrame(kFrame);
      },
      [&] { return r.stats().quads == city.pictures; });
}
BENCHMARK(BM_SoftwareCityFrame)->Unit(benchmark::kMillisecond);

// Only the update: the screen's own work and stepping actions and timers.
static void BM_SoftwareCityUpdate(benchmark::State& state) {
  CityScreen city;
  measure(
      state, city,
      [&] {
        city.tick();
        city.director.scheduler().update(kFrame);
      },
      [] { return true; });
}
BENCHMARK(BM_SoftwareCityUpdate)->Unit(benchmark::kMillisecond);

// Only the drawing of the tree as it stands, every draw drawn: the tree
// does not change between these frames, so a kept picture would stand for
// all of them.
static void BM_SoftwareCityDraw(benchmark::State& state) {
  CityScreen city;
  Renderer& r = city.director.renderer();
  if (city.software()) city.software()->setKeepRepeatedDraws(false);
  measure(
      state, city,
      [&] {
        r.beginFrame({0, 0, 0, 255});
        city.scene->visit(r, DrawState{});
        r.endFrame();
      },
      [&] { return r.stats().quads == city.pictures && city.software()->repeatedDraws() == 0; });
}
BENCHMARK(BM_SoftwareCityDraw)->Unit(benchmark::kMillisecond);
