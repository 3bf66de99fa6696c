// The campaign line-up end to end against the built server: the pre-battle
// screen's line-up button opens the line-up screen on the saved line-up of
// four (a campaign line-up holds four at most), a tap on a figure takes its
// hero off, a tap in the list places another, a drag swaps two figures, and
// OK saves (1501/1502) and fights (1101); a second login shows what was
// saved. Then the fight button alone, from saved line-ups the server holds
// full, one place short and empty. One server serves the file; every case
// plays an account of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "app/battlem/ShownScreens.h"
#include "app/devworld/ShotKeeper.h"
#include "app/login/DevServerClient.h"
#include "app/models/FmtM.h"
#include "app/models/Player.h"
#include "app/network/MsgID.h"
#include "app/uitab/battlePrepare/BattleReadyEntry.h"
#include "app/uitab/battleReadyNew/UIBattleReadyControllerNew.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/costDialongBox/lineup/LineupDBs.h"
#include "app/uitab/lineup/LineupDef.h"
#include "app/uitab/lineup/fmt/inSideLineup.h"
#include "app/uitab/lineup/fmt/lineupSortHero.h"
#include "app/uitab/lineup/selectHero/heroIcon.h"
#include "app/uitab/lineup/selectHero/lineupMovIcon.h"
#include "app/uitab/lineup/selectHero/selectHeroView.h"
#include "app/uitab/lineup/ui/heroFmtView.h"
#include "app/uitab/lineup/ui/lineupController.h"
#include "app/uitab/lineup/upHero/lineupBones.h"
#include "app/uitab/lineup/upHero/lineupHeroPos.h"
#include "app/uitab/lineup/upHero/styleBox.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::lineup_road_campaign {
namespace {

using nlohmann::json;
using Slots = std::map<int, int>;  // slot -> hero id
constexpr int kCampaignFmt = 3;    // the campaign line-up's saved type

// The launch cases' accounts, each with its own record whose saved campaign
// line-up differs from the shipped one.
enum class Launch { AtOnce, AfterTheQuestion, ToTheScreen };
struct LaunchCase {
  const char* what;
  const char* account;
  int userId;
  int64_t playerId;
  Slots saved;
  Launch launch;
};
const LaunchCase kLaunchCases[] = {
    {"full", "52001", 5201, 952001, {{1, 1}, {2, 2}, {3, 3}, {5, 4}}, Launch::AtOnce},
    {"one place free", "52002", 5202, 952002, {{1, 1}, {2, 2}, {5, 4}}, Launch::AfterTheQuestion},
    {"empty", "52003", 5203, 952003, {}, Launch::ToTheScreen},
};

Slots slotsOf(const LineUp& l) {
  Slots out;
  for (int k = 1; k <= kLineUpSlots; ++k)
    if (const SlotRecord* r = l.slot(k).record()) out[k] = r->HeroID;
    else if (auto bare = l.slot(k).bareId()) out[k] = *bare;
  return out;
}
// The saved slots of a type in a server record's FmtIf.
Slots savedIn(const json& rec, int type) {
  Slots out;
  if (!rec.contains("FmtIf")) return out;
  for (const json& e : rec["FmtIf"]["FmtIf"]) {
    if (e.value("FmtType", -1) != type) continue;
    for (size_t k = 0; k < e["HeroIf"].size(); ++k)
      if (int id = e["HeroIf"][k].value("HeroID", 0)) out[static_cast<int>(k) + 1] = id;
  }
  return out;
}
json heroIfOf(const Slots& s) {
  json list = json::array();
  for (int k = 1; k <= kLineUpSlots; ++k) list.push_back({{"HeroID", s.count(k) ? s.at(k) : 0}, {"HirePID", 0}});
  return list;
}
// A node's box on the screen.
engine::Rect boxOf(const engine::Node& n) {
  const engine::Vec2 o = n.convertToWorldSpace({0, 0});
  const engine::Size s = n.getContentSize();
  return engine::Rect(o.x, o.y, s.width, s.height);
}
template <class T>
void allOn(engine::Node& n, std::vector<T*>& out) {
  if (auto* t = dynamic_cast<T*>(&n)) out.push_back(t);
  for (const auto& child : n.getChildren()) allOn<T>(*child, out);
}

// A request sent (its spinner shown) or an answer handled, by frame.
struct Wired {
  int id;
  int frame;
};

class LineupRoad : public DevServerClient {
 public:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<orv::test::TempDir>();
    const auto shippedAccounts = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/accounts.json");
    const auto shippedRecord = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json");
    ASSERT_TRUE(shippedAccounts && shippedRecord);
    json accounts = json::parse(*shippedAccounts);
    const json record = json::parse(*shippedRecord);
    for (const LaunchCase& c : kLaunchCases) {
      accounts["accounts"].push_back(
          {{"UserName", c.account},
           {"Password", "pw"},
           {"UserID", c.userId},
           {"Players", json::array({{{"ZoneID", 4}, {"Nickname", std::string("L") + c.account}, {"Lvl", 30}}})},
           {"PlayerIDs", {{"4", c.playerId}}}});
      json own = record;
      for (json& e : own["FmtIf"]["FmtIf"])
        if (e["FmtType"] == kCampaignFmt) e["HeroIf"] = heroIfOf(c.saved);
      dir_->write(std::string("fixtures/entergame.") + c.account + ".json", own.dump(1));
    }
    dir_->write("fixtures/accounts.json", accounts.dump(1));
    shared_ = std::make_unique<DevServerProcess>(*dir_);
  }
  static void TearDownTestSuite() {
    shared_.reset();
    dir_.reset();
  }

 protected:
  LineupRoad() : DevServerClient(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
    afterEachFrame = [at = frames] { ++*at; };
  }
  // The test borrows the file's server and hands it back.
  void SetUp() override {
    server = std::move(shared_);
    ASSERT_TRUE(server);
  }
  void TearDown() override {
    if (HasFailure() && server) std::fprintf(stderr, "--- server log\n%s\n", server->log().c_str());
    shared_ = std::move(server);
  }

  // Logs in (again) as the account, up to the campaign pre-battle screen of
  // stage 1-1, and starts the record of the session's line-up traffic.
  UIBattleReadyControllerNew* openReady(const std::string& account) {
    if (client) logInAgain(account);
    else enterMainCity(account);
    if (HasFatalFailure()) return nullptr;
    auto city = screen(Menu::kMainCityName);
    EXPECT_TRUE(city);
    if (!city) return nullptr;
    // The world has no activity table; the prompt of its refusal goes first.
    runFor(1.0);
    PromptPanel::close();
    wire = std::make_shared<std::vector<Wired>>();
    auto& hooks = NetworkM->hooks();
    hooks.showSpinner = [log = wire, at = frames, shown = hooks.showSpinner](int id) {
      log->push_back({id, *at});
      if (shown) shown(id);
    };
    NetworkM->regExtCB(MsgID::msgid_P_FMT_ACK, [log = wire, at = frames](MsgData&) {
      log->push_back({MsgID::msgid_P_FMT_ACK, *at});
    });
    auto ui = openBattleReady({1, 1, 0}, city->getLayer());
    EXPECT_TRUE(ui);
    runFor(1.0);
    return ui ? dynamic_cast<UIBattleReadyControllerNew*>(ui->getControler()) : nullptr;
  }
  // The line-up traffic of the session so far: the saves and fights sent,
  // and the saves' answers once their handler has run.
  std::vector<Wired> lineupTraffic() const {
    const std::set<int> kept{MsgID::msgid_P_FMT_REQ, MsgID::msgid_P_FMT_ACK, MsgID::msgid_P_INSTP_REQ};
    std::vector<Wired> out;
    for (const Wired& w : *wire)
      if (kept.count(w.id)) out.push_back(w);
    return out;
  }
  static std::vector<int> idsOf(const std::vector<Wired>& w) {
    std::vector<int> out;
    for (const Wired& x : w) out.push_back(x.id);
    return out;
  }
  bool sent(int id) const {
    for (const Wired& w : *wire)
      if (w.id == id) return true;
    return false;
  }
  lineupController* lineupScreen() const {
    auto ui = screen(lineupController::kScreenName);
    return ui ? dynamic_cast<lineupController*>(ui->getControler()) : nullptr;
  }
  LineupDB* dialog() const {
    for (auto ui : {screen(UIBattleReadyControllerNew::kName), screen(Menu::kMainCityName)})
      if (auto layer = ui ? ui->getLayer() : nullptr)
        for (const auto& c : layer->getChildren())
          if (auto* d = dynamic_cast<LineupDB*>(c.get())) return d;
    return nullptr;
  }
  Slots onGrid(const styleBox& grid) const {
    Slots out;
    for (const auto& [k, f] : grid.figures()) out[k] = f->id();
    return out;
  }
  static Slots inModel() { return slotsOf(lineupModel()->getFmt()); }
  // The automatic arrangement of the screen's line-up with this own hero
  // added on a free slot.
  static Slots arrangedWith(int heroId) {
    LineUp l = lineupModel()->getFmt();
    int k = 1;
    while (k < kLineUpSlots && !l.slot(k).empty()) ++k;
    l.set(k, SlotRecord{Player->getID(), heroId});
    return slotsOf(lineupSortHero::Fmt(l));
  }
  // The slot of the figure drawn in front of all others (no figure covers it).
  static int foremost(const styleBox& grid) {
    int front = 0;
    for (const auto& [k, f] : grid.figures())
      if (!front || f->getLocalZOrder() > grid.figureAt(front)->getLocalZOrder()) front = k;
    return front;
  }
  void tapFigure(const styleBox& grid, int slot) {
    const engine::Vec2 at = grid.figureAt(slot)->convertToWorldSpace({70, 70});
    tap(at.x, at.y);
  }
  bool battleOn() const {
    auto b = shownBattleScreen();
    return b != nullptr;
  }

  static std::unique_ptr<orv::test::TempDir> dir_;
  static std::unique_ptr<DevServerProcess> shared_;
  std::shared_ptr<int> frames = std::make_shared<int>(0);
  std::shared_ptr<std::vector<Wired>> wire = std::make_shared<std::vector<Wired>>();
  ShotKeeper shots{*director, "lineup-road-shots"};
};
std::unique_ptr<orv::test::TempDir> LineupRoad::dir_;
std::unique_ptr<DevServerProcess> LineupRoad::shared_;

TEST_F(LineupRoad, TheScreenPlacesSwapsSavesAndFightsAndASecondLoginShowsTheSavedLineUp) {
  auto* ready = openReady("12345");
  ASSERT_NE(ready, nullptr);
  const Slots saved = slotsOf(FmtM->getNormal());
  ASSERT_EQ(saved.size(), 4u) << "the shipped record saves a campaign line-up of four";
  ASSERT_TRUE(ready->lineupButton());
  tapNode(*ready->lineupButton());
  ASSERT_TRUE(until([&] { return lineupScreen() && lineupScreen()->built(); }, 30.0, 0.01));
  lineupController* ui = lineupScreen();
  ASSERT_TRUE(ui->fmtView() && ui->fmtView()->getStyleBox() && ui->selectView());
  styleBox& grid = *ui->fmtView()->getStyleBox();
  EXPECT_EQ(inModel(), saved);
  const auto [placedAtOpen, maxHeroes] = lineupModel()->getHeroNum();
  EXPECT_EQ(placedAtOpen, 4);
  EXPECT_EQ(maxHeroes, 4) << "a campaign line-up holds four";
  EXPECT_TRUE(lineupManual()) << "the shipped four do not stand as the automatic arrangement would put them";

  // The saved figures stand one at a time; the list unlocks after the last.
  ASSERT_TRUE(ui->selectView()->swallowLayer());
  std::vector<size_t> counts;
  ASSERT_TRUE(until(
      [&] {
        if (counts.empty() || counts.back() != grid.figures().size()) counts.push_back(grid.figures().size());
        return !ui->selectView()->swallowLayer();
      },
      30.0, 0.02));
  EXPECT_EQ(counts.back(), 4u);
  for (size_t i = 1; i < counts.size(); ++i) EXPECT_EQ(counts[i], counts[i - 1] + 1) << "one figure per step";
  ASSERT_TRUE(until([&] { return !lineupIconMoving(); }, 10.0, 0.02));
  EXPECT_EQ(onGrid(grid), saved);
  runFor(0.5);
  EXPECT_GT(shots.keep("lineup-campaign-four.png", boxOf(grid)), 20u);
  EXPECT_GT(shots.keep("lineup-campaign-four.png", boxOf(*ui->selectView()->root())), 20u);

  // Taps on the figures take all four off; an empty line-up is arranged
  // automatically again.
  while (!grid.figures().empty()) {
    const size_t before = grid.figures().size();
    tapFigure(grid, foremost(grid));
    ASSERT_TRUE(until([&] { return grid.figures().size() < before && !lineupIconMoving(); }, 30.0, 0.02));
  }
  EXPECT_TRUE(inModel().empty());
  EXPECT_EQ(ui->fmtView()->getFmtRateLab()->getString(), "0/4");
  EXPECT_FALSE(lineupManual());

  // Taps on four listed heroes not saved before: each goes where its
  // position type and hate put it, the others re-arranged around it.
  const engine::Node* list = ui->selectView()->root()->seekByName("ListView_1");
  ASSERT_NE(list, nullptr);
  std::vector<int> picked;
  while (picked.size() < 4) {
    // The list as it stands now: a placement may re-make its rows.
    std::vector<selectHero::heroIcon*> icons;
    allOn(*ui->selectView(), icons);
    selectHero::heroIcon* pick = nullptr;
    for (auto* icon : icons) {
      const engine::Size size = icon->getContentSize();
      const engine::Vec2 mid = icon->convertToWorldSpace({size.width / 2, size.height / 2});
      bool taken = std::count(picked.begin(), picked.end(), icon->heroID()) > 0;
      for (const auto& [k, id] : saved) taken = taken || id == icon->heroID();
      if (!taken && !icon->isHired() && boxOf(*list).contains(mid)) {
        pick = icon;
        break;
      }
    }
    ASSERT_NE(pick, nullptr) << "a hero off the saved line-up is in view";
    picked.push_back(pick->heroID());
    const Slots expected = arrangedWith(pick->heroID());
    tapNode(*pick);
    ASSERT_TRUE(until([&] { return onGrid(grid).size() == picked.size() && !lineupIconMoving(); }, 30.0, 0.02))
        << "hero " << picked.back() << " model " << testing::PrintToString(inModel()) << " grid "
        << testing::PrintToString(onGrid(grid)) << " lock " << lineupIconMoving();
    runFor(0.3);  // past the icon's pause and the figures' slides
    EXPECT_EQ(inModel(), expected);
    EXPECT_EQ(onGrid(grid), expected);
  }
  const Slots placedFour = inModel();
  EXPECT_EQ(ui->fmtView()->getFmtRateLab()->getString(), "4/4");
  EXPECT_FALSE(lineupManual());

  // A drag of the foremost figure (no other drawn over it) onto another:
  // they swap, and the line-up is arranged by hand from then on.
  const int from = foremost(grid);
  const int to = from == placedFour.begin()->first ? placedFour.rbegin()->first : placedFour.begin()->first;
  const lineupHeroPos::SlotPos target = lineupHeroPos::getPos(to);
  ASSERT_EQ(lineupHeroPos::getIdxByTouchPoint({target.x, target.y}), to);
  const engine::Vec2 press = grid.figureAt(from)->convertToWorldSpace({70, 70});
  const engine::Vec2 drop = grid.convertToWorldSpace({target.x, target.y});
  touch(engine::TouchPhase::Began, press.x, press.y);
  touch(engine::TouchPhase::Moved, (press.x + drop.x) / 2, (press.y + drop.y) / 2);
  frame();
  ASSERT_TRUE(grid.figureAt(from)->moveIcon()) << "the figure follows the finger as its icon";
  EXPECT_GT(shots.keep("lineup-drag.png", boxOf(*grid.figureAt(from)->moveIcon())), 8u);
  touch(engine::TouchPhase::Moved, drop.x, drop.y);
  touch(engine::TouchPhase::Ended, drop.x, drop.y);
  runFor(0.5);
  Slots swapped = placedFour;
  std::swap(swapped[from], swapped[to]);
  EXPECT_EQ(inModel(), swapped);
  EXPECT_EQ(onGrid(grid), swapped);
  EXPECT_TRUE(lineupManual());

  // OK saves and then fights: the fight request goes out from the save
  // answer's handler, so the mark of the handled answer follows it within
  // the same frame.
  ASSERT_TRUE(ui->okButton());
  tapNode(*ui->okButton());
  ASSERT_TRUE(until([&] { return battleOn(); }, 60.0, 1.0 / 24));
  const std::vector<Wired> traffic = lineupTraffic();
  ASSERT_EQ(idsOf(traffic),
            (std::vector<int>{MsgID::msgid_P_FMT_REQ, MsgID::msgid_P_INSTP_REQ, MsgID::msgid_P_FMT_ACK}));
  EXPECT_EQ(traffic[1].frame, traffic[2].frame);
  EXPECT_FALSE(lineupScreen());
  EXPECT_EQ(savedIn(serverPlayer(), kCampaignFmt), swapped);

  // A fresh session reads the saved line-up from its enter-game.
  logInAgain();
  EXPECT_EQ(slotsOf(FmtM->getNormal()), swapped);
}

// The fight button alone, from each saved line-up.
TEST_F(LineupRoad, TheFightButtonStartsAFullLineUpAsksAboutAShortOneAndSendsAnEmptyOneToTheScreen) {
  for (const LaunchCase& c : kLaunchCases) {
    SCOPED_TRACE(c.what);
    auto* ready = openReady(c.account);
    ASSERT_NE(ready, nullptr);
    ASSERT_EQ(slotsOf(FmtM->getNormal()), c.saved);
    ASSERT_TRUE(ready->fightButton());
    tapNode(*ready->fightButton());
    runFor(0.5);
    if (c.launch == Launch::AtOnce) {
      EXPECT_FALSE(dialog()) << "a full line-up asks nothing";
    } else {
      LineupDB* ask = dialog();
      ASSERT_NE(ask, nullptr);
      EXPECT_FALSE(sent(MsgID::msgid_P_INSTP_REQ)) << "nothing is fought before the answer";
      tapNode(*ask->sBtn());
    }
    if (c.launch == Launch::ToTheScreen) {
      ASSERT_TRUE(until([&] { return lineupScreen() && lineupScreen()->built(); }, 30.0, 0.02));
      EXPECT_TRUE(inModel().empty());
      runFor(1.0);
      EXPECT_FALSE(sent(MsgID::msgid_P_INSTP_REQ));
      EXPECT_FALSE(battleOn());
    } else {
      ASSERT_TRUE(until([&] { return battleOn(); }, 60.0, 1.0 / 24));
      EXPECT_EQ(idsOf(lineupTraffic()), std::vector<int>{MsgID::msgid_P_INSTP_REQ}) << "a fight without a save";
      EXPECT_FALSE(lineupScreen());
    }
    // What the server holds is untouched.
    EXPECT_EQ(savedIn(serverPlayer(c.account), kCampaignFmt), c.saved);
  }
}

}  // namespace
}  // namespace orv::app::lineup_road_campaign
