// The leaderboard screen in its three modes: the key column and the class
// buttons (opening levels, selected ones untouchable), boards made once and
// shown again without a request, the bottom line from the standing record
// (no figures of another board, a late reply of a hidden board left alone),
// the title ornaments, and the back button stopping every board.
#include "app/rankList/RankListHost.h"

#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/rank/RankM.h"
#include "app/models/union/UnionM.h"
#include "app/props/heroprop.h"
#include "app/uitab/common/CustomRadioButton.h"
#include "app/uitab/rankList/KeyList.h"
#include "app/uitab/rankList/hpTop10/HpTopList.h"

namespace orv::app::ranklist_screen_test {
namespace {

using Json = nlohmann::json;
using Calls = std::vector<std::string>;

// Most cases here open the screen with recordingRegistry(), whose boards log each call under a
// name. takeCalls() returns that log and empties it, so each check sees just the calls made since
// the last one. made finds a recording board by its kind, so a test can play its reply at a chosen
// moment.
class UIRankListControllerTest : public ranklist_host::RankListFixture {
 protected:
  // The short settle lets the tap take effect before the test reads the screen or the log.
  void tapOn(engine::Node& w) {
    tapNode(w);
    settle(0.05);
  }
  // The index is the button's place from the left, counted from 1, and not its class. When class 2
  // has no button, classButton(2) is the one for class 3. A place past the last button throws
  // through at().
  CustomRadioButton& classButton(int i) { return *screen->classButtons()->buttons().at(static_cast<size_t>(i - 1)); }
  // Keys are counted whether or not they are visible, so the loop goes over all ids and keeps the
  // titles of the visible ones in id order. In recharge mode keyCount() is 3 while this may return
  // a single title.
  std::vector<std::string> visibleKeys() {
    std::vector<std::string> out;
    for (int id = 1; id <= static_cast<int>(screen->keyList()->keyCount()); ++id)
      if (screen->keyList()->key(id)->isVisible()) out.push_back(screen->keyList()->keyTitle(id));
    return out;
  }
  static std::string lang(const char* t) { return getLangTxt(t); }
};

TEST_F(UIRankListControllerTest, CategoriesOpenOnTheArenaBoardWithTheUnlockedClassesOfKeyOne) {
  open(false, std::nullopt, UIRankListController::kCategories, &recordingRegistry());
  // A board shown for the first time is set up, sends its request and is then shown, in that
  // order.
  EXPECT_EQ(takeCalls(), (Calls{"showArena init", "showArena send", "showArena show"}));
  ASSERT_NE(screen->keyList(), nullptr);
  EXPECT_EQ(visibleKeys(), (std::vector<std::string>{"竞技场", "英 雄", "守 店", "公 会", "助 战", "领 主"}));
  EXPECT_EQ(screen->keyList()->selectedID(), 1);
  // The selected key stays highlighted and takes no touch, while its neighbours can still be
  // tapped.
  EXPECT_TRUE(screen->keyList()->key(1)->isHighlighted());
  EXPECT_FALSE(screen->keyList()->key(1)->isTouchEnabled());
  EXPECT_TRUE(screen->keyList()->key(2)->isTouchEnabled());
  // The sky class opens at level 30; the player is 20.
  EXPECT_EQ(screen->classOfButton(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(classButton(1).isSelected());
  EXPECT_EQ(screen->titleText(), lang("竞技场排行"));
  // No board has replied yet, so the bottom line is still hidden.
  EXPECT_FALSE(screen->bottomVisible());
  // Raising the level changes nothing on the screen by itself here. Going to key 2 and back makes
  // the class list of key 1 anew, and level 30 is then enough for class 4, so the opening level
  // itself counts as reached.
  Player->setLvl(30);
  screen->onKey(2);
  screen->onKey(1);
  EXPECT_EQ(screen->classOfButton(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(UIRankListControllerTest, BoardsAreMadeOnceAndShownAgainWithoutARequest) {
  open(false, std::nullopt, UIRankListController::kCategories, &recordingRegistry());
  // Drops the calls of the opening, which the test above already checks.
  takeCalls();
  tapOn(*screen->keyList()->key(2));
  // The board shown before is hidden, left and removed before the next one is set up, so two
  // boards are at no point shown together.
  EXPECT_EQ(takeCalls(), (Calls{"showArena hide", "showArena exit", "showArena remove", "showAllHp init",
                                "showAllHp send", "showAllHp show"}));
  EXPECT_EQ(screen->keyList()->selectedID(), 2);
  EXPECT_EQ(screen->classOfButton(), (std::vector<int>{1, 2}));
  tapOn(classButton(2));
  EXPECT_EQ(takeCalls(), (Calls{"showAllHp hide", "showAllHp exit", "showAllHp remove", "showBest init",
                                "showBest send", "showBest show"}));
  tapOn(classButton(1));
  // This board was made two steps earlier, so it gets the content panel again and is shown.
  // Neither init nor send may appear here, as they would mean a second board or a second request.
  EXPECT_EQ(takeCalls(),
            (Calls{"showBest hide", "showBest exit", "showBest remove", "showAllHp panel", "showAllHp show"}));
  // A new key always starts at its class 1.
  tapOn(*screen->keyList()->key(1));
  // Key 1 was last left at class 1 and key 2 at class 1 as well, after a visit to class 2.
  EXPECT_EQ(screen->classId(), 1);
  EXPECT_EQ(takeCalls(),
            (Calls{"showAllHp hide", "showAllHp exit", "showAllHp remove", "showArena panel", "showArena show"}));
  // Five showings (arena, all, best, all, arena) have made three boards.
  EXPECT_EQ(screen->boardCount(), 3u);
}

// Tapping what is already selected must not hide and show the same board again, so the log stays
// empty.
TEST_F(UIRankListControllerTest, TheSelectedKeyAndClassTakeNoTouch) {
  open(false, std::nullopt, UIRankListController::kCategories, &recordingRegistry());
  takeCalls();
  tapOn(*screen->keyList()->key(1));
  tapOn(classButton(1));
  EXPECT_EQ(takeCalls(), Calls{});
  EXPECT_FALSE(classButton(1).isTouchEnabled());
}

// Button places and class numbers drift apart as soon as a class in the middle is locked. The test
// makes sure a tap opens the class the button stands for and not the class at its place.
TEST_F(UIRankListControllerTest, AClassAboveThePlayersLevelHasNoButtonAndTheOthersKeepTheirClasses) {
  // One inner list for each key and one entry for each class. The last field is the opening level,
  // and nullopt means open to everyone. With the player at level 20, B (21) is locked and C (20)
  // is open, which leaves classes 1 and 3.
  const RankTextTable texts = {
      {{"A", "r", "v", "a", std::nullopt}, {"B", "r", "v", "b", 21}, {"C", "r", "v", "c", 20}},
      {{"D", "r", "v", "d", std::nullopt}},
  };
  open(false, std::nullopt, UIRankListController::kCategories, &recordingRegistry(), &texts);
  EXPECT_EQ(screen->classOfButton(), (std::vector<int>{1, 3}));
  takeCalls();
  // The second button from the left, which stands for class 3 because class 2 has none.
  tapOn(classButton(2));
  EXPECT_EQ(screen->classId(), 3);
  // The board is chosen by key 1 and class 3. Choosing by the button's place would have opened the
  // board of class 2.
  EXPECT_EQ(takeCalls(), (Calls{"showArena hide", "showArena exit", "showArena remove", "showWushuangIntegralRank init",
                                "showWushuangIntegralRank send", "showWushuangIntegralRank show"}));
  // Its title is set at once, before any reply.
  EXPECT_EQ(screen->titleText(), "C");
}

// Without a union record the members key has nothing to rank. All three keys still exist in the
// list, as keyCount() shows, but only the first is visible.
TEST_F(UIRankListControllerTest, RechargeModeShowsTheUnionKeyOnlyWithoutAUnionTotal) {
  open(false, std::nullopt, UIRankListController::kRecharge, &recordingRegistry());
  EXPECT_EQ(visibleKeys(), (std::vector<std::string>{"公会"}));
  EXPECT_EQ(screen->keyList()->keyCount(), 3u);
  EXPECT_EQ(takeCalls(), (Calls{"showUnionLjrg init", "showUnionLjrg send", "showUnionLjrg show"}));
  EXPECT_EQ(screen->titleText(), lang("公会累计充值"));
}

TEST_F(UIRankListControllerTest, RechargeModeShowsTheMembersKeyForAUnionWithARechargeTotal) {
  UnionM->setPerIf(Json{{"UnionID", 77}});
  // The same union id as in the player's record above, with a recharge total above zero. This is
  // what brings up the second key.
  UnionM->setUnionIf(Json{{"UnionID", 77}, {"UnionName", "Oak"}, {"WeLiveness", 0}, {"LJRecGold", 6480}});
  open(false, std::nullopt, UIRankListController::kRecharge, &recordingRegistry());
  EXPECT_EQ(visibleKeys(), (std::vector<std::string>{"公会", "成员"}));
  takeCalls();
  tapOn(*screen->keyList()->key(2));
  EXPECT_EQ(takeCalls(), (Calls{"showUnionLjrg hide", "showUnionLjrg exit", "showUnionLjrg remove",
                                "showUnionPlayerLjrg init", "showUnionPlayerLjrg send", "showUnionPlayerLjrg show"}));
  // The recording board plays a good reply, but no standing was written to the record, so the
  // player reads as not ranked.
  made[RankBoardKind::UnionPlayerLjrg]->reply();
  EXPECT_EQ(screen->titleText(), lang("成员累计充值"));
  EXPECT_EQ(screen->rankText(), lang("未上榜"));
}

// Opened from a union, the screen has no key list at all: keyList() is null and the id is the
// fixed kUnionKey. Code that works with the keys has to allow for that.
TEST_F(UIRankListControllerTest, UnionModeShowsOnlyTheChaptersDamageBoard) {
  open(true, 12, UIRankListController::kCategories, &recordingRegistry());
  EXPECT_EQ(screen->keyList(), nullptr);
  EXPECT_EQ(screen->id(), UIRankListController::kUnionKey);
  auto* keys = screen->uiWidget()->seekByNameAs<engine::ui::Widget>("Panel_Key");
  // The key panel is still part of the layout in this mode and is just hidden.
  ASSERT_NE(keys, nullptr);
  EXPECT_FALSE(keys->isVisible());
  // The chapter given at opening, 12, travels with the request.
  EXPECT_EQ(takeCalls(), (Calls{"showDmg init", "showDmg send 12", "showDmg show"}));
  EXPECT_EQ(screen->titleText(), lang("公会副本伤害"));
  EXPECT_EQ(screen->rankText(), lang("未上榜"));
  // Unlisted: 未上榜 with the value 0.
  made[RankBoardKind::Dmg]->reply();
  EXPECT_TRUE(screen->bottomVisible());
  EXPECT_EQ(screen->rankText(), lang("未上榜"));
  EXPECT_EQ(screen->powerText(), "0");
  EXPECT_EQ(screen->powerCaption(), lang("单次伤害") + ": ");
}

// A derived board that writes another entry: the arena's, which key 1 reads.
class RankListArenaWriter : public HpTopList {
 protected:
  // rank_ and power_ are what HpTopList worked out from its own reply. Writing them to the arena
  // entry lets a real board on key 1 drive the bottom line, so the whole path from reply to record
  // to screen is run.
  void writeModel() override { RankM->setArenaInfo(rank_, power_); }
};

TEST_F(UIRankListControllerTest, ABoardsReplyWritesTheBottomLineFromItsEntry) {
  // Replaces the arena board for this test, so opening key 1 sends the HPTOP10 request instead of
  // the arena's own.
  registry.set(RankBoardKind::Arena, [] { return std::make_unique<RankListArenaWriter>(); });
  struct Case {
    const char* what;
    std::vector<int64_t> ids;
    std::string rank, value;
  };
  const Case cases[] = {
      {"listed second", {20001, 9001, 20003}, "2", "7002"},
      {"listed first", {9001}, "1", "7001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json lst = Json::array();
    // Power follows the place in the list: index 0 gets 7001 and index 1 gets 7002. The player is
    // 9001, so in the first case the rank is 2 and the value 7002, and a mix-up of rows would show
    // in both.
    for (size_t k = 0; k < c.ids.size(); ++k)
      lst.push_back({{"PlayerIf", {{"PlayerID", c.ids[k]}, {"Nickname", "N"}}}, {"Power", 7001 + k}});
    peer.answer("msgid_P_GET_HPTOP10_REQ", "msgid_P_GET_HPTOP10_ACK", Json{{"ErrCode", 0}, {"RankLst", lst}}.dump());
    // The peer keeps the requests of earlier cases, so the test waits for one more than were there
    // before. Waiting for a fixed count would pass at once from the second case on.
    const size_t before = peer.framesNamed("msgid_P_GET_HPTOP10_REQ").size();
    // A screen keeps its boards and does not ask twice, so it is destroyed to make the next case
    // send a new request. The first case has no screen yet, hence the check on ui.
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
    open(false, std::nullopt, UIRankListController::kCategories, &registry);
    served("msgid_P_GET_HPTOP10_REQ", before + 1);
    EXPECT_TRUE(screen->bottomVisible());
    EXPECT_EQ(screen->rankText(), c.rank);
    EXPECT_EQ(screen->powerText(), c.value);
  }
  // Not listed: 未上榜 with the defence power the client knows.
  peer.answer("msgid_P_GET_HPTOP10_REQ", "msgid_P_GET_HPTOP10_ACK",
              Json{{"ErrCode", 0}, {"RankLst", Json::array()}}.dump());
  const size_t before = peer.framesNamed("msgid_P_GET_HPTOP10_REQ").size();
  ScenesM->destroyCCSUI(ui->getRealName());
  open(false, std::nullopt, UIRankListController::kCategories, &registry);
  served("msgid_P_GET_HPTOP10_REQ", before + 1);
  EXPECT_EQ(screen->rankText(), lang("未上榜"));
  // The value is optional, so it must be there before the next line reads it. The player is in no
  // row now, and the number comes from the client's own record.
  ASSERT_TRUE(RankM->getArenaInfo().power);
  EXPECT_EQ(screen->powerText(), std::to_string(*RankM->getArenaInfo().power));
}

// Entries are handed straight to the screen, so the cases cover how an entry is drawn without any
// board or reply taking part.
TEST_F(UIRankListControllerTest, TheBottomLineShowsWhatTheEntryHolds) {
  open(false, std::nullopt, UIRankListController::kCategories, &recordingRegistry());
  // The first hero in the table is used, so the test does not depend on a certain hero id.
  const props::HeroRow* hero = props::heroprop().getProp(props::heroprop().firstKeys().front());
  ASSERT_NE(hero, nullptr);
  struct Case {
    const char* what;
    RankBottomEntry entry;
    std::string rank, caption, value, heroName;
    std::optional<std::pair<std::string, std::string>> money;
    std::optional<std::string> reward;
  };
  const std::string cap = lang("防守战力") + ": ";
  // An entry with a hero is drawn in another form: the caption stays empty and the value moves
  // into brackets behind the hero's name, as in " (战力: 321)" with the label translated.
  RankBottomEntry best;
  best.rank = 4;
  best.heroId = hero->ID;
  best.heroRgb = engine::Color3B{0, 255, 255};
  best.value = "321";
  // Same entry, but its hero cannot be found. Name and value both stay empty, because a figure
  // without its hero would say nothing, while the rank 4 is still shown.
  RankBottomEntry unknownHero = best;
  unknownHero.heroId = 999999;
  // Zero earnings are set values and not missing ones, so the strip has to show "0" and "0" even
  // though rank 0 means not ranked.
  RankBottomEntry guards;
  guards.rank = 0;
  guards.LJCoin = 0;
  guards.LJGold = 0;
  // The reward is shown in a strip of its own. The caption remains, and the value text stays
  // empty.
  RankBottomEntry reward;
  reward.rank = 2;
  reward.wushuangRankEnc = "126";
  // A missing rank and rank 0 read the same, but a missing value and a value of "0" do not: the
  // first leaves the caption empty too, the second shows caption and "0".
  const Case cases[] = {
      {"unlisted, no value", {}, lang("未上榜"), "", "", "", std::nullopt, std::nullopt},
      {"rank 0 with a value of 0",
       {0, {}, {}, {}, {}, {}, "0"},
       lang("未上榜"),
       cap,
       "0",
       "",
       std::nullopt,
       std::nullopt},
      {"listed", {7, {}, {}, {}, {}, {}, "1234"}, "7", cap, "1234", "", std::nullopt, std::nullopt},
      {"best hero", best, "4", "", " (" + lang("战力") + ": 321)", hero->Name.pick(), std::nullopt, std::nullopt},
      {"best hero not in the table", unknownHero, "4", "", "", "", std::nullopt, std::nullopt},
      {"guard earnings 0 and 0", guards, lang("未上榜"), cap, "", "", std::pair<std::string, std::string>{"0", "0"},
       std::nullopt},
      {"peerless reward", reward, "2", cap, "", "", std::nullopt, "126"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen->_setBottomInfo(c.entry);
    EXPECT_TRUE(screen->bottomVisible());
    EXPECT_EQ(screen->rankCaption(), lang("我的排名") + ": ");
    EXPECT_EQ(screen->rankText(), c.rank);
    EXPECT_EQ(screen->powerCaption(), c.caption);
    EXPECT_EQ(screen->powerText(), c.value);
    EXPECT_EQ(screen->heroNameText(), c.heroName);
    // The hero caption follows the colour in the entry and not the lookup, so it is visible even
    // for the hero that is not in the table.
    EXPECT_EQ(screen->heroCaptionVisible(), c.entry.heroRgb.has_value());
    // The colour is checked just where a name is drawn.
    if (!c.heroName.empty()) {
      EXPECT_EQ(screen->heroNameColor(), (engine::Color3B{0, 255, 255}));
    }
    EXPECT_EQ(screen->moneyStrip(), c.money);
    EXPECT_EQ(screen->rewardStrip(), c.reward);
  }
}

TEST_F(UIRankListControllerTest, ABoardWithoutAGoodReplyShowsNoFiguresOfTheBoardBefore) {
  // The standing is written before the screen opens. The recording board's reply then makes the
  // screen read this entry, giving rank 7 and value 1234.
  RankM->setArenaInfo(7, 1234);
  open(false, std::nullopt, UIRankListController::kCategories, &recordingRegistry());
  ranklist_host::RecordingBoard* arena = made[RankBoardKind::Arena];
  ASSERT_NE(arena, nullptr);
  arena->reply();
  EXPECT_TRUE(screen->bottomVisible());
  EXPECT_EQ(screen->rankText(), "7");
  EXPECT_EQ(screen->powerText(), "1234");
  screen->onKey(2);
  EXPECT_EQ(screen->titleText(), lang("英雄总战力"));
  // Key 2 has no standing yet. Rank, value and caption must all be reset on the switch, or the
  // arena's 7 and 1234 would seem to belong to the hero board.
  EXPECT_EQ(screen->rankText(), lang("未上榜"));
  EXPECT_EQ(screen->powerText(), "");
  EXPECT_EQ(screen->powerCaption(), "");
  // The arena's late reply leaves the bottom line of the board shown alone.
  arena->reply();
  // A reply may arrive after its board was hidden. The screen has to check that the board is the
  // one shown before it redraws the bottom line.
  EXPECT_EQ(screen->rankText(), lang("未上榜"));
  EXPECT_EQ(screen->powerText(), "");
  // Back on the arena: its figures at once, without a reply.
  screen->onKey(1);
  // The standing is kept in the record and not in the board, so it can be drawn again straight
  // away.
  EXPECT_EQ(screen->rankText(), "7");
  EXPECT_EQ(screen->powerText(), "1234");
  EXPECT_EQ(screen->titleText(), lang("竞技场排行"));
}

// The ornaments must move with each title, as titles differ from key to key.
TEST_F(UIRankListControllerTest, TheOrnamentsStandEvenlyBesideTheTitle) {
  open(false, std::nullopt, UIRankListController::kCategories, &recordingRegistry());
  auto* title = screen->uiWidget()->seekByNameAs<engine::ui::Widget>("Image_title");
  ASSERT_NE(title, nullptr);
  // Ornament positions are measured inside the title picture, so its middle is half its width.
  const float mid = title->getContentSize().width / 2;
  for (int key : {1, 2, 6}) {
    SCOPED_TRACE(key);
    screen->onKey(key);
    const float l = screen->titleFlower(0)->getPositionX(), r = screen->titleFlower(1)->getPositionX();
    // Equal distance from the middle means the two positions add up to twice the middle. With a
    // width of 200, ornaments at 40 and 160 add up to 200.
    EXPECT_NEAR(l + r, 2 * mid, 0.01f);
    // Two ornaments both lying on the middle would pass the sum above, so they must also be well
    // apart, the right one on the right.
    EXPECT_GT(r - l, 20.0f);
  }
}

// Rows are built over several frames, and that work must end with the screen. Otherwise it would
// go on filling a list that is no longer shown.
TEST_F(UIRankListControllerTest, BackStopsStepLoadingInEveryBoardAndCloses) {
  registry.set(RankBoardKind::Arena, [] { return std::make_unique<HpTopList>(); });
  registry.set(RankBoardKind::AllHp, [] { return std::make_unique<HpTopList>(); });
  open(false, std::nullopt, UIRankListController::kCategories, &registry);
  auto* first = dynamic_cast<HpTopList*>(screen->board(1, 1));
  ASSERT_NE(first, nullptr);
  Json rows = Json::array();
  // Enough rows that three scrolls leave plenty still to build.
  for (int k = 1; k <= 600; ++k)
    rows.push_back({{"PlayerIf", {{"PlayerID", 40000 + k}, {"Nickname", "R"}}}, {"Power", 600 - k}});
  first->onReply({{"ErrCode", 0}, {"RankLst", rows}});
  for (int i = 0; i < 3; ++i) scrollToBottom(*first->lst());
  // If loading had already ended, the checks after doExit() would prove nothing, so the test stops
  // here in that case.
  ASSERT_TRUE(first->isFrameLoading());
  // The number of rows built at the moment of closing. It must be the same after more frames have
  // passed.
  const size_t built = first->idx();
  auto* backArea = screen->uiWidget();
  ASSERT_NE(backArea, nullptr);
  screen->doExit();
  EXPECT_FALSE(first->isFrameLoading());
  EXPECT_FALSE(first->isPaging());
  for (int f = 0; f < 5; ++f) frame(1.0 / 24);
  EXPECT_EQ(first->idx(), built);
  EXPECT_TRUE(ScenesM->realNamesOf(UIRankListController::kName).empty());
  // Released last, since the board is still read through first after the screen has closed.
  ui.reset();
}

TEST_F(UIRankListControllerTest, TheRouterOpensTheThreeModes) {
  // Gives the menu a player at the level currently held by Player, read anew at each call.
  MenuM->hooks().player = []() -> std::optional<PlayerView> { return PlayerView{Player->getLvl(), "Aster", 10}; };
  // Each case holds a way into the screen and the values the screen must have received from it.
  // Chapter 5 is passed on for the union, and the other two ways pass none.
  struct Case {
    const char* what;
    std::function<UIControlPtr()> openIt;
    bool fromUnion;
    std::optional<int64_t> chapter;
    int rtype;
  };
  const Case cases[] = {
      {"top", [] { return MenuM->clickTop(); }, false, std::nullopt, UIRankListController::kCategories},
      {"union", [] { return MenuM->clickUnionRank(5); }, true, 5, UIRankListController::kCategories},
      {"recharge", [] { return MenuM->clickLjrgRank(); }, false, std::nullopt, UIRankListController::kRecharge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UIControlPtr opened = c.openIt();
    ASSERT_TRUE(opened);
    auto* s = dynamic_cast<UIRankListController*>(opened->getControler());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->isFromUnion(), c.fromUnion);
    EXPECT_EQ(s->chapterID(), c.chapter);
    EXPECT_EQ(s->rtype(), c.rtype);
    // Closes the screen before the next way in is tried, with time for the closing to finish.
    s->doExit();
    settle(0.1);
  }
}

// The screen starts each key at class 1, so a first class with an opening level could leave a low
// player with a key and nothing to show. This guards the table against such an entry.
TEST(rankTextProp, EveryKeyHasItsClassesAndNoFirstClassWaitsForALevel) {
  struct Case {
    int rtype;
    std::vector<size_t> classesPerKey;
  };
  // The list gives the number of classes for each key in order. Types 1 and 7 have seven keys,
  // four classes on the first and two on the second. Adding a key or a class to the table means
  // changing these numbers.
  const Case cases[] = {{1, {4, 2, 1, 1, 1, 1, 1}}, {2, {1, 1, 1}}, {7, {4, 2, 1, 1, 1, 1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rtype);
    const RankTextTable& t = rankTextProp::getProp(c.rtype);
    std::vector<size_t> sizes;
    for (const auto& key : t) {
      sizes.push_back(key.size());
      // Must come before front(), which may not be called on an empty list.
      ASSERT_FALSE(key.empty());
      EXPECT_FALSE(key.front().openLvl);
      for (const auto& e : key)
        EXPECT_TRUE(!e.title_1.empty() && !e.title_2.empty() && !e.title_3.empty() && !e.title_4.empty());
    }
    EXPECT_EQ(sizes, c.classesPerKey);
  }
}

}  // namespace
}  // namespace orv::app::ranklist_screen_test
