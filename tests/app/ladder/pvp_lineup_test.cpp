// The hall duel's line-up against a loopback game server: the countdown's
// end (or the confirm button) fills the empty places at random from the
// roster, a changed line-up is saved before the duel and an unchanged one
// is not; then the duel's loading opens on the opener's layer, and only the
// player who is not the room's host asks the server for the duel.
#include "app/battlem/BattleFixture.h"

#include <set>

#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/models/HeroM.h"
#include "app/uitab/freePK/freepkLoading.h"
#include "app/uitab/lineup/pvp/pvpLineupController.h"

namespace orv::app::pvp_lineup_test {
namespace {

using Json = nlohmann::json;

// With its hooks empty this controller adds no behaviour of its own; the tests need its layer,
// where the duel's loading is attached and looked up.
class PvpLineupOpener : public UIController {
 public:
  const char* className() const override { return "PvpLineupOpener"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

constexpr int64_t kPvpMorrow = 30001;

// Gathers the hero ids in slot order and skips empty places, so the result tells the order but not
// the gaps: heroes 1, 2, 3 in slots 1, 2 and 4 read {1, 2, 3}.
std::vector<int> pvpHeroesOf(const LineUp& l) {
  std::vector<int> out;
  for (int k = 1; k <= kLineUpSlots; ++k)
    if (const SlotRecord* r = l.slot(k).record()) out.push_back(r->HeroID);
  return out;
}

class PvpLineup : public battlem_test::BattleFixture {
 protected:
  // The layout has to be written before addCCSUI names its path. The check is an EXPECT because
  // gtest's ASSERT macros return from the function, which a constructor does not allow.
  PvpLineup() {
    files.write("res/uitab/test/pvpOpener.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
        "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    opener = ScenesM->addCCSUI(std::make_shared<PvpLineupOpener>(), "res/uitab/test/pvpOpener.json", "pvpOpener");
    EXPECT_TRUE(opener);
  }
  // Puts the player's own heroes in the named slots and stores the result in FmtM; slots not named
  // stay empty. Call it before open, so the screen starts from this line-up.
  void duelLineUp(std::initializer_list<std::pair<int, int>> slotHero) {
    LineUp l;
    for (auto [slot, hero] : slotHero) l.set(slot, FmtSlot(SlotRecord{Player->getID(), hero}));
    FmtM->setLadder(l);
  }
  // The host id picks the role: the player's own id makes him the host, Morrow's id the guest. The
  // pumps let the screen come up before it is counted.
  std::shared_ptr<pvpLineupController> open(int64_t hostId) {
    PvpOpponentIf morrow{kPvpMorrow, 4, 30, "Morrow"};
    auto screen = openPvpLineup(hostId, morrow, opener);
    EXPECT_TRUE(screen);
    for (int i = 0; i < 4; ++i) pump();
    EXPECT_EQ(ScenesM->realNamesOf(pvpLineupController::kScreenName).size(), 1u);
    return screen;
  }
  std::vector<Json> bodiesOf(int id) const {
    std::vector<Json> out;
    for (const auto& f : framesOf(id)) out.push_back(Json::parse(f.body));
    return out;
  }
  // Plays the server's answer to a save: 0 accepts the line-up, another code refuses it. The
  // static serial keeps rising across calls and tests, from 701 on, so no two answers share a
  // number.
  void answerSave(int errCode = 0) {
    static uint32_t serial = 700;
    peer.sendFrame(MsgID::msgid_P_FMT_ACK, ++serial,
                   Json{{"ErrCode", errCode}, {"FmtType", FMT_LADDER_INS}, {"CurCoin", 100}}.dump());
    for (int i = 0; i < 6; ++i) pump();
  }
  // Looks through the opener's direct children by type and gives null while no loading is open
  // there. The pointer is borrowed from the layer, so ask again after pumping.
  freepkLoading* loading() const {
    for (const auto& child : opener->getLayer()->getChildren())
      if (auto* l = dynamic_cast<freepkLoading*>(child.get())) return l;
    return nullptr;
  }

  UIControlPtr opener;
};

TEST_F(PvpLineup, TheFillTakesDistinctOwnHeroesNotYetPlacedUpToTheMostAndFollowsTheSeed) {
  ASSERT_NO_FATAL_FAILURE(connect());
  LineUp start;
  // Hero 5 in slot 2 counts towards the most of 3, so the fill adds two heroes from the other
  // seven, and slots 1 and 3 are where they land.
  start.set(2, FmtSlot(SlotRecord{Player->getID(), 5}));
  const std::vector<int> roster = {1, 2, 3, 4, 5, 6, 7, 8};
  Random a(99), b(99);
  const LineUp one = pvpLineupController::fillAtRandom(start, roster, 3, a);
  const LineUp two = pvpLineupController::fillAtRandom(start, roster, 3, b);
  EXPECT_EQ(one, two);
  const std::vector<int> ids = pvpHeroesOf(one);
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(one.slot(2), start.slot(2));  // the player's own place is kept
  EXPECT_FALSE(one.slot(1).empty());
  EXPECT_FALSE(one.slot(3).empty());
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3u);

  struct Case {
    const char* what;
    std::vector<int> roster;
    int most;
    size_t placed;
  };
  // Hero 5 is placed before every case. From {5, 9} only 9 can be added, giving 2; with a most of
  // 1 the line-up is already full, so nothing is drawn from the roster.
  const Case cases[] = {
      {"a roster smaller than the line-up", {5, 9}, 3, 2},
      {"only the placed hero", {5}, 3, 1},
      {"a full line-up", {1, 2, 3}, 1, 1},
      {"an empty roster", {}, 3, 1},
  };
  for (const Case& c : cases) {
    Random r(1);
    EXPECT_EQ(pvpHeroesOf(pvpLineupController::fillAtRandom(start, c.roster, c.most, r)).size(), c.placed) << c.what;
  }
}

TEST_F(PvpLineup, TheCountdownsEndFillsSavesTheChangedLineUpAndTheGuestAsksForTheDuelAgainstTheHost) {
  ASSERT_NO_FATAL_FAILURE(connect());
  duelLineUp({{1, 2}});
  auto screen = open(kPvpMorrow);
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->secondsLeft(), pvpLineupController::kCountdownSeconds);
  ASSERT_TRUE(screen->countdownLab());
  EXPECT_EQ(screen->countdownLab()->getString(), "10");

  // The last second before the end still waits.
  runFor(9.0);
  for (int i = 0; i < 4; ++i) pump();
  EXPECT_FALSE(screen->confirmed());
  // Nine of the ten seconds are gone, and 10 - 9 leaves 1 on the label.
  EXPECT_EQ(screen->countdownLab()->getString(), "1");
  EXPECT_TRUE(bodiesOf(MsgID::msgid_P_FMT_REQ).empty());
  runFor(1.0);
  for (int i = 0; i < 4; ++i) pump();
  ASSERT_TRUE(screen->confirmed());

  // The same draw from the same sequence: the fill is the runtime's.
  const std::vector<int> placed = pvpHeroesOf(screen->lineUp());
  // Hero 2 was placed beforehand, so the rest up to maxHeroes come from the fill; slot 1 keeps the
  // player's choice and therefore leads the list.
  ASSERT_EQ(placed.size(), static_cast<size_t>(pvpLineupController::maxHeroes()));
  EXPECT_EQ(placed.front(), 2);
  for (int id : placed) EXPECT_TRUE(HeroM->isOwnHeroByID(id)) << id;

  const auto saves = bodiesOf(MsgID::msgid_P_FMT_REQ);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["FmtType"], FMT_LADDER_INS);
  std::vector<int> sent;
  // An empty place can go out as a HeroID of 0; dropping those leaves the sent heroes in an order
  // comparable with placed.
  for (const auto& s : saves[0]["HeroIf"])
    if (s["HeroID"].get<int>() != 0) sent.push_back(s["HeroID"].get<int>());
  EXPECT_EQ(sent, placed);
  // The duel waits for the save.
  EXPECT_EQ(loading(), nullptr);
  EXPECT_TRUE(bodiesOf(MsgID::msgid_P_PVPB_REQ).empty());

  answerSave();
  EXPECT_EQ(pvpHeroesOf(FmtM->getLadder()), placed);
  ASSERT_NE(loading(), nullptr);
  EXPECT_EQ(loading()->getLocalZOrder(), freepkLoading::kZ);
  EXPECT_EQ(loading()->data().tagerData.nickname, "Morrow");
  EXPECT_EQ(loading()->data().loadingID, kPvpMorrow);
  EXPECT_TRUE(ScenesM->realNamesOf(pvpLineupController::kScreenName).empty());
  for (int i = 0; i < 10; ++i) pump();
  const auto starts = bodiesOf(MsgID::msgid_P_PVPB_REQ);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0], (Json{{"PvpType", EPVP_Ladder}, {"EnemyID", kPvpMorrow}}));
}

TEST_F(PvpLineup, AnUnchangedLineUpIsNotSavedAndTheHostAsksNothing) {
  ASSERT_NO_FATAL_FAILURE(connect());
  // Slot 3 is a gap, yet three heroes already stand, and the checks below expect no save: the fill
  // goes by the number of heroes, not by the free slots.
  duelLineUp({{1, 1}, {2, 2}, {4, 3}});
  auto screen = open(Player->getID());
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->okButton());
  screen->onConfirm();
  for (int i = 0; i < 10; ++i) pump();
  EXPECT_TRUE(bodiesOf(MsgID::msgid_P_FMT_REQ).empty());
  ASSERT_NE(loading(), nullptr);
  EXPECT_EQ(loading()->data().loadingID, Player->getID());
  runFor(2.0);
  EXPECT_TRUE(bodiesOf(MsgID::msgid_P_PVPB_REQ).empty());
  // A second confirmation (the countdown's end) changes nothing.
  screen->onConfirm();
  for (int i = 0; i < 4; ++i) pump();
  EXPECT_TRUE(bodiesOf(MsgID::msgid_P_FMT_REQ).empty());
}

TEST_F(PvpLineup, ARefusedSaveKeepsTheStoredLineUpAndTheDuelStillStarts) {
  ASSERT_NO_FATAL_FAILURE(connect());
  duelLineUp({{3, 4}});
  auto screen = open(kPvpMorrow);
  ASSERT_TRUE(screen);
  screen->onConfirm();
  for (int i = 0; i < 4; ++i) pump();
  ASSERT_EQ(bodiesOf(MsgID::msgid_P_FMT_REQ).size(), 1u);
  // The refusal leaves FmtM with hero 4 alone, though a changed line-up was already sent; the
  // loading opens all the same.
  answerSave(7);
  EXPECT_EQ(pvpHeroesOf(FmtM->getLadder()), (std::vector<int>{4}));
  EXPECT_NE(loading(), nullptr);
}

TEST_F(PvpLineup, TheOpponentsRecordReadsWithItsChecks) {
  struct Case {
    const char* what;
    Json record;
    std::optional<PvpOpponentIf> read;
  };
  // PlayerID is the one field that must be there, as a whole number; without it there is no
  // opponent. The others fall back to 0 or an empty text, and a Nickname of 5 is read as missing
  // rather than refusing the record.
  const Case cases[] = {
      {"whole", Json{{"PlayerID", 30001}, {"MID", 4}, {"Lvl", 30}, {"Nickname", "Morrow"}},
       PvpOpponentIf{30001, 4, 30, "Morrow"}},
      {"no name", Json{{"PlayerID", 30001}}, PvpOpponentIf{30001, 0, 0, ""}},
      {"a name that is no text", Json{{"PlayerID", 30001}, {"Nickname", 5}}, PvpOpponentIf{30001, 0, 0, ""}},
      {"no id", Json{{"Nickname", "Morrow"}}, std::nullopt},
      {"a fractional id", Json{{"PlayerID", 1.5}}, std::nullopt},
      {"no object", Json::array(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(pvpFight::readOpponent(c.record), c.read) << c.what;
  // A blank name shows the id on the loading.
  EXPECT_EQ(pvpFight(1, PvpOpponentIf{30001, 0, 0, ""}).loadingTarget().tagerData.nickname, "30001");
}

}  // namespace
}  // namespace orv::app::pvp_lineup_test
