// The arena's versus layer against a loopback game server: the two sides as
// the challenge store takes them (attack slots in order, the opponent's
// counted heroes, only the latest opponent), the start request with the fight
// sound, the answer that starts the battle and those that start nothing.
#include "app/battlem/BattleFixture.h"

#include "app/Audio.h"
#include "app/GameDataM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/models/HeroM.h"
#include "app/models/arena/challenger.h"
#include "app/uitab/arena/lineup/arenaLoadingLayout.h"
#include "app/uitab/arena/lineup/warPvpData.h"
#include "app/uitab/common/PromptPanel.h"

namespace orv::app::arena_loading_test {
namespace {

using Json = nlohmann::json;
using arenaLineup::myLoadingLayout;

// The life-cycle hooks are empty, so the screen adds nothing of its own to the sounds, requests
// and child layers that the tests inspect.
class ArenaHost : public UIController {
 public:
  const char* className() const override { return "ArenaHost"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

// The same id goes into the stored opponent, the expected EnemyID and the answer's EInfo, so the
// three must stay in step.
constexpr int64_t kRook = 2002;

// num is separate from the hero list so that a test can make the two disagree. Every hero gets the
// same 5, 10 and 1 that side() sends as Lvl, Color and Star.
challenger opponent(int64_t id, const std::string& name, int64_t num, std::vector<int64_t> heroes) {
  challenger c;
  c.data.id = id;
  c.data.nickName = name;
  c.fmt.num = num;
  for (int64_t h : heroes) c.fmt.herolst.push_back({h, 5, 10, 1});
  return c;
}

// Keeps the order of the list, so comparing the result checks the order of the heroes as well as
// which ones are there.
std::vector<int> idsOf(const std::vector<PvpLoadingHero>& heroes) {
  std::vector<int> out;
  for (const auto& h : heroes) out.push_back(h.id);
  return out;
}

class ArenaLoading : public battlem_test::BattleFixture {
 protected:
  // The layout has to be written before addCCSUI is given its path. warPvpData is used through
  // static calls, so both constructor and destructor clear it to keep one test's sides out of the
  // next.
  ArenaLoading() {
    files.write("res/uitab/test/arenaHost.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
        "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    host = ScenesM->addCCSUI(std::make_shared<ArenaHost>(), "res/uitab/test/arenaHost.json", "arenaHost");
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed load
    // is only recorded here and the test body still runs.
    EXPECT_TRUE(host);
    warPvpData::clear();
  }
  ~ArenaLoading() override {
    PromptPanel::close();
    warPvpData::clear();
  }
  // The attack line-up: a hero per slot given.
  void attack(std::initializer_list<std::pair<int, int>> slotHero) {
    LineUp l;
    // The slot stores just the player's id and the hero id. An id missing from the roster, such as
    // 999, is accepted here and drops out only in saveMyData().
    for (auto [slot, hero] : slotHero) l.set(slot, FmtSlot(SlotRecord{Player->getID(), hero}));
    FmtM->setArenaAttack(l);
  }
  std::vector<Json> startRequests() const {
    std::vector<Json> out;
    for (const auto& f : framesOf(MsgID::msgid_P_PVPB_REQ)) out.push_back(Json::parse(f.body));
    return out;
  }
  // FmtIdx counts from 1 in the order given, so heroes {3, 4, 5} get 1, 2 and 3. With no heroes
  // HeroIf is still an empty array, because list starts as an array and not as null.
  static Json side(int64_t pid, const std::string& name, std::vector<int> heroes) {
    Json list = Json::array();
    int k = 0;
    for (int h : heroes)
      list.push_back({{"ID", h}, {"Lvl", 5}, {"Color", 10}, {"Star", 1}, {"Exp", 0}, {"FmtIdx", ++k},
                      {"SkillLvl", {1, 1, 1, 1}}});
    return {{"PlayerID", pid}, {"Nickname", name}, {"TltSklBag", Json::array()}, {"HeroIf", list}};
  }
  // The serial is static, so it runs on from 301 across all tests in the process and no two
  // answers share a number. The pumps give the client time to receive and handle the frame before
  // the caller checks anything.
  void answer(const Json& body) {
    static uint32_t serial = 300;
    peer.sendFrame(MsgID::msgid_P_PVPB_NTF, ++serial, body.dump());
    for (int i = 0; i < 6; ++i) pump();
  }

  UIControlPtr host;
};

TEST_F(ArenaLoading, TheSidesAreTheAttackSlotsInOrderAndTheOpponentsCountedHeroes) {
  // Hero ids run against the slot order on purpose: slots 2, 5 and 9 hold 3, 1 and 2, so a result
  // sorted by hero id would fail.
  attack({{2, 3}, {5, 1}, {9, 2}});
  warPvpData::saveMyData();
  EXPECT_EQ(warPvpData::getMyData().id, Player->getID());
  EXPECT_EQ(warPvpData::getMyData().nickname, Player->getNickname());
  EXPECT_EQ(idsOf(warPvpData::getMyFmt()), (std::vector<int>{3, 1, 2}));
  ASSERT_FALSE(warPvpData::getMyFmt().empty());
  // The expected level, color and star are read from the roster, since the line-up slot carries
  // none of them.
  const Hero* three = HeroM->getHeroById(3);
  ASSERT_TRUE(three);
  EXPECT_EQ(warPvpData::getMyFmt()[0], (PvpLoadingHero{3, three->getData().lvl, three->getData().color,
                                                       three->getData().star}));
  // A slot whose hero left the roster is left out.
  attack({{1, 2}, {4, 999}});
  warPvpData::saveMyData();
  EXPECT_EQ(idsOf(warPvpData::getMyFmt()), (std::vector<int>{2}));

  struct Case {
    int64_t num;
    std::vector<int64_t> list;
    std::vector<int> shown;
  };
  // The number shown is the smaller of num and the list's length, and never below zero: 3 of five
  // gives three, 7 of two gives two, -2 gives none.
  const Case cases[] = {
      {3, {11, 12, 13, 14, 15}, {11, 12, 13}},
      {7, {11, 12}, {11, 12}},  // a count above the list shows the list
      {0, {11, 12}, {}},
      {-2, {11}, {}},
  };
  for (const Case& c : cases) {
    warPvpData::saveTagerData(opponent(kRook, "Rook", c.num, c.list));
    EXPECT_EQ(idsOf(warPvpData::getTagerFmt()), c.shown) << "num " << c.num;
  }
  // A second challenge keeps only its own opponent.
  warPvpData::saveTagerData(opponent(kRook, "Rook", 3, {11, 12, 13}));
  // Three heroes are stored just before this one, so a list that was appended to would show 11,
  // 12, 13 and 21.
  warPvpData::saveTagerData(opponent(3003, "Wren", 1, {21}));
  EXPECT_EQ(warPvpData::getTagerData().id, 3003);
  EXPECT_EQ(warPvpData::getTagerData().nickname, "Wren");
  EXPECT_EQ(idsOf(warPvpData::getTagerFmt()), (std::vector<int>{21}));
  warPvpData::clear();
  EXPECT_TRUE(warPvpData::getTagerFmt().empty());
  EXPECT_EQ(warPvpData::getTagerData().id, 0);
}

TEST_F(ArenaLoading, TheLayerAsksForTheFightWithTheFightSoundAndStartsTheBattleOnTheAnswer) {
  ASSERT_NO_FATAL_FAILURE(connect());
  attack({{2, 1}, {5, 2}});
  warPvpData::saveTagerData(opponent(kRook, "Rook", 3, {3, 4, 5, 6, 7}));
  GameDataM->setState(GAMEDATA_SLOT_PLAYER, 0);
  GameDataM->save("EFF", true);
  auto& recording = static_cast<engine::RecordingAudio&>(audio.engine());
  // Empties the recording, so the fight sound found further down must have been played after the
  // layer was opened.
  recording.takeCalls();
  auto layer = myLoadingLayout::open(host);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->getParent(), host->getLayer().get());
  EXPECT_EQ(layer->getLocalZOrder(), myLoadingLayout::kZ);
  for (int i = 0; i < 6; ++i) pump();
  // Stops the test here if the count is wrong, because the next line reads element 0.
  ASSERT_EQ(startRequests().size(), 1u);
  EXPECT_EQ(startRequests()[0], (Json{{"EnemyID", kRook}, {"PvpType", EPVP_Arean}}));
  // goestCards holds the player's two heroes and hostCards the opponent's, where num 3 cuts the
  // five listed heroes to three.
  EXPECT_EQ(layer->goestCards()->cards().size(), 2u);
  EXPECT_EQ(layer->hostCards()->cards().size(), 3u);
  EXPECT_EQ(layer->hostPlate()->nickname(), "Rook");
  EXPECT_TRUE(layer->waitingForAnswer());
  const auto played = recording.takeCalls();
  // rfind with position 0 matches only at the start of the string, so whatever the recorded call
  // has after the file name does not matter.
  EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](const std::string& c) {
    return c.rfind("playSound " + *MyAudio::effectFile(myLoadingLayout::kSound), 0) == 0;
  }));

  answer({{"ErrCode", 0},
          {"PvpType", EPVP_Arean},
          {"MInfo", side(Player->getID(), Player->getNickname(), {1, 2})},
          {"EInfo", side(kRook, "Rook", {3, 4, 5})}});
  ASSERT_TRUE(screen());
  EXPECT_EQ(BattleM->pvpType, EPVP_Arean);
  EXPECT_EQ(BattleM->params.insID, (battle::InsKey{ARENA_INS_ID, 0}));
  EXPECT_FALSE(layer->waitingForAnswer());
}

TEST_F(ArenaLoading, ARefusalOrASideWithoutHeroesRemovesTheLayerAndStartsNothing) {
  ASSERT_NO_FATAL_FAILURE(connect());
  attack({{1, 1}});
  warPvpData::saveTagerData(opponent(kRook, "Rook", 1, {3}));
  struct Case {
    const char* what;
    Json body;
    bool prompt;
  };
  // A complete player's side, so that in the case using it only the opponent's empty list can stop
  // the battle.
  const Json mine = side(Player->getID(), Player->getNickname(), {1});
  const Case cases[] = {
      {"a refusal in the cool-down", {{"ErrCode", 18}}, true},
      {"no hero on the opponent's side", {{"ErrCode", 0}, {"PvpType", EPVP_Arean}, {"MInfo", mine},
                                          {"EInfo", side(kRook, "Rook", {})}}, false},
      {"no hero on the player's side", {{"ErrCode", 0}, {"PvpType", EPVP_Arean},
                                        {"MInfo", side(Player->getID(), "Aster", {})},
                                        {"EInfo", side(kRook, "Rook", {3})}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the last prompt; without this the refusal's text would still be there when the next
    // case expects none.
    PromptPanel::close();
    auto layer = myLoadingLayout::open(host);
    ASSERT_TRUE(layer);
    answer(c.body);
    // The local pointer keeps the layer alive after its removal, which is why its state can still
    // be read here.
    EXPECT_TRUE(layer->removed());
    EXPECT_FALSE(layer->getParent());
    EXPECT_FALSE(screen());
    EXPECT_EQ(!PromptPanel::last().empty(), c.prompt);
    EXPECT_TRUE(host->getLayer()) << "the arena screen stays";
  }
  // Without a screen layer nothing is asked.
  const size_t asked = startRequests().size();
  // The count taken before this call is the baseline, as the earlier cases have already sent
  // requests of their own.
  EXPECT_FALSE(myLoadingLayout::open(nullptr));
  for (int i = 0; i < 4; ++i) pump();
  EXPECT_EQ(startRequests().size(), asked);
}

}  // namespace
}  // namespace orv::app::arena_loading_test
