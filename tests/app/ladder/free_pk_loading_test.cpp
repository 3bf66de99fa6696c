// The free duel's versus layer against a loopback game server: the inviting
// side asks once for the duel against the invited player, the invited side
// asks nothing and waits; both sides' cards come from the free-duel line-up
// and the invited record, and the server's battle data starts the duel.
#include "app/battlem/BattleFixture.h"

#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/models/HeroM.h"
#include "app/models/ladder/ladderPlayer.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/freePK/freepkLoading.h"

namespace orv::app::free_pk_loading_test {
namespace {

using Json = nlohmann::json;

// Runs the free duel's versus layer on a host whose callbacks are empty, so what happens comes
// from the layer and not from its parent. An opponent record becomes a ladderPlayer and then a
// FreePkTarget, whose loadingID decides the side: the opponent's id makes the player the inviting
// side, his own id the invited one. The tests that open a layer connect first, set the ladder
// line-up and then call open. Requests are read back from the frames sent, and battleData pushes
// the server's start message.
class DuelHost : public UIController {
 public:
  const char* className() const override { return "DuelHost"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

// The opponent's id, which also serves as the loadingID when the player is the inviting side.
constexpr int64_t kMorrow = 30001;

// Builds an opponent's record in the nested shape ladderPlayer::create reads. The heroes differ by
// id alone: each has level 12, star 3 and colour 5, and Num follows the length of the list.
Json duelRecord(int64_t id, const std::string& name, std::vector<int> heroes) {
  Json lst = Json::array();
  for (int h : heroes) lst.push_back({{"HeroID", h}, {"Lvl", 12}, {"Star", 3}, {"Color", 5}});
  return {{"PlayerIf",
           {{"BaseIf", {{"PlayerID", id}, {"MID", 4}, {"Nickname", name}, {"Lvl", 30}, {"Score", 1310}, {"Rank", 2}}},
            {"DefPower", 5400},
            {"HeroFmt", {{"Num", heroes.size()}, {"HeroLst", lst}}}}},
          {"LadRank", 4},
          {"State", 1}};
}

// Keeps the row's order, so comparing the result checks the placing of the cards as well as which
// heroes are shown.
std::vector<int> cardIds(const heroIconLayout& row) {
  std::vector<int> out;
  for (const auto& card : row.cards()) out.push_back(card->heroId());
  return out;
}

class FreePkLoading : public battlem_test::BattleFixture {
 protected:
  // The layout file has to be written before addCCSUI is called with its path. The host it returns
  // is what open later puts the versus layer on.
  FreePkLoading() {
    files.write("res/uitab/test/duelHost.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
        "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    host = ScenesM->addCCSUI(std::make_shared<DuelHost>(), "res/uitab/test/duelHost.json", "duelHost");
    EXPECT_TRUE(host);
  }
  // Takes slot and hero pairs in whatever order they are given and replaces the whole ladder
  // line-up, so slots that are not named stay unset in the new one.
  void duelLineUp(std::initializer_list<std::pair<int, int>> slotHero) {
    LineUp l;
    for (auto [slot, hero] : slotHero) l.set(slot, FmtSlot(SlotRecord{Player->getID(), hero}));
    FmtM->setLadder(l);
  }
  // Returns null when the record cannot be turned into an opponent, so callers assert the result
  // before using it. EXPECT is used because gtest's fatal assertions need a function that returns
  // void. The six pumps give the layer time to start and send its request.
  std::shared_ptr<freepkLoading> open(int64_t loadingID, std::vector<int> enemyHeroes = {3, 4}) {
    auto enemy = ladderPlayer::create(duelRecord(kMorrow, "Morrow", std::move(enemyHeroes)));
    EXPECT_TRUE(enemy);
    if (!enemy) return nullptr;
    auto layer = freepkLoading::open(*host->getLayer(), host, FreePkTarget::against(*enemy, loadingID));
    for (int i = 0; i < 6; ++i) pump();
    return layer;
  }
  // Collects all the start requests so far, not just the latest, so a duplicate shows up as a
  // second element.
  std::vector<Json> startRequests() const {
    std::vector<Json> out;
    for (const auto& f : framesOf(MsgID::msgid_P_PVPB_REQ)) out.push_back(Json::parse(f.body));
    return out;
  }
  // One side of the battle data. FmtIdx counts up from 1 in list order, so heroes {3, 4} get
  // places 1 and 2.
  static Json side(int64_t pid, const std::string& name, std::vector<int> heroes) {
    Json list = Json::array();
    int k = 0;
    for (int h : heroes)
      list.push_back(
          {{"ID", h}, {"Lvl", 5}, {"Color", 10}, {"Star", 1}, {"Exp", 0}, {"FmtIdx", ++k}, {"SkillLvl", {1, 1, 1, 1}}});
    return {{"PlayerID", pid}, {"Nickname", name}, {"TltSklBag", Json::array()}, {"HeroIf", list}};
  }
  // Pushes the start message unasked, as a notification and not as a reply, which is why it serves
  // both the inviting and the invited side. The static serial keeps growing across calls,
  // beginning at 501, so no two pushes share a number.
  void battleData() {
    static uint32_t serial = 500;
    const Json body{{"ErrCode", 0},
                    {"PvpType", EPVP_Ladder},
                    {"MInfo", side(Player->getID(), Player->getNickname(), {1, 2})},
                    {"EInfo", side(kMorrow, "Morrow", {3, 4})}};
    peer.sendFrame(MsgID::msgid_P_PVPB_NTF, ++serial, body.dump());
    for (int i = 0; i < 6; ++i) pump();
  }

  // Kept for the whole test, because open needs both the controller and its layer.
  UIControlPtr host;
};

TEST_F(FreePkLoading, TheInvitingSideAsksOnceForTheDuelAgainstTheInvitedPlayer) {
  ASSERT_NO_FATAL_FAILURE(connect());
  // Slot 3 is named before slot 1 on purpose: the cards must follow the slots, giving heroes 1 and
  // 2, and not the order of these pairs.
  duelLineUp({{3, 2}, {1, 1}});
  auto layer = open(kMorrow);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->getParent(), host->getLayer().get());
  EXPECT_EQ(layer->getLocalZOrder(), freepkLoading::kZ);
  // Extra pumps after open leave room for a second request to appear before the count is checked.
  for (int i = 0; i < 10; ++i) pump();
  ASSERT_EQ(startRequests().size(), 1u);
  EXPECT_EQ(startRequests()[0], (Json{{"PvpType", EPVP_Ladder}, {"EnemyID", kMorrow}}));
  // Both sides as shown: the player's line-up in slot order, the invited
  // record's heroes.
  EXPECT_EQ(layer->data().myData.id, Player->getID());
  // The player's own name is on the goest plate and the opponent's on the host plate, although the
  // player is the inviting side here.
  EXPECT_EQ(layer->goestPlate()->nickname(), Player->getNickname());
  EXPECT_EQ(layer->hostPlate()->nickname(), "Morrow");
  EXPECT_EQ(layer->data().tagerData.mid, 4);
  std::vector<int> own;
  for (const auto& h : layer->data().myHeroLst) own.push_back(h.id);
  EXPECT_EQ(own, (std::vector<int>{1, 2}));
  EXPECT_EQ(layer->hostCards()->cards().size(), 2u);
  EXPECT_TRUE(layer->waitingForAnswer());

  battleData();
  ASSERT_TRUE(screen());
  EXPECT_EQ(BattleM->pvpType, EPVP_Ladder);
  EXPECT_EQ(BattleM->params.insID, (battle::InsKey{LADDER_INS_ID, 0}));
  // Starting the battle must not send the request again.
  EXPECT_EQ(startRequests().size(), 1u);
}

TEST_F(FreePkLoading, TheInvitedSideAsksNothingAndStartsOnTheServersBattleData) {
  ASSERT_NO_FATAL_FAILURE(connect());
  duelLineUp({{2, 1}});
  // The player's own id as loadingID puts him on the invited side.
  auto layer = open(Player->getID());
  ASSERT_TRUE(layer);
  for (int i = 0; i < 10; ++i) pump();
  EXPECT_TRUE(startRequests().empty());
  EXPECT_TRUE(layer->waitingForAnswer());  // for the server's battle data
  battleData();
  ASSERT_TRUE(screen());
  EXPECT_EQ(BattleM->pvpType, EPVP_Ladder);
  EXPECT_TRUE(startRequests().empty());
  EXPECT_FALSE(layer->waitingForAnswer());
}

TEST_F(FreePkLoading, AnInvitedSideThatTheServerNeverStartsLeavesWithTheTimeOutPrompt) {
  ASSERT_NO_FATAL_FAILURE(connect());
  duelLineUp({{2, 1}});
  auto layer = open(Player->getID());
  ASSERT_TRUE(layer);
  // Just short of the wait the layer is still up; at it, it goes.
  runFor(basePvpLoading::kInvitedWaitSecs - 0.5);
  EXPECT_TRUE(layer->getParent());
  EXPECT_FALSE(layer->removed());
  runFor(1.0);
  EXPECT_TRUE(layer->removed());
  EXPECT_FALSE(layer->getParent());
  EXPECT_FALSE(screen());
  EXPECT_TRUE(startRequests().empty());
  // The time-out prompt says so, and its OK takes it away.
  PromptPanel* prompt = nullptr;
  // Looks through the running scene's direct children, because the prompt outlives the layer that
  // has just been removed.
  for (const auto& n : director->getRunningScene()->getChildren())
    if (auto* p = dynamic_cast<PromptPanel*>(n.get())) prompt = p;
  ASSERT_TRUE(prompt);
  ASSERT_EQ(prompt->box()->buttons().size(), 1u);
  // The button holds its target weakly, so it is locked and checked before the tap.
  auto ok = prompt->box()->buttons()[0].target.lock();
  ASSERT_TRUE(ok);
  tapNode(*ok);
  runFor(0.5);
  for (const auto& n : director->getRunningScene()->getChildren()) EXPECT_FALSE(dynamic_cast<PromptPanel*>(n.get()));
}

TEST_F(FreePkLoading, AnEmptyOwnLineUpShowsNoOwnCardsAndAMissingHeroIsLeftOut) {
  ASSERT_NO_FATAL_FAILURE(connect());
  // The ladder line-up to set and the hero ids that should appear in the player's own row.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> slots;
    std::vector<int> shown;
  };
  // Hero 999 is not in the roster, so slot 1 gives no card and the row holds just hero 2 from slot
  // 4.
  const Case cases[] = {
      {"an empty line-up", {}, {}},
      {"a hero the roster lacks", {{1, 999}, {4, 2}}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineUp l;
    for (auto [slot, hero] : c.slots) l.set(slot, FmtSlot(SlotRecord{Player->getID(), hero}));
    FmtM->setLadder(l);
    // Three opposing heroes, all still expected, show that gaps in the player's line-up leave the
    // other row alone.
    auto layer = open(Player->getID(), {3, 4, 5});
    ASSERT_TRUE(layer);
    EXPECT_EQ(cardIds(*layer->goestCards()), c.shown);
    EXPECT_EQ(layer->hostCards()->cards().size(), 3u);
    // Takes this layer down before the next case opens another on the same host.
    layer->removeLayer();
  }
  EXPECT_TRUE(startRequests().empty());
}

// Needs no connection or layer, since it checks just the target built from the record. The empty
// name becomes "30001", while the guild name stays empty. The hero reads as id 3, level 12, colour
// 5, star 3, which is not the order of the record's fields.
TEST_F(FreePkLoading, AnOpponentWhoseNameDidNotReadShowsHisId) {
  auto enemy = ladderPlayer::create(duelRecord(kMorrow, "", {3}));
  ASSERT_TRUE(enemy);
  const FreePkTarget t = FreePkTarget::against(*enemy, kMorrow);
  EXPECT_EQ(t.tagerData.nickname, std::to_string(kMorrow));
  EXPECT_EQ(t.tagerData.guildName, "");
  EXPECT_EQ(t.tagerHeroLst, (std::vector<PvpLoadingHero>{{3, 12, 5, 3}}));
  EXPECT_EQ(t.loadingID, kMorrow);
}

}  // namespace
}  // namespace orv::app::free_pk_loading_test
