// A hero card drawn headless: a hero not yet owned at 12 of its 30 shards.
// The picture above the fill is drawn grey (red, green and blue alike) and
// the fill below keeps the picture's colours; the frame is kept as a PNG.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <nlohmann/json.hpp>

#include "app/CoreServices.h"
#include "app/ScreenModels.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/BagM.h"
#include "app/models/GameModels.h"
#include "app/models/Player.h"
#include "app/props/heroprop.h"
#include "app/uikit/KitTestSupport.h"
#include "app/uitab/common/HeroImg.h"
#include "app/uitab/common/PortraitSkin.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/nodes/Layer.h"
#include "native/QzNetModule.h"
#include "support/FramePixels.h"
#include "support/TempDir.h"

namespace orv::app {
namespace {

constexpr int kShotHero = 20;  // table star 2: 30 shards, item 30020
constexpr engine::Vec2 kCardAt{460, 200};
constexpr engine::Color4B kShotBackground{20, 40, 90, 255};

class HeroCardShot : public test::KitFixture {
 protected:
  HeroCardShot() : KitFixture(engine::HeadlessOptions{true, 1136, 640}, "en") {
    director->setTextService(std::make_unique<engine::TtfTextService>());
    services = std::make_unique<CoreServices>(module);
    models = std::make_unique<GameModels>(addScreenModels);
    Player->init(nlohmann::json{{"ID", 20002}, {"Nickname", "Birch"}, {"Lvl", 30}});
    scene->addChild(engine::LayerColor::create(kShotBackground, {1136, 640}), -10);
  }
  ~HeroCardShot() override {
    scene->removeAllChildren();
    models.reset();
    services.reset();
  }
  std::shared_ptr<HeroImg> waitingCard(int64_t held) {
    BagM->setGoodsNumByID(30000 + kShotHero, held, false);
    auto card = HeroImg::create();
    card->setHeroID(kShotHero);
    card->setPosition(kCardAt);
    scene->addChild(card);
    frame(0);
    return card;
  }
  engine::Color4B at(float x, float y) {
    auto img = director->readLastFrame();
    EXPECT_TRUE(img);
    return img ? orv::test::designPixel(*img, kCardAt.x + x, kCardAt.y + y) : engine::Color4B{};
  }
  orv::test::ScopedWritableDir files;
  engine::ScopedAudioEngine audio{std::make_shared<engine::RecordingAudio>()};
  CQzNetModule module;
  std::unique_ptr<CoreServices> services;
  std::unique_ptr<GameModels> models;
};

TEST_F(HeroCardShot, TheGreyPartIsGreyAndTheFilledPartKeepsItsColour) {
  auto card = waitingCard(12);
  ASSERT_EQ(card->chipNum()->getString(), "12/30");
  // Left of the middle, clear of the star column, the name plate and the
  // hero's initial: one point below the fill line (96), one above it.
  const engine::Color4B filled = at(48, 62);
  const engine::Color4B grey = at(48, 150);
  // Below the fill the picture keeps its colours; above it red, green and
  // blue are alike, and dimmed below the picture's own brightness there.
  const int spread = std::max({filled.r, filled.g, filled.b}) - std::min({filled.r, filled.g, filled.b});
  EXPECT_GT(spread, 20) << int(filled.r) << "," << int(filled.g) << "," << int(filled.b);
  EXPECT_LE(std::abs(grey.r - grey.g), 1) << int(grey.r) << "," << int(grey.g) << "," << int(grey.b);
  EXPECT_LE(std::abs(grey.g - grey.b), 1);
  EXPECT_FALSE(orv::test::nearColour(grey, kShotBackground, 10));
}

TEST_F(HeroCardShot, ANotOwnedCardAtTwelveOfThirtyShards) {
  auto card = waitingCard(12);
  ShotKeeper shots{*director, "hero-card-shots"};
  const size_t colours =
      shots.keep("hero_card_not_owned_12_of_30.png", engine::Rect(kCardAt.x, kCardAt.y, HeroImg::kWidth, HeroImg::kHeight));
  EXPECT_GT(colours, 20u);
  // The line across the picture at the fill height.
  const engine::Color4B line = at(HeroImg::kWidth / 2 + 30, 96);
  EXPECT_GT(line.r, 200) << int(line.r) << "," << int(line.g) << "," << int(line.b);
  EXPECT_GT(line.g, 200);
}

}  // namespace
}  // namespace orv::app
