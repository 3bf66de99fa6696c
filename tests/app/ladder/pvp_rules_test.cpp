// The two rules boards and their reward row: the arena's rank, band and
// reward rows in both languages (ranks inside, on the edge of and outside
// the bands), the refill after a fight on the same rows, the English rules
// breaking between words; the ladder's grade 0 read as grade 1, the hours
// played from the server clock with the trailing text after the number,
// rows without a table row reading "—"; and the reward row's amounts shown
// as passed.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/TimeEventM.h"
#include "app/config/BuildConfig.h"
#include "support/ModelsFixture.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/ladder/ladderM.h"
#include "app/uitab/arena/arenaRuleScreen.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/ladder/PvpPanelOwner.h"
#include "app/uitab/ladder/ladderRulesScreen.h"
#include "app/uitab/ladder/moneyLayout.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"

#include "support/WorldBox.h"

namespace orv::app::pvp_rules_test {
namespace {

using Json = nlohmann::json;
using Strings = std::vector<std::string>;

// A screen that offers only its rules panel: an empty panel of the arena's
// overlay, or the rules layout itself as the hall has it.
class RulesOwner : public PvpPanelOwner {
 public:
  explicit RulesOwner(engine::ui::WidgetPtr panel) : panel_(std::move(panel)) {}
  std::shared_ptr<UIControl> panelUiC() const override { return nullptr; }
  engine::ui::WidgetPtr rulesPanel() const override { return panel_; }

 private:
  engine::ui::WidgetPtr panel_;
};

// Has no children, so the arena screen finds no board in it and has to load its own.
engine::ui::WidgetPtr emptyPanel() {
  auto panel = engine::ui::Layout::create();
  panel->setContentSize({750, 480});
  return panel;
}

// Copies the current configuration and changes just the language; ScopedBuildConfig puts it in
// force while it lives.
BuildConfig pvpRulesLanguage(const std::string& lang) {
  BuildConfig c = config();
  c.ORVANE_LANGUAGE = lang;
  return c;
}

// Opens the models with chosen records and builds the rules screens over them. The records must be
// opened before the screen is built, as the rows are read from arenaM and ladderM at that moment;
// later changes need setLab or setAllData.
class PvpRules : public models_test::ModelsFixture {
 protected:
  void arenaOpen(Json fields) {
    fields["ErrCode"] = 0;
    arenaM->init(fields);
  }
  std::unique_ptr<arenaRuleScreen> arenaRules() {
    auto s = std::make_unique<arenaRuleScreen>();
    s->init(arenaOwner);
    return s;
  }
  // The player's own record is fixed; tests vary the season, rank and reward records. A null
  // ladderEnc leaves the key out of the message instead of sending null. The ASSERT returns from
  // this helper alone, so the calling test would go on.
  void ladderOpen(Json ladderIf, Json ladderRank, Json ladderEnc) {
    const Json me{
        {"PlayerIf",
         {{"BaseIf",
           {{"PlayerID", 10001}, {"MID", 7}, {"Nickname", "Marigold"}, {"Lvl", 40}, {"Score", 1230}, {"Rank", 12}}},
          {"DefPower", 8800},
          {"HeroFmt", {{"Num", 1}, {"HeroLst", {{{"HeroID", 101}, {"Lvl", 30}, {"Star", 2}, {"Color", 4}}}}}}}},
        {"LadRank", 5},
        {"State", 1}};
    Json open{{"ErrCode", 0},         {"ShowNum", 0},
              {"MyIf", me},           {"EnemyIf", Json::array()},
              {"LadderIf", ladderIf}, {"LadderRank", ladderRank}};
    if (!ladderEnc.is_null()) open["LadderEnc"] = ladderEnc;
    ASSERT_TRUE(ladderM->init(open));
  }
  std::unique_ptr<ladderRulesScreen> ladderRules() {
    auto s = std::make_unique<ladderRulesScreen>();
    s->init(ladderOwner);
    s->setAllData();
    return s;
  }
  // Server seconds of a moment `secsAgo` before the server clock's now.
  int64_t serverSecsAgo(int64_t secsAgo) const {
    // Takes the zone difference off the clock's time to get the scale that FirstJoinT uses. A
    // negative argument gives a moment in the future: -7200 lies two hours ahead.
    return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() - secsAgo;
  }

  // Chinese unless a test says otherwise.
  ScopedBuildConfig chinese{pvpRulesLanguage("cn")};
  // Members are built in the order declared, so both panels are made after the Chinese
  // configuration is in force. A test that builds several screens puts them on this same panel in
  // turn.
  RulesOwner arenaOwner{emptyPanel()};
  RulesOwner ladderOwner{engine::ui::loadLayout(kRulesBoardLayout)};
};

// ---- the reward row ----

TEST(PvpRulesMoney, AmountsReadAsPassedWithoutFloatNoise) {
  struct Case {
    double v;
    const char* shown;
  };
  // -0.0 loses its sign, 1e20 is written out in full although it is past the range of a 64-bit
  // integer, and what is no finite number reads as a dash.
  const Case cases[] = {{12.5, "12.5"},
                        {0.1, "0.1"},
                        {25000, "25000"},
                        {0, "0"},
                        {-0.0, "0"},
                        {-3.25, "-3.25"},
                        {1e20, "100000000000000000000"},
                        {std::numeric_limits<double>::quiet_NaN(), "—"},
                        {std::numeric_limits<double>::infinity(), "—"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(moneyAmountText(c.v), c.shown);
  }
}

TEST_F(PvpRules, TheRewardRowShowsItsThreeAmountsAndTakesAnotherMedal) {
  auto row = moneyLayout::create();
  EXPECT_EQ(row->values(), (std::array<std::string, 3>{"—", "—", "—"}));
  row->setAward(12.5, 3, 0.75);
  EXPECT_EQ(row->values(), (std::array<std::string, 3>{"12.5", "3", "0.75"}));
  // The whole row is replaced: the missing amount turns back into a dash and does not keep the 3
  // of the call before.
  row->setAward(100, std::nullopt, 7);
  EXPECT_EQ(row->values(), (std::array<std::string, 3>{"100", "—", "7"}));

  EXPECT_EQ(row->getContentSize(), (engine::Size{665, 35}));
  EXPECT_EQ(row->bg(0)->getContentSize(), (engine::Size{104, 24}));
  EXPECT_EQ(row->bg(2)->getContentSize(), (engine::Size{84, 24}));
  EXPECT_EQ(row->icon(2)->getTexture().name, moneyLayout::kMedal);
  EXPECT_FLOAT_EQ(row->icon(2)->getScaleX(), 0.5f);
  row->setMoneyIcon(arenaRuleScreen::kMedal);
  EXPECT_EQ(row->icon(2)->getTexture().name, arenaRuleScreen::kMedal);
  EXPECT_EQ(row->icon(0)->getTexture().name, moneyLayout::kCoin);
  // Each icon stands centred on its plate's left end, half outside it.
  for (int i = 0; i < 3; ++i) {
    const engine::Rect plate = orv::test::worldBox(*row->bg(i));
    const engine::Vec2 at = orv::test::boxCentre(orv::test::worldBox(*row->icon(i)));
    EXPECT_NEAR(at.x, plate.minX(), 0.5f) << i;
    EXPECT_NEAR(at.y, orv::test::boxCentre(plate).y, 0.5f) << i;
  }
}

// ---- the arena's rules ----

TEST_F(PvpRules, TheArenaBandRowInBothLanguages) {
  struct Case {
    Json rank;
    const char* cn;
    const char* en;
  };
  // At 57 and 100 the rank stands alone; 101 opens a band, so 101 and 150 both read 101 to 200.
  // 99999 is the last rank with a row: 100000 and 0 fall outside and read a dash.
  const Case cases[] = {{57, "（第 57 名）", "No.57"},
                        {100, "（第 100 名）", "No.100"},
                        {101, "（第 101 至第 200 名）", "No.101 to No.200"},
                        {150, "（第 101 至第 200 名）", "No.101 to No.200"},
                        {1, "（第 1 名）", "No.1"},
                        {99999, "（第 15001 至第 99999 名）", "No.15001 to No.99999"},
                        {100000, "—", "—"},
                        {0, "—", "—"}};
  for (const char* lang : {"cn", "en"}) {
    ScopedBuildConfig scoped(pvpRulesLanguage(lang));
    const bool en = std::string(lang) == "en";
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(lang) + " " + c.rank.dump());
      arenaOpen({{"Rank", c.rank}, {"HTWS", 4}, {"CurWS", 2}});
      auto screen = arenaRules();
      EXPECT_EQ(screen->value(2), en ? c.en : c.cn);
      // The rank itself needs no band: 100000 is still shown as a number beside a band row that
      // reads a dash, while 0 counts as no rank.
      EXPECT_EQ(screen->value(1), c.rank.get<int64_t>() >= 1 ? c.rank.dump() : "—");
    }
  }
}

TEST_F(PvpRules, TheArenaRewardRowTakesTheTableRoundedAndNoneOutsideTheBands) {
  struct Case {
    int64_t rank;
    std::array<std::string, 3> shown;
  };
  const Case cases[] = {{150, {"25000", "100", "500"}}, {100000, {"—", "—", "—"}}, {0, {"—", "—", "—"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    arenaOpen({{"Rank", c.rank}});
    auto screen = arenaRules();
    ASSERT_NE(screen->money(), nullptr);
    EXPECT_EQ(screen->money()->values(), c.shown);
    EXPECT_EQ(screen->money()->icon(2)->getTexture().name, arenaRuleScreen::kMedal);
  }
}

TEST_F(PvpRules, AfterAFightTheArenaRowsRefillInPlace) {
  arenaOpen({{"Rank", 150}, {"HTRank", 120}, {"CurWS", 3}, {"HTWS", 9}});
  auto screen = arenaRules();
  EXPECT_EQ((Strings{screen->value(1), screen->value(5), screen->value(6), screen->value(7)}),
            (Strings{"150", "120", "3", "9"}));
  // The label and the item counts are kept to prove later that setLab writes into the existing
  // rows and does not build new ones.
  engine::ui::Text* rankLabel = screen->valueLabel(1);
  const size_t dataItems = screen->parts().data->getItemCount();
  const size_t rulesItems = screen->parts().rules->getItemCount();

  // The fight's result changes the model; the rows follow once setLab reads it again. Rank 150
  // becomes 57, which leaves the 101 to 200 band and so reads as a single rank with a higher
  // reward.
  arenaM->setChlgRest({{"ErrCode", 0}, {"Rank", 57}, {"HTRank", 57}, {"CurWS", 4}, {"HTWS", 9}});
  screen->setLab();
  EXPECT_EQ((Strings{screen->value(1), screen->value(2), screen->value(5), screen->value(6), screen->value(7)}),
            (Strings{"57", "（第 57 名）", "57", "4", "9"}));
  EXPECT_EQ(screen->money()->values(), (std::array<std::string, 3>{"30000", "130", "530"}));
  EXPECT_EQ(screen->valueLabel(1), rankLabel);
  EXPECT_EQ(screen->parts().data->getItemCount(), dataItems);
  EXPECT_EQ(screen->parts().rules->getItemCount(), rulesItems);
}

TEST_F(PvpRules, TheArenaBoardLoadsIntoAnEmptyPanelWithItsRowsAndLines) {
  arenaOpen({{"Rank", 57}});
  auto screen = arenaRules();
  const auto& parts = screen->parts();
  ASSERT_TRUE(parts.complete());
  EXPECT_EQ(parts.information->getContentSize(), (engine::Size{665, 225}));
  EXPECT_EQ(parts.data->getItemCount(), 7u);
  EXPECT_FALSE(parts.data->isTouchEnabled());
  EXPECT_EQ(parts.rules->getItemCount(), 32u);  // the spacer and 31 lines
  EXPECT_GT(parts.rules->getContentSize().height, 100);
  // Row 4 is taller because it carries the reward row, which is 35 high.
  EXPECT_EQ(screen->row(4)->getContentSize().height, 35);
  EXPECT_EQ(screen->row(1)->getContentSize().height, 30);
  EXPECT_EQ(screen->value(3), "");  // the caption over the reward row has no value

  const Strings lines = arenaRuleScreen::getRulesLabel();
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[0], "竞技场战斗规则:");
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(lines[9], "连胜超神规则:");
  EXPECT_EQ(lines[14], "历史最高排名奖励规则:");
  EXPECT_EQ(lines[19], "每日排名奖励规则:");
  EXPECT_EQ(lines[20], "第1名： 钻石800   金币200000  勇士勋章1200");
  EXPECT_EQ(lines[25], "第6名： 钻石340   金币75000  勇士勋章625");
  EXPECT_EQ(lines[29], "第10名：钻石300   金币55000  勇士勋章560");
  EXPECT_EQ(lines[30], "......");
  for (int i : {1, 7, 10, 12}) EXPECT_TRUE(lines[i].starts_with(std::to_string(i < 9 ? i : i - 9) + ".")) << i;
  // Indexes here start at 0 while rows start at 1: the empty fourth entry belongs to row 4, the
  // reward row.
  EXPECT_EQ(arenaRuleScreen::getDataLabel(),
            (Strings{"您的竞技场当前的排名是:", "保持当前的排名", "每天可以获得奖励为:", "",
                     "您的历史最高排名为:", "您的当前连胜场次为:", "您的历史最高连胜场次为:"}));
}

TEST_F(PvpRules, EnglishRulesBreakBetweenWordsWithinTheWidth) {
  ScopedBuildConfig scoped(pvpRulesLanguage("en"));
  arenaOpen({{"Rank", 57}});
  auto screen = arenaRules();
  EXPECT_EQ(arenaRuleScreen::getDataLabel()[0], "Your current arena rank:");
  const Strings lines = arenaRuleScreen::getRulesLabel();
  EXPECT_EQ(lines[20], "Rank 1: Diamonds 800   Coins 200000  Warrior Medals 1200");
  ASSERT_EQ(screen->rulesWidgets().size(), 31u);
  int wrapped = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i == 0 || i == 9 || i == 14 || i == 19) continue;  // the headings
    SCOPED_TRACE(lines[i]);
    auto* label = dynamic_cast<specialLabel*>(screen->rulesWidgets()[i].get());
    ASSERT_NE(label, nullptr);
    const std::string shown = label->getString();
    // The breaks add nothing but themselves, each after a blank or a mark
    // and never inside a word, and no line's words run past the board's width.
    std::string joined, current;
    // Measures the line gathered so far without its trailing blanks, since a break after a blank
    // leaves that blank at the line's end, where it draws nothing. Clearing current starts the
    // next line.
    auto lineFits = [&] {
      std::string words = current;
      while (!words.empty() && words.back() == ' ') words.pop_back();
      EXPECT_LE(label->lab().measure(words), arenaRuleScreen::kLineW) << words;
      current.clear();
    };
    for (size_t k = 0; k < shown.size(); ++k) {
      if (shown[k] != '\n') {
        joined += shown[k];
        current += shown[k];
        continue;
      }
      // A break at the very start would make the look at shown[k - 1] below read outside the text.
      ASSERT_GT(k, 0u);
      // The cast matters: isalnum is undefined for negative values, which a char holding a
      // non-ASCII byte can have.
      EXPECT_FALSE(std::isalnum(static_cast<unsigned char>(shown[k - 1]))) << "break inside a word at " << k;
      lineFits();
    }
    // The last line ends without a break, so the loop has not measured it.
    lineFits();
    // Equal to the source text, so wrapping has dropped no blank and added no hyphen.
    EXPECT_EQ(joined, lines[i]);
    // Counts the rules that wrap, not their breaks; with a count of 0 the checks above would have
    // passed without meeting a single break.
    wrapped += shown.find('\n') != std::string::npos;
  }
  EXPECT_GT(wrapped, 0) << "the long rules wrap";
}

TEST_F(PvpRules, ChineseRulesWrapAtTheFixedWidth) {
  ScopedBuildConfig scoped(pvpRulesLanguage("cn"));
  arenaOpen({{"Rank", 57}});
  auto screen = arenaRules();
  auto* line = dynamic_cast<CustomLabel*>(screen->rulesWidgets()[1].get());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->getFixWidth(), arenaRuleScreen::kLineW);
  EXPECT_EQ(line->getText(), arenaRuleScreen::getRulesLabel()[1]);
}

// ---- the ladder's rules ----

TEST_F(PvpRules, TheLadderRowsOfAStandingWithGradeZeroReadGradeOne) {
  ladderOpen({{"SeasonID", 3}, {"FirstJoinT", 0}, {"TopScore", 1300}, {"CurWs", 2}, {"TopWs", 5}},
             {{"SeasonID", 3}, {"Score", 1230}, {"Rank", 40}, {"LvlGroup", 4}, {"Section", 3}, {"Grade", 0}},
             {{"Coin", 5000}, {"Gold", 12}, {"LadderMoney", 30}});
  auto screen = ladderRules();
  EXPECT_EQ(screen->value(1), "1230");
  EXPECT_EQ(screen->value(2), "40");
  // Group 4, section 3 and a grade of 0 read as 1 pick this band. The score of 1230 lies outside
  // 1596-1669, so the band comes from those fields and not from the score.
  EXPECT_EQ(screen->value(3), "(31-40组黄金I级 1596-1669积分)");
  EXPECT_EQ(screen->money(5)->values(), (std::array<std::string, 3>{"500", "10", "29"}));
  EXPECT_EQ(screen->value(6), "0");
  // Row 7 shows the amounts of LadderEnc as sent, while row 5 above takes its 500, 10 and 29 from
  // the table by section and grade.
  EXPECT_EQ(screen->money(7)->values(), (std::array<std::string, 3>{"5000", "12", "30"}));
  EXPECT_EQ(screen->value(8), "白银II");
  EXPECT_EQ(screen->value(9), "2");
  EXPECT_EQ(screen->value(10), "5");
}

// Every text drawn under `n`, with the widest line of its box.
void shownTexts(engine::Node& n, std::vector<engine::ui::Text*>& out) {
  if (auto* t = dynamic_cast<engine::ui::Text*>(&n)) out.push_back(t);
  for (const auto& c : n.getChildren()) shownTexts(*c, out);
}

// Whether a text holds a character of the Chinese blocks (U+3000 to U+9FFF).
bool holdsChinese(const std::string& s) {
  // In UTF-8 the lead bytes E3 to E9 start the characters U+3000 to U+9FFF. Continuation bytes
  // stay below C0, so they cannot match, and the dash U+2014 starts with E2 and does not count as
  // Chinese.
  for (unsigned char c : s)
    if (c >= 0xE3 && c <= 0xE9) return true;
  return false;
}

TEST_F(PvpRules, TheLadderRulesReadInEachLanguageWithinTheirRows) {
  for (const char* lang : {"en", "cn"}) {
    SCOPED_TRACE(lang);
    ScopedBuildConfig scoped(pvpRulesLanguage(lang));
    const bool en = std::string(lang) == "en";
    ladderOpen({{"SeasonID", 3}, {"FirstJoinT", 0}, {"TopScore", 1300}, {"CurWs", 2}, {"TopWs", 5}},
               {{"SeasonID", 3}, {"Score", 1230}, {"Rank", 40}, {"LvlGroup", 4}, {"Section", 3}, {"Grade", 0}},
               {{"Coin", 5000}, {"Gold", 12}, {"LadderMoney", 30}});
    auto screen = ladderRules();
    EXPECT_EQ(screen->value(3), en ? "(Lv. 31-40, Gold I, 1596-1669 points)" : "(31-40组黄金I级 1596-1669积分)");
    int chinese = 0, read = 0;
    for (engine::ui::ListView* list : {screen->parts().data, screen->parts().rules}) {
      std::vector<engine::ui::Text*> texts;
      shownTexts(*list, texts);
      for (auto* t : texts) {
        SCOPED_TRACE(t->getString());
        ++read;
        chinese += holdsChinese(t->getString());
        if (en) {
          EXPECT_FALSE(holdsChinese(t->getString()));
        }
        // Each line stays inside the board's rows.
        const engine::Rect box = t->getBoundingBox();
        // getBoundingBox is in the parent's space, so the right edge goes through the parent to
        // the world, and the list's own left edge is then taken off to get a distance within the
        // row.
        const float right = t->getParent()->convertToWorldSpace(engine::Vec2{box.maxX(), 0}).x;
        EXPECT_LE(right - list->convertToWorldSpace(engine::Vec2{0, 0}).x, ladderRulesScreen::kRowW);
      }
    }
    EXPECT_GT(read, 30);
    if (!en) {
      EXPECT_GT(chinese, 30);
    }
  }
}

TEST_F(PvpRules, HoursPlayedCountFromTheFirstJoinOnTheServerClock) {
  struct Case {
    Json firstJoin;  // seconds before now, or null for none
    const char* shown;
  };
  // Whole hours are counted and the rest cut off: 6 * 3600 - 1 = 21599 seconds give 5. A join time
  // two hours ahead gives 0, not -2.
  const Case cases[] = {{0, "0"}, {3599, "0"}, {3600, "1"}, {6 * 3600 - 1, "5"}, {40 * 3600, "40"}, {-7200, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstJoin.dump());
    ladderOpen({{"FirstJoinT", serverSecsAgo(c.firstJoin.get<int64_t>())}}, {{"Section", 1}, {"Grade", 2}}, nullptr);
    auto screen = ladderRules();
    EXPECT_EQ(screen->value(6), c.shown);
  }
  // A first-join time of 0 reads 0 whatever the clock says.
  ladderOpen({{"FirstJoinT", 0}}, {{"Section", 1}}, nullptr);
  // Taken as a moment, 0 would be the epoch and give a huge count of hours on a present-day clock;
  // it reads 0 instead.
  EXPECT_EQ(ladderRules()->value(6), "0");
}

TEST_F(PvpRules, TheTrailingTextFollowsTheHoursNumber) {
  ladderOpen({{"FirstJoinT", 0}}, {{"Section", 1}}, nullptr);
  auto screen = ladderRules();
  engine::ui::Text* number = screen->valueLabel(6);
  ASSERT_NE(number, nullptr);
  ASSERT_NE(screen->afterhour(), nullptr);
  EXPECT_EQ(screen->afterhour()->getString(), ladderRulesScreen::kAfterHour);
  const float shortEnd = screen->afterhour()->getPositionX();
  // The text starts 5 units after the number's right end, so a longer number has to push it along.
  EXPECT_FLOAT_EQ(shortEnd, number->getPositionX() + number->getContentSize().width + 5);

  ladderOpen({{"FirstJoinT", serverSecsAgo(123456 * 3600LL)}}, {{"Section", 1}}, nullptr);
  // Refills the same screen, so the label pointer taken before now reads the new number; six
  // digits in place of one move the trailing text right.
  screen->setAllData();
  EXPECT_EQ(number->getString(), "123456");
  EXPECT_FLOAT_EQ(screen->afterhour()->getPositionX(), number->getPositionX() + number->getContentSize().width + 5);
  EXPECT_GT(screen->afterhour()->getPositionX(), shortEnd);
}

TEST_F(PvpRules, LadderRowsWithoutATableRowOrFigureReadADash) {
  struct Case {
    const char* what;
    Json rank;
    const char* band;
    std::array<std::string, 3> hourly;
  };
  const Case cases[] = {
      {"group 7", {{"LvlGroup", 7}, {"Section", 2}, {"Grade", 1}}, "—", {"350", "7", "20"}},
      {"no group", {{"Section", 2}, {"Grade", 1}}, "—", {"350", "7", "20"}},
      {"section 6", {{"LvlGroup", 2}, {"Section", 6}, {"Grade", 1}}, "—", {"—", "—", "—"}},
      {"grade 4", {{"LvlGroup", 2}, {"Section", 2}, {"Grade", 4}}, "—", {"—", "—", "—"}},
      {"diamond I", {{"LvlGroup", 6}, {"Section", 5}, {"Grade", 1}}, "(51-60组钻石I级 2400+积分)", {"800", "16", "47"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Empty season records and no LadderEnc leave the other rows without figures. Row 6 then reads
    // a dash, where a FirstJoinT of 0 that was sent reads 0.
    ladderOpen(Json::object(), c.rank, nullptr);
    auto screen = ladderRules();
    EXPECT_EQ(screen->value(3), c.band);
    EXPECT_EQ(screen->money(5)->values(), c.hourly);
    // Figures the records lack.
    for (int row : {1, 2, 6, 8, 9, 10}) EXPECT_EQ(screen->value(row), "—") << row;
    EXPECT_EQ(screen->money(7)->values(), (std::array<std::string, 3>{"—", "—", "—"}));
  }
}

TEST_F(PvpRules, TheLadderBoardUsesTheHallsLayoutAsItIs) {
  ladderOpen(Json::object(), Json::object(), nullptr);
  auto screen = ladderRules();
  const auto& parts = screen->parts();
  ASSERT_TRUE(parts.complete());
  EXPECT_EQ(parts.information->getParent(), ladderOwner.rulesPanel().get()) << "no second board loaded";
  EXPECT_EQ(parts.information->getContentSize(), (engine::Size{665, 330}));
  EXPECT_EQ(parts.data->getContentSize(), (engine::Size{665, 320}));
  // The ten data rows are fixed: no direction and no touch. The rules list keeps a direction, so
  // its 31 items can be scrolled.
  EXPECT_EQ(parts.data->getDirection(), engine::ui::ScrollView::Direction::None);
  EXPECT_FALSE(parts.data->isTouchEnabled());
  EXPECT_NE(parts.rules->getDirection(), engine::ui::ScrollView::Direction::None);
  EXPECT_EQ(parts.data->getItemCount(), 10u);
  EXPECT_EQ(parts.rules->getItemCount(), 31u);  // the spacer and 30 lines
  EXPECT_EQ(ladderRulesScreen::getRulesLabel().size(), 30u);
  for (int i : {9, 17, 22, 26, 30}) EXPECT_EQ(ladderRulesScreen::getRulesLabel()[i - 1], "") << i;
  EXPECT_EQ(screen->name(), "ladderRulesScreen");
}

TEST_F(PvpRules, WithoutAnyPanelNothingIsBuiltAndNothingBreaks) {
  RulesOwner none{nullptr};
  arenaRuleScreen arena;
  // With a null panel init builds nothing, and parts stays incomplete. setLab and setAllData must
  // cope with that, and value answers a dash for a row that does not exist.
  arena.init(none);
  arena.setLab();
  EXPECT_FALSE(arena.parts().complete());
  ladderRulesScreen ladder;
  ladder.init(none);
  ladder.setAllData();
  EXPECT_EQ(ladder.value(1), "—");
}

}  // namespace
}  // namespace orv::app::pvp_rules_test
