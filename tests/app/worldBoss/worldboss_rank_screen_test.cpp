// The world boss's damage ranking over a fresh set of models and a scripted
// loopback game server, drawn with the real text face: the world-boss
// screen's ranking button opens it, it asks for the ranking and shows the
// player's own place, damage and reward and the players by their damage
// with their bands' rewards; an empty ranking says so; a hostile reply
// shows only the rows that read, at most a hundred; its back arrow closes
// it alone; and both screens read inside their boxes in either language.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/config/BuildConfig.h"
#include "app/devworld/ShotKeeper.h"
#include "support/ScreenFixture.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/worldBoss/UIWorldBossController.h"
#include "app/uitab/worldBoss/worldBossAwardStrip.h"
#include "app/uitab/worldBoss/worldBossHurtRankItem.h"
#include "app/uitab/worldBoss/worldBossRankController.h"
#include "app/worldBoss/WorldBossRouterHooks.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/Button.h"
#include "support/DrawnTexts.h"
#include "support/LogCapture.h"
#include "support/WorldBox.h"

namespace orv::app::worldboss_rank_test {
namespace {

using Json = nlohmann::json;

constexpr int kBossLevel = 3;

// A row of the ranking as the world sends it.
Json rankRow(int64_t rank, int64_t playerId, const std::string& name, int64_t damage) {
  return {
      {"Rank", rank},
      {"PlayerIf", {{"PlayerID", playerId}, {"Nickname", name}, {"Lvl", 40 + rank}, {"VipLvl", rank % 4}, {"MID", 1}}},
      {"LJDmg", damage},
      {"HeroInfo", R"({"Power":1200,"HeroFmt":{"Num":0,"HeroLst":[]}})"}};
}

bool inside(const engine::Rect& outer, const engine::Rect& inner) {
  return inner.minX() >= outer.minX() - 0.5f && inner.maxX() <= outer.maxX() + 0.5f &&
         inner.minY() >= outer.minY() - 0.5f && inner.maxY() <= outer.maxY() + 0.5f;
}

// The coins text of a row's or the own reward line (its first label).
std::string coinsOn(engine::ui::Layout* strip) {
  if (!strip) return {};
  for (auto* t : orv::test::shownTexts(*strip)) return t->getString();
  return {};
}

class WorldBossRankScreen : public models_test::ScreenFixture {
 protected:
  WorldBossRankScreen() : ScreenFixture(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
    connect();
    WorldBossM->setIsOpen(50);
    worldboss_test::wireWorldBossRouter();
    // 21:06 of the server's day: the window is open.
    TimeEventM->syncSevTime(1767225600);
    TimeEventM->syncSevTime(1767225600 + (21 * 3600 + 6 * 60 - TimeEventM->getTodayPassSecs()));
    WorldBossM->checkOpenTime();
  }
  ~WorldBossRankScreen() override {
    for (const char* name : {worldBossRankController::kName, UIWorldBossController::kName})
      for (const auto& real : ScenesM->realNamesOf(name)) ScenesM->destroyCCSUI(real);
  }
  std::shared_ptr<UIWorldBossController> openBoss() {
    Json pub = {{"BossLvl", kBossLevel}, {"lastChlgRes", 0}, {"FirstBT", 0}};
    peer.answer("msgid_P_GET_WB_INFO_REQ", "msgid_P_GET_WB_INFO_ACK",
                Json{{"ErrCode", 0}, {"Info", {{"WBPubData", pub}, {"WBPerData", Json::object()}, {"Num", 1}}}}.dump());
    MenuM->clickWorldBoss();
    EXPECT_TRUE(settleUntil([&] { return boss() != nullptr; }));
    settle(0.2);
    return boss();
  }
  static std::shared_ptr<UIWorldBossController> boss() {
    return screenOf<UIWorldBossController>(UIWorldBossController::kName);
  }
  static std::shared_ptr<worldBossRankController> ranking() {
    return screenOf<worldBossRankController>(worldBossRankController::kName);
  }
  template <class C>
  static std::shared_ptr<C> screenOf(const char* name) {
    for (const auto& real : ScenesM->realNamesOf(name))
      if (auto ui = ScenesM->screenOf(real))
        if (auto c = std::dynamic_pointer_cast<C>(ui->controllerPtr())) return c;
    return nullptr;
  }
  // The boss screen's ranking button tapped with the server answering `reply`.
  std::shared_ptr<worldBossRankController> openRanking(UIWorldBossController& b, const Json& reply) {
    peer.answer("msgid_P_GET_WB_RANK_REQ", "msgid_P_GET_WB_RANK_ACK", reply.dump());
    const size_t asked = bodies("msgid_P_GET_WB_RANK_REQ").size();
    auto* button = b.uiWidget()->seekByName(UIWorldBossController::kRankButton);
    EXPECT_NE(button, nullptr);
    if (!button) return nullptr;
    tapAt(*button);
    EXPECT_TRUE(settleUntil([&] { return bodies("msgid_P_GET_WB_RANK_REQ").size() > asked && ranking(); }));
    settle(0.3);
    return ranking();
  }
  void tapAt(engine::Node& n) {
    const engine::Rect box = orv::test::worldBox(n);
    tap(box.minX() + box.size.width / 2, box.minY() + box.size.height / 2);
    settle(0.1);
  }
  static Json eightPlayers(bool withSelf) {
    Json rows = Json::array();
    const char* names[] = {"Polaris", "Vesper", "Kestrel", "Onyx", "Starstream", "Mistral", "Aster", "Larkspur"};
    for (int r = 1; r <= 8; ++r) rows.push_back(rankRow(r, r == 7 ? 9001 : 20000 + r, names[r - 1], 90000 - r * 7000));
    Json reply{{"ErrCode", 0}, {"RankLst", rows}};
    if (withSelf) reply["SelfRank"] = {{"Rank", 7}, {"LJDmg", 41000}};
    return reply;
  }
  // Every text of the node lies on the screen, and no two of them stand
  // one over the other (texts of one reward line excepted: icons sit
  // between them).
  static void readsRight(engine::Node& root, const std::string& where) {
    const engine::Rect screen(0, 0, 1136, 640);
    const auto texts = orv::test::shownTexts(root);
    ASSERT_FALSE(texts.empty()) << where;
    for (size_t i = 0; i < texts.size(); ++i) {
      const engine::Rect a = orv::test::seenBox(*texts[i]);
      if (a.size.width <= 0 || a.size.height <= 0) continue;  // scrolled out of its list
      EXPECT_TRUE(inside(screen, a)) << where << ": " << texts[i]->getString();
      for (size_t j = i + 1; j < texts.size(); ++j) {
        const engine::Rect b = orv::test::seenBox(*texts[j]);
        if (b.size.width <= 0 || b.size.height <= 0) continue;
        EXPECT_FALSE(orv::test::drawnOver(a, b))
            << where << ": " << texts[i]->getString() << " over " << texts[j]->getString();
      }
    }
  }
  ShotKeeper shots{*director, "worldboss-rank-shots"};
};

TEST_F(WorldBossRankScreen, TheBossScreensButtonOpensTheRankingWithTheOwnPlaceAndEveryPlacesBandReward) {
  auto b = openBoss();
  ASSERT_TRUE(b);
  auto r = openRanking(*b, eightPlayers(true));
  ASSERT_TRUE(r);
  EXPECT_EQ(bodies("msgid_P_GET_WB_RANK_REQ").back(), (Json{{"Ext", 0}}));
  // The own place, its damage and its band's reward (6 to 10 pays rank 6's).
  EXPECT_EQ(r->selfRank(), std::optional<int64_t>(7));
  EXPECT_EQ(r->selfRankText(), getLangTxt("我的排名") + langMarks("：") + "7");
  EXPECT_EQ(r->selfDamageText(), getLangTxt("累计伤害") + langMarks("：") + "41000");
  const auto band6 = WorldBossM->awardOfRank(7);
  ASSERT_TRUE(band6);
  EXPECT_EQ(band6->RankNum, 6);
  EXPECT_EQ(coinsOn(r->selfAward()), WorldBossAwardStrip::amount(band6->EncCoin));
  // Every player in order, each with the reward of its place's band.
  ASSERT_EQ(r->rows().size(), 8u);
  const auto bands = WorldBossM->getAwardRankLst();
  for (size_t i = 0; i < r->rows().size(); ++i) {
    SCOPED_TRACE(i);
    const int64_t rank = static_cast<int64_t>(i) + 1;
    auto& row = *r->rows()[i];
    EXPECT_EQ(row.rankLab()->getString(), std::to_string(rank));
    EXPECT_EQ(row.ljDmg(), std::optional<int64_t>(90000 - rank * 7000));
    const auto band = WorldBossM->awardOfRank(rank);
    ASSERT_TRUE(band);
    EXPECT_EQ(coinsOn(row.awardStrip()), WorldBossAwardStrip::amount(band->EncCoin));
  }
  EXPECT_EQ(coinsOn(r->rows()[0]->awardStrip()), WorldBossAwardStrip::amount(bands.front().EncCoin));
  EXPECT_FALSE(r->emptyShown());

  // The back arrow closes the ranking alone: the boss screen is there again.
  auto* root = r->uiWidget();
  PanelBackButton* back = nullptr;
  for (const auto& c : root->getChildren())
    if (auto* p = dynamic_cast<PanelBackButton*>(c.get())) back = p;
  ASSERT_NE(back, nullptr);
  tapAt(*back);
  settle(0.3);
  EXPECT_EQ(ranking(), nullptr);
  EXPECT_EQ(boss(), b);
}

TEST_F(WorldBossRankScreen, AnEmptyRankingSaysSoAndAPlayerWithoutAPlaceIsNotRanked) {
  auto b = openBoss();
  ASSERT_TRUE(b);
  auto r = openRanking(*b, Json{{"ErrCode", 0}, {"RankLst", Json::array()}});
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->rows().empty());
  EXPECT_TRUE(r->emptyShown());
  EXPECT_EQ(r->selfRank(), std::nullopt);
  EXPECT_EQ(r->selfRankText(), getLangTxt("我的排名") + langMarks("：") + getLangTxt("未上榜"));
  EXPECT_EQ(r->selfDamageText(), getLangTxt("累计伤害") + langMarks("：") + "0");
  EXPECT_EQ(r->selfAward(), nullptr);
  // A place no band pays shows no reward.
  EXPECT_FALSE(WorldBossM->awardOfRank(10000));
  EXPECT_FALSE(WorldBossM->awardOfRank(0));
  r->take(Json{{"SelfRank", {{"Rank", 12000}, {"LJDmg", 3}}}, {"RankLst", Json::array()}});
  EXPECT_EQ(r->selfRank(), std::optional<int64_t>(12000));
  EXPECT_EQ(r->selfAward(), nullptr);
}

TEST_F(WorldBossRankScreen, AHostileReplyShowsTheRowsThatReadAndAtMostAHundred) {
  auto b = openBoss();
  ASSERT_TRUE(b);
  Json rows = Json::array();
  rows.push_back(rankRow(1, 20001, "Polaris", 9000));
  rows.push_back({{"Rank", "two"}, {"PlayerIf", {{"PlayerID", 20002}}}, {"LJDmg", 8000}});  // no number
  rows.push_back(rankRow(1, 20003, "Again", 8000));                                         // a place again
  rows.push_back({{"Rank", 3}, {"LJDmg", 7000}});                                           // nobody
  rows.push_back("a row that is no record");
  rows.push_back(rankRow(4, 20004, "Onyx", -5));  // a damage below 0 shows none
  for (int k = 5; k < 300; ++k) rows.push_back(rankRow(k, 20000 + k, "P" + std::to_string(k), 1000));
  orv::test::LogCapture logs;
  auto r = openRanking(*b, Json{{"ErrCode", 0}, {"SelfRank", {{"Rank", -3}, {"LJDmg", "lots"}}}, {"RankLst", rows}});
  ASSERT_TRUE(r);
  ASSERT_EQ(r->rows().size(), worldBossRankController::kMaxRows);
  EXPECT_EQ(r->rows()[0]->rankLab()->getString(), "1");
  EXPECT_EQ(r->rows()[1]->rankLab()->getString(), "4");
  EXPECT_EQ(r->rows()[1]->ljDmg(), std::nullopt);
  EXPECT_EQ(r->rows()[2]->rankLab()->getString(), "5");
  EXPECT_EQ(r->selfRank(), std::nullopt);
  EXPECT_EQ(r->selfDamage(), std::nullopt);
  EXPECT_TRUE(logs.contains("rows of the ranking did not read"));
  EXPECT_TRUE(logs.contains("are not shown"));
  // A reply without a list shows none, and says why.
  r->take(Json{{"RankLst", "nothing"}});
  EXPECT_TRUE(r->rows().empty());
  EXPECT_TRUE(r->emptyShown());
  EXPECT_TRUE(logs.contains("RankLst is no list"));
}

TEST_F(WorldBossRankScreen, BothScreensReadInsideTheirBoxesInEitherLanguage) {
  for (const char* language : {"cn", "en"}) {
    SCOPED_TRACE(language);
    BuildConfig config;
    config.ORVANE_LANGUAGE = language;
    ScopedBuildConfig scoped(config);
    auto b = openBoss();
    ASSERT_TRUE(b);
    auto* rankButton = dynamic_cast<engine::ui::Button*>(b->uiWidget()->seekByName(UIWorldBossController::kRankButton));
    ASSERT_NE(rankButton, nullptr);
    EXPECT_EQ(rankButton->getTitleText(), getLangTxt("伤害排行"));
    // The title fits its button.
    if (auto* title = rankButton->getTitleRenderer()) {
      EXPECT_LE(title->getContentSize().width, rankButton->getContentSize().width - 16) << title->getString();
      EXPECT_LE(title->getContentSize().height, rankButton->getContentSize().height) << title->getString();
    }
    settle(0.5);
    shots.keep((std::string("worldboss_") + language + ".png").c_str(), engine::Rect(0, 0, 1136, 640));
    readsRight(*b->uiWidget(), "the boss screen");
    auto r = openRanking(*b, eightPlayers(true));
    ASSERT_TRUE(r);
    settle(0.5);
    const size_t colours =
        shots.keep((std::string("worldboss_rank_") + language + ".png").c_str(), engine::Rect(158, 16, 820, 560));
    EXPECT_GT(colours, 60u);
    readsRight(*r->uiWidget(), "the ranking");
    for (const char* name : {worldBossRankController::kName, UIWorldBossController::kName})
      for (const auto& real : ScenesM->realNamesOf(name)) ScenesM->destroyCCSUI(real);
    settle(0.2);
  }
}

}  // namespace
}  // namespace orv::app::worldboss_rank_test
