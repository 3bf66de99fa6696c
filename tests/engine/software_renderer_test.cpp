#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/sdl/BlendFill.h"
#include "engine/actions/Tweens.h"
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "support/EngineFixture.h"
#include "support/VirtualRuntime.h"

namespace orv::engine {
namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
constexpr Color4B kGrey{128, 128, 128, 255};

// A picture whose four corner pixels are red (top left), green (top right),
// blue (bottom left) and white (bottom right), grey elsewhere: any mirroring,
// turn or lost edge row shows in the corners.
TexturePtr cornerPicture(int w, int h) {
  Image img(w, h, kGrey);
  img.setPixel(0, 0, kRed);
  img.setPixel(w - 1, 0, kGreen);
  img.setPixel(0, h - 1, kBlue);
  img.setPixel(w - 1, h - 1, kWhite);
  return std::make_shared<Texture>("corners.png", std::move(img));
}

struct Corners {
  Color4B topLeft, topRight, bottomLeft, bottomRight;
};

Corners cornersOf(const Image& img) {
  auto px = [&](int x, int y) { return img.pixel(x, y).value_or(Color4B{1, 2, 3, 4}); };
  return {px(0, 0), px(img.width - 1, 0), px(0, img.height - 1), px(img.width - 1, img.height - 1)};
}

void expectCorners(const Image& img, Corners want) {
  Corners got = cornersOf(img);
  EXPECT_EQ(got.topLeft, want.topLeft);
  EXPECT_EQ(got.topRight, want.topRight);
  EXPECT_EQ(got.bottomLeft, want.bottomLeft);
  EXPECT_EQ(got.bottomRight, want.bottomRight);
}

// A software-drawn director whose design area is the whole target, so one
// design unit is one pixel.
struct Screen {
  explicit Screen(int w, int h)
      : director(std::make_unique<HeadlessBackend>(HeadlessOptions{true, w, h}),
                 DirectorOptions{Size(static_cast<float>(w), static_cast<float>(h))}) {
    director.runWithScene(scene);
  }
  Image shot() {
    director.stepFrame(1.0 / 32);
    return director.readLastFrame().value_or(Image{});
  }
  test::VirtualRuntime runtime;
  Director director;
  ScenePtr scene = Scene::create();
};

TEST(SoftwareRendererTest, FullScreenBackgroundLandsPixelForPixel) {
  // Every pixel of the picture differs from its neighbours, so a shifted,
  // stretched or wrongly sampled copy shows anywhere on the screen.
  auto pattern = [](int x, int y) {
    return Color4B{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>((x >> 8) | (y >> 8) << 4),
                   255};
  };
  struct Case {
    int w, h;
  };
  for (Case c : {Case{1136, 640}, Case{1000, 600}, Case{1024, 640}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    Screen screen(c.w, c.h);
    Image pic(c.w, c.h);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) pic.setPixel(x, y, pattern(x, y));
    screen.scene->addChild(Sprite::createWithTexture(std::make_shared<Texture>("bg.png", std::move(pic))));
    Image img = screen.shot();
    ASSERT_EQ(img.width, c.w);
    ASSERT_EQ(img.height, c.h);
    int wrong = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) wrong += img.pixel(x, y) != pattern(x, y);
    EXPECT_EQ(wrong, 0);
  }
}

TEST(SoftwareRendererTest, MirroredAndHalfTurnedPicturesLandOnTheSamePixels) {
  struct Case {
    const char* name;
    bool flipX, flipY;
    float rotation;
    Corners want;
  };
  const Case cases[] = {
      {"as is", false, false, 0, {kRed, kGreen, kBlue, kWhite}},
      {"mirrored left to right", true, false, 0, {kGreen, kRed, kWhite, kBlue}},
      {"mirrored top to bottom", false, true, 0, {kBlue, kWhite, kRed, kGreen}},
      {"mirrored both ways", true, true, 0, {kWhite, kBlue, kGreen, kRed}},
      {"half a turn", false, false, 180, {kWhite, kBlue, kGreen, kRed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen(200, 100);
    auto s = Sprite::createWithTexture(cornerPicture(200, 100));
    s->setAnchorPoint({0.5f, 0.5f});
    s->setPosition(100, 50);
    s->setFlippedX(c.flipX);
    s->setFlippedY(c.flipY);
    s->setRotation(c.rotation);
    screen.scene->addChild(s);
    expectCorners(screen.shot(), c.want);
  }
}

TEST(SoftwareRendererTest, QuarterTurnedPictureIsDrawnTurned) {
  // 100 wide, 50 high, turned clockwise about its centre: it stands 50 wide
  // and 100 high, its top left corner now at the top right.
  Screen screen(200, 200);
  auto s = Sprite::createWithTexture(cornerPicture(100, 50));
  s->setAnchorPoint({0.5f, 0.5f});
  s->setPosition(100, 100);
  s->setRotation(90);
  screen.scene->addChild(s);
  Image img = screen.shot();
  EXPECT_EQ(img.pixel(100, 100), kGrey);
  EXPECT_EQ(img.pixel(80, 100), kGrey);        // inside the turned box
  EXPECT_EQ(img.pixel(60, 100)->a, 255);       // the clear colour left of it
  EXPECT_EQ(img.pixel(60, 100)->r, 0);
  EXPECT_EQ(img.pixel(100, 60), kGrey);        // it now reaches up to y 50
  EXPECT_EQ(img.pixel(124, 50), kRed);         // the picture's top left, turned to the top right
  EXPECT_EQ(img.pixel(75, 149), kGrey);        // its bottom right corner, now at the bottom left
  EXPECT_EQ(img.pixel(75, 150)->r, 0);         // and no further
}

// An arrow pointing right (its tip red, at the middle of its right edge)
// with a green barb at its top left: no turn or mirror of it looks like
// another.
constexpr Color4B kTip{255, 0, 0, 255}, kBarb{0, 255, 0, 255};
TexturePtr arrowPicture() {
  Image img(20, 20, kGrey);
  for (int y = 8; y < 12; ++y)
    for (int x = 16; x < 20; ++x) img.setPixel(x, y, kTip);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) img.setPixel(x, y, kBarb);
  return std::make_shared<Texture>("arrow.png", std::move(img));
}

// Where the pixels of one colour lie, as "(x, y)" of their centre.
std::string centreOf(const Image& img, Color4B colour) {
  long sx = 0, sy = 0, n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.pixel(x, y) == colour) sx += x, sy += y, ++n;
  if (n == 0) return "nothing";
  return "(" + std::to_string(sx / n) + ", " + std::to_string(sy / n) + ")";
}

// Rotations are degrees clockwise on the screen, as the layouts' editor
// gives them (and the screens' code, which turns an upward arrow by 90 to
// point right): the arrow's tip and barb land where that turn puts them,
// whether the turn is the picture's own, its parent's, or a tween's.
TEST(SoftwareRendererTest, RotationsTurnPicturesClockwiseOnTheScreen) {
  struct Place {
    int x, y;  // screen pixels, rows from the top
  };
  struct Case {
    const char* name;
    float own, parent;
    bool tween;
    Place tip, barb;
  };
  // The arrow's centre stands at (50, 50); the tip's middle lies 8 right of
  // it, the barb's 8 left of and 8 above it.
  const Case cases[] = {
      {"unturned", 0, 0, false, {58, 50}, {42, 42}},
      {"a quarter clockwise", 90, 0, false, {50, 58}, {58, 42}},
      {"a quarter counter-clockwise", -90, 0, false, {50, 42}, {42, 58}},
      {"half a turn", 180, 0, false, {42, 50}, {58, 58}},
      {"three quarters, the long way", 270, 0, false, {50, 42}, {42, 58}},
      {"a quarter from the parent", 0, 90, false, {50, 58}, {58, 42}},
      {"a quarter each, the picture's and its parent's", 90, 90, false, {42, 50}, {58, 58}},
      {"a quarter tweened", 0, 0, true, {50, 58}, {58, 42}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen(100, 100);
    auto holder = Node::create();
    holder->setPosition(50, 50);
    holder->setRotation(c.parent);
    auto arrow = Sprite::createWithTexture(arrowPicture());
    arrow->setAnchorPoint({0.5f, 0.5f});
    arrow->setRotation(c.own);
    holder->addChild(arrow);
    screen.scene->addChild(holder);
    if (c.tween) {
      arrow->runAction(RotateBy::create(0.5, 90));
      for (int i = 0; i < 20; ++i) screen.director.stepFrame(1.0 / 32);
      EXPECT_FLOAT_EQ(arrow->getRotation(), 90);
    }
    Image img = screen.shot();
    EXPECT_EQ(img.pixel(c.tip.x, c.tip.y), kTip) << "the tip's pixels centre on " << centreOf(img, kTip);
    EXPECT_EQ(img.pixel(c.barb.x, c.barb.y), kBarb) << "the barb's pixels centre on " << centreOf(img, kBarb);
    // The point opposite the tip, through the centre, is the arrow's grey tail.
    EXPECT_EQ(img.pixel(100 - c.tip.x, 100 - c.tip.y), kGrey);
  }
}

TEST(SoftwareRendererTest, LargeTurnedPicturesSampleTheirOwnTexels) {
  // The software triangle filler computes texel positions in 32-bit
  // integers; a screen-sized picture turned a little overflowed them and drew
  // texels from the wrong place or from outside the picture. The picture's
  // left half is one colour and its right half another; every screen pixel
  // clearly inside one half must show that half's colour.
  constexpr Color4B kLeft{40, 160, 220, 255}, kRight{220, 90, 30, 255};
  struct Case {
    int w, h;
    float rotation, scale;
  };
  for (Case c : {Case{1136, 640, 2, 1.3f}, Case{1024, 1024, 45, 1.0f}, Case{2048, 64, 10, 1.0f},
                 Case{64, 64, 3, 40.0f}, Case{1136, 640, 0.5f, 3.0f}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " turned " << c.rotation << " scaled " << c.scale);
    Screen screen(1136, 640);
    Image pic(c.w, c.h, kLeft);
    for (int y = 0; y < c.h; ++y)
      for (int x = c.w / 2; x < c.w; ++x) pic.setPixel(x, y, kRight);
    auto s = Sprite::createWithTexture(std::make_shared<Texture>("big.png", std::move(pic)));
    s->setAnchorPoint({0.5f, 0.5f});
    s->setPosition(568, 320);
    s->setRotation(c.rotation);
    s->setScale(c.scale);
    screen.scene->addChild(s);
    Image img = screen.shot();
    float margin = 2 + 3 / c.scale;  // texels, plus a few pixels of edge
    int checked = 0, wrong = 0;
    for (int y = 0; y < 640; y += 5)
      for (int x = 0; x < 1136; x += 5) {
        Vec2 local = s->convertToNodeSpace({x + 0.5f, 640 - y - 0.5f});
        auto inside = [&](float v, float hi) { return v > margin && v < hi - margin; };
        if (!inside(local.x, static_cast<float>(c.w)) || !inside(local.y, static_cast<float>(c.h))) continue;
        if (std::fabs(local.x - c.w / 2.0f) < margin) continue;
        ++checked;
        if (*img.pixel(x, y) != (local.x < c.w / 2.0f ? kLeft : kRight)) ++wrong;
      }
    EXPECT_GT(checked, 100);
    EXPECT_EQ(wrong, 0);
  }
}

TEST(SoftwareRendererTest, FadedAndTintedPicturesBlendOverWhatIsBelow) {
  Screen screen(100, 100);
  screen.scene->addChild(LayerColor::create({0, 0, 200, 255}));
  auto faded = Sprite::createWithTexture(std::make_shared<Texture>("w.png", Image(40, 40, kWhite)));
  faded->setOpacity(128);
  screen.scene->addChild(faded);
  auto tinted = Sprite::createWithTexture(std::make_shared<Texture>("w.png", Image(40, 40, kWhite)));
  tinted->setPosition(50, 50);
  tinted->setColor({255, 128, 0});
  screen.scene->addChild(tinted);
  Image img = screen.shot();
  Color4B f = *img.pixel(20, 80);  // y downward in the image
  EXPECT_NEAR(f.r, 128, 2);
  EXPECT_NEAR(f.b, 228, 2);
  Color4B t = *img.pixel(70, 30);
  EXPECT_EQ(t.r, 255);
  EXPECT_NEAR(t.g, 128, 1);
  EXPECT_EQ(t.b, 0);
  EXPECT_EQ(img.pixel(45, 45), (Color4B{0, 0, 200, 255}));  // between them
}

TEST(SoftwareRendererTest, ClipsCutAndAbsurdPositionsDrawNothingWithoutHarm) {
  Screen screen(100, 100);
  auto clip = Node::create();
  screen.scene->addChild(clip);
  Renderer& r = screen.director.renderer();
  auto pic = std::make_shared<Texture>("w.png", Image(10, 10, kWhite));
  r.beginFrame({0, 0, 0, 255});
  r.pushClip(Rect(20, 20, 30, 30));
  drawTexture(r, *pic, Rect(0, 0, 10, 10), quadFor(AffineTransform{10, 0, 0, 10, 0, 0}, Rect(0, 0, 10, 10)),
              Color3B::white(), 255);  // covers the screen; only the clip shows
  r.popClip();
  for (float v : {1e30f, -1e30f, 3e9f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
    r.pushClip(Rect(v, v, v, v));
    drawTexture(r, *pic, Rect(0, 0, 10, 10), quadFor(AffineTransform{}, Rect(v, 0, 10, 10)), Color3B::white(), 255);
    r.fillQuad(quadFor(AffineTransform{0.5f, 0.5f, -v, 1, 0, 0}, Rect(0, 0, 10, 10)), kRed);
    r.popClip();
    drawTexture(r, *pic, Rect(0, 0, 10, 10), quadFor(AffineTransform{v, 0.1f, 0, v, 50, 50}, Rect(0, 0, 10, 10)),
                Color3B::white(), 255);
  }
  r.endFrame();
  Image img = *r.readFrame();
  EXPECT_EQ(img.pixel(35, 65), kWhite);  // inside the clip (y downward)
  EXPECT_EQ(img.pixel(15, 65), (Color4B{0, 0, 0, 255}));
  EXPECT_EQ(img.pixel(10, 10), (Color4B{0, 0, 0, 255}));
}

// Translucent fills of the screen are blended by our own loop; it must give
// SDL's software renderer's pixels exactly, over any pixel beneath.
TEST(SoftwareRendererTest, OwnBlendedFillAgreesWithSdlPixelForPixel) {
  constexpr int kW = 64, kH = 48;
  std::mt19937 rng(7);
  struct Case {
    Color4B colour;
    SDL_Rect box;  // may reach past the surface
  };
  const Case cases[] = {
      {{255, 0, 0, 190}, {0, 0, kW, kH}},    {{0, 0, 0, 128}, {-5, 3, 30, 70}},
      {{255, 255, 255, 1}, {10, 10, 1, 1}},  {{17, 200, 99, 254}, {40, -2, 40, 20}},
      {{10, 20, 30, 0}, {0, 0, kW, kH}},     {{255, 255, 255, 255}, {5, 5, 20, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b) << ","
                                    << int(c.colour.a));
    SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(theirs && ours);
    auto* px = static_cast<uint32_t*>(theirs->pixels);
    for (int i = 0; i < kH * theirs->pitch / 4; ++i) px[i] = static_cast<uint32_t>(rng());
    std::memcpy(ours->pixels, theirs->pixels, static_cast<size_t>(kH * theirs->pitch));

    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(theirs);
    ASSERT_TRUE(sdl);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
    SDL_RenderFillRect(sdl, &c.box);
    SDL_RenderFlush(sdl);
    blendFillArgb8888({static_cast<uint32_t*>(ours->pixels), ours->pitch, kW, kH}, c.box.x, c.box.y,
                      c.box.x + c.box.w, c.box.y + c.box.h, c.colour);
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        wrong += static_cast<uint32_t*>(theirs->pixels)[y * theirs->pitch / 4 + x] !=
                 static_cast<uint32_t*>(ours->pixels)[y * ours->pitch / 4 + x];
    EXPECT_EQ(wrong, 0);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(theirs);
    SDL_FreeSurface(ours);
  }
}

TEST(SoftwareRendererTest, TranslucentFillLiesOverEarlierDrawingAndKeepsToTheClip) {
  Screen screen(100, 100);
  Renderer& r = screen.director.renderer();
  auto pic = std::make_shared<Texture>("w.png", Image(10, 10, kWhite));
  r.beginFrame({0, 0, 0, 255});
  drawTexture(r, *pic, Rect(0, 0, 10, 10), quadFor(AffineTransform{10, 0, 0, 10, 0, 0}, Rect(0, 0, 10, 10)),
              Color3B::white(), 255);
  r.pushClip(Rect(20, 20, 30, 30));
  r.fillQuad(quadFor(AffineTransform{}, Rect(0, 0, 100, 100)), {255, 0, 0, 128});
  r.popClip();
  r.endFrame();
  Image img = *r.readFrame();
  EXPECT_EQ(img.pixel(35, 65), (Color4B{255, 127, 127, 255}));  // white under half red (y downward)
  EXPECT_EQ(img.pixel(10, 10), kWhite);
  EXPECT_EQ(img.pixel(50, 65), kWhite);  // just past the clip's right edge
  EXPECT_EQ(img.pixel(49, 65), (Color4B{255, 127, 127, 255}));
}

}  // namespace
}  // namespace orv::engine
