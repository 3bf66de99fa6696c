// The crawler finds each kind of fault once where one is planted in a small
// scene of screens, names the taps that lead to it, and finds nothing in a
// scene that is right.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/MsgOwner.h"
#include "app/NetworkM.h"
#include "app/common/HttpM.h"
#include "app/models/goods/Goods.h"
#include "app/network/MsgID.h"
#include "app/network/CliPrompt.h"
#include "app/uitab/common/BackKeyTakers.h"
#include "app/uitab/common/CustomRadioButton.h"
#include "app/uitab/common/KitConnectionPrompts.h"
#include "app/uitab/common/EmptyListNote.h"
#include "app/uitab/bag/bagListView/bagListViewDelegate.h"
#include "app/uitab/common/goodsIcon/uiBagGoodsIcon.h"
#include "app/uitab/maincity/partner/PartnerView.h"
#include "app/uitab/maincity/view/buildInformation.h"
#include "app/uitab/maincity/view/mainCityBuild.h"
#include "crawl/Explorer.h"
#include "crawl/PlantedScenes.h"
#include "engine/actions/Actions.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/TextWrap.h"
#include "support/ScriptedTcpPeer.h"
#include "support/WorldBox.h"
#include "support/TempDir.h"

namespace orv::crawl::test {
namespace {

using engine::Vec2;
using Widget = engine::ui::Widget;

// The scene that is right: a city with a mailbox that opens and closes, and
// a tab button that changes what the city shows.
void cleanCity(Widget& root, PlantedScreen&) {
  paint(root);
  button(root, "mailBtn", "Mail", {100, 400}, [] {
    openScreen("uiTestMail", [](Widget& r, PlantedScreen& self) {
      paint(r);
      label(r, "Mailbox", {568, 600});
      closeButton(r, self);
    });
  });
  auto shown = label(root, "Inbox", {700, 300});
  std::weak_ptr<engine::ui::Text> weakShown = shown;
  button(root, "tabBtn", "Tab", {400, 400}, [weakShown] {
    if (auto t = weakShown.lock()) t->setString(t->getString() == "Inbox" ? "Sent" : "Inbox");
  });
}

// The city with one thing more.
PlantedScreen::Build cityWith(std::function<void(Widget&)> plant) {
  return [plant = std::move(plant)](Widget& root, PlantedScreen& self) {
    cleanCity(root, self);
    plant(root);
  };
}

class NeverEnds final : public BattleView {
 public:
  bool over() const override { return false; }
  void goFast(CrawlClient&) override {}
};

// A battle paused before the crawl plays it, as a tap on its own pause
// button leaves it: it goes on only through its resume.
struct PausedBattle {
  bool paused = true;
  int resumes = 0;
};
class Paused final : public BattleView {
 public:
  explicit Paused(std::shared_ptr<PausedBattle> b) : b_(std::move(b)) {}
  bool over() const override { return !b_->paused; }
  void goFast(CrawlClient&) override {}
  bool resume(CrawlClient&) override {
    if (!b_->paused) return false;
    b_->paused = false;
    ++b_->resumes;
    return true;
  }

 private:
  std::shared_ptr<PausedBattle> b_;
};

// A battle of a few seconds of the client's clock with a pause the crawl
// presses through the view: a sound one holds the clock until its resume; a
// faulty one lets it run on, or shows no panel at all.
struct PausableBattle {
  bool opens = true;  // the press shows the pause panel
  bool holds = true;  // the battle's clock stands while it shows
  double length = 10;
  std::optional<double> start;
  std::optional<double> pausedAt;
  double pausedFor = 0;
  int pauses = 0, resumes = 0;
};
class Pausable final : public BattleView {
 public:
  Pausable(std::shared_ptr<PausableBattle> b, CrawlClient& client) : b_(std::move(b)), client_(client) {
    if (!b_->start) b_->start = now();
  }
  bool over() const override { return elapsed() >= b_->length; }
  void goFast(CrawlClient&) override {}
  bool pause(CrawlClient&) override {
    if (b_->pausedAt || over()) return false;
    ++b_->pauses;
    if (b_->opens) b_->pausedAt = now();
    return true;
  }
  bool paused() const override { return b_->pausedAt.has_value(); }
  bool resume(CrawlClient&) override {
    if (!b_->pausedAt) return false;
    b_->pausedFor += now() - *b_->pausedAt;
    b_->pausedAt.reset();
    ++b_->resumes;
    return true;
  }
  std::optional<double> clock() const override { return b_->length - elapsed(); }

 private:
  double now() const { return client_.clock().monotonicSeconds(); }
  double elapsed() const {
    const double until = b_->pausedAt && b_->holds ? *b_->pausedAt : now();
    return until - *b_->start - (b_->holds ? b_->pausedFor : 0);
  }
  std::shared_ptr<PausableBattle> b_;
  CrawlClient& client_;
};

PlantedScreen::Build cityWithABattle() {
  return cityWith([](Widget& root) {
    button(root, "fightBtn", "Fight", {700, 400}, [] {
      openScreen("uiTestBattle", [](Widget& b, PlantedScreen& self) {
        paint(b);
        closeButton(b, self);
      });
    });
  });
}

class CrawlPlanted : public ::testing::Test {
 protected:
  static ClientSettings settingsIn(const orv::test::TempDir& dir) {
    ClientSettings s;
    s.writableDir = dir.file("writable");
    s.logFile = dir.file("client.log");
    return s;
  }
  CrawlPlanted() : client(settingsIn(dir)) {}

  CrawlReport crawl(PlantedScreen::Build city, BattleFinder battles = nullptr) {
    writeLayout(dir.file("writable"));
    client.startServices();
    if (withServices) withServices();
    client.director().runWithScene(engine::Scene::create());
    auto wrapper = openScreen(app::Menu::kMainCityName, std::move(city));
    EXPECT_TRUE(wrapper);
    if (wrapper) app::ScenesM->setMainCityLayer(wrapper->getLayer());
    client.settle();
    CrawlReport report;
    report.language = language;
    CrawlBudget budget;
    budget.totalTaps = 60;
    budget.maxDepth = 4;
    budget.battleSeconds = battleSeconds;
    budget.machineSeconds = 120;
    if (!battles) battles = [] { return std::unique_ptr<BattleView>(); };
    Explorer explorer(client, report, budget, dir.file("out"), nullptr, std::move(battles));
    explorer.tryFirst(firstDoors);
    if (noticesListed) explorer.expectNotices(*noticesListed);
    explorer.pressBackKeys(true);
    explorer.checkEveryFrame(everyFrame);
    explorer.reportCutTexts(cutText);
    if (sessionDrop) explorer.dropSessionOnce(*sessionDrop);
    explorer.reportEmptyViews(emptyView);
    explorer.checkEveryControl(everyControl);
    explorer.reportHiddenTexts(hiddenText);
    explorer.reportControlOverlaps(controlOverlap);
    explorer.readEachRow(eachRow, rowsPerView);
    if (rowKinds) explorer.tellRowsBy(rowKinds);
    explorer.run();
    return report;
  }

  CrawlReport crawlPausable(const std::shared_ptr<PausableBattle>& battle) {
    battleSeconds = 60;
    return crawl(cityWithABattle(), [this, battle]() -> std::unique_ptr<BattleView> {
      if (app::ScenesM && !app::ScenesM->realNamesOf("uiTestBattle").empty())
        return std::make_unique<Pausable>(battle, client);
      return nullptr;
    });
  }
  static void expectOnePauseFault(const CrawlReport& r, const std::string& detail) {
    ASSERT_EQ(r.count(ViolationKind::SilentDoor), 1u) << listed(r);
    for (const auto& v : r.violations)
      if (v.kind == ViolationKind::SilentDoor) {
        EXPECT_EQ(v.detail, detail);
        EXPECT_EQ(labels(v), (std::vector<std::string>{"Fight", "pause"}));
      }
    EXPECT_EQ(r.count(ViolationKind::Stuck), 0u) << listed(r);
  }
  static std::vector<std::string> labels(const Violation& v) { return labels(v.path); }
  static std::vector<std::string> labels(const std::vector<TapStep>& path) {
    std::vector<std::string> out;
    for (const auto& s : path) out.push_back(s.label);
    return out;
  }
  static std::string listed(const CrawlReport& r) {
    std::string out;
    for (const auto& v : r.violations) out += std::string(kindName(v.kind)) + ": " + v.detail + "\n";
    return out;
  }

  orv::test::TempDir dir;
  CrawlClient client;
  std::vector<std::string> firstDoors;  // the controls the crawl tries first, by node name
  double battleSeconds = 3;              // the client time a battle may take
  // The entries whose notice fails no run (none: the README's).
  std::optional<std::set<std::string>> noticesListed;
  // Run once the client's services stand, before the city opens.
  std::function<void()> withServices;
  bool everyFrame = true;                // every frame a tap changes is checked
  std::string language = "en";           // the build the checks read the screens as
  bool cutText = true;                   // a text ended in "..." is an overflow
  std::optional<SessionDrop> sessionDrop;  // the world drops the session once
  bool emptyView = true;                 // a list with no row and no line saying why is reported
  bool everyControl = true;              // every control is read for a label, not only buttons
  bool hiddenText = true;                // a text partly under a picture is reported
  bool controlOverlap = true;            // controls whose pictures stand on each other are reported
  bool eachRow = true;                   // each further row of a new kind is opened and read
  RowKindOf rowKinds;                    // how rows are told apart (none: the client's records)
  int rowsPerView = Explorer::kRowsPerView;
};

TEST_F(CrawlPlanted, ASceneThatIsRightGivesNoViolationAndReachesEveryScreen) {
  const CrawlReport r = crawl(cleanCity);
  EXPECT_TRUE(r.violations.empty()) << listed(r);
  EXPECT_TRUE(r.finished);
  ASSERT_EQ(r.states.size(), 2u);  // the city, and the mailbox over it
  EXPECT_EQ(r.states[1].top, "uiTestMail");
  ASSERT_EQ(r.states[1].path.size(), 1u);
  EXPECT_EQ(r.states[1].path[0].label, "Mail");
  EXPECT_FALSE(r.states[0].screenshot.empty());
  EXPECT_FALSE(r.states[1].screenshot.empty());
}

// The city's shop door asks the router for an entry it has no screen for,
// from the mailbox: the router answers with its notice.
void cityWithShopInMail(Widget& root, PlantedScreen& self) {
  cleanCity(root, self);
  button(root, "postBtn", "Post", {700, 400}, [] {
    openScreen("uiTestPost", [](Widget& r, PlantedScreen& post) {
      paint(r);
      closeButton(r, post);
      button(r, "shopBtn", "Shop", {300, 300}, [] { app::MenuM->makeController("crawlTestShop"); });
    });
  });
}

struct NoticeCase {
  const char* name;
  std::set<std::string> listed;  // the entries the README would list
  size_t failing;                // notices that fail the run
};
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

class CrawlNotice : public CrawlPlanted, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(CrawlNotice, IsReportedWithItsEntryAndTapsAndFailsTheRunOnlyWhenTheReadmeDoesNotListIt) {
  noticesListed = GetParam().listed;
  const CrawlReport r = crawl(cityWithShopInMail);
  // The notice itself draws with the kit's font and sound, which this small
  // scene does not ship: those are the only other things said of it.
  for (ViolationKind k : kAllViolationKinds)
    if (k != ViolationKind::MissingResource && k != ViolationKind::Notice) {
      EXPECT_EQ(r.count(k), 0u) << kindName(k) << "\n" << listed(r);
    }
  ASSERT_EQ(r.count(ViolationKind::Notice), 1u) << listed(r);
  EXPECT_EQ(r.failing(ViolationKind::Notice), GetParam().failing) << listed(r);
  for (const auto& v : r.violations)
    if (v.kind == ViolationKind::Notice) {
      EXPECT_NE(v.detail.find("\"crawlTestShop\""), std::string::npos) << v.detail;
      EXPECT_EQ(labels(v), (std::vector<std::string>{"Post", "Shop"}));
    }
  EXPECT_EQ(r.entriesWithoutScreen, std::set<std::string>{"crawlTestShop"});
  EXPECT_FALSE(r.entriesReached.count("crawlTestShop"));
}

const NoticeCase kNoticeCases[] = {
    {"NotListed", {"donate", "reBorn"}, 1},
    {"Listed", {"donate", "crawlTestShop"}, 0},
};
INSTANTIATE_TEST_SUITE_P(ReadmeList, CrawlNotice, ::testing::ValuesIn(kNoticeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A door whose entry the router does not know at all (a name mistyped in a
// layout, a screen dropped from the table): the router opens nothing and
// says nothing, which the player sees as a button that does nothing.
TEST_F(CrawlPlanted, ADoorToAnEntryTheRouterDoesNotKnowIsASilentDoor) {
  const CrawlReport r = crawl(cityWith([](Widget& root) {
    button(root, "guildBtn", "Guild hall", {700, 400}, [] { app::MenuM->openEntry("crawlTestGuildHall"); });
  }));
  ASSERT_EQ(r.count(ViolationKind::SilentDoor), 1u) << listed(r);
  for (const auto& v : r.violations)
    if (v.kind == ViolationKind::SilentDoor) {
      EXPECT_EQ(labels(v), (std::vector<std::string>{"Guild hall"}));
    }
  EXPECT_EQ(r.count(ViolationKind::Notice), 0u) << listed(r);
  EXPECT_TRUE(r.entriesWithoutScreen.empty());
}

// The city's strolling figures come and go on their own (one came into
// view behind the mailbox as a dead button in it was tapped): a figure's
// change is no answer to a tap.
TEST_F(CrawlPlanted, AFigureOfTheCityComingAndGoingDoesNotAnswerADeadButton) {
  auto steps = std::make_shared<int>(0);
  const CrawlReport r = crawl(cityWith([steps](Widget& root) {
    auto figure = app::PartnerView::create({}, app::PartnerBubble{}, std::make_shared<Random>(5));
    figure->setPosition(900, 150);
    // Only its coming and going is planted: its own touch stays out of it.
    for (const auto& c : figure->getChildren())
      if (auto touch = std::dynamic_pointer_cast<engine::ui::Layout>(c)) touch->setTouchEnabled(false);
    root.addChild(figure);
    // A stand-in for its walking, resting and swapping: something new of
    // it at every frame.
    auto step = std::make_shared<engine::Node>();
    figure->addChild(step);
    std::weak_ptr<engine::Node> weak = step;
    root.schedule(
        [weak, steps](float) {
          if (auto s = weak.lock()) s->setName("step" + std::string(static_cast<size_t>(++*steps % 50 + 1), 'x'));
        },
        0, "stroll");
    button(root, "goBtn", "Go", {700, 200}, [] {});
  }));
  ASSERT_GT(*steps, 0);
  ASSERT_EQ(r.count(ViolationKind::SilentDoor), 1u) << listed(r);
  for (const auto& v : r.violations)
    if (v.kind == ViolationKind::SilentDoor) {
      EXPECT_EQ(labels(v), (std::vector<std::string>{"Go"}));
    }
}

// A screen that asks its loading overlay for an armature and a sound
// before it opens.
class PreloadingScreen final : public PlantedScreen {
 public:
  PreloadingScreen(std::string armature, std::string sound, Build build)
      : PlantedScreen(std::move(build)), armature_(std::move(armature)), sound_(std::move(sound)) {}
  std::vector<std::string> getSyncAnimations() const override { return {armature_}; }
  std::vector<std::string> getSyncSounds() const override { return {sound_}; }

 private:
  std::string armature_, sound_;
};

TEST_F(CrawlPlanted, WhatTheLoadingOverlaySkipsAsNotShippedIsAMissingResourceWithItsPath) {
  // The overlay checks for the file itself and skips it, so the engine's
  // loader never sees it; the screen still opens, its figure absent.
  const CrawlReport r = crawl(cityWith([](Widget& root) {
    button(root, "bossBtn", "Boss", {700, 400}, [] {
      auto screen = std::make_shared<PreloadingScreen>(
          "res/crawltest/animations/npc_9.xml", "res/crawltest/sounds/quake.mp3", [](Widget& b, PlantedScreen& self) {
            paint(b);
            closeButton(b, self);
          });
      app::ScenesM->addCCSUISync(std::move(screen), kLayout, "uiTestBoss", {});
    });
  }));
  std::set<std::string> missing;
  for (const auto& v : r.violations)
    if (v.kind == ViolationKind::MissingResource) missing.insert(v.detail);
  EXPECT_EQ(missing, (std::set<std::string>{"animation res/crawltest/animations/npc_9.xml",
                                            "sound res/crawltest/sounds/quake.mp3"}))
      << listed(r);
  EXPECT_TRUE(r.missing.count("res/crawltest/animations/npc_9.xml"));
}

TEST_F(CrawlPlanted, ABattlePausedBeforeItIsPlayedGoesOnThroughItsResume) {
  auto battle = std::make_shared<PausedBattle>();
  const CrawlReport r = crawl(
      cityWithABattle(),
      [battle]() -> std::unique_ptr<BattleView> {
        if (app::ScenesM && !app::ScenesM->realNamesOf("uiTestBattle").empty()) return std::make_unique<Paused>(battle);
        return nullptr;
      });
  EXPECT_EQ(battle->resumes, 1);
  EXPECT_EQ(r.count(ViolationKind::Stuck), 0u) << listed(r);
  EXPECT_EQ(r.battles, 1) << listed(r);
}

TEST_F(CrawlPlanted, ABattleIsPausedOnceAndGoesOnThroughItsResume) {
  auto battle = std::make_shared<PausableBattle>();
  const CrawlReport r = crawlPausable(battle);
  EXPECT_EQ(battle->pauses, 1);
  EXPECT_EQ(battle->resumes, 1);
  EXPECT_TRUE(r.violations.empty()) << listed(r);
}

TEST_F(CrawlPlanted, APauseThatShowsNoPanelIsASilentDoor) {
  auto battle = std::make_shared<PausableBattle>();
  battle->opens = false;
  expectOnePauseFault(crawlPausable(battle), "the battle's pause control shows no pause panel");
}

TEST_F(CrawlPlanted, APauseThatLetsTheBattleRunOnIsASilentDoor) {
  auto battle = std::make_shared<PausableBattle>();
  battle->holds = false;
  expectOnePauseFault(crawlPausable(battle), "the pause panel shows but the battle runs on behind it");
  EXPECT_EQ(battle->resumes, 1);
}

// A city of six rooms, each a screen with its own close, read before a boss
// at the foot of the city whose door opens only in the first three seconds
// of the client's clock from the city's opening; after that the boss's door
// says it is closed.
PlantedScreen::Build cityWithATimedBoss(CrawlClient& client) {
  return [&client](Widget& root, PlantedScreen&) {
    paint(root);
    for (int i = 0; i < 6; ++i)
      button(root, "room" + std::to_string(i), "Room " + std::to_string(i + 1), {100 + 180.f * i, 560}, [i] {
        openScreen("uiTestRoom" + std::to_string(i), [](Widget& r, PlantedScreen& self) {
          paint(r);
          std::weak_ptr<app::UIController> me = self.shared_from_this();
          button(r, "closeBtn", "Close", {900, 560}, [me] {
            if (auto s = std::static_pointer_cast<PlantedScreen>(me.lock())) s->close();
          });
        });
      });
    auto said = label(root, "", {700, 100});
    std::weak_ptr<engine::ui::Text> weakSaid = said;
    const double closes = client.clock().monotonicSeconds() + 3;
    button(root, "bossBtn", "Boss", {300, 100}, [&client, closes, weakSaid] {
      if (client.clock().monotonicSeconds() >= closes) {
        if (auto t = weakSaid.lock()) t->setString("The boss is not open yet");
        return;
      }
      openScreen("uiTestBoss", [](Widget& r, PlantedScreen& self) {
        paint(r);
        closeButton(r, self);
      });
    });
  };
}

bool reached(const CrawlReport& r, const std::string& screen) {
  return std::any_of(r.states.begin(), r.states.end(), [&](const StateRecord& s) { return s.top == screen; });
}

TEST_F(CrawlPlanted, ADoorOpenOnlyInAWindowIsTriedFirstAndItsScreenIsReachedBeforeTheWindowCloses) {
  // The boss's door and then the last room's, in the order given.
  firstDoors = {"bossBtn", "room5"};
  const CrawlReport r = crawl(cityWithATimedBoss(client));
  EXPECT_TRUE(r.violations.empty()) << listed(r);
  ASSERT_GE(r.states.size(), 3u);
  EXPECT_EQ(r.states[1].top, "uiTestBoss");
  ASSERT_EQ(r.states[1].path.size(), 1u);
  EXPECT_EQ(r.states[1].path[0].label, "Boss");
  EXPECT_EQ(r.states[2].top, "uiTestRoom5");
  // The other rooms are all seen after them.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(reached(r, "uiTestRoom" + std::to_string(i))) << i;
}

TEST_F(CrawlPlanted, InReadingOrderTheSameDoorIsReachedOnlyAfterItsWindowHasClosed) {
  // What the first-tried doors are for: the rooms before it take longer
  // than the window lasts.
  const CrawlReport r = crawl(cityWithATimedBoss(client));
  EXPECT_TRUE(reached(r, "uiTestRoom5"));
  EXPECT_FALSE(reached(r, "uiTestBoss"));
}

// A battle whose result is in from the start.
class Won final : public BattleView {
 public:
  bool over() const override { return true; }
  void goFast(CrawlClient&) override {}
};

TEST_F(CrawlPlanted, ABattleWhoseResultScreenAnimatesWithoutEndGoesOnOnceTheClientSettles) {
  // The result screen starts a short movement each time the last one ends,
  // for ever (the world boss's result plays one): the crawl leaves it as it
  // leaves any screen that settles, not after the battle's whole bound.
  battleSeconds = 400;
  const double started = client.clock().monotonicSeconds();
  const CrawlReport r = crawl(
      cityWith([](Widget& root) {
        button(root, "fightBtn", "Fight", {700, 400}, [] {
          openScreen("uiTestResult", [](Widget& b, PlantedScreen& self) {
            paint(b);
            // Each movement starts the next as it ends: one runs at every frame.
            std::weak_ptr<engine::ui::Text> glow = label(b, "Victory", {568, 400});
            auto again = std::make_shared<std::function<void()>>();
            *again = [glow, weakAgain = std::weak_ptr<std::function<void()>>(again)] {
              auto g = glow.lock();
              auto next = weakAgain.lock();
              if (g && next)
                g->runAction(engine::Sequence::create(engine::MoveBy::create(0.5, {0, 0}),
                                                      engine::CallFunc::create([next] { (*next)(); })));
            };
            (*again)();
            closeButton(b, self);
          });
        });
      }),
      []() -> std::unique_ptr<BattleView> {
        if (app::ScenesM && !app::ScenesM->realNamesOf("uiTestResult").empty()) return std::make_unique<Won>();
        return nullptr;
      });
  EXPECT_EQ(r.count(ViolationKind::Stuck), 0u) << listed(r);
  EXPECT_TRUE(reached(r, "uiTestResult"));
  EXPECT_LT(client.clock().monotonicSeconds() - started, 120) << "the crawl waited out the battle's bound";
}

struct Planted {
  const char* name;
  ViolationKind kind;
  std::vector<std::string> path;  // the labels of the taps that lead to it
  PlantedScreen::Build city;
  bool battle = false;
};

void PrintTo(const Planted& p, std::ostream* os) { *os << p.name; }
TEST_F(CrawlPlanted, APurchaseTheServerRefusesForWantOfDiamondsIsTheAnswerAskedForButAnotherRefusalIsNot) {
  // Both buttons end in the game server's refusal; only the first tells the
  // player he is short of what he chose to spend.
  const CrawlReport r = crawl(cityWith([](Widget& root) {
    button(root, "buyEnergyBtn", "Energy", {300, 400}, [] {
      if (auto& open = app::NetworkM->hooks().openErrorPrompt) open(41, nullptr);
    });
    button(root, "refusedBtn", "Refused", {700, 400}, [] {
      if (auto& open = app::NetworkM->hooks().openErrorPrompt) open(53, nullptr);
    });
  }));
  EXPECT_EQ(r.count(ViolationKind::ErrorPrompt), 1u) << listed(r);
  EXPECT_NE(listed(r).find("refused it with 53"), std::string::npos) << listed(r);
  EXPECT_EQ(r.count(ViolationKind::SilentDoor), 0u) << listed(r);
}

// A handler's owner of a test's own: the city keeps it while it lives.
struct RankOwner final : app::MsgOwner {
  void registerMsg(int) override {}
};

TEST_F(CrawlPlanted, AnErrorTextAfterABackgroundRequestTheServerRefusedIsAnErrorPrompt) {
  // The leaderboard's refresh goes without the spinner (the player waits
  // for nothing); the server refuses it and the screen shows the error
  // table's text in its own line. The player reads the refusal all the same.
  auto peer = std::make_shared<orv::test::ScriptedTcpPeer>();
  peer->answer("msgid_P_GET_UNIONWL_REQ", "msgid_P_GET_UNIONWL_ACK", R"({"ErrCode":53})");
  withServices = [peer] {
    ASSERT_TRUE(app::MsgID::load());
    app::NetworkM->setIPAndPort("127.0.0.1", peer->port());
    app::NetworkM->connect2GS();
    ASSERT_TRUE(orv::test::pollUntil([&] { return app::NetworkM->isConnect() && peer->hasClient(); }, [&] {
      app::NetworkM->poll();
      peer->poll();
    }));
  };
  auto owner = std::make_shared<RankOwner>();
  const CrawlReport r = crawl(cityWith([peer, owner](Widget& root) {
    // This scene has no client loop of its own: its frames move the session and the server.
    root.schedule(
        [peer](float) {
          peer->poll();
          if (app::NetworkM) app::NetworkM->poll();
        },
        0, "loopback");
    auto shown = label(root, "Ranks", {700, 200});
    std::weak_ptr<engine::ui::Text> weak = shown;
    app::NetworkM->registerMsg(
        app::MsgID::msgid_P_GET_UNIONWL_ACK,
        [weak](int32_t, uint32_t, int32_t, app::MsgData& data) {
          const int64_t code = data.value("ErrCode", int64_t{0});
          if (auto t = weak.lock(); t && code) t->setString(app::CliPrompt().ownText(code, "EN").value_or("?"));
        },
        owner.get(), true);
    button(root, "rankBtn", "Ranks", {400, 200}, [] {
      app::NetworkM->sendMsg(app::MsgID::msgid_P_GET_UNIONWL_REQ, std::string("{}"), false);
    });
  }));
  ASSERT_FALSE(peer->framesNamed("msgid_P_GET_UNIONWL_REQ").empty());
  EXPECT_EQ(r.count(ViolationKind::ErrorPrompt), 1u) << listed(r);
  EXPECT_NE(listed(r).find(app::CliPrompt().ownText(53, "EN").value_or("?")), std::string::npos) << listed(r);
}

// The client's HTTP service, while the test holds it.
struct InstalledHttp {
  app::Http http;
  InstalledHttp() { app::HttpM.install(&http); }
  ~InstalledHttp() { app::HttpM.uninstall(&http); }
};

TEST_F(CrawlPlanted, AnErrorTextAfterADownloadThatFailedIsAnErrorPrompt) {
  // A replay's log comes from the log store over HTTP, which sends nothing
  // to the game server; the store does not answer here, and the screen says
  // the replay could not be downloaded.
  InstalledHttp http;
  const uint16_t port = orv::test::closedLoopbackPort();
  const CrawlReport r = crawl(cityWith([port](Widget& root) {
    auto shown = label(root, "Replays", {700, 200});
    std::weak_ptr<engine::ui::Text> weak = shown;
    button(root, "replayBtn", "Replay", {400, 200}, [weak, port] {
      app::HttpM->client().get("http://127.0.0.1:" + std::to_string(port) + "/blog/1/1_3_1_blog",
                               [weak](const platform::HttpResult&) {
                                 if (auto t = weak.lock()) t->setString(app::CliPrompt().ownText(418, "EN").value_or("?"));
                               });
    });
  }));
  EXPECT_EQ(r.count(ViolationKind::ErrorPrompt), 1u) << listed(r);
  EXPECT_NE(listed(r).find(app::CliPrompt().ownText(418, "EN").value_or("?")), std::string::npos) << listed(r);
}

TEST_F(CrawlPlanted, AnErrorTextShownWithoutAskingTheServerIsTheClientsOwnNotice) {
  const CrawlReport r = crawl(cityWith([](Widget& root) {
    auto shown = label(root, "Price", {700, 200});
    std::weak_ptr<engine::ui::Text> weak = shown;
    button(root, "buyBtn", "Buy", {400, 200}, [weak] {
      if (auto t = weak.lock()) t->setString(app::CliPrompt().ownText(53, "EN").value_or("?"));
    });
  }));
  EXPECT_EQ(r.count(ViolationKind::ErrorPrompt), 0u) << listed(r);
  EXPECT_EQ(r.count(ViolationKind::SilentDoor), 0u) << listed(r);
}

TEST_F(CrawlPlanted, TheRoutersNoticeOfALockedFeatureIsTheTapActingEvenWithoutANewText) {
  // The notice's own text may stand there already from a tap before: the
  // router's telling the player the feature is locked is what counts.
  const CrawlReport r = crawl(cityWith([](Widget& root) {
    app::MenuM->hooks().toast = nullptr;
    button(root, "academyBtn", "Academy", {700, 400}, [] { app::MenuM->clickQuartermaster(); });
  }));
  EXPECT_EQ(r.count(ViolationKind::SilentDoor), 0u) << listed(r);
  EXPECT_FALSE(r.lockedFeatures.empty()) << listed(r);
}

TEST_F(CrawlPlanted, AScreenThatShowsItsControlsOnceItHasPlayedInIsNoDeadEnd) {
  // Its buttons come after a second of its own frame-by-frame playing in,
  // which no action or timer of the scheduler announces.
  const CrawlReport r = crawl(cityWith([](Widget& root) {
    button(root, "revealBtn", "Reveal", {700, 400}, [] {
      openScreen("uiTestReveal", [](Widget& r, PlantedScreen& self) {
        paint(r);
        auto close = closeButton(r, self);
        close->setVisible(false);
        std::weak_ptr<Widget> weakClose = close;
        auto played = std::make_shared<double>(0);
        r.schedule(
            [weakClose, played](float dt) {
              *played += dt;
              if (auto c = weakClose.lock(); c && *played >= 1.0) c->setVisible(true);
            },
            1.0 / 32, "playIn");
      });
    });
  }));
  EXPECT_EQ(r.count(ViolationKind::DeadEnd), 0u) << listed(r);
}

TEST_F(CrawlPlanted, AFieldThatTakesTheKeyboardAnswersTheTapEvenWhenItIsFull) {
  // A name field already at its longest: what the crawl types is dropped,
  // but the tap has given it the keyboard as a phone would.
  const CrawlReport r = crawl(cityWith([](Widget& root) {
    auto field = engine::ui::EditBox::create({240, 40});
    field->setMaxLength(12);
    field->setText("Cedarfrost28");
    field->setName("nameField");
    field->setPosition({700, 200});
    root.addChild(field);
  }));
  EXPECT_EQ(r.count(ViolationKind::SilentDoor), 0u) << listed(r);
}

TEST_F(CrawlPlanted, AFieldIsTriedEmptyLongestAndPastItsLimitAndInChineseAndGivenBackWhatItHeld) {
  auto typed = std::make_shared<std::vector<std::string>>();
  std::weak_ptr<engine::ui::EditBox> weakField;
  const CrawlReport r = crawl(cityWith([typed, &weakField](Widget& root) {
    // Narrower than its longest text: it shows the end, where the typing is.
    auto field = engine::ui::EditBox::create({160, 40});
    field->setMaxLength(12);
    field->setText("Cedar");
    field->setName("nameField");
    field->setPosition({600, 200});
    field->addEventListener([typed](engine::ui::TextField& f, engine::ui::TextField::EventType e) {
      if (e == engine::ui::TextField::EventType::Changed) typed->push_back(f.getText());
    });
    root.addChild(field);
    weakField = field;
  }));
  EXPECT_TRUE(r.violations.empty()) << listed(r);
  auto saw = [&](const std::string& t) { return std::find(typed->begin(), typed->end(), t) != typed->end(); };
  EXPECT_TRUE(saw("")) << "emptied";
  EXPECT_TRUE(saw(std::string(12, 'W'))) << "the longest";
  std::string chinese;
  for (int i = 0; i < 12; ++i) chinese += "测";
  EXPECT_TRUE(saw(chinese)) << "Chinese in the English build";
  for (const auto& t : *typed) EXPECT_LE(engine::ui::countCodePoints(t), 12u) << t;
  auto field = weakField.lock();
  ASSERT_TRUE(field);
  // Given back what it held once the crawl's first word was typed.
  EXPECT_EQ(field->getText().rfind("Cedar", 0), 0u) << field->getText();
  EXPECT_EQ(field->getText().find_first_of("W\xE6"), std::string::npos) << field->getText();
}

TEST_F(CrawlPlanted, ChineseThePlayerTypedIsHisOwnWordsButTheScreensChineseBesideItIsWrong) {
  // A comment box that moves what is typed onto its plate and empties
  // itself, as the share dialog's does; the plate's caption is the screen's
  // own text, and speaks Chinese in the English build.
  const CrawlReport r = crawl(cityWith([](Widget& root) {
    auto plate = label(root, "", {600, 320});
    auto caption = label(root, "", {600, 380});
    std::weak_ptr<engine::ui::Text> weakPlate = plate, weakCaption = caption;
    auto field = engine::ui::EditBox::create({240, 40});
    field->setMaxLength(10);
    field->setName("commentField");
    field->setPosition({600, 200});
    field->addEventListener([weakPlate, weakCaption](engine::ui::TextField& f, engine::ui::TextField::EventType e) {
      if (e != engine::ui::TextField::EventType::Changed || f.getText().empty()) return;
      if (auto p = weakPlate.lock()) p->setString(f.getText());
      if (auto c = weakCaption.lock()) c->setString("评论");
      f.setText("");
    });
    root.addChild(field);
  }));
  ASSERT_EQ(r.count(ViolationKind::WrongLanguage), 1u) << listed(r);
  EXPECT_NE(listed(r).find("评论"), std::string::npos) << listed(r);
  EXPECT_EQ(listed(r).find("测"), std::string::npos) << listed(r);
}

TEST_F(CrawlPlanted, AnEnglishWordInTheChineseBuildIsWrongButANameAndTheGenresLatinTermsAreNot) {
  language = "cn";
  const CrawlReport r = crawl(cityWith([](Widget& root) {
    label(root, "经验 Exp: +15", {300, 500});
    label(root, "Cedarfrost28", {300, 440});
    label(root, "VIP福利", {300, 380});
    label(root, "世界BOSS战战力: 92610", {300, 320});
  }));
  // The planted city's mailbox closes with an English "Close", which the
  // text table has a Chinese form of: wrong too.
  std::set<std::string> wrong;
  for (const auto& v : r.violations)
    if (v.kind == ViolationKind::WrongLanguage) wrong.insert(v.detail.substr(0, v.detail.find(" (")));
  EXPECT_EQ(wrong, (std::set<std::string>{"\"经验 Exp: +##\"", "\"Close\""})) << listed(r);
}

// A field whose own typing lets one character more through than the limit
// it was given once it is full: a name one letter longer than the server takes.
class OneTooMany final : public engine::ui::EditBox {
 public:
  void insertText(const std::string& utf8) override {
    const size_t limit = getMaxLength();
    if (isEditing() && limit > 0 &&
        engine::ui::countCodePoints(getText()) + engine::ui::countCodePoints(utf8) > limit)
      setMaxLength(limit + 1);
    EditBox::insertText(utf8);
  }
};

TEST_F(CrawlPlanted, AFieldThatTakesOneCharacterPastItsLimitIsReportedWithTheTyping) {
  const CrawlReport r = crawl(cityWith([](Widget& root) {
    auto field = engine::make<OneTooMany>();
    field->setContentSize({400, 40});
    field->setMaxLength(8);
    field->setName("nameField");
    field->setPosition({600, 200});
    root.addChild(field);
  }));
  ASSERT_EQ(r.count(ViolationKind::TextOverflow), 1u) << listed(r);
  for (const auto& v : r.violations) {
    EXPECT_NE(v.detail.find("past its limit of 8"), std::string::npos) << v.detail;
    ASSERT_EQ(v.path.size(), 2u);
    EXPECT_EQ(v.path[0].control.find("nameField") != std::string::npos, true) << v.path[0].control;
    EXPECT_EQ(v.path[1].label, "(typed: one past the limit)");
  }
}

TEST_F(CrawlPlanted, AGreyedButtonThatDoesNothingSaysSoItselfButABrightOneIsASilentDoor) {
  // The open tab of a row of tabs, greyed as the genre shows it, and a
  // bright button beside it that answers nothing.
  const CrawlReport r = crawl(cityWith([](Widget& root) {
    button(root, "openTab", "Story", {300, 200}, [] {})->setBright(false);
    button(root, "deadBtn", "Daily", {700, 200}, [] {});
  }));
  EXPECT_EQ(r.count(ViolationKind::SilentDoor), 1u) << listed(r);
  EXPECT_NE(listed(r).find("Daily"), std::string::npos) << listed(r);
}

TEST_F(CrawlPlanted, ASwipeSurfaceThatLetsTouchesOnIsNoDoorButASmallPanelThatSwallowsIsOne) {
  // A map's swipe layer over half the screen, watching touches that go on
  // to what lies under it; and a small panel that takes a touch and does
  // nothing with it.
  const CrawlReport r = crawl(cityWith([](Widget& root) {
    auto swipe = engine::ui::Layout::create();
    swipe->setContentSize({800, 300});
    swipe->setPosition({100, 20});
    swipe->setTouchEnabled(true);
    swipe->setSwallowTouches(false);
    swipe->addTouchEventListener([](Widget&, engine::ui::TouchEventType) {});
    swipe->setName("mapSwipe");
    root.addChild(swipe, -1);
    auto dead = engine::ui::Layout::create();
    dead->setContentSize({80, 60});
    dead->setPosition({1000, 500});
    dead->setTouchEnabled(true);
    dead->addTouchEventListener([](Widget&, engine::ui::TouchEventType) {});
    dead->setName("deadPanel");
    root.addChild(dead);
  }));
  EXPECT_EQ(r.count(ViolationKind::SilentDoor), 1u) << listed(r);
  EXPECT_NE(listed(r).find("deadPanel"), std::string::npos) << listed(r);
}

TEST_F(CrawlPlanted, ANameOverAnotherOnlyWhileItsFigureRestsIsNoFaultButOneThatStaysIs) {
  const CrawlReport r = crawl(cityWith([](Widget& root) {
    // Two figures' names one over the other, until one walks on after a rest.
    label(root, "Rook", {300, 150});
    auto resting = label(root, "Wren", {310, 150});
    std::weak_ptr<engine::ui::Text> weak = resting;
    auto rested = std::make_shared<double>(0);
    root.schedule(
        [weak, rested](float dt) {
          *rested += dt;
          if (auto t = weak.lock(); t && *rested >= 1.5) t->setPosition({300, 60});
        },
        1.0 / 32, "rest");
    // And two captions laid one over the other for good.
    label(root, "Harbour", {800, 150});
    label(root, "Market", {815, 150});
  }));
  EXPECT_EQ(r.count(ViolationKind::TextOverflow), 1u) << listed(r);
  EXPECT_NE(listed(r).find("Market"), std::string::npos) << listed(r);
}

TEST_F(CrawlPlanted, ABoxThatTicksAnswersItsTap) {
  // An auto-fight box: its tap only ticks it, which the player sees.
  const CrawlReport r = crawl(cityWith([](Widget& root) {
    auto box = engine::ui::CheckBox::create("res/common/texture/button/btn_2.png", "res/common/texture/button/btn_2.png");
    box->setName("autoBox");
    box->setPosition({700, 200});
    root.addChild(box);
  }));
  EXPECT_EQ(r.count(ViolationKind::SilentDoor), 0u) << listed(r);
}

// A bar of two steps set where a finger lands on it, half full: a tap on
// its middle, where the fill ends, leaves it as it is.
std::shared_ptr<engine::ui::LoadingBar> amountBar(Widget& root, const std::string& name, engine::Vec2 at, bool sets) {
  auto bar = engine::ui::LoadingBar::create("res/common/texture/button/btn_2.png", 50);
  bar->setScale9Enabled(true);
  bar->setContentSize({300, 24});
  bar->setPosition(at);
  bar->setName(name);
  bar->setTouchEnabled(true);
  std::weak_ptr<engine::ui::LoadingBar> weak = bar;
  bar->addTouchEventListener([weak, sets](Widget& w, engine::ui::TouchEventType phase) {
    auto b = weak.lock();
    if (!b || !sets || phase != engine::ui::TouchEventType::Ended) return;
    const float x = w.convertToNodeSpace(w.getTouchBeganPosition()).x / 300;
    b->setPercent(x < 0.25f ? 0 : x < 0.75f ? 50 : 100);
  });
  root.addChild(bar);
  return bar;
}

TEST_F(CrawlPlanted, ABarIsPressedAwayFromWhereItsFillEndsAndOneThatNeverMovesIsASilentDoor) {
  const CrawlReport r = crawl(cityWith([](Widget& root) {
    amountBar(root, "countBar", {568, 120}, true);
    amountBar(root, "stuckBar", {568, 60}, false);
  }));
  EXPECT_EQ(r.count(ViolationKind::SilentDoor), 1u) << listed(r);
  EXPECT_NE(listed(r).find("stuckBar"), std::string::npos) << listed(r);
}

TEST_F(CrawlPlanted, ASlotThatShowsAnotherItemIsAnotherDoorAndIsTriedAgain) {
  // A hero's equipment slot with arrows between heroes: empty on the first
  // hero (its tap says so), holding an item on the next, whose tap opens
  // the item's screen. The slot is tried while empty, before the arrow.
  static constexpr const char* kEmpty = "res/common/texture/button/add_1.png";
  static constexpr const char* kSword = "res/common/texture/button/bag_btn_1.png";
  const CrawlReport r = crawl(cityWith([](Widget& root) {
    auto said = label(root, "", {700, 120});
    auto slot = engine::ui::Layout::create();
    slot->setName("slot");
    slot->setContentSize({96, 96});
    slot->setPosition({100, 180});
    slot->setTouchEnabled(true);
    auto picture = engine::ui::ImageView::create(kEmpty);
    picture->setPosition({48, 48});
    slot->addChild(picture);
    root.addChild(slot);
    std::weak_ptr<engine::ui::ImageView> weakPicture = picture;
    std::weak_ptr<engine::ui::Text> weakSaid = said;
    slot->addClickEventListener([weakPicture, weakSaid](Widget&) {
      auto p = weakPicture.lock();
      if (p && p->getTexture().name == kSword) {
        openScreen("uiTestItem", [](Widget& r, PlantedScreen& self) {
          paint(r);
          closeButton(r, self);
        });
      } else if (auto t = weakSaid.lock()) {
        t->setString("Nothing worn");
      }
    });
    button(root, "nextBtn", "Next hero", {400, 120}, [weakPicture] {
      if (auto p = weakPicture.lock()) p->loadTexture(p->getTexture().name == kSword ? kEmpty : kSword);
    });
  }));
  bool reached = false;
  for (const auto& s : r.states) reached = reached || s.top == "uiTestItem";
  EXPECT_TRUE(reached) << listed(r);
  EXPECT_EQ(r.count(ViolationKind::SilentDoor), 0u) << listed(r);
}

TEST_F(CrawlPlanted, ATabThatOnlyMovesThePressedLookAnswersItsTap) {
  // Two tabs over lists that hold the same items: the tap shows the other
  // tab pressed, and nothing else changes.
  const CrawlReport r = crawl(cityWith([](Widget& root) {
    auto first = button(root, "allTab", "All", {300, 120}, nullptr);
    auto second = button(root, "wearableTab", "Wearable", {520, 120}, nullptr);
    auto pick = [](const std::shared_ptr<engine::ui::Button>& on, const std::shared_ptr<engine::ui::Button>& off) {
      on->setTouchEnabled(false);  // first: switching touch off drops the held look
      on->setHighlighted(true);
      off->setHighlighted(false);
      off->setTouchEnabled(true);
    };
    pick(first, second);
    std::weak_ptr<engine::ui::Button> a = first, b = second;
    first->addClickEventListener([a, b, pick](Widget&) {
      if (auto x = a.lock(), y = b.lock(); x && y) pick(x, y);
    });
    second->addClickEventListener([a, b, pick](Widget&) {
      if (auto x = a.lock(), y = b.lock(); x && y) pick(y, x);
    });
  }));
  EXPECT_EQ(r.count(ViolationKind::SilentDoor), 0u) << listed(r);
}

TEST_F(CrawlPlanted, TheBagsChosenItemTappedAgainIsNoDoorButAnotherItemThatDoesNothingIs) {
  // A bag list of two items whose taps both do nothing: the first is the
  // list's chosen item, as a tap on it leaves it (shown again, it changes
  // nothing a person sees); the other is a dead row.
  const CrawlReport r = crawl(cityWith([](Widget& root) {
    auto list = engine::ui::ListView::create();
    list->setContentSize({200, 100});
    list->setPosition({800, 60});
    root.addChild(list);
    for (const auto& [name, goodsId] : {std::pair{"chosenRow", 20001}, std::pair{"deadRow", 16001}}) {
      auto row = app::uiBagGoodsIcon::create(goodsId);
      row->setName(name);
      row->setTouchEnabled(true);
      row->addTouchEventListener([](Widget&, engine::ui::TouchEventType) {});
      list->pushBackCustomItem(row);
      if (!app::bagIconSelectLight::heldIcon()) app::bagIconSelectLight::push(*row);
    }
  }));
  app::bagIconSelectLight::reset();
  ASSERT_EQ(r.count(ViolationKind::SilentDoor), 1u) << listed(r);
  for (const auto& v : r.violations) {
    if (v.kind == ViolationKind::SilentDoor) {
      EXPECT_NE(v.detail.find("deadRow"), std::string::npos) << v.detail;
    }
  }
}

TEST_F(CrawlPlanted, TheBagsItemsAreRowsByTheirKindOnlyInAList) {
  // Two icons of one item in a list are one kind of row, named by the item;
  // the same icon standing alone (a slot, a reward) is no row of a list.
  client.startServices();
  auto list = engine::ui::ListView::create();
  auto first = app::uiBagGoodsIcon::create(20001), again = app::uiBagGoodsIcon::create(20001);
  list->pushBackCustomItem(first);
  list->pushBackCustomItem(again);
  auto alone = app::uiBagGoodsIcon::create(20001);
  auto holder = engine::ui::Layout::create();
  holder->addChild(alone);
  const auto a = clientRowKind(*first), b = clientRowKind(*again);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->kind, b->kind);
  EXPECT_EQ(a->list, b->list);
  EXPECT_FALSE(a->list.empty());
  EXPECT_EQ(a->name, first->getGoodsObj() ? first->getGoodsObj()->getName() : "");
  EXPECT_FALSE(a->name.empty());
  EXPECT_FALSE(clientRowKind(*alone));
  EXPECT_FALSE(clientRowKind(*list));
  // The same item marked for use or not, or with enough held to make
  // something, offers other doors on its card: another kind.
  if (again->marker() && again->marker()->isVisible()) again->hideMarker();
  else again->showMarker();
  const auto other = clientRowKind(*again);
  ASSERT_TRUE(other);
  EXPECT_NE(other->kind, a->kind);
  again->setCanCom(true);
  ASSERT_TRUE(clientRowKind(*again));
  EXPECT_NE(clientRowKind(*again)->kind, other->kind);
}

TEST_F(CrawlPlanted, WhatASwitchShowsIsTriedBeforeTheBoxThatSwitchesBack) {
  // A campaign's two modes: "Elite" shows the elite stage and, above it, the
  // box that goes back to the normal chapters and hides the stage again.
  const CrawlReport r = crawl(cityWith([](Widget& root) {
    auto normal = engine::ui::CheckBox::create("res/common/texture/button/btn_2.png", "res/common/texture/button/btn_2.png");
    normal->setName("normalBox");
    normal->setPosition({900, 560});
    normal->setVisible(false);
    root.addChild(normal);
    auto stage = button(root, "eliteStage", "Stage", {500, 200}, [] {
      openScreen("uiTestStage", [](Widget& r, PlantedScreen& self) {
        paint(r);
        closeButton(r, self);
      });
    });
    stage->setVisible(false);
    std::weak_ptr<engine::ui::CheckBox> box = normal;
    std::weak_ptr<engine::ui::Button> shown = stage;
    button(root, "eliteBtn", "Elite", {900, 440}, [box, shown] {
      if (auto b = box.lock()) b->setVisible(true);
      if (auto s = shown.lock()) s->setVisible(true);
    });
    normal->addEventListener([box, shown](engine::ui::CheckBox&, engine::ui::CheckBox::EventType) {
      if (auto b = box.lock()) b->setVisible(false);
      if (auto s = shown.lock()) s->setVisible(false);
    });
  }));
  bool reached = false;
  for (const auto& s : r.states) reached = reached || s.top == "uiTestStage";
  EXPECT_TRUE(reached) << listed(r);
}

// A shelf over the city whose close is `closeName`, titled "Close".
PlantedScreen::Build cityWithShelf(std::string closeName) {
  return cityWith([closeName](Widget& root) {
    button(root, "shelfBtn", "Shelf", {700, 400}, [closeName] {
      openScreen("uiTestShelf", [closeName](Widget& r, PlantedScreen& self) {
        paint(r);
        std::weak_ptr<app::UIController> me = self.shared_from_this();
        button(r, closeName, "Close", {900, 560}, [me] {
          if (auto s = std::static_pointer_cast<PlantedScreen>(me.lock())) s->close();
        });
      });
    });
  });
}

// A hall over the city with two tabs and a details button, each of which
// only changes what the hall shows: `rules` is what its second tab shows,
// `details` what its details button shows in a box 160 points wide.
PlantedScreen::Build cityWithAHall(std::string rules, std::string details) {
  return cityWith([rules = std::move(rules), details = std::move(details)](Widget& root) {
    button(root, "hallBtn", "Hall", {700, 400}, [rules, details] {
      openScreen("uiTestHall", [rules, details](Widget& r, PlantedScreen& self) {
        paint(r);
        auto page = label(r, "Welcome", {568, 300});
        std::weak_ptr<engine::ui::Text> weakPage = page;
        button(r, "seasonTab", "Season", {150, 500}, [weakPage] {
          if (auto t = weakPage.lock()) t->setString("Season ranks");
        });
        button(r, "rulesTab", "Rules", {350, 500}, [weakPage, rules] {
          if (auto t = weakPage.lock()) t->setString(rules);
        });
        auto box = engine::ui::Layout::create();
        box->setContentSize({160, 40});
        box->setPosition(480, 120);
        r.addChild(box);
        auto said = label(*box, "Info", {10, 8});
        said->setAnchorPoint({0, 0});
        std::weak_ptr<engine::ui::Text> weakSaid = said;
        button(r, "detailsBtn", "Details", {150, 200}, [weakSaid, details] {
          if (auto t = weakSaid.lock()) t->setString(details);
        });
        closeButton(r, self);
      });
    });
  });
}

TEST_F(CrawlPlanted, ABackKeyThatClosesTheScreenThroughItsOwnWayBackIsNoFault) {
  // The client's key presses a way back known by its name ("closeBtn").
  const CrawlReport r = crawl(cityWithShelf("closeBtn"));
  EXPECT_TRUE(r.violations.empty()) << listed(r);
  bool reached = false;
  for (const auto& s : r.states) reached = reached || s.top == "uiTestShelf";
  EXPECT_TRUE(reached) << listed(r);
}

TEST_F(CrawlPlanted, WhatATabOrAButtonShowsWithoutLeavingItsScreenIsReadAsTheScreensFirstFrameIs) {
  // The hall's first frame is right; only its second tab and its details
  // are wrong, each with the taps that show it.
  const CrawlReport r = crawl(cityWithAHall("规则说明", "A description far too long for its box"));
  for (ViolationKind k : kAllViolationKinds) {
    const bool planted = k == ViolationKind::WrongLanguage || k == ViolationKind::TextOverflow;
    EXPECT_EQ(r.count(k), planted ? 1u : 0u) << kindName(k) << "\n" << listed(r);
  }
  for (const auto& v : r.violations) {
    EXPECT_NE(v.screen.find("uiTestHall"), std::string::npos) << v.detail;
    if (v.kind == ViolationKind::WrongLanguage) {
      EXPECT_EQ(labels(v), (std::vector<std::string>{"Hall", "Rules"}));
    }
    if (v.kind == ViolationKind::TextOverflow) {
      EXPECT_EQ(labels(v), (std::vector<std::string>{"Hall", "Details"}));
    }
  }
}

TEST_F(CrawlPlanted, TabsAndButtonsThatShowWhatIsRightGiveNothing) {
  const CrawlReport r = crawl(cityWithAHall("Rules of the season", "Short"));
  EXPECT_TRUE(r.violations.empty()) << listed(r);
}

TEST_F(CrawlPlanted, WithoutEveryFrameOnlyAStatesFirstFrameIsRead) {
  // The crawl's option off: the hall's tabs go unread, as before it had one.
  everyFrame = false;
  const CrawlReport r = crawl(cityWithAHall("规则说明", "A description far too long for its box"));
  EXPECT_TRUE(r.violations.empty()) << listed(r);
}

// A records hall: a caption one width holds only cut ("Defence Record" in
// 90 points ends in "..." even at the smallest size), one that holds by
// drawing smaller, and a tab whose page puts a long text in a narrow one.
PlantedScreen::Build cityWithRecords(const std::string& caption, const std::string& page) {
  return cityWith([caption, page](Widget& root) {
    button(root, "hallBtn", "Hall", {700, 400}, [caption, page] {
      openScreen("uiTestRecords", [caption, page](Widget& r, PlantedScreen& self) {
        paint(r);
        label(r, caption, {300, 300})->setFitWidth(90);
        label(r, "Defence", {568, 300})->setFitWidth(70);  // 24 points wants more: drawn smaller, whole
        auto shown = label(r, "Week", {800, 300});
        shown->setFitWidth(80);
        std::weak_ptr<engine::ui::Text> weakShown = shown;
        button(r, "pageTab", "Records", {150, 500}, [weakShown, page] {
          if (auto t = weakShown.lock()) t->setString(page);
        });
        std::weak_ptr<app::UIController> me = self.shared_from_this();
        button(r, "closeBtn", "Close", {900, 560}, [me] {
          if (auto s = std::static_pointer_cast<PlantedScreen>(me.lock())) s->close();
        });
      });
    });
  });
}

TEST_F(CrawlPlanted, ATextCutWithAnEllipsisIsReportedWithTheWholeTextOnEveryFrameRead) {
  const CrawlReport r = crawl(cityWithRecords("Defence Record", "Weekly defence rewards"));
  ASSERT_EQ(r.count(ViolationKind::TextOverflow), 2u) << listed(r);
  std::vector<std::vector<std::string>> paths;
  for (const auto& v : r.violations) {
    EXPECT_EQ(v.kind, ViolationKind::TextOverflow) << v.detail;
    EXPECT_NE(v.screen.find("uiTestRecords"), std::string::npos) << v.detail;
    paths.push_back(labels(v));
    if (labels(v).size() == 1) {
      EXPECT_EQ(v.detail.rfind("\"Defence Record\" (", 0), 0u) << v.detail;
      EXPECT_NE(v.detail.find(") is cut to \"Def"), std::string::npos) << v.detail;
    } else {
      EXPECT_EQ(v.detail.rfind("\"Weekly defence rewards\" (", 0), 0u) << v.detail;
    }
    EXPECT_EQ(v.detail.substr(v.detail.size() - 4), "...\"") << v.detail;
  }
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::vector<std::string>>{{"Hall"}, {"Hall", "Records"}})) << listed(r);
}

TEST_F(CrawlPlanted, TextsThatFitOrOnlyDrawSmallerAreNotCut) {
  const CrawlReport r = crawl(cityWithRecords("Defence", "Weekly"));
  EXPECT_TRUE(r.violations.empty()) << listed(r);
}

TEST_F(CrawlPlanted, AButtonTitleCutWithAnEllipsisIsReported) {
  const CrawlReport r = crawl(cityWith([](Widget& root) {
    auto shown = label(root, "Closed", {700, 200});
    std::weak_ptr<engine::ui::Text> weak = shown;
    button(root, "claimBtn", "Claim every reward of the season at once", {400, 200}, [weak] {
      if (auto t = weak.lock()) t->setString(t->getString() == "Closed" ? "Claimed" : "Closed");
    });
  }));
  ASSERT_EQ(r.count(ViolationKind::TextOverflow), 1u) << listed(r);
  for (const auto& v : r.violations) {
    EXPECT_EQ(v.detail.rfind("\"Claim every reward of the season at once\" (", 0), 0u) << v.detail;
    EXPECT_TRUE(labels(v).empty()) << v.detail;
  }
}

TEST_F(CrawlPlanted, WithoutTheCutTextOptionAnEllipsisIsNotRead) {
  cutText = false;
  const CrawlReport r = crawl(cityWithRecords("Defence Record", "Weekly defence rewards"));
  EXPECT_TRUE(r.violations.empty()) << listed(r);
}

// A friends screen over the city with a list of rows (each a plate with a
// name), a tab that shows another set of rows under its own heading, and
// what `dress` adds.
using Rows = std::vector<std::string>;
struct FriendsList {
  std::shared_ptr<engine::ui::ListView> list;
  std::shared_ptr<app::EmptyListNote> note;  // none: the list says nothing when empty
};
void fill(FriendsList& f, const Rows& rows) {
  f.list->removeAllItems();
  for (const auto& name : rows) {
    auto row = engine::ui::Layout::create();
    row->setContentSize({480, 50});
    label(*row, name, {240, 25});
    f.list->pushBackCustomItem(row);
  }
  if (f.note) f.note->update(*f.list);
}
PlantedScreen::Build cityWithFriends(Rows first, Rows onTab, bool noted,
                                     std::function<void(Widget& screen, engine::ui::ListView& list)> dress = nullptr) {
  return cityWith([=](Widget& root) {
    button(root, "friendsBtn", "Friends", {700, 400}, [=] {
      openScreen("uiTestFriends", [=](Widget& r, PlantedScreen& self) {
        paint(r);
        closeButton(r, self);
        auto f = std::make_shared<FriendsList>();
        f->list = engine::ui::ListView::create();
        f->list->setName("friendList");
        f->list->setContentSize({500, 300});
        f->list->setPosition(300, 150);
        r.addChild(f->list);
        if (noted) f->note = std::make_shared<app::EmptyListNote>("No friends yet");
        fill(*f, first);
        // The tab holds the list's data: the screen's root holds both, and
        // the list holds nothing back.
        std::weak_ptr<engine::ui::Text> heading = label(r, "All", {568, 600});
        button(r, "blockedTab", "Blocked", {150, 500}, [f, onTab, first, heading] {
          const bool toTab = f->list->getItems().size() == first.size();
          fill(*f, toTab ? onTab : first);
          if (auto h = heading.lock()) h->setString(h->getString() == "All" ? "Blocked" : "All");
        });
        if (dress) dress(r, *f->list);
      });
    });
  });
}

// A roster: a list of heroes, each of whose rows opens the hero's panel
// with the hero's title and a skills button. A row's kind is the hero it
// names. The mages box binds the same rows to other heroes, as a bag's tab
// binds its cells to other items.
struct RosterHero {
  std::string name, title;
};
struct Roster {
  std::vector<RosterHero> shown;
  std::vector<RosterHero> mages;      // none: no mages box
  std::vector<RosterHero> second;     // a second list beside the first (another tab's), or none
  std::map<std::string, int> opened;  // panels opened, by hero
  std::map<size_t, int> tapped;       // rows opened, by place (a replay opens one again)
  int skillsShown = 0;
};

PlantedScreen::Build cityWithRoster(std::shared_ptr<Roster> roster) {
  return cityWith([roster](Widget& root) {
    button(root, "rosterBtn", "Heroes", {700, 400}, [roster] {
      openScreen("uiTestRoster", [roster](Widget& r, PlantedScreen& self) {
        paint(r);
        // One list, its rows bound to `heroes`, at `x`.
        auto listOf = [&r, roster](float x, const std::vector<RosterHero>& heroes) {
          auto list = engine::ui::ListView::create();
          list->setContentSize({200, 560});
          list->setPosition({x, 40});
          r.addChild(list);
          auto current = std::make_shared<std::vector<RosterHero>>(heroes);
          std::vector<std::weak_ptr<engine::ui::Button>> rows;
          for (size_t i = 0; i < current->size(); ++i) {
            auto row = engine::ui::Button::create();
            row->setName("row");
            row->setTitleText((*current)[i].name);
            row->setTitleFontSize(22);
            row->setContentSize({180, 70});
            row->addClickEventListener([roster, current, i](Widget&) {
              const RosterHero h = (*current)[i];
              ++roster->opened[h.name];
              ++roster->tapped[i];
              openScreen("uiTestHeroPanel", [roster, h](Widget& p, PlantedScreen& panel) {
                paint(p);
                label(p, h.name, {568, 560});
                label(p, h.title, {568, 500});
                auto skill = label(p, "Skills", {568, 300});
                std::weak_ptr<engine::ui::Text> weakSkill = skill;
                button(p, "skillBtn", "Skill", {300, 450}, [roster, weakSkill] {
                  ++roster->skillsShown;
                  if (auto t = weakSkill.lock()) t->setString(t->getString() == "Skills" ? "Strike" : "Skills");
                });
                closeButton(p, panel);
              });
            });
            list->pushBackCustomItem(row);
            rows.push_back(row);
          }
          return std::pair{current, rows};
        };
        auto [current, rows] = listOf(200, roster->shown);
        if (!roster->second.empty()) listOf(450, roster->second);
        if (!roster->mages.empty()) {
          auto box = engine::ui::CheckBox::create("res/common/texture/button/btn_2.png", "res/common/texture/button/btn_2.png");
          box->setName("magesBox");
          box->setPosition({700, 200});
          r.addChild(box);
          label(r, "Mages", {700, 140});
          box->addEventListener([roster, current = current, rows = rows](engine::ui::CheckBox&, engine::ui::CheckBox::EventType) {
            *current = roster->mages;
            for (size_t i = 0; i < rows.size() && i < current->size(); ++i)
              if (auto row = rows[i].lock()) row->setTitleText((*current)[i].name);
          });
        }
        closeButton(r, self);
      });
    });
  });
}

struct EmptyCase {
  const char* name;
  PlantedScreen::Build city;
  std::vector<std::vector<std::string>> paths;  // the taps of each empty list reported
};
void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.name; }

class CrawlEmptyView : public CrawlPlanted, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(CrawlEmptyView, AListShowingNoRowAndNoLineSayingWhyIsReportedWithItsTaps) {
  const CrawlReport r = crawl(GetParam().city);
  std::vector<std::vector<std::string>> paths;
  for (const auto& v : r.violations) {
    EXPECT_EQ(v.kind, ViolationKind::EmptyView) << v.detail;
    if (v.kind != ViolationKind::EmptyView) continue;
    EXPECT_NE(v.screen.find("uiTestFriends"), std::string::npos) << v.detail;
    EXPECT_NE(v.detail.find("/friendList shows no row"), std::string::npos) << v.detail;
    EXPECT_FALSE(v.screenshot.empty()) << v.detail;
    paths.push_back(labels(v));
  }
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, GetParam().paths) << listed(r);
}

const Rows kTwo = {"Ada", "Bo"};
const Rows kOne = {"Cy"};
const Rows kNone = {};
// A solid panel over the whole list, as a card drawn in front of it.
void coverIt(Widget& r, engine::ui::ListView&) {
  auto card = engine::ui::Layout::create();
  card->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::Solid);
  card->setBackGroundColor({200, 200, 190});
  card->setContentSize({540, 340});
  card->setPosition(280, 130);
  r.addChild(card);
  label(*card, "Card", {270, 170});
}

const EmptyCase kEmptyCases[] = {
    {"OpenedEmpty", cityWithFriends(kNone, kOne, false), {{"Friends"}}},
    {"EmptiedByATab", cityWithFriends(kTwo, kNone, false), {{"Friends", "Blocked"}}},
    {"WithRowsOnEveryTab", cityWithFriends(kTwo, kOne, false), {}},
    {"EmptyWithItsNote", cityWithFriends(kNone, kOne, true), {}},
    {"EmptiedByATabWithItsNote", cityWithFriends(kTwo, kNone, true), {}},
    // A line of the screen's own standing in the list's box says why too.
    {"EmptyWithALineOfTheScreenInItsBox", cityWithFriends(kNone, kOne, false,
                                                          [](Widget& r, engine::ui::ListView&) {
                                                            label(r, "Add a friend from the chat", {550, 300});
                                                          }),
     {}},
    {"EmptyButHidden", cityWithFriends(kNone, kNone, false,
                                       [](Widget&, engine::ui::ListView& l) { l.setVisible(false); }),
     {}},
    {"EmptyOfNoSize", cityWithFriends(kNone, kOne, false,
                                      [](Widget&, engine::ui::ListView& l) { l.setContentSize({500, 0}); }),
     {}},
    {"EmptyOffTheScreen", cityWithFriends(kNone, kNone, false,
                                          [](Widget&, engine::ui::ListView& l) { l.setPosition(1200, 150); }),
     {}},
    {"EmptyUnderASolidCard", cityWithFriends(kNone, kOne, false, coverIt), {}},
    // Rows that are only bare holders draw nothing: the list is empty.
    {"HoldingOnlyBareHolders", cityWithFriends(kNone, kOne, false,
                                               [](Widget&, engine::ui::ListView& l) {
                                                 auto holder = engine::ui::Layout::create();
                                                 holder->setContentSize({480, 50});
                                                 l.pushBackCustomItem(holder);
                                               }),
     {{"Friends"}}},
};

INSTANTIATE_TEST_SUITE_P(Lists, CrawlEmptyView, ::testing::ValuesIn(kEmptyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrawlPlanted, WithoutTheEmptyViewOptionListsAreNotRead) {
  emptyView = false;
  const CrawlReport r = crawl(cityWithFriends(kNone, kOne, false));
  EXPECT_TRUE(r.violations.empty()) << listed(r);
}

class CrawlReadsEachRow : public CrawlPlanted {
 protected:
  CrawlReadsEachRow() {
    // The mages box has its caption beside it, as the client's check boxes
    // do: the wider label reading, off in the crawl, is not these tests'.
    everyControl = false;
    rowKinds = [](const engine::Node& n) -> std::optional<RowKind> {
      auto* b = dynamic_cast<const engine::ui::Button*>(&n);
      if (!b || n.getName() != "row") return std::nullopt;
      return RowKind{listOf(n), b->getTitleText(), b->getTitleText()};
    };
  }
  std::shared_ptr<Roster> roster = std::make_shared<Roster>();
  // A title left untranslated in the English build.
  static constexpr const char* kChinese = "\u96f7\u9706\u4e4b\u738b";
  const std::vector<RosterHero> kMages = {
      {"Ayla", "Healer"}, {"Bren", "Guard"}, {"Cato", kChinese}};
};

TEST_F(CrawlReadsEachRow, OnlyTheThirdHerosWrongPanelIsReportedWithTheTapsToThatHero) {
  roster->shown = kMages;
  const CrawlReport r = crawl(cityWithRoster(roster));
  ASSERT_EQ(r.count(ViolationKind::WrongLanguage), 1u) << listed(r);
  EXPECT_EQ(r.violations.size(), 1u) << listed(r);
  for (const auto& v : r.violations) {
    EXPECT_NE(v.screen.find("uiTestHeroPanel"), std::string::npos) << v.screen;
    EXPECT_EQ(labels(v), (std::vector<std::string>{"Heroes", "Cato"})) << listed(r);
  }
  // Every hero's panel opened once (the first again by the back key's way
  // back); its skill button tried with the first hero only, as the panel's
  // controls are the same doors for every hero.
  EXPECT_EQ(roster->opened.count("Bren"), 1u);
  EXPECT_EQ(roster->tapped[1], 1);
  EXPECT_EQ(roster->tapped[2], 1);
  EXPECT_EQ(roster->skillsShown, 1);
}

TEST_F(CrawlReadsEachRow, RowsOfOneKindAreOpenedOnce) {
  roster->shown = {{"Ayla", "Healer"}, {"Ayla", "Healer"}, {"Bren", "Guard"}};
  const CrawlReport r = crawl(cityWithRoster(roster));
  EXPECT_TRUE(r.violations.empty()) << listed(r);
  EXPECT_EQ(roster->tapped.count(1), 0u);  // the second Ayla
  EXPECT_EQ(roster->tapped[2], 1);
}

// The mages box binds rows that were tried already to other heroes: the
// same doors, so only the reading of each row opens the third.
TEST_F(CrawlReadsEachRow, ARowBoundToANewHeroBehindATabIsRead) {
  roster->shown = {{"Ayla", "Healer"}, {"Bren", "Guard"}, {"Ayla", "Healer"}};
  roster->mages = kMages;
  const CrawlReport r = crawl(cityWithRoster(roster));
  ASSERT_EQ(r.count(ViolationKind::WrongLanguage), 1u) << listed(r);
  for (const auto& v : r.violations) EXPECT_EQ(labels(v).back(), "Cato") << listed(r);
  EXPECT_EQ(roster->opened["Cato"], 1);
}

TEST_F(CrawlReadsEachRow, WithoutTheOptionARowBoundToANewHeroBehindATabIsNotRead) {
  eachRow = false;
  roster->shown = {{"Ayla", "Healer"}, {"Bren", "Guard"}, {"Ayla", "Healer"}};
  roster->mages = kMages;
  const CrawlReport r = crawl(cityWithRoster(roster));
  EXPECT_TRUE(r.violations.empty()) << listed(r);
  EXPECT_EQ(roster->opened.count("Cato"), 0u);
}

TEST_F(CrawlReadsEachRow, AHeroReadOnOneListIsNotReadAgainOnAnother) {
  roster->shown = {{"Ayla", "Healer"}, {"Bren", "Guard"}};
  roster->second = {{"Dara", "Archer"}, {"Bren", "Guard"}};
  const CrawlReport r = crawl(cityWithRoster(roster));
  EXPECT_TRUE(r.violations.empty()) << listed(r);
  EXPECT_EQ(roster->opened["Bren"], 1);
  EXPECT_GE(roster->opened["Dara"], 1);  // the second list's first row is explored
}

TEST_F(CrawlReadsEachRow, PastTheBoundOfTheReadingRowsAreTriedAsAnyControl) {
  // Two rows read after the first; the rest are doors as without the
  // reading: the bound leaves no hero unseen that the crawl saw before.
  for (const char* h : {"Ayla", "Bren", "Cato", "Dara", "Eli"}) roster->shown.push_back({h, "Guard"});
  roster->shown.back().title = kChinese;
  rowsPerView = 2;
  const CrawlReport r = crawl(cityWithRoster(roster));
  ASSERT_EQ(r.count(ViolationKind::WrongLanguage), 1u) << listed(r);
  for (const auto& v : r.violations) EXPECT_EQ(labels(v).back(), "Eli") << listed(r);
  EXPECT_EQ(roster->opened.size(), 5u);
}

class CrawlFindsPlanted : public CrawlPlanted, public ::testing::WithParamInterface<Planted> {};

TEST_P(CrawlFindsPlanted, ExactlyThatViolationWithItsTaps) {
  const Planted& p = GetParam();
  BattleFinder battles;
  if (p.battle)
    battles = []() -> std::unique_ptr<BattleView> {
      if (app::ScenesM && !app::ScenesM->realNamesOf("uiTestBattle").empty()) return std::make_unique<NeverEnds>();
      return nullptr;
    };
  const CrawlReport r = crawl(p.city, battles);
  for (ViolationKind k : kAllViolationKinds)
    EXPECT_EQ(r.count(k), k == p.kind ? 1u : 0u) << kindName(k) << "\n" << listed(r);
  for (const auto& v : r.violations) {
    if (v.kind == p.kind) {
      EXPECT_EQ(labels(v), p.path) << v.detail;
    }
  }
}

// A shop over the city, and over the shop a detail whose back key takes
// the player past the shop to the city (its close closes it alone).
void cityWithADetailThatSkipsTheShop(Widget& root, PlantedScreen& self) {
  cleanCity(root, self);
  auto closeOf = [](Widget& r, PlantedScreen& screen) {
    closeButton(r, screen);
  };
  button(root, "shopBtn", "Shop", {700, 400}, [closeOf] {
    openScreen("uiTestShop", [closeOf](Widget& shop, PlantedScreen& shopScreen) {
      paint(shop);
      closeOf(shop, shopScreen);
      button(shop, "detailBtn", "Detail", {300, 300}, [closeOf] {
        openScreen("uiTestDetail", [closeOf](Widget& detail, PlantedScreen& detailScreen) {
          paint(detail);
          closeOf(detail, detailScreen);
          app::takeBackKey(detail.ptr(), [] { app::ScenesM->back2MainCity(); });
        });
      });
    });
  });
}

// Pictures the client ships: its red "!" dot, a tab's plain face, a plate,
// and an icon of its own (the bag's).
constexpr const char* kRedDot = "res/common/texture/decorate/marker_2.png";
constexpr const char* kTabFace = "res/common/texture/button/tab_btn_1.png";
constexpr const char* kBagIcon = "res/common/texture/button/bag_btn_1.png";
constexpr const char* kPlate = "res/common/texture/career_1_bg.png";
// A plain button face, opaque but for its rounded corners.
constexpr const char* kSolidFace = "res/common/texture/button/btn_1.png";
// A plain plate whose name promises more than it draws.
constexpr const char* kPlainFace = "res/uitab/uiEscort/textures/btn_escort.png";

std::shared_ptr<engine::ui::ImageView> putOn(engine::ui::Button& b, const char* picture, Vec2 at) {
  auto img = engine::ui::ImageView::create(picture);
  img->setPosition(at);
  b.addChild(img);
  return img;
}

// A settings screen over the city with switches, each dressed by `dress`
// (its title and pictures), that turn a line of the screen on and off.
PlantedScreen::Build cityWithSwitches(std::function<void(Widget& settings, const std::function<void()>& flip)> dress) {
  return cityWith([dress = std::move(dress)](Widget& root) {
    button(root, "settingsBtn", "Settings", {700, 400}, [dress] {
      openScreen("uiTestSettings", [dress](Widget& r, PlantedScreen& self) {
        paint(r);
        std::weak_ptr<app::UIController> me = self.shared_from_this();
        button(r, "closeBtn", "Close", {900, 560}, [me] {
          if (auto s = std::static_pointer_cast<PlantedScreen>(me.lock())) s->close();
        });
        std::weak_ptr<engine::ui::Text> shown = label(r, "Music off", {700, 200});
        dress(r, [shown] {
          if (auto t = shown.lock()) t->setString(t->getString() == "Music off" ? "Music on" : "Music off");
        });
      });
    });
  });
}

TEST_F(CrawlPlanted, AButtonWithABadgeBesideItsIconOrItsTitleIsLabelled) {
  const CrawlReport r = crawl(cityWithSwitches([](Widget& settings, const std::function<void()>& flip) {
    auto icon = button(settings, "bagBtn", "", {300, 300}, flip);
    icon->loadTextureNormal(kBagIcon);
    putOn(*icon, kRedDot, {170, 50});
    auto titled = button(settings, "musicBtn", "Music", {300, 150}, flip);
    titled->loadTextureNormal(kTabFace);
    putOn(*titled, kRedDot, {170, 50});
  }));
  EXPECT_TRUE(r.violations.empty()) << listed(r);
}

// A picture or a panel that takes a touch, named `name`, `size` big at `at`.
template <class T>
std::shared_ptr<T> touchable(std::shared_ptr<T> w, Widget& root, const std::string& name, engine::Size size, Vec2 at,
                             const std::function<void()>& onTap) {
  w->setName(name);
  w->ignoreContentAdaptWithSize(false);
  w->setContentSize(size);
  w->setPosition(at);
  w->setTouchEnabled(true);
  w->addClickEventListener([onTap](Widget&) { onTap(); });
  root.addChild(w);
  return w;
}

std::shared_ptr<engine::ui::ImageView> touchableImage(Widget& root, const char* picture, const std::function<void()>& onTap) {
  return touchable(engine::ui::ImageView::create(picture), root, "musicImg", {120, 80}, {300, 300}, onTap);
}

std::shared_ptr<engine::ui::Layout> touchablePanel(Widget& root, const std::function<void()>& onTap) {
  return touchable(engine::ui::Layout::create(), root, "musicRow", {240, 90}, {200, 260}, onTap);
}

// A check box showing only a plate, 60 by 40 points with its middle at
// `at`, that flips the settings' line.
std::shared_ptr<engine::ui::CheckBox> plateBox(Widget& settings, Vec2 at, const std::function<void()>& flip) {
  auto box = engine::ui::CheckBox::create(kPlate, kPlate);
  box->setName("musicBox");
  box->setContentSize({60, 40});
  box->setAnchorPoint({0.5f, 0.5f});
  box->setPosition(at);
  box->addEventListener([flip](engine::ui::CheckBox&, engine::ui::CheckBox::EventType) { flip(); });
  settings.addChild(box);
  return box;
}

// A holder that draws `picture` and, when given, `title` under it, with a
// transparent area over it that takes the touches (as a menu entry or a
// building is made).
void areaOver(Widget& root, const char* picture, const std::string& title, const std::function<void()>& onTap) {
  auto holder = engine::ui::Layout::create();
  holder->setName("entry");
  holder->setContentSize({100, 100});
  holder->setPosition({480, 240});
  root.addChild(holder);
  auto face = engine::ui::ImageView::create(picture);
  face->setPosition({50, 60});
  holder->addChild(face);
  if (!title.empty()) label(*holder, title, {50, 16});
  touchable(engine::ui::Layout::create(), *holder, "touchArea", {100, 100}, {0, 0}, onTap);
}

// Pictures the client ships that name a thing: a hero's head and a plus.
constexpr const char* kHeroHead = "res/common/icons/hero/12.png";
constexpr const char* kPlusSign = "res/common/texture/button/add_1.png";
constexpr const char* kIconFrame = "res/uitab/uiHeroAttr/textures/equip_icon_frame.png";

// A pop-up over the city with a backdrop that closes it when tapped beside
// its panel, and a swipe surface that lets touches on: neither carries a
// title, and a person looks for none on them.
void cityWithAPopUpOverASwipeSurface(Widget& root, PlantedScreen& city) {
  cleanCity(root, city);
  auto swipe = engine::ui::Layout::create();
  swipe->setName("mapSwipe");
  swipe->setContentSize({800, 300});
  swipe->setPosition({100, 20});
  swipe->setTouchEnabled(true);
  swipe->setSwallowTouches(false);
  swipe->addTouchEventListener([](Widget&, engine::ui::TouchEventType) {});
  root.addChild(swipe, -1);
  button(root, "tipBtn", "Tip", {700, 400}, [] {
    openScreen("uiTestTip", [](Widget& r, PlantedScreen& self) {
      std::weak_ptr<app::UIController> me = self.shared_from_this();
      auto closes = [me] {
        if (auto s = std::static_pointer_cast<PlantedScreen>(me.lock())) s->close();
      };
      touchable(engine::ui::Layout::create(), r, "veil", {1136, 640}, {0, 0}, closes);
      app::takeBackKey(r.ptr(), closes);
      auto panel = engine::ui::Layout::create();
      panel->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::Solid);
      panel->setBackGroundColor({60, 60, 90});
      panel->setContentSize({500, 300});
      panel->setPosition({318, 170});
      panel->setTouchEnabled(true);
      r.addChild(panel);
      label(*panel, "A tip", {250, 150});
    });
  });
}

TEST_F(CrawlPlanted, ARowWithAHeadAndANameAndAnImageWithASignAreLabelled) {
  const CrawlReport r = crawl(cityWithSwitches([](Widget& settings, const std::function<void()>& flip) {
    auto row = touchablePanel(settings, flip);
    row->setBackGroundImage(kPlate);
    auto head = engine::ui::ImageView::create(kHeroHead);
    head->setPosition({45, 45});
    row->addChild(head);
    label(*row, "Rook", {160, 45});
    touchable(engine::ui::ImageView::create(kPlusSign), settings, "addImg", {80, 80}, {600, 300}, flip);
    areaOver(settings, kBagIcon, "Bag", flip);
  }));
  EXPECT_TRUE(r.violations.empty()) << listed(r);
}

// A city building's clear touch area over its animated picture, the
// building panned so far left that only `shown` of the area's width is on
// the screen: its name plate is off the screen, its picture is not. With
// `beside`, the area is moved off the picture to where the building draws
// nothing.
PlantedScreen::Build cityWithABuildingAtTheEdge(float shown, bool beside) {
  return cityWithSwitches([shown, beside](Widget& settings, const std::function<void()>& flip) {
    const app::BuildInfo* info = app::findBuildInfo("tower");
    ASSERT_NE(info, nullptr);
    auto building = app::mainCityBuild::create(*info, 60);
    settings.addChild(building);
    building->setPosition(0, 60);
    auto* area = building->touchLayout.get();
    area->addClickEventListener([flip](Widget&) { flip(); });
    // Beside: just above the whole of what the building draws.
    if (beside)
      area->setPosition(area->getPosition() +
                        Vec2(0, orv::test::worldBox(*building).maxY() + 10 - orv::test::worldBox(*area).minY()));
    const engine::Rect box = orv::test::worldBox(*area);
    building->setPosition(building->getPosition() + Vec2(shown * box.size.width - box.maxX(), 0));
  });
}

TEST_F(CrawlPlanted, ABuildingMostlyOffTheScreenIsLabelledByThePartOfItsPictureThatShows) {
  // Its plate runs off the screen here, as nowhere in the city, whose
  // panorama is dragged: only the label is judged.
  const CrawlReport r = crawl(cityWithABuildingAtTheEdge(0.15f, false));
  EXPECT_EQ(r.count(ViolationKind::Unlabelled), 0u) << listed(r);
}

TEST_F(CrawlPlanted, ABuildingsAreaWhereItsPictureIsNotIsStillUnlabelled) {
  const CrawlReport r = crawl(cityWithABuildingAtTheEdge(0.15f, true));
  EXPECT_EQ(r.count(ViolationKind::Unlabelled), 1u) << listed(r);
}

TEST_F(CrawlPlanted, ABackdropAndASwipeSurfaceAreNoControlsThatOweATitle) {
  const CrawlReport r = crawl(cityWithAPopUpOverASwipeSurface);
  bool tipped = false;
  for (const auto& s : r.states) tipped = tipped || s.top == "uiTestTip";
  EXPECT_TRUE(tipped) << listed(r);
  EXPECT_TRUE(r.violations.empty()) << listed(r);
}

TEST_F(CrawlPlanted, WithoutEveryControlOnlyButtonsAreReadForALabel) {
  everyControl = false;
  const CrawlReport r = crawl(cityWithSwitches([](Widget& settings, const std::function<void()>& flip) {
    touchableImage(settings, kPlate, flip);
  }));
  EXPECT_TRUE(r.violations.empty()) << listed(r);
}

// A check box or a switch is read by the word set beside it on its row, on
// either side, as a form's boxes are.
TEST_F(CrawlPlanted, ACheckBoxWithItsCaptionBesideItOnItsRowIsLabelled) {
  const CrawlReport r = crawl(cityWithSwitches([](Widget& settings, const std::function<void()>& flip) {
    plateBox(settings, {300, 300}, flip);
    label(settings, "Music", {230, 300});
    plateBox(settings, {300, 200}, flip)->setName("soundBox");
    label(settings, "Sound", {372, 196});
  }));
  EXPECT_TRUE(r.violations.empty()) << listed(r);
}

// A button of the settings with a plain face of its own, stretched to
// 120 by 60 points, its centre at `at`.
std::shared_ptr<engine::ui::Button> facedButton(Widget& settings, const std::string& name, const std::string& title,
                                                Vec2 at, const std::function<void()>& flip) {
  auto b = button(settings, name, title, at, flip);
  b->loadTextureNormal(kSolidFace);
  b->setContentSize({120, 60});
  return b;
}

TEST_F(CrawlPlanted, TwoButtonsWhosePicturesOverlapAreReportedWithBothPathsAndTheirTaps) {
  // The faces' boxes overlap by 10 points across, where both faces are opaque.
  const CrawlReport r = crawl(cityWithSwitches([](Widget& settings, const std::function<void()>& flip) {
    facedButton(settings, "musicBtn", "Music", {300, 300}, flip);
    facedButton(settings, "soundBtn", "Sound", {410, 300}, flip);
  }));
  ASSERT_EQ(r.count(ViolationKind::ControlOverlap), 1u) << listed(r);
  for (const auto& v : r.violations) {
    if (v.kind != ViolationKind::ControlOverlap) continue;
    EXPECT_NE(v.detail.find("uiTestSettings"), std::string::npos) << v.detail;
    EXPECT_NE(v.detail.find("/musicBtn"), std::string::npos) << v.detail;
    EXPECT_NE(v.detail.find("/soundBtn"), std::string::npos) << v.detail;
    EXPECT_EQ(labels(v), (std::vector<std::string>{"Settings"}));
  }
  EXPECT_EQ(r.violations.size(), 1u) << listed(r);
}

// A faced button that takes no press inside `leftOut` (in its own space),
// as a card standing behind a nearer one leaves out the part the nearer
// covers.
class CardButton : public engine::ui::Button {
 public:
  engine::Rect leftOut;
  bool hitTest(Vec2 world) const override {
    return !leftOut.contains(convertToNodeSpace(world)) && Button::hitTest(world);
  }
};

void cardButton(Widget& settings, const std::string& name, const std::string& title, Vec2 at,
                const std::function<void()>& flip, engine::Rect leftOut) {
  auto b = engine::make<CardButton>();
  b->setName(name);
  b->setTitleText(title);
  b->setTitleFontSize(22);
  b->loadTextureNormal(kSolidFace);
  b->setContentSize({120, 60});
  b->setPosition(at);
  b->leftOut = leftOut;
  b->addClickEventListener([flip](Widget&) { flip(); });
  settings.addChild(b);
}

// Cards in depth: the nearer one is drawn over the one behind, whose own
// touch leaves out what the nearer covers, so every press is for the card a
// person sees there. A card behind that still takes presses under the nearer
// one is reported as any two faces standing on each other.
TEST_F(CrawlPlanted, ACardBehindANearerOneIsReadWhereItTakesThePress) {
  // Three pairs, each card behind added first and its nearer one 110 points
  // to its left over its first 10 points across. The card behind leaves out
  // (in its own space) all of that, a part the nearer one does not cover,
  // or only half of it.
  const CrawlReport r = crawl(cityWithSwitches([](Widget& settings, const std::function<void()>& flip) {
    const std::pair<const char*, engine::Rect> behind[] = {
        {"wholeBtn", {0, 0, 12, 60}}, {"elsewhereBtn", {90, 0, 30, 60}}, {"halfBtn", {0, 30, 12, 30}}};
    float y = 450;
    for (const auto& [name, leftOut] : behind) {
      cardButton(settings, name, "Sound", {410, y}, flip, leftOut);
      facedButton(settings, std::string("nearer") + name, "Music", {300, y}, flip);
      y -= 120;
    }
  }));
  ASSERT_EQ(r.count(ViolationKind::ControlOverlap), 2u) << listed(r);
  for (const auto& v : r.violations) {
    if (v.kind != ViolationKind::ControlOverlap) continue;
    EXPECT_EQ(v.detail.find("wholeBtn"), std::string::npos) << v.detail;
  }
}

TEST_F(CrawlPlanted, ControlsWhoseBoxesButNotTheirPicturesOverlapAreNotReported) {
  // What the red dot hides of the title's rim is the hidden-text rule's to
  // judge (its planted badge cases); here only the controls are.
  hiddenText = false;
  // What a box holds that a person does not see on top of another control:
  const CrawlReport r = crawl(cityWithSwitches([](Widget& settings, const std::function<void()>& flip) {
    // the bag's clear top under the clear foot of the bag above it (the
    // boxes share 12 points of height);
    for (auto [name, at] : {std::pair{"bagBtn", Vec2(200, 300)}, {"upperBagBtn", Vec2(220, 352)}}) {
      auto bag = button(settings, name, "", at, flip);
      bag->loadTextureNormal(kBagIcon);
      bag->setContentSize({64, 64});
    }
    // a red dot that calls the player, set on a button's corner, touched
    // as the button is;
    facedButton(settings, "musicBtn", "Music", {500, 300}, flip);
    auto dot = engine::ui::ImageView::create(kRedDot);
    dot->setPosition({555, 325});
    dot->setTouchEnabled(true);
    dot->addClickEventListener([flip](Widget&) { flip(); });
    settings.addChild(dot);
    // a row that is touched as a whole, with its own buttons on it.
    auto row = touchable(engine::ui::Layout::create(), settings, "row", {500, 90}, {300, 60}, flip);
    row->setBackGroundImage(kPlate);
    facedButton(*row, "leftBtn", "Left", {80, 45}, flip);
    facedButton(*row, "rightBtn", "Right", {420, 45}, flip);
    // a card touched as a whole, its button laid beside its plate in the
    // tree but standing wholly on it.
    touchable(engine::ui::ImageView::create(kPlate), settings, "card", {300, 90}, {900, 300}, flip);
    facedButton(settings, "challengeBtn", "Go", {960, 300}, flip);
  }));
  EXPECT_EQ(r.count(ViolationKind::ControlOverlap), 0u) << listed(r);
  EXPECT_TRUE(r.violations.empty()) << listed(r);
}

TEST_F(CrawlPlanted, TheGlowOfAChosenItemIsSeenRoundItsOwnTileNotOnItsNeighbours) {
  // The glow is a figure's bone, drawn through its figure's offset: where
  // the node tree alone would put it, it would cross the tiles beside it.
  const CrawlReport r = crawl(cityWithSwitches([](Widget& settings, const std::function<void()>& flip) {
    for (int i = 0; i < 3; ++i) {
      auto tile = app::uiBagGoodsIcon::create(20001);
      tile->setName("tile" + std::to_string(i));
      tile->setPosition({200.f + 92.f * static_cast<float>(i), 300});
      tile->setTouchEnabled(true);
      tile->addClickEventListener([flip](Widget&) { flip(); });
      settings.addChild(tile);
      if (i == 1) tile->runBlink();
    }
  }));
  EXPECT_EQ(r.count(ViolationKind::ControlOverlap), 0u) << listed(r);
}

const Planted kPlanted[] = {
    {"BackKeyThatSkipsTheScreenUnder", ViolationKind::DeadEnd, {"Shop", "Detail", "(back key)"},
     cityWithADetailThatSkipsTheShop},
    // A close known only by its title: the client's key finds no way back
    // and does nothing, though the screen has one.
    {"BackKeyThatDoesNothing", ViolationKind::SilentDoor, {"Shelf", "(back key)"}, cityWithShelf("doneBtn")},
    {"CloseThatRemovesTheLayerBeneath", ViolationKind::DeadEnd, {"Mail", "Close"},
     [](Widget& root, PlantedScreen& city) {
       paint(root);
       std::weak_ptr<app::UIController> cityRef = city.shared_from_this();
       button(root, "mailBtn", "Mail", {100, 400}, [cityRef] {
         openScreen("uiTestMail", [cityRef](Widget& r, PlantedScreen& self) {
           paint(r);
           std::weak_ptr<app::UIController> me = self.shared_from_this();
           // The back key closes it alone, so that the fault is its Close's.
           app::takeBackKey(r.ptr(), [me] {
             if (auto s = std::static_pointer_cast<PlantedScreen>(me.lock())) s->close();
           });
           // Its own screen goes but its layer stays, and the city's layer goes with it.
           button(r, "closeBtn", "Close", {900, 560}, [me, cityRef] {
             auto mail = me.lock();
             auto c = cityRef.lock();
             if (mail && mail->uiC()) app::ScenesM->destroyCCSUI(mail->uiC()->getRealName(), true);
             if (c && c->uiC()) app::ScenesM->destroyCCSUI(c->uiC()->getRealName());
           });
         });
       });
     }},
    {"BlankFrame", ViolationKind::Blank, {"Mail"},
     [](Widget& root, PlantedScreen&) {
       paint(root);
       button(root, "mailBtn", "Mail", {100, 400}, [] {
         openScreen("uiTestMail", [](Widget& r, PlantedScreen& self) {
           std::weak_ptr<app::UIController> me = self.shared_from_this();
           button(r, "closeBtn", "Close", {900, 560}, [me] {
             if (auto s = std::static_pointer_cast<PlantedScreen>(me.lock())) s->close();
           })->setContentSize({90, 40});
         });
       });
     }},
    {"ButtonWithoutTitle", ViolationKind::Unlabelled, {}, cityWith([](Widget& root) {
       auto shown = label(root, "Off", {700, 200});
       std::weak_ptr<engine::ui::Text> weak = shown;
       button(root, "toggleBtn", "", {400, 200}, [weak] {
         if (auto t = weak.lock()) t->setString(t->getString() == "Off" ? "On" : "Off");
       });
     })},
    // The red "!" calls the player to a button that says nothing of itself.
    {"ButtonWithOnlyABadge", ViolationKind::Unlabelled, {"Settings"},
     cityWithSwitches([](Widget& settings, const std::function<void()>& flip) {
       putOn(*button(settings, "musicBtn", "", {300, 300}, flip), kRedDot, {170, 50});
     })},
    // A tab's plain face: a shape without a word or a sign on it.
    {"ButtonWithOnlyATabFrame", ViolationKind::Unlabelled, {"Settings"},
     cityWithSwitches([](Widget& settings, const std::function<void()>& flip) {
       button(settings, "musicBtn", "", {300, 300}, flip)->loadTextureNormal(kTabFace);
     })},
    // A face named for what the button does that draws only a plain plate.
    {"ButtonWithOnlyAPlainFace", ViolationKind::Unlabelled, {"Settings"},
     cityWithSwitches([](Widget& settings, const std::function<void()>& flip) {
       button(settings, "musicBtn", "", {300, 300}, flip)->loadTextureNormal(kPlainFace);
     })},
    // A plate under a red bubble with a count: the count says how many, not
    // what the button does.
    {"ButtonWithAPlateAndACountedBadge", ViolationKind::Unlabelled, {"Settings"},
     cityWithSwitches([](Widget& settings, const std::function<void()>& flip) {
       auto b = button(settings, "musicBtn", "", {300, 300}, flip);
       putOn(*b, kPlate, {90, 28});
       label(*putOn(*b, kRedDot, {170, 50}), "3", {13, 13});
     })},
    // A touchable picture of a plate, read as a button without a title.
    {"ImageWithoutTitle", ViolationKind::Unlabelled, {"Settings"},
     cityWithSwitches([](Widget& settings, const std::function<void()>& flip) { touchableImage(settings, kPlate, flip); })},
    // The image's caption is drawn beside it: a finger on the image presses
    // a plate, and the word belongs to what lies beside it.
    {"ImageWithItsTitleBesideIt", ViolationKind::Unlabelled, {"Settings"},
     cityWithSwitches([](Widget& settings, const std::function<void()>& flip) {
       label(*touchableImage(settings, kPlate, flip), "Music", {200, 40});
     })},
    // A check box whose only word stands far along its row, or on the row
    // above it: nothing beside the box says what it turns on.
    {"CheckBoxFarFromAnyCaption", ViolationKind::Unlabelled, {"Settings"},
     cityWithSwitches([](Widget& settings, const std::function<void()>& flip) {
       plateBox(settings, {300, 300}, flip);
       label(settings, "Music", {600, 300});
     })},
    {"CheckBoxWithItsCaptionOnAnotherRow", ViolationKind::Unlabelled, {"Settings"},
     cityWithSwitches([](Widget& settings, const std::function<void()>& flip) {
       plateBox(settings, {300, 300}, flip);
       label(settings, "Music", {300, 362});
     })},
    // A panel that shows only an empty frame.
    {"PanelWithOnlyAFrame", ViolationKind::Unlabelled, {"Settings"},
     cityWithSwitches([](Widget& settings, const std::function<void()>& flip) {
       auto frame = engine::ui::ImageView::create(kIconFrame);
       frame->setPosition({120, 45});
       touchablePanel(settings, flip)->addChild(frame);
     })},
    // A transparent area over what its holder draws: only a plate.
    {"TouchAreaOverAPlate", ViolationKind::Unlabelled, {"Settings"},
     cityWithSwitches([](Widget& settings, const std::function<void()>& flip) { areaOver(settings, kPlate, "", flip); })},
    {"LabelWiderThanItsBox", ViolationKind::TextOverflow, {}, cityWith([](Widget& root) {
       auto box = engine::ui::Layout::create();
       box->setContentSize({120, 40});
       box->setPosition(400, 100);
       root.addChild(box);
       label(*box, "A title far too long for its box", {10, 8})->setAnchorPoint({0, 0});
     })},
    {"ChineseLabelInTheEnglishBuild", ViolationKind::WrongLanguage, {},
     cityWith([](Widget& root) { label(root, "邮件", {900, 100}); })},
    // The router tells nobody that it has no screen for the entry.
    {"EntryWithoutAScreenThatSaysNothing", ViolationKind::SilentDoor, {"Shop"}, cityWith([](Widget& root) {
       app::MenuM->hooks().toast = nullptr;
       button(root, "shopBtn", "Shop", {700, 400}, [] { app::MenuM->makeController("crawlTestShop"); });
     })},
    {"ButtonThatDoesNothing", ViolationKind::SilentDoor, {"Nothing"},
     cityWith([](Widget& root) { button(root, "nothingBtn", "Nothing", {700, 400}, [] {}); })},
    {"BattleThatNeverEnds", ViolationKind::Stuck, {"Fight"},
     cityWith([](Widget& root) {
       button(root, "fightBtn", "Fight", {700, 400}, [] { openScreen("uiTestBattle", [](Widget& r, PlantedScreen&) { paint(r); }); });
     }),
     true},
    {"PictureThatIsNotShipped", ViolationKind::MissingResource, {}, cityWith([](Widget& root) {
       auto img = engine::ui::ImageView::create("res/crawltest/not-shipped.png");
       img->setPosition(300, 520);
       root.addChild(img);
     })},
    {"ServerRefusal", ViolationKind::ErrorPrompt, {"Buy"}, cityWith([](Widget& root) {
       button(root, "buyBtn", "Buy", {700, 400}, [] {
         // What the session does with a reply that carries ErrCode 19.
         if (auto& open = app::NetworkM->hooks().openErrorPrompt) open(19, nullptr);
       });
     })},
};

INSTANTIATE_TEST_SUITE_P(Kinds, CrawlFindsPlanted, ::testing::ValuesIn(kPlanted),
                         [](const auto& info) { return std::string(info.param.name); });

// A desk two screens deep: the city's post office, and its desk.
void cityWithADesk(Widget& root, PlantedScreen& self) {
  cleanCity(root, self);
  button(root, "postBtn", "Post", {700, 400}, [] {
    openScreen("uiTestPost", [](Widget& r, PlantedScreen& post) {
      paint(r);
      closeButton(r, post);
      button(r, "deskBtn", "Desk", {300, 300}, [] {
        openScreen("uiTestDesk", [](Widget& d, PlantedScreen& desk) {
          paint(d);
          closeButton(d, desk);
        });
      });
    });
  });
}

// A friends screen with a count on it and the city's quests button set
// about it by `place`, which gets the screen, the count and its box.
float midX(const engine::Rect& r) { return (r.minX() + r.maxX()) / 2; }
float midY(const engine::Rect& r) { return (r.minY() + r.maxY()) / 2; }
constexpr const char* kSquareFace = "res/common/texture/button/btn_5_1.png";
constexpr const char* kRoundFace = "res/uitab/uiEscort/textures/btn_round.png";

PlantedScreen::Build cityWithFriends(std::function<void(Widget& screen, const engine::Rect& count)> place) {
  return cityWith([place = std::move(place)](Widget& root) {
    button(root, "friendsBtn", "Friends", {700, 400}, [place] {
      openScreen("uiTestFriends", [place](Widget& r, PlantedScreen& self) {
        paint(r);
        closeButton(r, self);
        auto count = label(r, "Collections left: 12", {400, 300});
        place(r, worldBox(*count));
      });
    });
  });
}

// A world that drops the session and what the client then does: its
// prompt, and what the prompt's Reconnect leads to.
enum class AfterReconnect { SameView, TheCity, TheLogin, Nothing };
struct DropCase {
  const char* name;
  bool prompts;  // the client shows its reconnect prompt
  AfterReconnect after;
  std::optional<ViolationKind> kind;  // what the crawl reports, if anything
  std::string detail;                 // words its line must hold
  std::vector<std::string> taps;      // the taps it gives
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class CrawlSessionDrop : public CrawlPlanted, public ::testing::WithParamInterface<DropCase> {};

TEST_P(CrawlSessionDrop, TheClientMustComeBackToTheViewItWasOnWithTheCityUnderIt) {
  const DropCase& c = GetParam();
  auto back = std::make_shared<bool>(false);
  int drops = 0;
  SessionDrop d;
  d.promptSeconds = 0.2;
  d.backSeconds = 0.5;
  d.promptClientSeconds = 2;
  d.drop = [&c, back, &drops](std::string&) {
    ++drops;
    if (!c.prompts) return true;
    std::vector<app::PromptButton> buttons = {{app::getLangTxt(" 重连网络 "), [&c, back] {
                                                 if (c.after == AfterReconnect::Nothing) return;
                                                 *back = true;
                                                 if (c.after == AfterReconnect::TheCity) app::ScenesM->back2MainCity();
                                                 if (c.after == AfterReconnect::TheLogin)
                                                   openScreen(app::Menu::kLoginName, [](Widget& r, PlantedScreen& login) {
                                                     paint(r);
                                                     closeButton(r, login);
                                                   });
                                               }}};
    app::KitConnectionPrompts().openBox(app::getLangTxt("网络连接断开"), std::move(buttons), app::MAXPRIORITY);
    return true;
  };
  d.back = [back] { return *back; };
  sessionDrop = d;
  const CrawlReport r = crawl(cityWithADesk);
  EXPECT_EQ(drops, 1);
  ASSERT_TRUE(r.sessionDrop);
  EXPECT_NE(r.sessionDrop->state.find("uiTestDesk"), std::string::npos) << r.sessionDrop->state;
  EXPECT_EQ(r.sessionDrop->cameBack, !c.kind) << r.sessionDrop->outcome;
  EXPECT_EQ(nlohmann::json::parse(r.toJson())["sessionDrop"]["cameBack"], !c.kind);
  EXPECT_NE(r.toMarkdown().find(c.kind ? "The client did not come back on" : "The client came back on"),
            std::string::npos);
  // The prompt draws with the kit's font and sounds, which this small scene
  // does not ship: those are the only other things said of it.
  size_t said = 0;
  for (ViolationKind k : kAllViolationKinds)
    if (k != ViolationKind::MissingResource) said += r.count(k);
  if (!c.kind) {
    EXPECT_EQ(said, 0u) << listed(r);
    EXPECT_EQ(r.sessionDrop->path.size(), 3u);
    return;
  }
  EXPECT_EQ(said, 1u) << listed(r);
  ASSERT_EQ(r.count(*c.kind), 1u) << listed(r);
  for (const auto& v : r.violations)
    if (v.kind == *c.kind) {
      EXPECT_NE(v.detail.find(c.detail), std::string::npos) << v.detail;
      EXPECT_EQ(labels(v), c.taps);
    }
}

const DropCase kDropCases[] = {
    {"ComesBack", true, AfterReconnect::SameView, std::nullopt, "", {}},
    {"ShowsNoPrompt", false, AfterReconnect::SameView, ViolationKind::Stuck, "no reconnect prompt showed",
     {"Post", "Desk"}},
    {"ComesBackToTheCity", true, AfterReconnect::TheCity, ViolationKind::DeadEnd,
     std::string("came back to ") + app::Menu::kMainCityName + ", not uiTestDesk", {"Post", "Desk", "Reconnect"}},
    {"ComesBackToAnotherScreen", true, AfterReconnect::TheLogin, ViolationKind::DeadEnd,
     std::string("came back to ") + app::Menu::kLoginName + ", not uiTestDesk", {"Post", "Desk", "Reconnect"}},
    {"NeverComesBack", true, AfterReconnect::Nothing, ViolationKind::Stuck, "the world holds no session of it again",
     {"Post", "Desk", "Reconnect"}},
};
INSTANTIATE_TEST_SUITE_P(Kick, CrawlSessionDrop, ::testing::ValuesIn(kDropCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A button with no door of its own (a tap on it does nothing the crawl
// would follow): its face is what covers.
std::shared_ptr<engine::ui::Button> faceAt(Widget& screen, const char* face, engine::Size size, Vec2 centre) {
  auto b = button(screen, "questBtn", "", centre, nullptr);
  b->loadTextureNormal(face);
  b->setContentSize(size);
  b->setAnchorPoint({0.5f, 0.5f});
  b->setTouchEnabled(false);
  return b;
}

// Over the whole screen, a see-through shade, drawn after the count.
void veil(Widget& screen) {
  auto v = engine::ui::Layout::create();
  v->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::Solid);
  v->setBackGroundColor({0, 0, 0});
  v->setBackGroundColorOpacity(120);
  v->setContentSize({1136, 640});
  screen.addChild(v, 5);
}

struct HiddenCase {
  const char* name;
  std::function<void(Widget& screen, const engine::Rect& count)> place;
  bool hidden;  // the count is reported as hidden
};
void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }

class CrawlHiddenText : public CrawlPlanted, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(CrawlHiddenText, ACountIsReportedWithItsTapsOnlyWhereACoverHidesItsInk) {
  const CrawlReport r = crawl(cityWithFriends(GetParam().place));
  if (!GetParam().hidden) {
    EXPECT_TRUE(r.violations.empty()) << listed(r);
    return;
  }
  ASSERT_EQ(r.count(ViolationKind::TextHidden), 1u) << listed(r);
  EXPECT_EQ(r.violations.size(), 1u) << listed(r);
  for (const auto& v : r.violations) {
    EXPECT_EQ(v.detail.rfind("\"Collections left: ##\" (", 0), 0u) << v.detail;
    EXPECT_NE(v.detail.find("is partly hidden under"), std::string::npos) << v.detail;
    EXPECT_NE(v.screen.find("uiTestFriends"), std::string::npos) << v.detail;
    EXPECT_EQ(labels(v), (std::vector<std::string>{"Friends"}));
  }
}

const HiddenCase kHiddenCases[] = {
    {"HalfUnderAButtonDrawnAbove",
     [](Widget& s, const engine::Rect& c) { faceAt(s, kSquareFace, {180, 56}, {midX(c) + 90, midY(c)}); }, true},
    {"ALetterUnderAButtonDrawnAbove",
     [](Widget& s, const engine::Rect& c) { faceAt(s, kSquareFace, {180, 56}, {c.maxX() + 90 - 14, midY(c)}); },
     true},
    {"BesideAButton",
     [](Widget& s, const engine::Rect& c) { faceAt(s, kSquareFace, {180, 56}, {c.maxX() + 90 + 4, midY(c)}); },
     false},
    // The boxes meet at the round face's corner, where its picture is clear.
    {"UnderARoundButtonsClearCorner",
     [](Widget& s, const engine::Rect& c) {
       faceAt(s, kRoundFace, {240, 240}, {c.maxX() - 14 + 120, c.minY() + 14 - 120});
     },
     false},
    // The same place under a square face hides the letters' feet.
    {"UnderASquareButtonsCorner",
     [](Widget& s, const engine::Rect& c) {
       faceAt(s, kSquareFace, {240, 240}, {c.maxX() - 40 + 120, c.minY() + 16 - 120});
     },
     true},
    {"UnderASeeThroughVeil", [](Widget& s, const engine::Rect&) { veil(s); }, false},
    {"HalfUnderAButtonAndAVeilOverBoth",
     [](Widget& s, const engine::Rect& c) {
       faceAt(s, kSquareFace, {180, 56}, {midX(c) + 90, midY(c)});
       veil(s);
     },
     true},
    // A badge on the corner of a control's face, over its title's margin:
    // the title reads whole. Laid over the title's letters, it hides them.
    {"ABadgeOnAButtonsCornerBesideItsTitle",
     [](Widget& s, const engine::Rect&) {
       auto b = faceAt(s, kSquareFace, {180, 56}, {700, 150});
       b->setTitleText("Claim");
       putOn(*b, kRedDot, {170, 50});
     },
     false},
};
INSTANTIATE_TEST_SUITE_P(Places, CrawlHiddenText, ::testing::ValuesIn(kHiddenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrawlPlanted, ABadgeOverAButtonsTitleHidesIt) {
  const CrawlReport r = crawl(cityWithFriends([](Widget& s, const engine::Rect&) {
    auto b = faceAt(s, kSquareFace, {180, 56}, {700, 150});
    b->setTitleText("Claim");
    putOn(*b, kRedDot, {90, 28})->setAnchorPoint({0.5f, 0.5f});
  }));
  ASSERT_EQ(r.count(ViolationKind::TextHidden), 1u) << listed(r);
  for (const auto& v : r.violations) EXPECT_EQ(v.detail.rfind("\"Claim\" (", 0), 0u) << v.detail;
}

TEST_F(CrawlPlanted, WithoutTheHiddenTextOptionACoveredTextIsNotRead) {
  hiddenText = false;
  const CrawlReport r = crawl(cityWithFriends(
      [](Widget& s, const engine::Rect& c) { faceAt(s, kSquareFace, {180, 56}, {midX(c) + 90, midY(c)}); }));
  EXPECT_TRUE(r.violations.empty()) << listed(r);
}

// How a row of tabs draws the one chosen, each as some screen of the
// client does: the kit's radio group (its chosen picture), buttons whose
// chosen one shows its pressed face, and buttons under which a pressed
// picture of their own is shown. In each the chosen tab takes no tap.
enum class TabLook { RadioGroup, PressedFace, PressedPicture };
constexpr const char* kTabChosenFace = "res/common/texture/button/tab_btn_2.png";
const std::vector<std::string> kBoardTabs = {"Story", "Daily", "Growth"};

// A task board over the city: three tabs drawn `look`'s way, each showing
// its own heading (the second's is `daily`), and a button that changes a
// line of whichever tab is shown (to `claimed`).
PlantedScreen::Build cityWithBoard(TabLook look, std::string daily, std::string claimed = "Rewards claimed") {
  return cityWith([=](Widget& root) {
    button(root, "boardBtn", "Board", {700, 400}, [=] {
      openScreen("uiTestBoard", [=](Widget& r, PlantedScreen& self) {
        paint(r);
        closeButton(r, self);
        const std::vector<std::string> pages = {"Story tasks", daily, "Growth tasks"};
        std::weak_ptr<engine::ui::Text> heading = label(r, pages[0], {568, 300});
        auto show = [heading, pages](size_t k) {
          if (auto h = heading.lock()) h->setString(pages[k]);
        };
        std::weak_ptr<engine::ui::Text> line = label(r, "Rewards", {568, 120});
        button(r, "infoBtn", "Info", {150, 200}, [line, claimed] {
          if (auto t = line.lock()) t->setString(t->getString() == "Rewards" ? claimed : "Rewards");
        });
        if (look == TabLook::RadioGroup) {
          auto group = app::CustomRadioButtonGroup::create(std::nullopt, 20.f);
          group->setName("tabGroup");
          group->setPosition({150, 460});
          r.addChild(group);
          for (const auto& title : kBoardTabs) {
            auto tab = app::CustomRadioButton::create(kTabFace, kTabChosenFace);
            tab->setName("tab");
            tab->setTitleText(title);
            tab->setTitleFontSize(22);
            group->addButton(tab);
          }
          group->setButtonSelectedCallback([show](app::CustomRadioButton& tab) { show(static_cast<size_t>(tab.getIndex() - 1)); });
          return;
        }
        // Buttons in a row of their own, the chosen one pressed or with its
        // pressed picture shown.
        auto row = engine::ui::Layout::create();
        row->setName("tabRow");
        row->setContentSize({600, 60});
        row->setPosition({60, 460});
        r.addChild(row);
        auto tabs = std::make_shared<std::vector<std::weak_ptr<engine::ui::Button>>>();
        auto choose = [tabs, look, show](size_t k) {
          for (size_t i = 0; i < tabs->size(); ++i)
            if (auto b = (*tabs)[i].lock()) {
              const bool on = i == k;
              b->setTouchEnabled(!on);  // first: switching touch off drops the held look
              if (look == TabLook::PressedFace) b->setHighlighted(on);
              else if (auto* pressed = b->getChildByName("press")) pressed->setVisible(on);
            }
          show(k);
        };
        for (size_t k = 0; k < kBoardTabs.size(); ++k) {
          auto b = button(*row, "tab", kBoardTabs[k], {100 + 200.f * static_cast<float>(k), 30}, [choose, k] { choose(k); });
          b->loadTextureNormal(kTabFace);
          b->setScale9Enabled(true);
          b->setContentSize({180, 56});
          if (look == TabLook::PressedPicture) {
            auto pressed = engine::ui::ImageView::create(kTabChosenFace);
            pressed->setName("press");
            pressed->setScale9Enabled(true);
            pressed->setContentSize({180, 56});
            pressed->setAnchorPoint({0, 0});
            b->addChild(pressed, -1);
          }
          tabs->push_back(b);
        }
        choose(0);
      });
    });
  });
}

class CrawlTabs : public CrawlPlanted, public ::testing::WithParamInterface<TabLook> {
 protected:
  static const StateRecord* stateOf(const CrawlReport& r, const std::string& top) {
    for (const auto& s : r.states)
      if (s.top == top && !s.tabs.empty()) return &s;
    return nullptr;
  }
};

TEST_P(CrawlTabs, EachTabIsAStateOfItsScreenWithItsTapsAndTheControlsTriedOnIt) {
  const CrawlReport r = crawl(cityWithBoard(GetParam(), "Daily tasks"));
  EXPECT_TRUE(r.violations.empty()) << listed(r);
  const StateRecord* board = stateOf(r, "uiTestBoard");
  ASSERT_TRUE(board) << r.toMarkdown();
  ASSERT_EQ(board->tabs.size(), 3u) << r.toMarkdown();
  // The report reads them along the row; the tab chosen as the board opens
  // is reached through the one chosen before it, the others from the board.
  const std::map<std::string, std::vector<std::string>> paths = {
      {"Daily", {"Board", "Daily"}}, {"Story", {"Board", "Daily", "Story"}}, {"Growth", {"Board", "Growth"}}};
  for (const auto& t : board->tabs) {
    EXPECT_FALSE(t.page);
    ASSERT_TRUE(paths.count(t.label)) << t.label;
    EXPECT_EQ(labels(t.path), paths.at(t.label)) << t.label;
    // The Info button is tried once, on the tab shown then (the last chosen).
    EXPECT_EQ(t.tried, t.label == "Growth" ? 1 : 0) << t.label;
  }
  EXPECT_EQ(r.tabCount(), 3u);
  const std::string md = r.toMarkdown();
  EXPECT_NE(md.find("uiTestBoard — tabs: Story, Daily, Growth"), std::string::npos) << md;
  EXPECT_NE(md.find("(with 3 tabs or pages in them)"), std::string::npos) << md;
  const nlohmann::json j = nlohmann::json::parse(r.toJson());
  EXPECT_EQ(j["tabCount"], 3);
  bool listedInJson = false;
  for (const auto& s : j["states"])
    if (s["screen"] == "uiTestBoard" && !s["tabs"].empty()) {
      listedInJson = true;
      ASSERT_EQ(s["tabs"].size(), 3u);
      EXPECT_EQ(s["tabs"][0]["label"], "Story");
      EXPECT_EQ(s["tabs"][0]["kind"], "tab");
      EXPECT_EQ(s["tabs"][0]["path"].size(), 3u);
      EXPECT_EQ(s["tabs"][2]["label"], "Growth");
      EXPECT_EQ(s["tabs"][2]["controlsTried"], 1);
    }
  EXPECT_TRUE(listedInJson) << j.dump(1);
}

TEST_P(CrawlTabs, AFaultOnlyOnTheSecondTabNamesThatTabAndItsTap) {
  const CrawlReport r = crawl(cityWithBoard(GetParam(), "\u6bcf\u65e5\u4efb\u52a1"));
  ASSERT_EQ(r.count(ViolationKind::WrongLanguage), 1u) << listed(r);
  EXPECT_EQ(r.violations.size(), 1u) << listed(r);
  for (const auto& v : r.violations) {
    EXPECT_EQ(labels(v), (std::vector<std::string>{"Board", "Daily"}));
    EXPECT_EQ(v.tab, "Daily");
    EXPECT_EQ(v.tabOf, "uiTestBoard");
  }
  const std::string md = r.toMarkdown();
  EXPECT_NE(md.find("its tab \"Daily\" of uiTestBoard"), std::string::npos) << md;
  const nlohmann::json j = nlohmann::json::parse(r.toJson());
  EXPECT_EQ(j["violations"][0]["tab"]["label"], "Daily");
  EXPECT_EQ(j["violations"][0]["tab"]["of"], "uiTestBoard");
}

TEST_P(CrawlTabs, AFaultOnALaterFrameOfATabNamesTheTabAndGoesThroughItsTap) {
  // The Info button is tried on the last tab chosen: what it shows there
  // is that tab's.
  const CrawlReport r = crawl(cityWithBoard(GetParam(), "Daily tasks", "\u5df2\u9886\u53d6"));
  ASSERT_EQ(r.count(ViolationKind::WrongLanguage), 1u) << listed(r);
  for (const auto& v : r.violations) {
    EXPECT_EQ(labels(v), (std::vector<std::string>{"Board", "Growth", "Info"}));
    EXPECT_EQ(v.tab, "Growth");
    EXPECT_EQ(v.tabOf, "uiTestBoard");
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, CrawlTabs,
                         ::testing::Values(TabLook::RadioGroup, TabLook::PressedFace, TabLook::PressedPicture),
                         [](const auto& info) {
                           switch (info.param) {
                             case TabLook::RadioGroup: return std::string("RadioGroup");
                             case TabLook::PressedFace: return std::string("PressedFace");
                             case TabLook::PressedPicture: return std::string("PressedPicture");
                           }
                           return std::string("Other");
                         });

// A desk over the city whose buttons change what it shows without a row
// of tabs: one opens a pop-up, one scrolls its list to the end, two side by
// side each set its heading (a person sees no chosen one), and a count's
// MIN and MAX, each greyed and taking no tap at its bound.
PlantedScreen::Build cityWithDesk() {
  return cityWith([](Widget& root) {
    button(root, "deskBtn", "Desk", {700, 400}, [] {
      openScreen("uiTestDesk", [](Widget& r, PlantedScreen& self) {
        paint(r);
        closeButton(r, self);
        auto list = engine::ui::ListView::create();
        list->setName("noteList");
        list->setContentSize({500, 200});
        list->setPosition({500, 60});
        r.addChild(list);
        for (int k = 1; k <= 12; ++k) {
          auto row = engine::ui::Layout::create();
          row->setContentSize({480, 50});
          label(*row, "Note " + std::to_string(k), {240, 25});
          list->pushBackCustomItem(row);
        }
        std::weak_ptr<engine::ui::ListView> weakList = list;
        button(r, "downBtn", "Down", {150, 120}, [weakList] {
          if (auto l = weakList.lock()) l->jumpToBottom();
        });
        std::weak_ptr<engine::ui::Text> heading = label(r, "Notes", {568, 300});
        for (const char* word : {"Mine", "Shared"})
          button(r, std::string(word) + "Btn", word, {word[0] == 'M' ? 150.f : 350.f, 460}, [heading, word] {
            if (auto h = heading.lock()) h->setString(std::string(word) + " notes");
          });
        auto steppers = std::make_shared<std::vector<std::weak_ptr<engine::ui::Button>>>();
        std::weak_ptr<engine::ui::Text> count = label(r, "1", {850, 460});
        auto setCount = [steppers, count](bool highest) {
          if (auto c = count.lock()) c->setString(highest ? "9" : "1");
          for (size_t i = 0; i < steppers->size(); ++i)
            if (auto b = (*steppers)[i].lock()) {
              const bool usable = (i == 1) != highest;
              b->setBright(usable);
              b->setTouchEnabled(usable);
            }
        };
        for (const char* word : {"MIN", "MAX"})
          steppers->push_back(button(r, std::string(word) + "Btn", word, {word[1] == 'I' ? 700.f : 1000.f, 400},
                                     [setCount, word] { setCount(word[1] == 'A'); }));
        setCount(false);
        button(r, "helpBtn", "Help", {150, 300}, [&r] {
          auto* scene = r.getScene();
          if (!scene) return;
          auto veil = engine::ui::Layout::create();
          veil->setName("helpBox");
          veil->setContentSize({1136, 640});
          veil->setTouchEnabled(true);
          veil->setSwallowTouches(true);
          std::weak_ptr<engine::ui::Layout> weakVeil = veil;
          button(*veil, "closeBtn", "Close", {568, 320}, [weakVeil] {
            if (auto v = weakVeil.lock()) v->removeFromParent();
          });
          label(*veil, "How to keep notes", {568, 420});
          scene->addChild(veil, 10);
        });
      });
    });
  });
}

TEST_F(CrawlPlanted, APopUpAScrollAndButtonsThatChooseNothingAreNoTabs) {
  const CrawlReport r = crawl(cityWithDesk());
  EXPECT_TRUE(r.violations.empty()) << listed(r);
  bool desk = false, help = false;
  for (const auto& s : r.states) {
    desk = desk || s.top == "uiTestDesk";
    help = help || s.key.find("helpBox") != std::string::npos;
    EXPECT_TRUE(s.tabs.empty()) << s.key << ": " << r.toMarkdown();
  }
  EXPECT_TRUE(desk && help) << r.toMarkdown();
  EXPECT_EQ(r.tabCount(), 0u);
}

// A book over the city: a paged view of three chapters and a button that
// turns to the next one; with `parts`, two tabs above it ("One", "Two"),
// the chosen one taking no tap, that each only set the book's heading.
PlantedScreen::Build cityWithBook(bool parts) {
  return cityWith([parts](Widget& root) {
    button(root, "bookBtn", "Book", {700, 400}, [parts] {
      openScreen("uiTestBook", [parts](Widget& r, PlantedScreen& self) {
        paint(r);
        closeButton(r, self);
        auto pages = engine::ui::PageView::create();
        pages->setName("chapters");
        pages->setContentSize({600, 300});
        pages->setPosition({268, 60});
        pages->setTouchEnabled(false);  // turned by its button alone
        r.addChild(pages);
        for (int k = 1; k <= 3; ++k) {
          auto page = engine::ui::Layout::create();
          label(*page, "Chapter " + std::to_string(k), {300, 150});
          pages->addPage(page);
        }
        std::weak_ptr<engine::ui::PageView> weak = pages;
        button(r, "nextBtn", ">", {150, 400}, [weak] {
          if (auto p = weak.lock()) p->scrollToPage((p->getCurrentPageIndex() + 1) % p->getPageCount());
        });
        if (!parts) return;
        std::weak_ptr<engine::ui::Text> heading = label(r, "Part one", {568, 400});
        auto row = engine::ui::Layout::create();
        row->setContentSize({400, 60});
        row->setPosition({300, 470});
        r.addChild(row);
        auto tabs = std::make_shared<std::vector<std::weak_ptr<engine::ui::Button>>>();
        auto choose = [tabs, heading](size_t k) {
          for (size_t i = 0; i < tabs->size(); ++i)
            if (auto b = (*tabs)[i].lock()) {
              b->setTouchEnabled(i != k);
              b->setHighlighted(i == k);
            }
          if (auto h = heading.lock()) h->setString(k == 0 ? "Part one" : "Part two");
        };
        for (size_t k = 0; k < 2; ++k)
          tabs->push_back(button(*row, "part", k == 0 ? "One" : "Two", {100 + 200.f * static_cast<float>(k), 30},
                                 [choose, k] { choose(k); }));
        choose(0);
      });
    });
  });
}

TEST_F(CrawlPlanted, APageTurnedByItsButtonIsAStateOfItsScreen) {
  const CrawlReport r = crawl(cityWithBook(false));
  EXPECT_TRUE(r.violations.empty()) << listed(r);
  ASSERT_EQ(r.tabCount(), 1u) << r.toMarkdown();
  for (const auto& s : r.states)
    for (const auto& t : s.tabs) {
      EXPECT_EQ(s.top, "uiTestBook");
      EXPECT_TRUE(t.page);
      EXPECT_EQ(t.label, "page 2 of 3");
      EXPECT_EQ(labels(t.path), (std::vector<std::string>{"Book", ">"}));
    }
}

// A page turned on a tab is that tab's page, reached through the tab.
TEST_F(CrawlPlanted, APageTurnedOnATabIsNamedForTheTabAndReachedThroughIt) {
  const CrawlReport r = crawl(cityWithBook(true));
  EXPECT_TRUE(r.violations.empty()) << listed(r);
  std::map<std::string, std::vector<std::string>> paths;
  for (const auto& s : r.states)
    for (const auto& t : s.tabs) paths[t.label] = labels(t.path);
  const std::map<std::string, std::vector<std::string>> expected = {
      {"Two", {"Book", "Two"}}, {"One", {"Book", "Two", "One"}}, {"One: page 2 of 3", {"Book", "Two", "One", ">"}}};
  EXPECT_EQ(paths, expected) << r.toMarkdown();
}

}  // namespace
}  // namespace orv::crawl::test
