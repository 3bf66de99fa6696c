// The software renderer's own copy and triangle loops against SDL's: every
// draw must leave the very pixels SDL's software renderer leaves, over any
// pixel beneath (alpha included), for every kind of quad the nodes send.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/sdl/SdlLibrary.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SoftPixel.h"
#include "engine/backend/sdl/SurfaceCopy.h"
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "support/VirtualRuntime.h"

namespace orv::engine {
namespace {

// A software renderer over a surface of its own, with or without the own loops.
struct Target {
  // Both targets of a pair use the same SdlRenderer code and differ only in `own`, so a differing
  // pixel comes from the loops. If SDL cannot make a renderer, `renderer` stays null, and the
  // tests check that before drawing.
  Target(int w, int h, bool own) {
    ensureSdlLibraries();
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) return;
    renderer = std::make_unique<SdlRenderer>(sdl, Size(static_cast<float>(w), static_cast<float>(h)));
    renderer->setSoftwareSurface(surface);
    renderer->setOwnLoops(own);
  }
  // The order matters: the wrapper uses the SDL renderer, and that one draws into the surface, so
  // each goes before what it depends on.
  ~Target() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
  // One 32-bit value per pixel, alpha on top. SDL queues its drawing, so flush the renderer before
  // reading or writing here.
  uint32_t* pixels() const { return static_cast<uint32_t*>(surface->pixels); }
  // Counts by pitch, so any padding at the end of the rows is included.
  size_t bytes() const { return static_cast<size_t>(surface->h) * surface->pitch; }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
};

// Pixels that differ, with the first of them for the message.
struct Difference {
  int count = 0;
  // Stays at -1 when the pictures are equal.
  int x = -1, y = -1;
  uint32_t ours = 0, theirs = 0;
};

// Compares whole pixels, alpha included. Both targets must have the same size and pitch, because
// the width, height and stride of the first are used for both.
Difference compare(const Target& ours, const Target& theirs) {
  Difference d;
  const int w = ours.surface->w, h = ours.surface->h, stride = ours.surface->pitch / 4;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t a = ours.pixels()[y * stride + x], b = theirs.pixels()[y * stride + x];
      if (a == b) continue;
      // The first difference replaces the whole record and sets the count to 1; later ones only
      // raise the count.
      if (d.count++ == 0) d = {1, x, y, a, b};
    }
  return d;
}

// Pictures whose alphas are what real art has: opaque, clear, soft edges,
// and anything between.
TexturePtr randomPicture(std::mt19937& rng, int w, int h, int alphaKind) {
  Image img(w, h);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int a = 255;
      switch (alphaKind) {
        case 0: a = 255; break;
        // Soft within three pixels of the nearest edge: in a 10 x 10 picture x = 2 gets a random
        // alpha, while x = 3 to 6 is opaque where y is as well. Pictures up to 6 pixels wide or
        // high are soft all over.
        case 1: a = std::min({x, y, w - 1 - x, h - 1 - y}) < 3 ? byte(rng) : 255; break;
        case 2: {
          int pick = byte(rng);
          // Of 256 picks, 0 to 79 give a clear pixel, 80 to 159 an opaque one, and the remaining
          // 96 draw an alpha at random.
          a = pick < 80 ? 0 : pick < 160 ? 255 : byte(rng);
          break;
        }
        default: a = byte(rng);
      }
      img.setPixel(x, y, {static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
                          static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(a)});
    }
  return std::make_shared<Texture>("random.png", std::move(img));
}

TEST(OwnLoopsTest, EveryKindOfQuadLandsOnSdlsPixels) {
  constexpr int kW = 160, kH = 120;
  Target ours(kW, kH, true), theirs(kW, kH, false);
  ASSERT_TRUE(ours.renderer && theirs.renderer);
  // A fixed seed makes a failing draw come back on the next run.
  std::mt19937 rng(20240611);
  auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

  std::vector<TexturePtr> pictures;
  // Sizes run from 1 x 1 to 70 x 50, and i % 4 gives each kind of alpha to six of the 24 pictures.
  for (int i = 0; i < 24; ++i) pictures.push_back(randomPicture(rng, 1 + pick(70), 1 + pick(50), i % 4));

  // Indexed by `kind`, so the order must match the switch below, where 7 is the default branch.
  const char* kinds[] = {"upright", "mirrored", "upright between pixels", "scaled", "turned", "quarter turn",
                         "skewed", "fraction of a texel", "mirrored and scaled"};
  int compared = 0;
  for (int frame = 0; frame < 12; ++frame) {
    // Both start from the same pixels, alphas of every value included.
    for (Target* t : {&ours, &theirs}) {
      t->renderer->beginFrame({0, 0, 0, 255});
      // Carries out the queued clear now; left in the queue, it would run later and wipe out the
      // noise written next.
      SDL_RenderFlush(t->sdl);
    }
    // A generator of its own, so that filling the background takes no numbers from the one that
    // chooses the draws.
    std::mt19937 noise(static_cast<unsigned>(frame));
    for (size_t i = 0; i < ours.bytes() / 4; ++i) ours.pixels()[i] = static_cast<uint32_t>(noise());
    std::memcpy(theirs.pixels(), ours.pixels(), ours.bytes());

    // Draws pile up on each other within a frame, so later ones land on blended pixels as well as
    // on noise.
    for (int draw = 0; draw < 60; ++draw) {
      const TexturePtr& pic = pictures[static_cast<size_t>(pick(static_cast<int>(pictures.size())))];
      const float w = static_cast<float>(pic->width()), h = static_cast<float>(pic->height());
      TexturedQuad q;
      q.texture = pic.get();
      q.source = Rect(0, 0, w, h);
      if (pick(3) == 0 && w > 2 && h > 2) {
        float sx = static_cast<float>(pick(static_cast<int>(w) / 2)), sy = static_cast<float>(pick(static_cast<int>(h) / 2));
        // The part stays inside the picture and is at least one texel wide: with w = 10 and sx =
        // 4, 6 texels remain and 0 to 5 are taken off, leaving 1 to 6.
        q.source = Rect(sx, sy, w - sx - static_cast<float>(pick(static_cast<int>(w - sx))),
                        h - sy - static_cast<float>(pick(static_cast<int>(h - sy))));
      }
      const int kind = pick(9);
      const float sw = q.source.size.width, sh = q.source.size.height;
      // Positions reach past every edge of the target.
      const float x = std::round(uni(-40, kW + 10)), y = std::round(uni(-40, kH + 10));
      AffineTransform t;
      Rect local(0, 0, sw, sh);
      switch (kind) {
        case 0: t = {1, 0, 0, 1, x, y}; break;
        case 1: {
          float fx = pick(2) ? -1.0f : 1.0f, fy = pick(2) ? -1.0f : 1.0f;
          // With no axis flipped this would repeat the upright kind, so x is flipped.
          if (fx > 0 && fy > 0) fx = -1;
          // A flipped axis runs backwards from its origin, so the origin moves by the quad's size.
          // With sw = 20 and x = 30, local 0 to 20 maps to 50 down to 30, the same columns as
          // unflipped.
          t = {fx, 0, 0, fy, x + (fx < 0 ? sw : 0), y + (fy < 0 ? sh : 0)};
          break;
        }
        case 2: t = {1, 0, 0, 1, x + uni(0, 1), y + uni(0, 1)}; break;
        case 3: t = {uni(0.3f, 2.5f), 0, 0, uni(0.3f, 2.5f), x, y}; break;
        case 4: {
          float a = uni(0, 6.28f), s = uni(0.5f, 2.0f);
          t = {s * std::cos(a), s * std::sin(a), -s * std::sin(a), s * std::cos(a), x + uni(0, 1), y + uni(0, 1)};
          break;
        }
        // Local x runs up the y axis, so adding sw makes the quad cover y to y + sw.
        case 5: t = {0, -1, 1, 0, x, y + sw}; break;
        case 6: t = {1, 0, uni(-0.8f, 0.8f), 1, x, y}; break;
        case 8: {
          // Here the origin is not moved, so a negative scale makes the quad reach left of x or
          // above y.
          float fx = pick(2) ? -uni(0.3f, 2.5f) : uni(0.3f, 2.5f), fy = pick(2) ? -uni(0.3f, 2.5f) : uni(0.3f, 2.5f);
          if (fx > 0 && fy > 0) fx = -fx;
          t = {fx, 0, 0, fy, x, y};
          break;
        }
        default:
          // Starts and ends the source inside texels. The lower limit of 0.2 keeps the size
          // positive for a part one texel wide, where 1 - 0.9 would leave only 0.1.
          q.source = Rect(q.source.minX() + 0.37f, q.source.minY() + 0.61f, std::max(sw - 0.9f, 0.2f),
                          std::max(sh - 0.9f, 0.2f));
          local = Rect(0, 0, sw * 1.7f, sh * 1.3f);
          t = {1, 0, 0, 1, x, y};
      }
      q.corners = quadFor(t, local);
      // Four tints in equal shares: none, colour only, fade only, and colour with fade.
      const int colour = pick(4);
      q.color = {255, 255, 255, 255};
      if (colour == 1) q.color = {static_cast<uint8_t>(pick(256)), static_cast<uint8_t>(pick(256)),
                                  static_cast<uint8_t>(pick(256)), 255};
      if (colour == 2) q.color.a = static_cast<uint8_t>(pick(256));
      if (colour == 3) q.color = {static_cast<uint8_t>(pick(256)), 255, static_cast<uint8_t>(pick(256)),
                                  static_cast<uint8_t>(pick(256))};
      q.blend = pick(5) == 0 ? BlendMode::Additive : BlendMode::Alpha;
      const bool clipped = pick(4) == 0;
      // Starts in the first half of the target on both axes and may reach past its far edges.
      const Rect clip(uni(0, kW / 2.0f), uni(0, kH / 2.0f), uni(0, kW), uni(0, kH));
      for (Target* tg : {&ours, &theirs}) {
        if (clipped) tg->renderer->pushClip(clip);
        tg->renderer->drawQuad(q);
        if (clipped) tg->renderer->popClip();
        // Without the flush the comparison would read pixels from before this draw.
        SDL_RenderFlush(tg->sdl);
      }
      Difference d = compare(ours, theirs);
      ++compared;
      std::ostringstream what;
      what << kinds[kind] << " " << pic->width() << "x" << pic->height() << " source " << q.source.minX() << ","
           << q.source.minY() << " " << sw << "x" << sh << " at " << x << "," << y << " colour "
           << int(q.color.r) << "," << int(q.color.g) << "," << int(q.color.b) << "," << int(q.color.a)
           << (q.blend == BlendMode::Additive ? " added" : "") << (clipped ? " clipped" : "");
      // Stops at the first difference: every later draw would build on pixels that already
      // disagree, and its report would mislead.
      ASSERT_EQ(d.count, 0) << what.str() << ": first at " << d.x << "," << d.y << " ours " << std::hex << d.ours
                            << " SDL's " << d.theirs;
    }
  }
  EXPECT_EQ(compared, 12 * 60);
  // SDL drew only what the own loops leave to it; the rest fell outside
  // the target or the clip.
  EXPECT_GT(ours.renderer->drawnBy().own, 360) << ours.renderer->drawnBy().sdl << " by SDL";
  EXPECT_LT(ours.renderer->drawnBy().sdl, 20);
  // Confirms that the reference picture is SDL's work alone.
  EXPECT_EQ(theirs.renderer->drawnBy().own, 0);
}

// Meshes (a radial progress, an armature's skin) go through the same loops.
TEST(OwnLoopsTest, MeshesLandOnSdlsPixels) {
  constexpr int kW = 96, kH = 96;
  Target ours(kW, kH, true), theirs(kW, kH, false);
  ASSERT_TRUE(ours.renderer && theirs.renderer);
  std::mt19937 rng(5);
  TexturePtr pic = randomPicture(rng, 40, 30, 3);
  std::vector<MeshVertex> fan;
  // The centre lies between pixels, so the edges do not simply follow the grid.
  const Vec2 centre{48.3f, 47.9f};
  for (int i = 0; i < 12; ++i) {
    // Twelve steps of 0.5236 rad, about 30 degrees each, close the circle. The end angle of one
    // triangle is computed exactly like the start of the next, so neighbours share the same edge.
    float a0 = static_cast<float>(i) * 0.5236f, a1 = static_cast<float>(i + 1) * 0.5236f;
    fan.push_back({centre, {20, 15}});
    // The rim stays on the target (48.3 + 45 = 93.3 of 96), and its texture points keep half a
    // texel inside the 40 x 30 picture: 20 + 19.5 = 39.5 and 15 + 14.5 = 29.5.
    fan.push_back({{centre.x + 45 * std::cos(a0), centre.y + 45 * std::sin(a0)},
                   {20 + 19.5f * std::cos(a0), 15 + 14.5f * std::sin(a0)}});
    fan.push_back({{centre.x + 45 * std::cos(a1), centre.y + 45 * std::sin(a1)},
                   {20 + 19.5f * std::cos(a1), 15 + 14.5f * std::sin(a1)}});
  }
  for (Target* t : {&ours, &theirs}) {
    t->renderer->beginFrame({30, 60, 90, 255});
    t->renderer->drawTriangles(*pic, fan, {200, 255, 120, 180}, ShaderState::Normal, BlendMode::Alpha);
    // Falls on the result of the first mesh, so an error in either one shows in the final pixels.
    t->renderer->drawTriangles(*pic, fan, {255, 255, 255, 255}, ShaderState::Gray, BlendMode::Additive);
    t->renderer->endFrame();
    SDL_RenderFlush(t->sdl);
  }
  Difference d = compare(ours, theirs);
  EXPECT_EQ(d.count, 0) << "first at " << d.x << "," << d.y;
  // Both meshes were taken by the own loops; had SDL drawn them, the pictures would match without
  // testing anything.
  EXPECT_EQ(ours.renderer->drawnBy().own, 2);
}

// The copy loop's four-at-once path and its one-at-a-time tail agree with
// the arithmetic they stand for, for every alpha over every alpha.
TEST(OwnLoopsTest, FourAtOnceAgreesWithOneAtATime) {
  std::mt19937 rng(11);
  const Color4B tints[] = {{255, 255, 255, 255}, {255, 255, 255, 128}, {90, 200, 255, 255}, {0, 10, 255, 3}};
  const CopyBlend blends[] = {CopyBlend::Alpha, CopyBlend::Add, CopyBlend::Replace};
  constexpr int kW = 256, kH = 64;
  std::vector<uint32_t> src(kW * kH), below(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Every source alpha across a row, beneath alphas of every value.
      src[y * kW + x] = static_cast<uint32_t>(x) << 24 | (static_cast<uint32_t>(rng()) & 0xffffff);
      below[y * kW + x] = static_cast<uint32_t>(rng());
    }
  for (CopyBlend blend : blends)
    for (Color4B tint : tints)
      for (bool flip : {false, true}) {
        // The copy works in place, so each combination starts from a fresh background and `below`
        // stays intact for the expected values.
        std::vector<uint32_t> dst = below;
        SurfaceCopy c;
        c.width = kW;
        c.height = kH;
        c.flipX = flip;
        c.tint = tint;
        c.blend = blend;
        copyIntoSurface({dst.data(), kW * 4, kW, kH}, {0, 0, kW, kH}, {src.data(), kW, kH}, c);
        const bool untinted = tint == Color4B{255, 255, 255, 255};
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x) {
            // A flipped copy reads its row from the right: column 0 takes source pixel 255.
            uint32_t s = src[y * kW + (flip ? kW - 1 - x : x)], d = below[y * kW + x];
            // Add uses the tinted formula even for plain white. Replace hands the source through
            // only when untinted; with a tint it is held to the same formula as Alpha.
            uint32_t want = blend == CopyBlend::Add ? softpx::addTinted(s, d, tint)
                            : untinted            ? (blend == CopyBlend::Replace ? s : softpx::overPlain(s, d))
                                                  : softpx::overTinted(s, d, tint);
            wrong += dst[y * kW + x] != want;
          }
        EXPECT_EQ(wrong, 0) << int(blend) << " tint " << int(tint.r) << "," << int(tint.a) << " flip " << flip;
      }
}

// Tries all 65536 pairs against integer division, which rounds down: 128 * 128 / 255 is 64.
TEST(OwnLoopsTest, DivisionBy255IsExactForEveryProductOfTwoBytes) {
  int wrong = 0;
  for (uint32_t a = 0; a < 256; ++a)
    for (uint32_t b = 0; b < 256; ++b) wrong += softpx::mul255(a, b) != a * b / 255;
  EXPECT_EQ(wrong, 0);
}

// A busy screen of many kinds of node: large layers that stand still (so
// that frames start from a kept picture), a layer that changes now and
// then, sprites moving, turning, scaling, fading and mirrored, labels, a
// clipped panel and a missing picture.
struct BusyScreen {
  explicit BusyScreen(bool ownLoops)
      : director(std::make_unique<HeadlessBackend>(HeadlessOptions{true})),
        sdl(dynamic_cast<SdlRenderer*>(&director.renderer())) {
    // Leaves the scene unbuilt when the backend's renderer is not an SdlRenderer; the test asserts
    // on `sdl` before asking for a frame.
    if (!sdl) return;
    sdl->setOwnLoops(ownLoops);
    director.runWithScene(scene);
    // Both screens use the same seed and draw from it in the same order, so their pictures are
    // identical.
    std::mt19937 rng(3);
    auto bg = Sprite::createWithTexture(randomPicture(rng, 1136, 640, 0));
    bg->setAnchorPoint({0, 0});
    scene->addChild(bg);
    for (int i = 0; i < 5; ++i) {
      // The layers get alpha kinds 1, 2, 3, 1 and 2, so none is fully opaque by design and the
      // background shows through.
      auto layer = Sprite::createWithTexture(randomPicture(rng, 1200, 600, 1 + i % 3));
      layer->setAnchorPoint({0, 0});
      layer->setPosition(static_cast<float>(-20 * i), static_cast<float>(10 * i));
      scene->addChild(layer);
      layers.push_back(layer);
      // A missing picture between the layers: its name is drawn by SDL.
      if (i == 2) {
        auto missing = Sprite::create("res/none/missing_layer_mark.png");
        missing->setPosition(200, 500);
        scene->addChild(missing);
      }
    }
    std::vector<TexturePtr> pictures;
    for (int i = 0; i < 6; ++i) pictures.push_back(randomPicture(rng, 20 + 13 * i, 16 + 9 * i, i % 4));
    for (int i = 0; i < 300; ++i) {
      auto s = Sprite::createWithTexture(pictures[static_cast<size_t>(i) % pictures.size()]);
      // The centres spread over -30 to 1169 and -30 to 669, so some sprites hang over or lie
      // beyond the edges of the 1136 x 640 background.
      s->setPosition(static_cast<float>((i * 37) % 1200 - 30), static_cast<float>((i * 71) % 700 - 30));
      // The divisors in these conditions are different primes, so the effects also meet on one
      // sprite: number 35 is both faded and mirrored.
      if (i % 5 == 0) s->setOpacity(static_cast<uint8_t>(40 + i % 200));
      if (i % 7 == 0) s->setFlippedX(true);
      if (i % 11 == 0) s->setFlippedY(true);
      if (i % 13 == 0) s->setColor({200, 120, 255});
      if (i % 17 == 0) s->runAction(RepeatForever::create(RotateBy::create(2.0, 360)));
      if (i % 19 == 0)
        s->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5, 1.6f), ScaleTo::create(0.5, 1))));
      if (i % 23 == 0) s->setBlendMode(BlendMode::Additive);
      // Moves by fractions of a pixel and then back by the same amount, so sprites pass between
      // pixels without drifting away.
      if (i % 3 == 0)
        s->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.7, {13.3f, 4.1f}), MoveBy::create(0.7, {-13.3f, -4.1f}))));
      scene->addChild(s, 1 + i % 5);
    }
    auto panel = ui::Layout::create();
    panel->setContentSize({300, 200});
    panel->setPosition(400, 200);
    panel->setClippingEnabled(true);
    for (int i = 0; i < 8; ++i) {
      auto s = Sprite::createWithTexture(pictures[static_cast<size_t>(i) % pictures.size()]);
      // The centres run from (-20, -10) to (295, 200) in a 300 x 200 panel, so the clip has
      // pictures to cut at its edges.
      s->setPosition(static_cast<float>(i * 45 - 20), static_cast<float>(i * 30 - 10));
      panel->addChild(s);
    }
    scene->addChild(panel, 7);
    auto missing = Sprite::create("res/none/missing_icon.png");
    missing->setPosition(900, 100);
    scene->addChild(missing, 3);
    for (int i = 0; i < 20; ++i) {
      auto label = ui::Text::create("伙伴 " + std::to_string(i), "", 18 + static_cast<float>(i % 6));
      label->setPosition(static_cast<float>(50 + i * 51), static_cast<float>(300 + (i % 4) * 40));
      if (i % 2) label->enableOutline({0, 0, 0, 255}, 1);
      scene->addChild(label, 6);
    }
  }
  // The frame after `f` frames: now and then a layer fades a little, moves
  // or hides, so the repeated draws grow and shrink.
  Image frame(int f) {
    // Fades at frames 4, 13, 22 and so on, always to a value just under full: 251 at frame 4.
    if (f % 9 == 4) layers[1]->setOpacity(static_cast<uint8_t>(255 - f % 50));
    if (f % 13 == 7) layers[4]->setPosition(static_cast<float>(-40 + f % 5), 20);
    // The layer is hidden at frame 30 and returns at frame 36, which takes a draw out of the still
    // part and puts it back.
    if (f == 30 || f == 36) layers[3]->setVisible(f == 36);
    // A fixed step moves the actions of both screens by the same amount.
    director.stepFrame(1.0 / 32);
    return director.readLastFrame().value_or(Image{});
  }
  // Members are built in this order, and `sdl` is taken from the director's renderer, so
  // `director` has to stay above it.
  test::VirtualRuntime runtime;
  Director director;
  SdlRenderer* sdl;
  ScenePtr scene = Scene::create();
  std::vector<SpritePtr> layers;
};

// Frame after frame, the frames drawn by the own loops, most of them from a
// kept picture, are SDL's frames.
TEST(OwnLoopsTest, FramesOfABusySceneAreSdlsFrames) {
  BusyScreen ours(true), theirs(false);
  ASSERT_TRUE(ours.sdl && theirs.sdl);
  int frames = 0, fromPicture = 0;
  for (int f = 0; f < 60; ++f) {
    // Both screens must be given the same f and no frame may be left out, because the actions and
    // layer changes carry over from one frame to the next.
    Image a = ours.frame(f), b = theirs.frame(f);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.width, b.width);
    int wrong = 0;
    // Compares four bytes at a time, so a pixel counts once however many of its channels differ.
    for (size_t i = 0; i < a.rgba.size(); i += 4) wrong += std::memcmp(&a.rgba[i], &b.rgba[i], 4) != 0;
    ASSERT_EQ(wrong, 0) << "frame " << f << " (" << ours.sdl->repeatedDraws() << " draws from the kept picture)";
    // The reference never starts from a kept picture; it draws each frame in full.
    EXPECT_EQ(theirs.sdl->repeatedDraws(), 0u);
    // Adds 1 for a frame that reused at least one draw, however many there were.
    fromPicture += ours.sdl->repeatedDraws() > 0;
    ++frames;
  }
  EXPECT_EQ(frames, 60);
  // The layers stand still in most frames, and after a change the picture
  // is kept again: a frame to draw it, a frame to keep it.
  EXPECT_GE(fromPicture, 30);
  EXPECT_EQ(ours.sdl->drawnBy().sdl, 0);
}

}  // namespace
}  // namespace orv::engine
