// The shop's fight records panel against a loopback game server: pages of
// five rows, the two tabs asking once each, the newest defence saved over the
// whole list (the screen's marker agrees with it), the sides and colours of
// a row, replay and share, entries that cannot be drawn, and replies after
// the panel closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BattleM.h"
#include "app/GameDataM.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/privateShop/ShopPanelsHost.h"
#include "app/uitab/privateShop/record/privateShopRecord.h"
#include "base/Random.h"
#include "support/DrawnTexts.h"
#include "support/LogCapture.h"
#include "support/WorldBox.h"

namespace orv::app::shop_record_test {
namespace {

using Json = nlohmann::json;
using priShop::privateShopRecord;
using priShop::privateShopRecordItem;
using priShop::ShopLogKind;

constexpr int64_t kRecMe = 9001;  // the fixture's player
constexpr const char* kPubReq = "msgid_P_GET_MSHOP_PUBLOG_REQ";
constexpr const char* kPubAck = "msgid_P_GET_MSHOP_PUBLOG_ACK";
constexpr const char* kPerReq = "msgid_P_GET_MSHOP_PERLOG_REQ";
constexpr const char* kPerAck = "msgid_P_GET_MSHOP_PERLOG_ACK";

// Gives the name of the texture behind an image, so pictures can be compared as paths. The sides
// test reads an empty name as a picture that was not set.
std::string recPic(engine::ui::ImageView& v) { return v.getTexture().name; }

// MID ends up in the path of the head picture: a defender sent with MID 8 is expected to show
// actor/8.png.
Json recPlayer(int64_t id, const std::string& name, int mid = 4, int lvl = 33) {
  return {{"PlayerID", id}, {"MID", mid}, {"Lvl", lvl}, {"Nickname", name}};
}
// The result is the attacker's: 1 is drawn as a win for the left side, 0 as a loss. DpsData stands
// for the stored replay; with an empty text the row offers neither replay nor share.
Json recLogIf(int64_t idx, int64_t chlg, int64_t beChlg, int64_t time, Json rlt = 1, std::string dps = "dps") {
  return {{"Idx", idx},
          {"ChlgID", chlg},
          {"BeChlgID", beChlg},
          {"ChlgTime", time},
          {"ChlgRlt", std::move(rlt)},
          {"DpsData", std::move(dps)}};
}
// Both names carry the record's index, so a row can be traced back to its record: index 4 gives
// "C4" against "G4". A guard of 0 sends a defender with id 0 and no name, which the row shows as
// the merchant's guard.
Json recPublic(int64_t idx, int64_t time, int64_t chlg = 500, int64_t guard = 600) {
  return {{"LogIf", recLogIf(idx, chlg, guard, time)},
          {"ChlgPIf", recPlayer(chlg, "C" + std::to_string(idx))},
          {"BeChlgPIf", guard ? recPlayer(guard, "G" + std::to_string(idx)) : recPlayer(0, "")}};
}
// A personal record: the player defended when `beChlg` is the player.
Json recPersonal(int64_t idx, int64_t chlg, int64_t beChlg, int64_t time, Json rlt = 1) {
  // BaseIf describes the other side alone. The player's own name, head and level are not in a
  // personal record, so the row has to take them from the player's data.
  return {{"LogIf", recLogIf(idx, chlg, beChlg, time, std::move(rlt))},
          {"BaseIf", {{"MID", 12}, {"Lvl", 33}, {"Nickname", "Rook"}}}};
}
Json recReply(Json lst) { return {{"ErrCode", 0}, {"LogLst", std::move(lst)}}; }

class ShopRecordPanel : public shop_panels_host::ShopPanelsFixture {
 protected:
  // The panel on the host's layer, its public list answered with `pub`.
  privateShopRecord& open(const Json& pub) {
    // The answer is registered before the panel exists, because the panel asks for the public list
    // by itself once it is opened.
    peer.answer(kPubReq, kPubAck, pub.dump());
    panel = privateShopRecord::create(host, [this] { ++markerHidden; });
    layer().addChild(panel, privateShopRecord::kZ);
    served(kPubReq);
    return *panel;
  }
  void tapTab(const char* name) {
    tapNode(*panel->tab(name));
    settle(0.1);
  }
  // Reads the stored index from the slot of this player. A missing or non-integer value comes back
  // as nullopt, so a comparison with an expected index fails instead of throwing.
  std::optional<int64_t> savedIdx() {
    GameDataM->setState(GAMEDATA_SLOT_PLAYER, kRecMe);
    auto v = GameDataM->getDataByKey(privateShopRecord::kSavedKey);
    return v && v->is_number_integer() ? std::optional<int64_t>(v->get<int64_t>()) : std::nullopt;
  }
  // Writes through the same slot and key that savedIdx reads, so the two must change together.
  void store(int64_t idx) {
    GameDataM->setState(GAMEDATA_SLOT_PLAYER, kRecMe);
    GameDataM->save(privateShopRecord::kSavedKey, idx);
  }
  // The left name of a row is the attacker's, also when the attacker is not the player, so this
  // lists the attackers in drawn order.
  std::vector<std::string> attackers() const {
    std::vector<std::string> out;
    for (const auto& r : panel->rows()) out.push_back(r->ourName().getString());
    return out;
  }

  std::shared_ptr<privateShopRecord> panel;
  // A count and not a flag, so that a second call of the callback would show.
  int markerHidden = 0;
};

TEST_F(ShopRecordPanel, TwentyThreeRecordsPageByFivesNewestFirstAndTheFifthScrollAddsNothing) {
  ASSERT_NO_FATAL_FAILURE(connect());
  Json lst = Json::array();
  // 7 and 23 share no factor, so the remainders run through 0 to 22 once each and no two records
  // have the same time. Record 1 is 700 seconds old, record 2 is 1400 and record 23 is 0, so the
  // order sent is not the order wanted.
  for (int k = 1; k <= 23; ++k) lst.push_back(recPublic(k, serverAt(-100 * ((k * 7) % 23))));  // shuffled times
  privateShopRecord& p = open(recReply(lst));
  EXPECT_EQ(bodies(kPubReq), std::vector<Json>{Json({{"Ext", 0}})});
  EXPECT_EQ(p.title(), getLangTxt("当前神秘商店战讯"));
  EXPECT_EQ(p.selected(), privateShopRecord::kCurrentTab);
  // The chosen tab is disabled, so a list can be chosen again only by way of the other tab.
  EXPECT_FALSE(p.tab(privateShopRecord::kCurrentTab)->isEnabled());
  // Step 0 is what opening the panel shows, and each later step is one scroll. The fourth scroll
  // brings the last three rows, 20 to 23, and the fifth must leave the count alone.
  const size_t rows[] = {5, 10, 15, 20, 23, 23};
  for (size_t step = 0; step < std::size(rows); ++step) {
    SCOPED_TRACE(step);
    if (step > 0) scrollToBottom(*p.list());
    EXPECT_EQ(p.rows().size(), rows[step]);
    EXPECT_EQ(p.list()->getItemCount(), rows[step]);
    EXPECT_EQ(p.finishLoad(), step >= 4);
    EXPECT_EQ(p.list()->isBounceEnabled(), step >= 4);
  }
  // Checked across all 23 rows, so it also covers the page borders: sorting each page by itself
  // would fail here.
  for (size_t i = 1; i < p.rows().size(); ++i)
    EXPECT_GE(p.rows()[i - 1]->sides()->chlgTime, p.rows()[i]->sides()->chlgTime) << i;
}

TEST_F(ShopRecordPanel, TheNewestDefenceOfTheWholeListIsSavedAndTheMarkerAgreesWithIt) {
  struct Case {
    const char* what;
    Json lst;
    int64_t storedBefore;
    int64_t savedAfter;
    size_t rows;
  };
  // In the first case record 8 is the newest, but the player attacked in it, so 9, the newer of
  // the two defences, is saved. In the second the player only attacked, so the stored 5 must
  // survive. The empty list of the third is filled in the loop.
  const Case cases[] = {
      {"three records, two defences",
       Json::array({recPersonal(7, 500, kRecMe, serverAt(-300)), recPersonal(9, 501, kRecMe, serverAt(-100)),
                    recPersonal(8, kRecMe, 600, serverAt(-50))}),
       0, 9, 3},
      {"no defence: the saved index stays",
       Json::array({recPersonal(3, kRecMe, 600, serverAt(-300)), recPersonal(4, kRecMe, 0, serverAt(-100))}), 5, 5, 2},
      {"the only defence behind 24 newer fights", Json::array(), 0, 31, 4},
  };
  ASSERT_NO_FATAL_FAILURE(connect());
  priShopM->init(shop(0, 1800, guard(kRecMe, 1)));  // the player guards: the marker counts
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json lst = c.lst;
    if (lst.empty()) {
      for (int k = 1; k <= 24; ++k) lst.push_back(recPersonal(100 + k, kRecMe, 600, serverAt(-k)));
      // With 24 fights aged 1 to 24 seconds in front of it, this defence sorts last. Saving 31
      // therefore shows that the whole list is searched and not just the rows built so far.
      lst.push_back(recPersonal(31, 700, kRecMe, serverAt(-1000)));
    }
    // Replaces what the previous case saved, so that each case starts from its own index.
    store(c.storedBefore);
    // Frames of earlier cases stay in the peer's record, so the wait below is for one more than
    // were there before.
    const size_t asked = peer.framesNamed(kPerReq).size();
    peer.answer(kPerReq, kPerAck, recReply(lst).dump());
    open(recReply(Json::array()));
    tapTab(privateShopRecord::kOneselfTab);
    served(kPerReq, asked + 1);
    EXPECT_EQ(bodies(kPerReq).back(), (Json{{"OpenType", 0}}));
    EXPECT_EQ(panel->title(), getLangTxt("我的神秘商店战讯"));
    EXPECT_EQ(panel->rows().size(), c.rows);
    EXPECT_EQ(savedIdx(), c.savedAfter);
    // The shop screen's entry check over the same list lights nothing now.
    EXPECT_FALSE(shopReplies::recordMarkerShown(shopReplies::readLogs(recReply(lst)), savedIdx()));
    panel->close();
  }
}

TEST_F(ShopRecordPanel, TheSidesOfARowByKindAndTheAttackersResult) {
  // The left side is the attacker and the right side the defender, whichever of them is the
  // player.
  struct Case {
    const char* what;
    ShopLogKind kind;
    Json entry;
    int playerLvl;
    std::string left, right;
    int64_t rightHead;
    std::string rightLvl;
    const char* bg;  // nullptr: uncoloured
    bool profile;    // the right head opens the defender's profile
  };
  const std::string npc = getLangTxt(privateShopRecordItem::kNpcName);
  // The colour follows the attacker, so the first case has the winning background although the
  // player lost. The merchant's guard takes the player's level, 20 or 40, and not the 33 in the
  // record. A result of 7 is neither win nor loss and leaves the row uncoloured. The profile opens
  // only in the last case, a public fight with a real player defending.
  const Case cases[] = {
      {"an attacker beat the player", ShopLogKind::Personal, recPersonal(1, 500, kRecMe, serverAt(-60)), 20, "Rook",
       "Aster", 1, "20", record::kWinBg, false},
      {"the player lost to a guarding player", ShopLogKind::Personal, recPersonal(2, kRecMe, 600, serverAt(-60), 0), 20,
       "Aster", "Rook", 12, "33", record::kLoseBg, false},
      {"the player against the merchant's guard", ShopLogKind::Personal, recPersonal(3, kRecMe, 0, serverAt(-60)), 20,
       "Aster", npc, privateShopRecordItem::kNpcHead, "20", record::kWinBg, false},
      {"a public fight against the merchant's guard at level 40", ShopLogKind::Public,
       recPublic(4, serverAt(-60), 500, 0), 40, "C4", npc, privateShopRecordItem::kNpcHead, "40", record::kWinBg,
       false},
      {"a result of 7", ShopLogKind::Public,
       Json{{"LogIf", recLogIf(5, 500, 600, serverAt(-60), 7)},
            {"ChlgPIf", recPlayer(500, "C5")},
            {"BeChlgPIf", recPlayer(600, "G5", 8, 50)}},
       20, "C5", "G5", 8, "50", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the row is filled, because the level of the player, or of the merchant's guard,
    // is taken from here.
    Player->setLvl(c.playerLvl);
    const auto logs = shopReplies::readLogs(recReply(Json::array({c.entry})));
    ASSERT_EQ(logs.size(), 1u);
    auto row = privateShopRecordItem::create();
    ASSERT_TRUE(row->setData(logs[0], c.kind));
    EXPECT_EQ(row->ourName().getString(), c.left);
    EXPECT_EQ(row->enemyName().getString(), c.right);
    EXPECT_EQ(recPic(row->enemyHead().icon()), "res/common/texture/head/actor/" + std::to_string(c.rightHead) + ".png");
    EXPECT_EQ(row->enemyHead().lv().getString(), c.rightLvl);
    EXPECT_EQ(row->enemyHead().isTouchEnabled(), c.profile);
    EXPECT_EQ(row->desc().getString(), getLangTxt("挑战"));
    EXPECT_EQ(row->resNum(0).getString(), getLangTxt("进攻方"));
    EXPECT_EQ(row->resNum(1).getString(), getLangTxt("守店方"));
    EXPECT_EQ(recPic(row->bg()), c.bg ? c.bg : "");
    if (c.bg) {
      const bool won = std::string(c.bg) == record::kWinBg;
      // The two logos are opposites: the attacker's on the left matches the background, the
      // defender's on the right shows the other result.
      EXPECT_EQ(recPic(row->ourLogo()), won ? record::kWinLogo : record::kLoseLogo);
      EXPECT_EQ(recPic(row->enemyLogo()), won ? record::kLoseLogo : record::kWinLogo);
    }
    ASSERT_TRUE(row->replayInfo());
    EXPECT_EQ(row->replayInfo()->CNickname, c.left);
    EXPECT_EQ(row->replayInfo()->BNickname, c.right);
    EXPECT_EQ(row->replayInfo()->PvpType, EPVP_Mshop);
    // The replay is identified by the time of the fight, not by the record's Idx, which is 1 to 5
    // in these cases.
    EXPECT_EQ(row->replayInfo()->BLIdx, serverAt(-60));
    // The note is drawn at random, so only its range can be checked here.
    EXPECT_GE(row->noteType(), 1);
    EXPECT_LE(row->noteType(), 62);
  }
}

// The names and the word between them share the row's strip in either
// language: each stays on the strip and off the word, a long one drawn
// smaller. The English word and the guard's English name once crossed.
TEST_F(ShopRecordPanel, TheNamesKeepClearOfTheChallengeWord) {
  struct Case {
    const char* language;
    const char* attacker;
    int64_t guard;  // 0: the merchant's guard
    const char* guardName;
  };
  const Case cases[] = {
      {"en", "Moss", 0, ""},
      {"en", "Wanderer of the Northern Wastes", 600, "Keeper of the Eastern Gate"},
      {"cn", "北境荒原的流浪者", 0, ""},
      {"cn", "苔", 600, "东门守望者之王"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + ": " + c.attacker);
    BuildConfig config;
    config.ORVANE_LANGUAGE = c.language;
    // In force before the row is created, so its texts come out in the case's language, and ended
    // with each pass, so the next case starts from the normal configuration.
    ScopedBuildConfig scoped(config);
    Json e = recPublic(1, serverAt(-60), 500, c.guard);
    e["ChlgPIf"]["Nickname"] = c.attacker;
    // With guard 0 the name shown is the translated one of the merchant's guard, so there is none
    // to put into the record.
    if (c.guard) e["BeChlgPIf"]["Nickname"] = c.guardName;
    auto row = privateShopRecordItem::create();
    ASSERT_TRUE(row->setData(shopReplies::readLogs(recReply(Json::array({e})))[0], ShopLogKind::Public));
    // The row is put on the layer before measuring, since the boxes compared are world boxes.
    layer().addChild(row);
    ASSERT_TRUE(row->desc().getParent());
    const engine::Rect strip = orv::test::worldBox(*row->desc().getParent());
    const engine::Rect word = orv::test::worldBox(row->desc());
    for (engine::ui::Text* name : {&row->ourName(), &row->enemyName()}) {
      const engine::Rect box = orv::test::worldBox(*name);
      EXPECT_FALSE(orv::test::drawnOver(box, word)) << name->getString() << " over " << row->desc().getString();
      // Only the left and right edges are compared: the names must not run out of the strip
      // sideways.
      EXPECT_GE(box.minX(), strip.minX()) << name->getString();
      EXPECT_LE(box.maxX(), strip.maxX()) << name->getString();
    }
    EXPECT_EQ(row->desc().getString(), getLangTxt("挑战"));
    row->removeFromParent();
  }
}

TEST_F(ShopRecordPanel, ReplayAndShareOnlyForAReplayUnderThreeDaysOld) {
  struct Case {
    const char* dps;
    int64_t ageSecs;
    bool shown;
  };
  // Both conditions must hold: an empty replay hides the buttons even after 60 seconds. Two days,
  // 172800 seconds, still shows them, while exactly three days, 259200, no longer does, so the
  // limit itself is excluded.
  const Case cases[] = {{"dps", 60, true}, {"", 60, false}, {"dps", 2 * 86400, true}, {"dps", 3 * 86400, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dps) + " " + std::to_string(c.ageSecs));
    Json e = recPublic(1, serverAt(-c.ageSecs));
    e["LogIf"]["DpsData"] = c.dps;
    auto row = privateShopRecordItem::create();
    ASSERT_TRUE(row->setData(shopReplies::readLogs(recReply(Json::array({e})))[0], ShopLogKind::Public));
    EXPECT_EQ(row->mv().isVisible(), c.shown);
    EXPECT_EQ(row->share().isVisible(), c.shown);
  }
}

TEST_F(ShopRecordPanel, TheReplayButtonPlaysTheAttackersStoredFightOfTheShopsKind) {
  auto row = privateShopRecordItem::create();
  // The challenger is 501 and not the helper's default 500, so the id in the request must come
  // from this record.
  ASSERT_TRUE(row->setData(shopReplies::readLogs(recReply(Json::array({recPublic(1, serverAt(-60), 501, 0)})))[0],
                           ShopLogKind::Public));
  layer().addChild(row);
  tapNode(row->mv());
  ASSERT_EQ(BattleM->replayRequests().size(), 1u);
  EXPECT_EQ(BattleM->replayRequests()[0].challengerId, 501);
  // The stored fight is requested by its time, the same value the row keeps as BLIdx.
  EXPECT_EQ(BattleM->replayRequests()[0].logIdx, serverAt(-60));
  EXPECT_EQ(BattleM->replayRequests()[0].pvpType, EPVP_Mshop);
}

TEST_F(ShopRecordPanel, TheNotesAreDrawnFromTheirOwnSequence) {
  std::vector<int> first, again;
  for (auto* out : {&first, &again}) {
    // The generator is shared by the rows, so seeding it once fixes the notes of the six rows that
    // follow. Drawing from another source, or an extra draw in between, could make the two runs
    // differ.
    privateShopRecordItem::noteRandom().seed(77);
    for (int k = 0; k < 6; ++k) {
      auto row = privateShopRecordItem::create();
      ASSERT_TRUE(row->setData(shopReplies::readLogs(recReply(Json::array({recPublic(k, serverAt(-5))})))[0],
                               ShopLogKind::Public));
      out->push_back(row->noteType());
    }
  }
  EXPECT_EQ(first, again);
}

TEST_F(ShopRecordPanel, EachTabAsksOnceAndTheMarkerHidesAtTheFirstOwnList) {
  ASSERT_NO_FATAL_FAILURE(connect());
  // The half second of delay outlasts the short waits of the tab taps below, so the own tab is
  // chosen a second time while its first request is still open.
  peer.answer(kPerReq, kPerAck, recReply(Json::array({recPersonal(2, 500, kRecMe, serverAt(-5))})).dump(), 0.5);
  open(recReply(Json::array({recPublic(1, serverAt(-5))})));
  // Back and forth before the own list arrives, then again after it.
  tapTab(privateShopRecord::kOneselfTab);
  tapTab(privateShopRecord::kCurrentTab);
  // The public rows come back from the list already held, while the own list is still on its way.
  EXPECT_EQ(panel->rows().size(), 1u);
  tapTab(privateShopRecord::kOneselfTab);
  served(kPerReq);
  settle(0.6);
  EXPECT_EQ(markerHidden, 1);
  EXPECT_EQ(attackers(), std::vector<std::string>{"Rook"});
  tapTab(privateShopRecord::kCurrentTab);
  EXPECT_EQ(attackers(), std::vector<std::string>{"C1"});
  tapTab(privateShopRecord::kOneselfTab);
  // Longer than the answer's delay, so a wrongly repeated request would have been answered and its
  // effects would show in the counts below.
  settle(0.6);
  EXPECT_EQ(peer.framesNamed(kPerReq).size(), 1u);
  EXPECT_EQ(peer.framesNamed(kPubReq).size(), 1u);
  EXPECT_EQ(markerHidden, 1);
  EXPECT_EQ(attackers(), std::vector<std::string>{"Rook"});
}

TEST_F(ShopRecordPanel, EntriesThatCannotBeDrawnGetNoRowAndAListThatIsNoneIsEmpty) {
  struct Case {
    const char* what;
    Json reply;
    std::vector<std::string> attackers;
    const char* logged;  // nullptr: nothing to report
  };
  Json noChallenger = recPublic(3, serverAt(-9));
  noChallenger.erase("ChlgPIf");
  Json nameless = recPublic(4, serverAt(-8));
  nameless["ChlgPIf"].erase("Nickname");
  // Of the four entries in the first case only the complete one, C5, becomes a row, so one bad
  // entry does not cost the others. A LogLst of the wrong type is logged, while a missing one
  // counts as an empty list without a report.
  const Case cases[] = {
      {"no LogIf, no challenger, a challenger without a name",
       recReply(
           Json::array({Json{{"ChlgPIf", recPlayer(500, "X")}}, noChallenger, nameless, recPublic(5, serverAt(-7))})),
       {"C5"},
       "gets no row"},
      {"LogLst is a text", Json{{"ErrCode", 0}, {"LogLst", "many"}}, {}, "LogLst"},
      {"no LogLst", Json{{"ErrCode", 0}}, {}, nullptr},
  };
  ASSERT_NO_FATAL_FAILURE(connect());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Created before the panel opens, so it catches what is logged while the reply is read, and
    // anew for each case, so no earlier message can satisfy the check.
    test::LogCapture log;
    open(c.reply);
    EXPECT_EQ(attackers(), c.attackers);
    // An unusable or missing LogLst still leaves a list, though an empty one. That differs from a
    // failed request, after which no list is held.
    ASSERT_TRUE(panel->pubLogLst());
    EXPECT_TRUE(panel->finishLoad());  // nothing left to page
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged));
    }
    panel->close();
  }
}

TEST_F(ShopRecordPanel, AFailedListShowsThePromptAndIsAskedForAgainOnTheNextChoice) {
  ASSERT_NO_FATAL_FAILURE(connect());
  peer.answer(kPerReq, kPerAck, Json{{"ErrCode", 17}}.dump());
  open(recReply(Json::array()));
  tapTab(privateShopRecord::kOneselfTab);
  served(kPerReq);
  EXPECT_EQ(prompts, std::vector<int>{17});
  // Having no list is what lets the next choice of the tab ask again. An empty list stored here
  // would pass for an answer.
  EXPECT_FALSE(panel->perLogLst());
  EXPECT_EQ(markerHidden, 0);
  peer.answer(kPerReq, kPerAck, recReply(Json::array({recPersonal(2, 500, kRecMe, serverAt(-5))})).dump());
  // The detour over the public tab is needed because the own tab is disabled while it is chosen.
  tapTab(privateShopRecord::kCurrentTab);
  tapTab(privateShopRecord::kOneselfTab);
  served(kPerReq, 2);
  EXPECT_EQ(attackers(), std::vector<std::string>{"Rook"});
  EXPECT_EQ(markerHidden, 1);
}

TEST_F(ShopRecordPanel, ARepliesAfterThePanelClosedChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(connect());
  // Closed at the close button's touch, then dropped, while the list is on its way.
  peer.answer(kPubReq, kPubAck, recReply(Json::array({recPublic(1, serverAt(-5))})).dump(), 0.5);
  // Built by hand and not through open(), which would replace the delayed answer with an immediate
  // one.
  panel = privateShopRecord::create(host, [this] { ++markerHidden; });
  layer().addChild(panel, privateShopRecord::kZ);
  // Shorter than the answer's half second, so the list is still outstanding when the close button
  // is tapped.
  settle(0.4);  // grown to full size
  tapNode(*panel->closeButton());
  EXPECT_TRUE(panel->closed());
  EXPECT_EQ(panel->getParent(), nullptr);
  EXPECT_EQ(firstOn<privateShopRecord>(layer()), nullptr);
  std::weak_ptr<privateShopRecord> gone = panel;
  // The test gives up its own reference, so an expired pointer proves that neither the layer nor
  // the pending request keeps the panel alive.
  panel.reset();
  EXPECT_TRUE(gone.expired());
  served(kPubReq);
  // Lets the late reply arrive with the panel gone: it must neither call the marker callback nor
  // raise a prompt.
  settle(0.6);
  EXPECT_EQ(markerHidden, 0);
  EXPECT_TRUE(prompts.empty());

  // Taken off the screen with it, still held: the late list is not taken.
  panel = privateShopRecord::create(host, [this] { ++markerHidden; });
  layer().addChild(panel, privateShopRecord::kZ);
  // Leaving the layer counts as closing even without the button. The panel object lives on through
  // the fixture's pointer, so here the reply finds it alive and must be dropped because it is
  // closed.
  panel->removeFromParent();
  EXPECT_TRUE(panel->closed());
  served(kPubReq, 2);
  settle(0.6);
  EXPECT_FALSE(panel->pubLogLst());
  EXPECT_TRUE(panel->rows().empty());
}

}  // namespace
}  // namespace orv::app::shop_record_test
