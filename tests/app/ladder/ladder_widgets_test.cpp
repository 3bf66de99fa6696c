// The duel screens' shared widgets: the compact card in its three forms, the
// detail card's two forms, grade line, emblem and hero row, and the rank row
// in its ladder and arena modes (places, tiers by place, the empty-list
// notice and back, built-in opponents' power, rewards rounded at the half,
// VIP badge and win-streak line).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "app/arena/ArenaEntries.h"
#include "app/common/LadderTierLook.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/config/BuildConfig.h"
#include "app/models/arena/challenger.h"
#include "app/props/arenanpcprop.h"
#include "app/props/arenarankenc.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/ladderlvlgroupprop.h"
#include "app/props/laddersectiongradeprop.h"
#include "app/uitab/arena/icon/playerIcon.h"
#include "app/uitab/common/ActorIcon.h"
#include "support/WorldBox.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/ladder/playerDetail.h"
#include "app/uitab/ladder/playerPanel.h"
#include "app/uitab/ladder/playerRank.h"
#include "support/ChineseText.h"
#include "support/InEachLanguage.h"
#include "support/LogCapture.h"
#include "support/ModelsFixture.h"

namespace orv::app::ladder_widgets_test {
namespace {

using Json = nlohmann::json;
using models_test::ModelsFixture;

// Builds n heroes whose values all follow from the slot: hero 3 has HeroID 3, Star 3, Color 30 and
// Lvl 23. The detail card test relies on HeroID starting at 1 and rising in order when it expects
// icon k to carry id k + 1. With n = 0 the list is an empty array, not a missing key.
Json heroFmt(int n) {
  Json lst = Json::array();
  for (int k = 1; k <= n; ++k) lst.push_back({{"HeroID", k}, {"Star", k}, {"Color", 10 * k}, {"Lvl", 20 + k}});
  return {{"Num", n}, {"HeroLst", lst}};
}

// A free-duel record as the ranking lists carry it.
Json duelRecord(int64_t id, std::optional<int64_t> score, int64_t ladRank) {
  Json base = {{"PlayerID", id}, {"MID", 4}, {"Lvl", 33}, {"Nickname", "Duelist" + std::to_string(id)}};
  // A missing score leaves the key out instead of writing null or 0, so the rank row meets a
  // record with no score at all. That case is kept apart from a score that is merely too low for a
  // tier.
  if (score) base["Score"] = *score;
  return {{"PlayerIf", {{"BaseIf", base}, {"DefPower", 12000}, {"HeroFmt", heroFmt(2)}}},
          {"LadRank", ladRank},
          {"State", 1}};
}

// A ladder entry as the hall's lists carry it.
Json ladderEntry(int64_t section, int64_t rank, int64_t season, int heroes, int64_t score = 1530) {
  // PlayerIf is flat here, while the free-duel and arena records nest the player under BaseIf.
  // ArnRank 12, ArnHTRnk 3 and Power 45678 are fixed, so the detail card's labels 3 to 5 must read
  // the same for every ladder case.
  return {
      {"PlayerIf", {{"PlayerID", 7001}, {"MID", 5}, {"Nickname", "Rook"}, {"Lvl", 35}}},
      {"SRankIf",
       {{"Section", section}, {"Score", score}, {"Grade", 2}, {"Rank", rank}, {"SeasonID", season}, {"LvlGroup", 4}}},
      {"ArnRank", 12},
      {"ArnHTRnk", 3},
      {"Power", 45678},
      {"HeroFmt", heroFmt(heroes)}};
}

// An arena ranking entry.
Json arenaEntry(int64_t id, int64_t rank, int64_t power, int64_t vip, int64_t streak) {
  // Starts from the shared arena entry and overrides only what these tests vary. The name "P" plus
  // the id and the level 30 that the tests expect are not set here. The single hero is why only
  // the first icon of the arena detail card may show.
  Json e = arena_entries::entry(id, rank, power);
  e["PlayerIf"]["BaseIf"]["VipLvl"] = vip;
  e["PlayerIf"]["HeroFmt"] = heroFmt(1);
  e["CurWS"] = streak;
  return e;
}

// Text colours are read back with an alpha channel, so the expected tier colour gets full alpha
// before the two are compared.
engine::Color4B rgba(engine::Color3B c) { return {c.r, c.g, c.b, 255}; }

// Base of all the tests below. The log capture is a member, so it is in place before a test body
// runs and sees everything logged during it; the detail card test uses it to find the missing
// key's name.
class LadderWidgets : public ModelsFixture {
 protected:
  orv::test::LogCapture logs;
};

// ---- the compact card ----------------------------------------------------------------------------

TEST_F(LadderWidgets, TheCompactCardShowsEachFormAndTakesTapsOnlyForARealPlayer) {
  // The card has to be in the scene and placed before it can be tapped: the tap at (145, 145)
  // lands 45 units in from its position on both axes.
  auto card = playerPanel::create();
  scene->addChild(card);
  card->setPosition(100, 100);
  int taps = 0;
  card->setCallBack([&] { ++taps; });
  auto tapCard = [&] { tap(145, 145); };

  // A ranked slot without a player.
  card->init(PlayerCardInfo{0, "Nobody", std::nullopt});
  EXPECT_FALSE(card->bg().isVisible());
  // A MID of 0 marks an empty slot for init, so the notice replaces the name even though the
  // record says "Nobody". Font size and position are checked as well because the notice has its
  // own, which a later init has to undo.
  EXPECT_EQ(card->name().getString(), getLangTxt("暂无信息"));
  EXPECT_FLOAT_EQ(card->name().getFontSize(), playerPanel::kNoInfoFontSize);
  EXPECT_FLOAT_EQ(card->name().getPositionX(), 0);
  tapCard();
  EXPECT_EQ(taps, 0);
  // Filled again with a real player it reacts.
  card->init(PlayerCardInfo{3, "Morrow", std::string("Lantern")});
  // The same card object is filled again, so init must bring back everything the empty form
  // changed: the frame, the normal font size and the reaction to taps.
  EXPECT_TRUE(card->bg().isVisible());
  EXPECT_EQ(card->icon().getTexture().name, "res/common/texture/head/actor/3.png");
  // The head lies inside its frame, the rim over its edge: a head reaching
  // past it stood on the card beside or under this one.
  EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(card->icon()), orv::test::worldBox(card->bg())));
  EXPECT_EQ(card->name().getString(), "Morrow");
  EXPECT_FLOAT_EQ(card->name().getFontSize(), playerPanel::kFontSize);
  EXPECT_EQ(card->unionLab().getString(), getLangTxt("公会：") + "Lantern");
  EXPECT_FALSE(card->imgLvl().isVisible());  // init leaves the badge alone
  tapCard();
  // The count is exactly 1 after two init calls, which shows both that the empty form swallowed
  // its tap and that filling the card again does not make the callback run twice per tap.
  EXPECT_EQ(taps, 1);
  card->init(PlayerCardInfo{3, "Morrow", std::nullopt});
  // A player without a union must clear the line left by the previous fill, or "Lantern" would
  // stay on a reused card.
  EXPECT_EQ(card->unionLab().getString(), "");
  // No record changes nothing.
  card->init(std::nullopt);
  card->initReady(std::nullopt);
  EXPECT_EQ(card->name().getString(), "Morrow");

  // Expected outcome of initReady: whether the frame shows, and which text stands in the name's
  // place.
  struct Ready {
    std::optional<int64_t> mid;
    std::string name;
    bool frame;
    std::string shown;
  };
  // Unlike init, initReady takes MID 0 as a real player; only an absent MID gives the notice. An
  // empty name falls back to the player id, so the second case shows "4242".
  for (const Ready& c :
       {Ready{0, "Ash", true, "Ash"}, Ready{6, "", true, "4242"}, Ready{std::nullopt, "Ash", false, "暂无信息"}}) {
    SCOPED_TRACE(c.shown);
    auto ready = playerPanel::create();
    ready->initReady(PlayerCardReady{4242, c.mid, 17, c.name, std::string("Hollow")});
    EXPECT_EQ(ready->bg().isVisible(), c.frame);
    EXPECT_EQ(ready->name().getString(), getLangTxt(c.shown));
    // The frameless case ends here because it has no MID, and the head path below dereferences it.
    if (!c.frame) continue;
    EXPECT_EQ(ready->icon().getTexture().name, playerPanel::headPath(*c.mid));
    EXPECT_EQ(ready->playerID().getString(), "ID:4242");
    EXPECT_EQ(ready->lv().getString(), "17");
    EXPECT_TRUE(ready->imgLvl().isVisible());
    EXPECT_EQ(ready->unionLab().getString(), getLangTxt("公会：") + "Hollow");
    // Half its natural size, the lines next to it.
    const float fw = ready->bg().getContentSize().width;
    // Scale times natural width is the width on screen, so the check holds whatever size the frame
    // picture has.
    EXPECT_FLOAT_EQ(ready->bg().getScale() * fw, playerPanel::kSide * playerPanel::kReadyScale);
    EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(ready->icon()), orv::test::worldBox(ready->bg())));
    EXPECT_LT(ready->name().getPositionX(), 100);
  }

  // The record form has its own rule for a missing MID: the frame is hidden and the name is blank,
  // with no notice, although the record names "Kite".
  auto row = playerPanel::create();
  row->initRecord(PlayerCardLog{77, std::nullopt, 3, "Kite"});
  EXPECT_FALSE(row->bg().isVisible());
  EXPECT_EQ(row->name().getString(), "");
  row->initRecord(PlayerCardLog{77, 8, 3, ""});
  EXPECT_TRUE(row->bg().isVisible());
  // An empty name falls back to the player id here too.
  EXPECT_EQ(row->name().getString(), "77");
  EXPECT_EQ(row->lv().getString(), "3");
  // The record form is drawn at 76/110 of kSide, again measured as the width on screen.
  EXPECT_FLOAT_EQ(row->bg().getScale() * row->bg().getContentSize().width, playerPanel::kSide * 76.0f / 110.0f);
}

// ---- the detail card -----------------------------------------------------------------------------

TEST_F(LadderWidgets, TheDetailCardsCaptionsSpeakTheBuildsLanguageAndStayInsideTheCard) {
  orv::test::inEachLanguage([&] {
    // The card is created inside the callback so that its captions are built under the language
    // being tested.
    auto card = ladderCard::playerDetail::create(1);
    // Index 2 is left out because that line has no caption, which the check after the loop
    // confirms.
    for (int i : {0, 1, 3, 4, 5}) {
      engine::ui::Text* cap = card->caption(i);
      ASSERT_NE(cap, nullptr) << i;
      EXPECT_FALSE(cap->getString().empty()) << i;
      // Chinese characters must be present exactly when the build is not English, so an
      // untranslated caption fails in one direction and a wrongly translated one in the other.
      EXPECT_EQ(orv::test::hasChineseText(cap->getString()), !config().isEnglish()) << cap->getString();
      // Takes the caption's x as its left edge and requires the right edge to stay strictly inside
      // the card's width.
      EXPECT_LT(cap->getPositionX() + cap->getContentSize().width, ladderCard::playerDetail::kWidth)
          << cap->getString();
    }
    EXPECT_EQ(card->caption(2), nullptr);
  });
}

// One full card is refilled for every case in every language, so each fill must overwrite what the
// last one left: an emblem has to vanish, and icons have to hide when five heroes are followed by
// one.
TEST_F(LadderWidgets, TheDetailCardFillsBothSectionsTheGradeLineTheEmblemAndTheHeroesFromTheRight) {
  auto full = ladderCard::playerDetail::create(1);
  auto arenaOnly = ladderCard::playerDetail::create(2);
  EXPECT_FLOAT_EQ(full->getContentSize().height, 345);
  EXPECT_FLOAT_EQ(arenaOnly->getContentSize().height, 275);
  EXPECT_FLOAT_EQ(full->getContentSize().width, 440);
  EXPECT_TRUE(full->layout("ladder")->isVisible());
  EXPECT_TRUE(full->div().isVisible());
  EXPECT_FALSE(arenaOnly->layout("ladder")->isVisible());
  EXPECT_FALSE(arenaOnly->div().isVisible());
  EXPECT_NE(full->layout("playerInfo"), nullptr);
  EXPECT_EQ(full->layout("nothing"), nullptr);

  // Group 4 and score 1530 are the values ladderEntry puts in its record. The expected line is
  // built from the shipped tables, so it follows them if their level ranges or grade names change.
  const auto* group = props::ladderlvlgroupprop().getProp(4);
  const auto* grade = props::laddersectiongradeprop().getDesc(1530);
  ASSERT_TRUE(group && grade);
  const std::string levels = std::to_string(group->BeginLvl) + "-" + std::to_string(group->EndLvl);
  orv::test::inEachLanguage([&](const std::string& lang) {
    const bool en = lang == "en";
    // Built inside the callback because pick() depends on the current language, and the two
    // languages also order the parts differently.
    const std::string seasonLine =
        en ? "Lv. " + levels + ", " + grade->Desc.pick() + ", No.3" : levels + "组" + grade->Desc.pick() + "级第3名";
    struct Case {
      int64_t section, rank, season;
      int heroes;
      std::optional<std::string> emblem;
      std::string line;
    };
    // Section 5 is the one whose emblem depends on rank: rank 3 gives tab_31, rank 4 gives tab_30.
    // Season 0 replaces the season line with the points group text, and section 6 has no emblem
    // although its line is still written.
    const std::vector<Case> cases = {
        {3, 3, 2, 3, "tab_28", seasonLine},      {3, 3, 0, 5, "tab_28", en ? "Tier points group" : "段位积分组"},
        {5, 3, 2, 1, "tab_31", seasonLine},      {5, 4, 2, 0, "tab_30", std::string("")},
        {1, 7, 2, 2, "tab_26", std::string("")}, {6, 3, 2, 2, std::nullopt, seasonLine},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "section " << c.section << " rank " << c.rank << " season " << c.season);
      full->setLadderData(ladderEntry(c.section, c.rank, c.season, c.heroes));
      EXPECT_EQ(full->emblem(), c.emblem);
      EXPECT_EQ(full->gradeImg().isVisible(), c.emblem.has_value());
      EXPECT_EQ(full->labVal(0).getString(), "1530");
      EXPECT_EQ(full->labVal(1).getString(), std::to_string(c.rank));
      // The line is compared only for the cases that name one.
      if (!c.line.empty()) {
        EXPECT_EQ(full->labVal(2).getString(), c.line);
      }
      EXPECT_EQ(full->labVal(3).getString(), "12");
      EXPECT_EQ(full->labVal(4).getString(), "3");
      EXPECT_EQ(full->labVal(5).getString(), "45678");
      EXPECT_EQ(full->player().name().getString(), "Rook");
      EXPECT_EQ(full->player().playerID().getString(), "ID:7001");
      for (int k = 0; k < ladderCard::playerDetail::kIcons; ++k) {
        // Icons are filled from index 0 up to the hero count and the rest stay hidden; with no
        // heroes all of them are hidden.
        EXPECT_EQ(full->icon(k).isVisible(), k < c.heroes) << "icon " << k;
        if (k < c.heroes) {
          ASSERT_TRUE(full->icon(k).params());
          EXPECT_EQ(full->icon(k).params()->id, k + 1);
        }
        if (k > 0) {
          // A higher index lies further left, so the first hero stands at the right end of the
          // row.
          EXPECT_LT(full->icon(k).getPositionX(), full->icon(k - 1).getPositionX());
        }
      }
    }
  });
  // An entry without a player changes nothing.
  full->setLadderData(Json{{"SRankIf", {{"Section", 2}}}});
  EXPECT_EQ(full->player().name().getString(), "Rook");
  // The rejected entry is reported by the name of the key it lacks, while the card keeps Rook from
  // the last valid fill.
  EXPECT_TRUE(logs.contains("PlayerIf"));

  // The arena form from a challenger; the ladder values stay.
  auto c = challenger::fromEntry(arenaEntry(20001, 9, 8800, 0, 0));
  ASSERT_TRUE(c);
  arenaOnly->setData(*c);
  EXPECT_EQ(arenaOnly->player().name().getString(), "P20001");
  // Both arena places show the 9 passed to arenaEntry.
  EXPECT_EQ(arenaOnly->labVal(3).getString(), "9");
  EXPECT_EQ(arenaOnly->labVal(4).getString(), "9");
  EXPECT_EQ(arenaOnly->labVal(5).getString(), "8800");
  EXPECT_TRUE(arenaOnly->icon(0).isVisible());
  EXPECT_FALSE(arenaOnly->icon(1).isVisible());
  // A challenger brings no ladder section, so this card never gets an emblem.
  EXPECT_EQ(arenaOnly->emblem(), std::nullopt);
}

// ---- the rank row --------------------------------------------------------------------------------

class RankRows : public LadderWidgets {
 protected:
  // create() alone does not choose a mode. init() makes a ladder row, to be filled with setData,
  // and initRank() an arena row, to be filled with setRankData.
  static playerRankPtr ladderRow() {
    auto row = playerRank::create();
    row->init();
    return row;
  }
  static playerRankPtr arenaRow() {
    auto row = playerRank::create();
    row->initRank();
    return row;
  }
};

// A place passed to setData wins over the record's LadRank. Number, plate and tier all follow the
// place that is shown: LadRank 9 with place 2 reads as second.
TEST_F(RankRows, LadderRowsShowThePlaceItsPlateAndTheTierByScoreAndPlace) {
  struct Case {
    std::optional<int64_t> score;
    int64_t ladRank;
    std::optional<int64_t> place;
    int64_t shown;
    std::optional<std::string> animation;
    std::optional<engine::Color3B> colour;
  };
  const engine::Color3B red{255, 0, 0}, cyan{0, 235, 255};
  // From 2000 points the tier depends on place as well: 2000 in third place gives tab_31 in red,
  // 2000 in fourth gives tab_30 in cyan. Below that only the score decides, as 1230 gives tab_27.
  // A negative or missing score has no tier, so no emblem and no tier text.
  const std::vector<Case> cases = {
      {2100, 1, std::nullopt, 1, "tab_31", red},
      {2100, 9, 2, 2, "tab_31", red},
      {2000, 3, std::nullopt, 3, "tab_31", red},
      {2000, 4, std::nullopt, 4, "tab_30", cyan},
      {2000, 0, 12, 12, "tab_30", cyan},
      {100, 5, std::nullopt, 5, "tab_26", engine::Color3B{255, 138, 4}},
      {1230, 5, std::nullopt, 5, "tab_27", engine::Color3B{205, 205, 205}},
      {1500, 5, std::nullopt, 5, "tab_28", engine::Color3B{255, 240, 0}},
      {1700, 5, std::nullopt, 5, "tab_29", engine::Color3B{236, 192, 255}},
      {-5, 5, std::nullopt, 5, std::nullopt, std::nullopt},
      {std::nullopt, 5, std::nullopt, 5, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // The -999 only labels a missing score in the failure message; it is not fed to the row.
    SCOPED_TRACE(testing::Message() << "score " << c.score.value_or(-999) << " shown " << c.shown);
    auto row = ladderRow();
    row->setData(duelRecord(20001, c.score, c.ladRank), c.place);
    EXPECT_EQ(row->rankLab().getString(), std::to_string(c.shown));
    EXPECT_EQ(row->bg().getTexture().name, playerRank::bgOfPlace(c.shown));
    EXPECT_FLOAT_EQ(row->bg().getContentSize().width, 700);
    EXPECT_EQ(row->gradeName(), c.animation);
    EXPECT_EQ(row->gradeImg().isVisible(), c.animation.has_value());
    EXPECT_EQ(row->label(0).getString(), "Duelist20001");
    EXPECT_EQ(row->label(3).getString(), "");
    // Every case with a colour also has a score, so the score can be dereferenced inside this
    // branch.
    if (c.colour) {
      EXPECT_EQ(row->label(1).getTextColor(), rgba(*c.colour));
      // Looked up with the shown place, not LadRank, since the two top tiers differ by place
      // alone.
      const auto look = ladderTierLookOf(c.score, c.shown);
      ASSERT_TRUE(look);
      EXPECT_EQ(row->label(1).getString(), look->tier->FieldName.pick());
      EXPECT_EQ(row->label(2).getString(), getLangTxt("积分: ") + std::to_string(*c.score));
    } else {
      EXPECT_EQ(row->label(1).getString(), "");
    }
    EXPECT_FALSE(row->vipBg().isVisible());
    EXPECT_TRUE(row->icon().isVisible());
  }
  // The four plates by place.
  EXPECT_STREQ(playerRank::bgOfPlace(1), "res/common/texture/background/bg_32.png");
  EXPECT_STREQ(playerRank::bgOfPlace(2), "res/common/texture/background/bg_33.png");
  EXPECT_STREQ(playerRank::bgOfPlace(3), "res/common/texture/background/bg_34.png");
  EXPECT_STREQ(playerRank::bgOfPlace(4), "res/common/texture/background/bg_35.png");
  // Places from the fourth on share one plate, checked at both 4 and 40.
  EXPECT_STREQ(playerRank::bgOfPlace(40), "res/common/texture/background/bg_35.png");
}

// One row goes through its states in order: no card attached, card attached but list empty, then
// filled again. The same tap point, (250, 55) inside the row, is used each time, so only the state
// can change the outcome.
TEST_F(RankRows, TheEmptyListNoticeAndBackAndTheTapThatPopsTheCardUp) {
  auto row = ladderRow();
  scene->addChild(row);
  row->setPosition(50, 200);
  auto card = ladderCard::playerDetail::create(1);
  card->setVisible(false);
  scene->addChild(card);
  auto list = engine::ui::Layout::create();
  auto catcher = engine::ui::Layout::create();
  // The list starts touchable and the catcher not. Opening the card swaps the two, which the
  // checks after the last tap rely on.
  list->setTouchEnabled(true);
  catcher->setTouchEnabled(false);
  // Without a card the tap does nothing.
  row->setData(duelRecord(20002, 1500, 7));
  tap(300, 255);
  EXPECT_FALSE(card->isVisible());
  row->setIntro(card, scene, RankRowOwner{list, catcher});

  row->setNoPlayer();
  EXPECT_TRUE(row->isNoPlayer());
  EXPECT_FALSE(row->isTouchEnabled());
  EXPECT_FALSE(row->icon().isVisible());
  EXPECT_FALSE(row->gradeImg().isVisible());
  // The notice picture is drawn without nine-slice stretching, while the place plates need it, so
  // the flag must go off here and come back on with the next player.
  EXPECT_FALSE(row->bg().isScale9Enabled());
  EXPECT_EQ(row->bg().getTexture().name, playerRank::kNoPlayer);
  EXPECT_EQ(row->rankLab().getString(), "");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(row->label(i).getString(), "") << i;
  // The card is attached by now, so this tap shows that the empty row itself refuses touches.
  tap(300, 255);
  EXPECT_FALSE(card->isVisible());

  // setData has to undo each change of the empty form: touch, icon, emblem, stretching and place
  // number. Otherwise a reused row would stay dead after an empty list.
  row->setData(duelRecord(20003, 1500, 7));
  EXPECT_FALSE(row->isNoPlayer());
  EXPECT_TRUE(row->isTouchEnabled());
  EXPECT_TRUE(row->icon().isVisible());
  EXPECT_TRUE(row->gradeImg().isVisible());
  EXPECT_TRUE(row->bg().isScale9Enabled());
  EXPECT_EQ(row->rankLab().getString(), "7");
  tap(300, 255);
  EXPECT_TRUE(card->isVisible());
  EXPECT_EQ(card->player().playerID().getString(), "ID:20003");
  EXPECT_EQ(card->emblem(), std::optional<std::string>("tab_28"));
  EXPECT_FALSE(list->isTouchEnabled());
  EXPECT_TRUE(catcher->isTouchEnabled());
  runFor(0.1);
  // The card pops in by growing past its full size, so it is caught above 1 after 0.1 s and must
  // have settled at exactly 1 after 0.5 s in all.
  EXPECT_GT(card->getScale(), 1.0f);
  runFor(0.4);
  EXPECT_FLOAT_EQ(card->getScale(), 1.0f);
  // The modes stay apart.
  row->setRankData(arenaEntry(20001, 9, 1, 0, 0));
  // This row was set up with init(), so arena data given to it must not create a challenger.
  EXPECT_FALSE(row->chlgObj());
}

TEST_F(RankRows, ArenaRowsShowPowerRewardVipAndTheStreakLine) {
  // Rewards with halves and smaller fractions.
  auto table = props::ArenaRankEnc::load(R"({"table": "arenarankenc", "keys": ["MinRank"],
    "columns": [{"name": "MinRank", "type": "int"}, {"name": "MaxRank", "type": "int"},
                {"name": "EncCoin", "type": "level", "arg": "r"}, {"name": "EncGold", "type": "level", "arg": "r"},
                {"name": "EncMedal", "type": "level", "arg": "r"}],
    "rows": [[1, 10, 100.5, 20.49, "return r + 0.5"]]})",
                                         "test arenarankenc");
  ASSERT_TRUE(table.ok());
  // The small table replaces the shipped one until the test ends, so the expected rewards do not
  // depend on shipped values. Its one row covers places 1 to 10.
  props::ScopedTableStandIn<props::ArenaRankEnc> standIn(*table.table);

  const double factor = props::arenanpcprop().getAddAttrTimes(2);
  // If the factor were 1, a built-in opponent's scaled power would equal the raw one and the case
  // of player 5 would prove nothing.
  ASSERT_NE(factor, 1.0);
  struct Case {
    int64_t id, rank, power, vip, streak;
    std::string power_shown;
    std::vector<std::string> money;
    std::vector<std::string> line;  // the five parts
  };
  const std::string open = getLangTxt("该战队在竞技场连胜 "), sep = getLangTxt(" 场,");
  // Rewards round at the half: 100.5 gives 101, 20.49 gives 20, and the medal formula gives 2.5,
  // shown as 3, for place 2 and 3.5, shown as 4, for place 3. Place 40 is outside the table's
  // range and leaves all three blank. Player 5 is the built-in opponent, whose power is multiplied
  // and cut to a whole number. Streaks of 10 and 15 share one phrase, and a streak of 0 leaves all
  // five parts blank.
  const std::vector<Case> cases = {
      {20001, 2, 1000, 0, 0, "1000", {"101", "20", "3"}, {"", "", "", "", ""}},
      {20002, 3, 999, 3, 1, "999", {"101", "20", "4"}, {open, "1", sep, getLangTxt(" 拿下了第一滴血!!"), ""}},
      {5,
       2,
       1001,
       0,
       10,
       std::to_string(static_cast<int64_t>(1001 * factor)),
       {"101", "20", "3"},
       {open, "10", sep, getLangTxt(" 已经超神了!!"), ""}},
      {20003, 2, 1000, 1, 15, "1000", {"101", "20", "3"}, {open, "15", sep, getLangTxt(" 已经超神了!!"), ""}},
      {20004, 40, 1000, 0, 2, "1000", {"", "", ""}, {open, "2", sep, getLangTxt(" 拿下了一次双杀!!"), ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player " << c.id << " streak " << c.streak);
    auto row = arenaRow();
    row->setRankData(arenaEntry(c.id, c.rank, c.power, c.vip, c.streak));
    ASSERT_TRUE(row->chlgObj());
    EXPECT_EQ(row->rankLab().getString(), std::to_string(c.rank));
    EXPECT_EQ(row->bg().getTexture().name, playerRank::bgOfPlace(c.rank));
    // Arena rows are 685 wide whatever plate they carry, against 700 for ladder rows.
    EXPECT_FLOAT_EQ(row->bg().getContentSize().width, 685);
    EXPECT_EQ(row->name().getString(), "P" + std::to_string(c.id));
    EXPECT_EQ(row->power().getString(), c.power_shown);
    EXPECT_EQ(row->vipBg().isVisible(), c.vip > 0);
    // The level is written even when it is 0; hiding the badge is what keeps that 0 off the
    // screen.
    EXPECT_EQ(row->vipLab().getString(), std::to_string(c.vip));
    EXPECT_EQ(row->icon().lvlLab()->getString(), "30");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(row->money(i).getString(), c.money[static_cast<size_t>(i)]) << "reward " << i;
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(row->streakPart(i).getString(), c.line[static_cast<size_t>(i)]) << "part " << i;
    // One line: each part starts where the one before it ends.
    for (int i = 1; i < 5; ++i)
      EXPECT_FLOAT_EQ(row->streakPart(i).getPositionX(),
                      row->streakPart(i - 1).getPositionX() + row->streakPart(i - 1).getContentSize().width);
  }
  // A tap opens the player's info.
  auto row = arenaRow();
  // The rows in the loop were never in the scene, so the tap needs a fresh one that is.
  scene->addChild(row);
  row->setRankData(arenaEntry(20009, 4, 10, 0, 0));
  // The last opened panel is shared state that outlives a test. Clearing it first means the check
  // can only pass through the tap below.
  PanelShowPlayerInfo::lastOpened().reset();
  tap(350, 55);
  ASSERT_TRUE(PanelShowPlayerInfo::lastOpened());
  EXPECT_EQ(PanelShowPlayerInfo::lastOpened()->PlayerID, 20009);
}

// Every text a node shows, its own and its descendants'.
void shownTexts(const engine::Node& n, std::vector<std::string>& out) {
  // Only the node's own visible flag is read, and children are visited even under a hidden parent.
  // The language checks therefore also cover text that is waiting to be shown.
  if (auto* t = dynamic_cast<const engine::ui::Text*>(&n); t && t->isVisible() && !t->getString().empty())
    out.push_back(t->getString());
  for (const auto& c : n.getChildren()) shownTexts(*c, out);
}

TEST_F(RankRows, AnArenaRowReadsEnglishInTheEnglishBuildCaptionsAndStreakLineIncluded) {
  // The language is changed on a copy of the build settings and applied for the rest of the test.
  // Rows must be created after that point so that captions set at creation are English too.
  BuildConfig en = config();
  en.ORVANE_LANGUAGE = "en";
  ScopedBuildConfig use(en);
  const struct {
    int64_t streak;
    std::string line;
  } cases[] = {{1, "Arena wins in a row: 1, first blood!!"},
               {5, "Arena wins in a row: 5, penta kill!!"},
               {10, "Arena wins in a row: 10, beyond godlike!!"},
               {15, "Arena wins in a row: 15, beyond godlike!!"}};
  for (const auto& c : cases) {
    auto row = arenaRow();
    row->setRankData(arenaEntry(20002, 3, 999, 3, c.streak));
    std::string line;
    // Joining the five parts also checks the spaces and commas between them, which checking each
    // part alone could miss.
    for (int i = 0; i < 5; ++i) line += row->streakPart(i).getString();
    EXPECT_EQ(line, c.line);
    std::vector<std::string> texts;
    shownTexts(*row, texts);
    for (const auto& t : texts) EXPECT_FALSE(orv::test::hasChineseText(t)) << "streak " << c.streak << ": " << t;
  }
  // The ladder's row too: its points caption.
  auto ladder = ladderRow();
  // The ladder row is read straight after init, before any record is set, so this covers the text
  // that init itself puts there.
  std::vector<std::string> texts;
  shownTexts(*ladder, texts);
  for (const auto& t : texts) EXPECT_FALSE(orv::test::hasChineseText(t)) << t;
}

}  // namespace
}  // namespace orv::app::ladder_widgets_test
