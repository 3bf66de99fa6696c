// What a tap on a row hands the player-info popup, board by board: the
// player alone for the total-power and recharge rows, the seal count for
// the invasion rows, the damage, line-up power and line-up for the union
// chapter damage rows, the accumulated damage for the world-boss rows; and
// the damage rows' line-up power read from their HeroInfo text.
#include "app/rankList/BoardsFixture.h"

#include "app/common/LangM.h"

#include "app/models/worldboss/WorldBossM.h"
#include "app/uitab/rankList/evil/EvilRankItem.h"
#include "app/uitab/rankList/unionDmg/DmgItem.h"
#include "app/uitab/rankList/unionDmg/DmgRankLst.h"
#include "app/uitab/rankList/worldboss/rankItem.h"
#include "app/uitab/rankList/worldboss/worldbossRankList.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::boards_popup_test {
namespace {

using boards_fixture::boardPlayer;
using Json = nlohmann::json;

class BoardPopups : public boards_fixture::BoardsFixture {};

// Shared by the damage and world-boss rows. The damage row shows its Power, 4321, while the
// world-boss row shows accumulated damage and merely passes this text on to the popup.
const std::string kPopupHeroInfo = R"({"Power": 4321, "HeroFmt": {"HeroLst": [{"HeroID": 2, "Lvl": 30}]}})";

// For each board, one scripted row of player 30007 is loaded, its three labels are compared, and
// then it is tapped to see what the popup was given.
TEST_F(BoardPopups, ARowTapHandsThePopupThePlayerAndWhatItsBoardCounts) {
  struct Case {
    const char* what;
    int rtype;
    bool fromUnion;
    int key;
    const char* request;
    const char* reply;
    const char* listField;
    Json row;  // of player 30007
    std::string caption, value, lower;
    // Absent where the board hands over the player alone; otherwise the exact record, with its
    // type tag, that the popup must receive.
    std::optional<Json> source;
  };
  // The lower label normally shows the union, or the not-joined text when UnionID is 0. On damage
  // rows it shows MaxDmg instead, as the value place is taken by the line-up power. With the
  // HeroInfo "{Power" no power can be read, so the value stays blank, yet the popup still gets the
  // raw text unchanged.
  const Case cases[] = {
      {"total power", 1, false, 2, "msgid_P_GET_ALLHP_REQ", "msgid_P_GET_ALLHP_ACK", "RankLst",
       Json{{"PlayerIf", boardPlayer(30007, 8801)}, {"Power", 777}}, "战力", "777", "U8801", std::nullopt},
      {"all-server recharge", 2, false, 3, "msgid_P_GET_PLAYER_LJRG_REQ", "msgid_P_GET_PLAYER_LJRG_ACK", "RankLst",
       Json{{"PlayerIf", boardPlayer(30007)}, {"LJRecGold", 640}}, "累计钻石", "640", "未加入", std::nullopt},
      {"invasion", 1, false, 5, "msgid_P_GET_EVIL_KN_REQ", "msgid_P_GET_EVIL_KN_ACK", "RankLst",
       Json{{"PlayerIf", boardPlayer(30007)}, {"KillNum", 12}}, "封印数", "12", "未加入",
       Json{{"type", "evil"}, {"KillNum", 12}}},
      {"union chapter damage", 1, true, 7, "msgid_P_GET_INS_CPT_DMG_LST_REQ", "msgid_P_GET_INS_CPT_DMG_LST_ACK",
       "RPDLst", Json{{"PlayerIf", boardPlayer(30007, 8801)}, {"MaxDmg", 9876}, {"HeroInfo", kPopupHeroInfo}}, "战力",
       "4321", "9876", Json{{"type", "DmgRankLst"}, {"MaxDmg", 9876}, {"HeroInfo", kPopupHeroInfo}}},
      {"a damage row whose HeroInfo does not decode", 1, true, 7, "msgid_P_GET_INS_CPT_DMG_LST_REQ",
       "msgid_P_GET_INS_CPT_DMG_LST_ACK", "RPDLst",
       Json{{"PlayerIf", boardPlayer(30007)}, {"MaxDmg", 5}, {"HeroInfo", "{Power"}}, "战力", "", "5",
       Json{{"type", "DmgRankLst"}, {"MaxDmg", 5}, {"HeroInfo", "{Power"}}},
      {"world boss", 1, false, 6, "msgid_P_GET_WB_RANK_REQ", "msgid_P_GET_WB_RANK_ACK", "RankLst",
       Json{{"Rank", 1}, {"PlayerIf", boardPlayer(30007)}, {"LJDmg", 55555}, {"HeroInfo", kPopupHeroInfo}}, "累计伤害",
       "55555", "未加入", Json{{"type", "WBDmgRankLst"}, {"LJDmg", 55555}, {"HeroInfo", kPopupHeroInfo}}},
  };
  // The world-boss board sends its request only while the boss is open, so without this its case
  // would wait in vain for the request.
  WorldBossM->setIsOpen(1000);
  ASSERT_TRUE(WorldBossM->getIsOpen());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json body = reply(c.listField, Json::array({c.row}));
    if (c.fromUnion) {
      // In union mode, opening the screen itself sends the damage request, so openBoards is the
      // action being waited for. No key is pressed, and chapter 4 must come back as ChapterID.
      answered(c.request, c.reply, body, [&] { openBoards(true, 4, c.rtype); });
      EXPECT_EQ(bodiesOf(c.request).back(), (Json{{"ChapterID", 4}}));
    } else {
      // Scripted before the recharge screen opens, so that a request sent during opening already
      // finds its reply.
      if (c.rtype == UIRankListController::kRecharge)
        peer.answer("msgid_P_GET_UNIONWL_REQ", "msgid_P_GET_UNIONWL_ACK", R"({"ErrCode": 0, "Type": 2})");
      openBoards(false, std::nullopt, c.rtype);
      answered(c.request, c.reply, body, [&] { ctrl->onKey(c.key); });
      // The server keeps the frames of earlier cases too, so only the latest body belongs to this
      // one.
      EXPECT_EQ(bodiesOf(c.request).back(), (Json{{"Ext", 0}}));
    }
    // The cast goes to the shared list base, which lets one loop read the rows of all these
    // boards.
    auto* b = dynamic_cast<HpTopList*>(ctrl->board(c.key, 1));
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->rankPanel().size(), 1u);
    HpTopItem& row = *b->rankPanel()[0];
    EXPECT_EQ(row.powerTitleLab()->getString(), getLangTxt(c.caption) + ": ");
    EXPECT_EQ(row.powerLab()->getString(), c.value);
    // Only the not-joined text is a language key; union names and damage figures are compared as
    // they stand.
    EXPECT_EQ(row.unionLab()->getString(), c.lower == "未加入" ? getLangTxt(c.lower) : c.lower);
    // lastOpened is static and outlives the screen. Since the cases share player 30007, a record
    // left by the previous case could pass the ID check even if this tap opened nothing.
    PanelShowPlayerInfo::lastOpened().reset();
    tapRow(row);
    ASSERT_TRUE(PanelShowPlayerInfo::lastOpened());
    EXPECT_EQ(PanelShowPlayerInfo::lastOpened()->PlayerID, 30007);
    EXPECT_EQ(PanelShowPlayerInfo::lastOpened()->fromTarData, c.source);
    ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
    pumpReplies();
  }
}

// Checks the closed notice as laid out text, in each language, then that it follows the board:
// hidden when another key is chosen and back on return.
TEST_F(BoardPopups, TheWorldBossClosedSaysSoInsideItsListAndTheBoardLeftKeepsNoLine) {
  // Wrapping and box size depend on the measured glyphs, so the font-based text service is set
  // before any screen is built.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  WorldBossM->setIsOpen(1);
  ASSERT_FALSE(WorldBossM->getIsOpen());
  // The screen is opened and destroyed inside the callback, so its texts are built anew under the
  // language in force.
  orv::test::inEachLanguage([&] {
    openBoards();
    ctrl->onKey(6);
    pumpReplies();
    auto* closed = dynamic_cast<HpTopList*>(ctrl->board(6, 1));
    ASSERT_NE(closed, nullptr);
    ASSERT_NE(closed->lst(), nullptr);
    ASSERT_TRUE(closed->emptyNote().shown());
    const engine::ui::Text* line = closed->emptyNote().line();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getString(), getLangTxt(worldbossRankList::kClosedText));
    // The line's box is compared with the list's in world coordinates, because the two nodes need
    // not share a parent.
    EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*line), orv::test::worldBox(*closed->lst())))
        << line->getString();
    // A text can fit its box by being cut short, so an ellipsis in any wrapped line counts as a
    // failure too.
    for (const std::string& l : line->getLines()) EXPECT_EQ(l.find("..."), std::string::npos) << l;
    ctrl->onKey(2);
    pumpReplies();
    EXPECT_FALSE(closed->emptyNote().shown());
    // No frames are pumped before the next check: the notice must be back as soon as the key is
    // chosen, without waiting for a reply.
    ctrl->onKey(6);
    EXPECT_TRUE(closed->emptyNote().shown());
    ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
    pumpReplies();
  });
}

// Two halves: while closed, the board must neither ask nor disturb the stored standing; once open,
// the stored standing must follow the reply's SelfRank.
TEST_F(BoardPopups, TheWorldBossClosedAsksNothingAndTheOwnRankComesFromSelfRank) {
  WorldBossM->setIsOpen(1);
  ASSERT_FALSE(WorldBossM->getIsOpen());
  openBoards();
  // A known standing is stored beforehand, so that the later comparison with 5 and 77 shows that
  // visiting the closed board left it alone.
  RankM->setWorldboss(5, 77);
  const size_t before = peer.framesNamed("msgid_P_GET_WB_RANK_REQ").size();
  ctrl->onKey(6);
  pumpReplies();
  EXPECT_EQ(peer.framesNamed("msgid_P_GET_WB_RANK_REQ").size(), before);
  auto* closed = dynamic_cast<HpTopList*>(ctrl->board(6, 1));
  ASSERT_NE(closed, nullptr);
  // No list at all, as opposed to an empty one, since no reply ever arrived.
  EXPECT_FALSE(closed->ranklst());
  EXPECT_EQ(RankM->getWorldboss(), (RankWorldbossInfo{5, 77}));
  ScenesM->destroyCCSUI(ui->getRealName());
  pumpReplies();

  struct Case {
    const char* what;
    Json reply;
    RankWorldbossInfo entry;
  };
  // The own player sits in these rows at rank 2 with 800 damage as a decoy: if the board searched
  // the rows, those numbers would turn up in the standing.
  Json rows = Json::array({Json{{"Rank", 1}, {"PlayerIf", boardPlayer(30007)}, {"LJDmg", 900}},
                           Json{{"Rank", 2}, {"PlayerIf", boardPlayer(me)}, {"LJDmg", 800}}});
  // The first case must store 41 and 12, not 2 and 800. The order matters: the next case then has
  // to clear that stored pair, which shows that a reply without SelfRank empties the standing
  // rather than keeping the old one.
  const Case cases[] = {
      {"listed", Json{{"ErrCode", 0}, {"RankLst", rows}, {"SelfRank", {{"Rank", 41}, {"LJDmg", 12}}}}, {41, 12}},
      // The rows are not searched: the reply's SelfRank alone counts.
      {"no SelfRank", Json{{"ErrCode", 0}, {"RankLst", rows}}, {std::nullopt, std::nullopt}},
      {"an unreadable SelfRank",
       Json{{"ErrCode", 0}, {"RankLst", rows}, {"SelfRank", {{"Rank", "x"}}}},
       {std::nullopt, std::nullopt}},
  };
  WorldBossM->setIsOpen(1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openBoards();
    answered("msgid_P_GET_WB_RANK_REQ", "msgid_P_GET_WB_RANK_ACK", c.reply, [&] { ctrl->onKey(6); });
    auto* b = dynamic_cast<HpTopList*>(ctrl->board(6, 1));
    ASSERT_NE(b, nullptr);
    // The two rows are shown in all three cases, so a missing or unreadable SelfRank costs only
    // the standing and not the list.
    EXPECT_EQ(b->rankPanel().size(), 2u);
    EXPECT_EQ(RankM->getWorldboss(), c.entry);
    ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
    pumpReplies();
  }
}

}  // namespace
}  // namespace orv::app::boards_popup_test
