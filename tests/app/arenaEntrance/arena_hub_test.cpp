// The PvP hub: three tiles with today's challenges left, open flags taken
// when the hub is built, the closed tiles' texts, taps, cancelled presses,
// the tutorial's nodes and the counts that follow a fight on return.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CoreServices.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/config/BuildConfig.h"
#include "app/devworld/ShotKeeper.h"
#include "app/effects/MyShaderM.h"
#include "app/guide/GuideM.h"
#include "app/models/GameModels.h"
#include "app/models/Player.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/sky/skyM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/arenaEntrance/uiArenaEntranceController.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/UiKitState.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "engine/ui/Button.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "native/QzNetModule.h"
#include "support/ChildrenOf.h"
#include "support/EngineFixture.h"
#include "support/FramePixels.h"
#include "support/TempDir.h"

namespace orv::app::arena_hub_test {
namespace {

using Json = nlohmann::json;
using engine::ui::TouchEventType;

constexpr const char* kSkyText = "战场正在建设中，尚未开放，敬请期待";

// A mode's screen opened from the hub.
class ModeScreen : public UIController {
 public:
  const char* className() const override { return "ModeScreen"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

class ArenaHub : public test::EngineFixture {
 protected:
  explicit ArenaHub(engine::HeadlessOptions options = {}) : test::EngineFixture(options) {
    // The kit state is global and outlives a test, so it is reset here and again in the destructor
    // to keep one test from reaching into the next.
    resetUiKitState();
    services = std::make_unique<CoreServices>(module);
    models = std::make_unique<GameModels>(addScreenModels);
    // A fixed server time makes the results independent of the clock of the machine that runs the
    // tests.
    TimeEventM->syncSevTime(1767225600);
    for (const char* path : {"res/uitab/arena/UIArenaMain2.json", "res/uitab/uiWushuang/wushuang.json"})
      files.write(path, R"({"version": 1, "root": {"type": "Layout", "name": "root", "size": [1136, 640]}})");
    for (const char* entry : {menu_entry::Arena, menu_entry::Wushuang, menu_entry::Sky})
      MenuM->setController(entry, [this, entry](const Menu::ScreenArgs&) {
        opened.push_back(entry);
        return std::make_shared<ModeScreen>();
      });
    MenuM->hooks().player = []() -> std::optional<PlayerView> { return PlayerView{Player->getLvl(), "Aster", 10}; };
    atLevel(peerlessLevel());
  }
  // Taken down in the reverse order of building: first the screens, which still use models and
  // services, then the models, then the services. ScenesM is checked first because it may be null.
  ~ArenaHub() override {
    if (ScenesM) ScenesM->destroyAllUI();
    scene->removeAllChildren();
    models.reset();
    services.reset();
    resetUiKitState();
  }
  // The level comes from the same table the game reads, so the tests stay right when the unlock
  // level is changed there.
  static int peerlessLevel() { return props::buildopenprop().getProp(EBK_AlArena)->OpenLevel; }
  void atLevel(int level) { Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", level}}); }

  uiArenaEntranceController& openHub() {
    hubUi = MenuM->clickArenaEntrance();
    EXPECT_TRUE(hubUi);
    runFor(0.2);
    return *dynamic_cast<uiArenaEntranceController*>(hubUi->getControler());
  }
  uiArenaEntranceController& hub() { return *dynamic_cast<uiArenaEntranceController*>(hubUi->getControler()); }
  arenaItem& tile(int i) { return *hub().item(i); }
  std::string count(int i) { return tile(i).countLabel().getString(); }
  bool grey(int i) { return tile(i).bg().getShaderState() == engine::ShaderState::Gray; }
  // A touch on the tile's centre through the scene.
  void press(int i, engine::TouchPhase phase, engine::Vec2 offset = {}) {
    // The centre is worked out in the tile's own coordinates and then turned into world ones, so
    // the touch lands correctly wherever the hub puts the tile. The offset lets a finger slide off
    // the tile.
    const engine::Size s = tile(i).getContentSize();
    const engine::Vec2 at = tile(i).convertToWorldSpace({s.width / 2, s.height / 2});
    touch(phase, at.x + offset.x, at.y + offset.y);
  }
  void tapTile(int i) {
    press(i, engine::TouchPhase::Began);
    press(i, engine::TouchPhase::Ended);
    frame();
  }
  // The toast on the hub's layer, or nothing.
  std::string toastText() {
    // The toast is found by its node name among the layer's children. An empty string therefore
    // stands for no toast, which the tests use to check that a tap said nothing.
    auto* t = dynamic_cast<InfoPanel*>(hubUi->getLayer()->getChildByName(kToastName));
    return t ? t->label().getString() : std::string();
  }

  static BuildConfig cnBuild() {
    BuildConfig c;
    c.ORVANE_LANGUAGE = "cn";
    return c;
  }
  // The expected texts are Chinese, so the language is forced for the life of the fixture. As a
  // member it is set before the constructor body creates the services and is put back only after
  // the destructor body has run.
  ScopedBuildConfig cn{cnBuild()};
  test::ScopedWritableDir files;
  engine::ScopedAudioEngine audio{std::make_shared<engine::RecordingAudio>()};
  // Declared before the services that are given a reference to it, so it is destroyed after them.
  CQzNetModule module;
  std::unique_ptr<CoreServices> services;
  std::unique_ptr<GameModels> models;
  UIControlPtr hubUi;
  std::vector<std::string> opened;
};

TEST_F(ArenaHub, TheTilesOpenCountAndSayWhyTheyAreClosedByLevel) {
  struct Case {
    const char* label;
    int level;
    bool peerlessOpen;
  };
  wushuangM->setLeftChlgN(4);
  skyM->setLeftChlgN(6);
  arenaM->initByLogin(Json{{"HTRank", 40}, {"LeftChlgN", 5}});
  // The limit is tested from both sides: one level below, the peerless tile is grey, has no count
  // and explains itself; exactly at the level it is open, so the comparison includes the level
  // itself.
  for (const Case& k : {Case{"one level below", peerlessLevel() - 1, false}, Case{"at the level", peerlessLevel(), true}}) {
    SCOPED_TRACE(k.label);
    atLevel(k.level);
    opened.clear();
    openHub();
    EXPECT_EQ(count(1), "今日剩余次数: 5");
    EXPECT_FALSE(grey(1));
    ASSERT_NE(tile(1).glow(), nullptr);
    // The sky tile is grey and empty whatever the model holds.
    EXPECT_TRUE(grey(3));
    EXPECT_EQ(count(3), "");
    EXPECT_EQ(tile(3).glow(), nullptr);
    EXPECT_EQ(grey(2), !k.peerlessOpen);
    EXPECT_EQ(count(2), k.peerlessOpen ? "今日剩余次数: 4" : "");
    EXPECT_EQ(tile(2).glow() != nullptr, k.peerlessOpen);

    tapTile(3);
    EXPECT_EQ(toastText(), kSkyText);
    EXPECT_TRUE(opened.empty());
    // The old toast has to be gone before the next tap; otherwise the text of the sky tile could
    // be read as the answer of the peerless tile.
    runFor(3.0);  // the toast has gone
    EXPECT_EQ(toastText(), "");
    tapTile(2);
    if (k.peerlessOpen) {
      EXPECT_EQ(toastText(), "");
      EXPECT_EQ(opened, (std::vector<std::string>{menu_entry::Wushuang}));
    } else {
      EXPECT_TRUE(opened.empty());
      EXPECT_EQ(toastText(), "战队等级" + std::to_string(peerlessLevel()) + "级开放无双战场");
    }
    // The open flags are fixed when the hub is built, so the second level needs a new hub and not
    // just a level change.
    ScenesM->destroyAllUI();
    runFor(0.1);
  }
}

TEST_F(ArenaHub, EachTileIsTitledWithItsModesName) {
  openHub();
  // Tiles are numbered from 1, so the loop runs up to and including kCount.
  for (int i = 1; i <= arenaItem::kCount; ++i) {
    SCOPED_TRACE(i);
    const auto* row = props::buildopenprop().getProp(arenaItem::buildIdOf(i));
    ASSERT_NE(row, nullptr);
    // Checked on its own, because an empty title would equal an empty name in the table and pass
    // the comparison below.
    EXPECT_FALSE(tile(i).titleLabel().getString().empty());
    EXPECT_EQ(tile(i).titleLabel().getString(), row->Name.pick());
    // Inside the tile, above its count.
    EXPECT_LT(tile(i).titleLabel().getPositionY(), tile(i).getContentSize().height);
    // The y axis points upwards here, so the larger value is the higher label.
    EXPECT_GT(tile(i).titleLabel().getPositionY(), tile(i).countLabel().getPositionY());
  }
}

TEST_F(ArenaHub, ACountOfNothingZeroOrBelowShowsZero) {
  struct Case {
    const char* label;
    std::optional<int64_t> arena, peerless;
    const char* arenaShown;
    const char* peerlessShown;
  };
  // Absent, zero and negative counts must all read 0: a stored -3 shows as 0, while 1 shows as 1
  // and proves that the lower limit does not swallow real counts.
  const Case cases[] = {
      {"no data yet", std::nullopt, std::nullopt, "今日剩余次数: 0", "今日剩余次数: 0"},
      {"none left", 0, 0, "今日剩余次数: 0", "今日剩余次数: 0"},
      {"below zero", -3, -3, "今日剩余次数: 0", "今日剩余次数: 0"},
      {"one left", 1, 1, "今日剩余次数: 1", "今日剩余次数: 1"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    arenaM->clear();
    // The field is set directly, because it is optional and the rows need the state in which no
    // count has been received as well as a negative one.
    arenaM->data().chlgNum = k.arena;
    wushuangM->setLeftChlgN(k.peerless);
    openHub();
    EXPECT_EQ(count(1), k.arenaShown);
    EXPECT_EQ(count(2), k.peerlessShown);
    ScenesM->destroyAllUI();
    runFor(0.1);
  }
}

TEST_F(ArenaHub, TheSkyModelAnswersATextUntilThePlayerJoins) {
  // The function reads the model each time it is called, so the same one is used throughout and
  // must follow the changes. It returns either a text or a number; std::get throws if the other
  // kind is held, which fails the test.
  auto left = arenaItem::getProp(arenaItem::kSky).leftCount;
  EXPECT_EQ(std::get<std::string>(left()), "本周无参战资格");
  skyM->setLeftChlgN(0);
  // A count of zero is a number and not the text: the player has joined but has no challenges
  // left. Only clearing the model brings the text back.
  EXPECT_EQ(std::get<int64_t>(left()), 0);
  skyM->clear();
  EXPECT_EQ(std::get<std::string>(left()), "本周无参战资格");
  EXPECT_EQ(wushuangM->getLeftChlgN(), 0);  // the peerless default
}

TEST_F(ArenaHub, APressShrinksTheTileACancelRestoresItAndOpensNothing) {
  openHub();
  press(1, engine::TouchPhase::Began);
  EXPECT_FLOAT_EQ(tile(1).bg().getScale(), arenaItem::kPressScale);
  // The finger slides far off the tile before the press is cancelled. The tile must still get its
  // full size back, though the cancel comes from outside it.
  press(1, engine::TouchPhase::Moved, {0, 1000});
  press(1, engine::TouchPhase::Cancelled, {0, 1000});
  frame();
  EXPECT_FLOAT_EQ(tile(1).bg().getScale(), 1.0f);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(ScenesM->realNamesOf("UIArena").empty());

  // The same tile is then tapped properly, to show that the cancelled press left nothing behind
  // that would block the next one.
  tapTile(1);
  EXPECT_FLOAT_EQ(tile(1).bg().getScale(), 1.0f);
  EXPECT_EQ(opened, (std::vector<std::string>{menu_entry::Arena}));
  EXPECT_FALSE(ScenesM->realNamesOf("UIArena").empty());
}

TEST_F(ArenaHub, ComingBackFromAFightShowsTheLoweredCountAndKeepsTheOpenFlags) {
  arenaM->initByLogin(Json{{"LeftChlgN", 5}});
  wushuangM->setLeftChlgN(3);
  // The hub is opened one level too low, so its peerless tile starts closed and the later level-up
  // has something it must not change.
  atLevel(peerlessLevel() - 1);
  openHub();
  tapTile(1);
  ASSERT_FALSE(ScenesM->realNamesOf("UIArena").empty());
  // The fight on the arena screen and a level-up on the way.
  arenaM->setChlgRest(Json{{"LeftChlgN", 4}, {"Rank", 12}, {"HTWS", 1}, {"CurWS", 1}});
  wushuangM->setLeftChlgN(2);
  atLevel(peerlessLevel());
  // Closing the mode's screen is the return to the hub. That alone must refresh the counts, from 5
  // to 4 on the arena tile, without building the hub again.
  ScenesM->destroyCCSUI(ScenesM->realNamesOf("UIArena").at(0));
  runFor(0.1);
  EXPECT_EQ(count(1), "今日剩余次数: 4");
  // The peerless tile opens only with the next opening of the hub.
  EXPECT_TRUE(grey(2));
  EXPECT_EQ(count(2), "");
  // A new hub reads the level afresh: the peerless tile is now open and shows 2, the count that
  // was lowered while the tile was still closed.
  ScenesM->destroyCCSUI(hubUi->getRealName());
  runFor(0.1);
  openHub();
  EXPECT_FALSE(grey(2));
  EXPECT_EQ(count(2), "今日剩余次数: 2");
}

TEST_F(ArenaHub, TheTutorialPointsAtTheArenaAndPeerlessTilesAndAGuidedTapOpensTheMode) {
  openHub();
  auto arena = GuideM->getGuideTarget(uiArenaEntranceController::kArenaGuideNode);
  auto peerless = GuideM->getGuideTarget(uiArenaEntranceController::kPeerlessGuideNode);
  ASSERT_TRUE(arena && peerless);
  EXPECT_EQ(arena->node.get(), hub().item(1));
  EXPECT_EQ(peerless->node.get(), hub().item(2));
  // The return value tells whether the guided touch completed a tap: the start of the touch gives
  // false and opens nothing, its end gives true and opens the mode.
  EXPECT_EQ(GuideM->forwardGuideTouch(uiArenaEntranceController::kArenaGuideNode, TouchEventType::Began), false);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(GuideM->forwardGuideTouch(uiArenaEntranceController::kArenaGuideNode, TouchEventType::Ended), true);
  EXPECT_EQ(opened, (std::vector<std::string>{menu_entry::Arena}));
  ScenesM->destroyAllUI();
  runFor(0.1);
  // The target must vanish together with the hub, or the tutorial would go on pointing at a tile
  // that no longer exists.
  EXPECT_FALSE(GuideM->getGuideTarget(uiArenaEntranceController::kArenaGuideNode));
}

TEST_F(ArenaHub, TheArenaKeyOpensTheHubWithItsBarsSoundAndABackArrowThatClosesIt) {
  // The local name hides the fixture's member, hence the this-> on the right. Taking the calls
  // once drops the sounds recorded so far, so the search below sees only those made from the click
  // on.
  auto& audio = static_cast<engine::RecordingAudio&>(this->audio.engine());
  audio.takeCalls();
  MenuM->clickMenu("arena");
  // This test goes through the menu key and not the helper, so it has to look up the screen by
  // name and fill hubUi itself, which hub() and tile() depend on.
  auto names = ScenesM->realNamesOf(uiArenaEntranceController::Name);
  ASSERT_EQ(names.size(), 1u);
  hubUi = ScenesM->screenOf(names[0]);
  ASSERT_TRUE(hubUi);
  runFor(0.3);
  bool sound = false;
  for (auto& c : audio.takeCalls()) sound = sound || c.find(uiArenaEntranceController::kOpenSound) != std::string::npos;
  EXPECT_TRUE(sound);
  // The hub holds its two bars by weak pointers, so they are locked here and checked before use.
  auto res = hub().uiResMenu.lock();
  auto menu = hub().uiMainMenu.lock();
  ASSERT_TRUE(res && menu);
  for (const char* name : {"Pay", "SignIn"}) {
    auto* b = dynamic_cast<engine::ui::Widget*>(res->getWidget()->seekByName(name));
    ASSERT_NE(b, nullptr) << name;
    // The buttons stay in the bar but cannot be used while the hub is open, so the test asks for
    // their presence first and then for the disabled state.
    EXPECT_FALSE(b->isEnabled()) << name;
  }
  auto* task = dynamic_cast<engine::ui::Widget*>(menu->getWidget()->seekByName("task"));
  ASSERT_NE(task, nullptr);
  EXPECT_FALSE(task->isEnabled());
  // The tiles stand side by side, left to right.
  EXPECT_LT(tile(1).getPositionX(), tile(2).getPositionX());
  EXPECT_LT(tile(2).getPositionX(), tile(3).getPositionX());

  ASSERT_NE(hub().backButton(), nullptr);
  hub().backButton()->touchLayout().simulateTouch(TouchEventType::Began);
  hub().backButton()->touchLayout().simulateTouch(TouchEventType::Ended);
  hubUi.reset();
  runFor(0.1);
  EXPECT_TRUE(ScenesM->realNamesOf(uiArenaEntranceController::Name).empty());
}

TEST_F(ArenaHub, TheLadderButtonUnderTheTilesOpensThePvpHallThroughTheRouterFromItsUnlockLevel) {
  std::vector<Menu::ScreenArgs> hallArgs;
  files.write("res/uitab/uiLadder/UILadder.json",
              R"({"version": 1, "root": {"type": "Layout", "name": "root", "size": [1136, 640]}})");
  MenuM->setController(menu_entry::PvpHall, [&](const Menu::ScreenArgs& args) {
    hallArgs.push_back(args);
    return std::make_shared<ModeScreen>();
  });
  // Read from the table like the peerless level, but from another row: the ladder button unlocks
  // by its own level, independent of the tiles.
  const int ladderLevel = props::buildopenprop().getProp(LADDER_OPEN)->OpenLevel;
  struct Case {
    const char* label;
    int level;
    bool opens;
  };
  for (const Case& k : {Case{"one level below", ladderLevel - 1, false}, Case{"at the level", ladderLevel, true}}) {
    SCOPED_TRACE(k.label);
    atLevel(k.level);
    hallArgs.clear();
    openHub();
    engine::ui::Button* hall = hub().hallButton();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(orv::test::firstChildOf<engine::ui::Text>(hall)->getString(), "天梯");
    // Under the tiles, where no tile takes the touch.
    EXPECT_LT(hall->convertToWorldSpace({0, hall->getContentSize().height}).y,
              tile(1).convertToWorldSpace({0, 0}).y);
    const engine::Size s = hall->getContentSize();
    const engine::Vec2 at = hall->convertToWorldSpace({s.width / 2, s.height / 2});
    // Sent through the scene and not straight to the button, so a tile or bar lying over it would
    // catch the touch and make the test fail.
    touch(engine::TouchPhase::Began, at.x, at.y);
    touch(engine::TouchPhase::Ended, at.x, at.y);
    frame();
    if (k.opens) {
      EXPECT_EQ(hallArgs, (std::vector<Menu::ScreenArgs>{Menu::ScreenArgs::array({1})}));  // the ladder model
      EXPECT_FALSE(ScenesM->realNamesOf("UILadderController").empty());
      EXPECT_EQ(toastText(), "");
    } else {
      EXPECT_TRUE(hallArgs.empty());
      EXPECT_TRUE(ScenesM->realNamesOf("UILadderController").empty());
      // Over the hub, where the player is looking.
      EXPECT_EQ(toastText(), "战队等级" + std::to_string(ladderLevel) + "级开放自由PK");
    }
    // Neither outcome may open one of the three tile modes, which would mean that the touch had
    // reached a tile.
    EXPECT_TRUE(opened.empty());
    ScenesM->destroyAllUI();
    runFor(0.1);
  }
}

// The hub drawn: the open tiles in their colours, the sky tile in grey.
class ArenaHubShot : public ArenaHub {
 protected:
  ArenaHubShot() : ArenaHub(engine::HeadlessOptions{true, 1136, 640}) {}
  // Whether the tile's picture draws in grey only (a sample of its middle).
  bool drawnGrey(const engine::Image& frame, int i) {
    const engine::Size s = tile(i).getContentSize();
    int coloured = 0;
    // Samples 13 by 13 points, 10 units apart, around the middle of the tile, and so stays clear
    // of its edges and of whatever lies behind it.
    for (float dx = -60; dx <= 60; dx += 10)
      for (float dy = -60; dy <= 60; dy += 10) {
        const engine::Vec2 at = tile(i).convertToWorldSpace({s.width / 2 + dx, s.height / 2 + dy});
        const engine::Color4B p = test::designPixel(frame, at.x, at.y);
        // A pixel counts as coloured when its strongest and weakest channels differ by more than
        // 12. For example 120, 120, 110 differs by 10 and is still grey, while 140, 120, 110
        // differs by 30 and is not. One coloured sample is enough to call the tile coloured.
        if (std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 12) ++coloured;
      }
    return coloured == 0;
  }
};

TEST_F(ArenaHubShot, TheOpenTilesDrawInColourAndTheSkyTileInGrey) {
  arenaM->initByLogin(Json{{"HTRank", 40}, {"LeftChlgN", 5}});
  wushuangM->setLeftChlgN(3);
  openHub();
  runFor(2.5);  // the bars have faded in
  ShotKeeper shots{*director, "arena-hub-shots"};
  shots.keep("arena_hub.png", engine::Rect(0, 0, 1136, 640));
  // The pixels are read back from the frame drawn last, so the run above has to come first; a
  // missing frame stops the test before it is used.
  auto frame = director->readLastFrame();
  ASSERT_TRUE(frame);
  EXPECT_FALSE(drawnGrey(*frame, 1));
  EXPECT_FALSE(drawnGrey(*frame, 2));
  EXPECT_TRUE(drawnGrey(*frame, 3));
}

}  // namespace
}  // namespace orv::app::arena_hub_test
