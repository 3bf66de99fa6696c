// The talent screen over a scripted game server: each kind's tree in layer
// order with the level, the effect or the unlock condition, the gain and cost
// of a level and the battle mark; a raise the server sends as module data
// redrawing the open screen; and the reset through its dialog, with the
// server's record taken on success and the talents kept as they were when
// the reply is refused, lost or unreadable.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "support/ScreenFixture.h"
#include "app/models/ModDataHandlers.h"
#include "app/models/Player.h"
#include "app/models/talentM.h"
#include "app/props/talentskillprop.h"
#include "app/uitab/costDialongBox/skill/costSkillDB.h"
#include "app/uitab/talent/UITalentController.h"
#include "app/uitab/vip/costNotEnough.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "support/LogCapture.h"
#include "support/Toasts.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

Json talentRecord(int lvl4, int lvl5) {
  return Json{{"ReptLvl", 5},
              {"ReptVal", 40},
              {"TltP", 1},
              {"AtkTltP", lvl4 + lvl5},
              {"DfsTltP", 0},
              {"CmnTltP", 0},
              {"Num", 2},
              {"TltSklBag", Json::array({Json{{"ID", 4}, {"Lvl", lvl4}}, Json{{"ID", 5}, {"Lvl", lvl5}}})},
              {"SelTltSkls", Json::array({4, 0})}};
}

class TalentScreen : public ScreenFixture {
 protected:
  TalentScreen() {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"Coin", 25000}, {"Gold", 50}});
    talentM->init(talentRecord(3, 1));
  }
  ~TalentScreen() override {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
  }
  UITalentController& open() {
    ui = MenuM->talent(Json{{"goDonate", true}});
    EXPECT_TRUE(ui);
    auto* c = ui ? dynamic_cast<UITalentController*>(ui->getControler()) : nullptr;
    EXPECT_NE(c, nullptr);
    runFor(0.2);
    return *c;
  }
  void click(engine::ui::Widget* w) {
    ASSERT_NE(w, nullptr);
    tapNode(*w);
    runFor(0.5);
  }
  static const TalentRowText* row(const UITalentController& s, int id) {
    for (const auto& r : s.rows())
      if (r.id == id) return &r;
    return nullptr;
  }
  static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
  template <class T>
  std::vector<T*> onScreen() {
    std::vector<T*> out;
    for (auto& c : ui->getLayer()->getChildren())
      if (auto* d = dynamic_cast<T*>(c.get())) out.push_back(d);
    return out;
  }
  // Opens the reset dialog from the screen and confirms it.
  void confirmReset(UITalentController& s) {
    click(s.resetButton());
    auto dialogs = onScreen<costTalentDB>();
    ASSERT_EQ(dialogs.size(), 1u);
    click(dialogs[0]->sBtn());
  }
  std::vector<std::string> toasts() { return orv::test::toastsUnder(*engine::Director::current()->getRunningScene()); }
  int level(int id) const { return talentM->getTalentObjByIdx(id)->getLvl().value_or(-1); }

  UIControlPtr ui;
};

TEST_F(TalentScreen, EachKindShowsItsTreeWithLevelsEffectsAndCosts) {
  auto& s = open();
  EXPECT_TRUE(s.goDonate());
  ASSERT_EQ(s.kind(), UITalentController::kAttack);
  ASSERT_EQ(s.rows().size(), 12u);  // two talents on each of six layers
  EXPECT_EQ(s.rows().front().id, 4);
  EXPECT_EQ(s.rows().back().id, 15);

  const TalentRowText* top = row(s, 4);  // learned at its maximum, in battle
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->learned);
  EXPECT_TRUE(top->selected);
  EXPECT_TRUE(has(top->title, "(3/3)"));
  EXPECT_TRUE(has(top->title, getLangTxt("出战中")));
  EXPECT_TRUE(has(top->effect, "240"));  // three levels of 80
  EXPECT_EQ(top->growth, getLangTxt("已满级"));

  const TalentRowText* rising = row(s, 5);  // learned, below its maximum, not in battle
  ASSERT_NE(rising, nullptr);
  EXPECT_FALSE(rising->selected);
  EXPECT_TRUE(has(rising->title, "(1/3)"));
  EXPECT_TRUE(has(rising->growth, getLangTxt("每级消耗1天赋点")));

  const TalentRowText* locked = row(s, 6);  // needs 5 attack points and talent 4 at level 3
  ASSERT_NE(locked, nullptr);
  EXPECT_FALSE(locked->learned);
  EXPECT_TRUE(has(locked->title, "(0/5)"));
  EXPECT_EQ(locked->effect.rfind(getLangTxt("解锁条件"), 0), 0u);
  EXPECT_TRUE(has(locked->effect, props::talentskillprop().getProp(4)->Name.pick()));

  EXPECT_TRUE(has(s.pointsText(), "1"));
  EXPECT_TRUE(has(s.investedText(), "4"));
  click(s.tabButton(UITalentController::kDefence));
  EXPECT_EQ(s.kind(), UITalentController::kDefence);
  ASSERT_EQ(s.rows().size(), 12u);
  EXPECT_EQ(s.rows().front().id, 50);
  EXPECT_TRUE(std::none_of(s.rows().begin(), s.rows().end(), [](const auto& r) { return r.learned; }));
  // A row per talent of the kind on the list, each with its title.
  for (const auto& r : s.rows()) EXPECT_FALSE(r.title.empty()) << r.id;
}

TEST_F(TalentScreen, ARaiseSentAsModuleDataRedrawsTheOpenScreen) {
  auto& s = open();
  const int before = s.refreshes();
  const Json raised = {{"BuildID", TALENT_OPEN}, {"ModData", talentRecord(3, 2).dump()}};
  const Json notice = {{"Num", 1}, {"ModIf", Json::array({raised})}};
  modDataHandlers().dispatch(notice);
  EXPECT_GT(s.refreshes(), before);
  EXPECT_TRUE(has(row(s, 5)->title, "(2/3)"));
}

TEST_F(TalentScreen, AResetTakesTheServersRecordAndTheDaysPrice) {
  connect();
  Json after = talentRecord(0, 0);
  after.erase("TltP");
  after["CurTltP"] = 5;
  after["AtkTltP"] = 0;
  after["SelTltSkls"] = Json::array({0, 0});
  after["ReTime"] = TimeEventM->getTimes();
  after["ResetTltPNum"] = 1;
  peer.answer("msgid_P_RESETTLT_REQ", "msgid_P_RESETTLT_ACK",
              Json{{"ErrCode", 0}, {"CurCoin", 5000}, {"TalentIf", after}}.dump());
  auto& s = open();
  confirmReset(s);
  ASSERT_TRUE(settleUntil([&] { return level(4) == 0; }));
  EXPECT_EQ(bodies("msgid_P_RESETTLT_REQ"), std::vector<Json>({Json{{"Ext", 0}}}));
  EXPECT_EQ(Player->getCoin(), 5000);
  EXPECT_EQ(talentM->getTalPoint(), 5);
  EXPECT_EQ(talentM->getResetNum(), 1);
  EXPECT_TRUE(has(row(s, 4)->title, "(0/3)"));
  EXPECT_FALSE(row(s, 4)->selected);
  EXPECT_TRUE(has(s.pointsText(), "5"));
  const auto shown = toasts();
  EXPECT_NE(std::find(shown.begin(), shown.end(), getLangTxt("天赋已重置")), shown.end());
  // Nothing left to reset: a notice, no dialog and no second request.
  click(s.resetButton());
  EXPECT_TRUE(onScreen<costTalentDB>().empty());
  const auto later = toasts();
  EXPECT_NE(std::find(later.begin(), later.end(), getLangTxt("没有可重置的天赋")), later.end());
  settle(0.5);
  EXPECT_EQ(bodies("msgid_P_RESETTLT_REQ").size(), 1u);
}

TEST_F(TalentScreen, ARefusedLostOrUnreadableResetKeepsTheTalents) {
  connect();
  auto& s = open();
  struct Case {
    const char* label;
    std::function<void()> script;
  };
  const Case cases[] = {
      {"refused", [&] { peer.answer("msgid_P_RESETTLT_REQ", "msgid_P_RESETTLT_ACK", R"({"ErrCode": 40})"); }},
      {"no record", [&] { peer.answer("msgid_P_RESETTLT_REQ", "msgid_P_RESETTLT_ACK", R"({"CurCoin": 1})"); }},
      {"lost", [&] { peer.drop("msgid_P_RESETTLT_REQ"); }},  // last: its spinner stays up
  };
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    orv::test::LogCapture logs;
    c.script();
    confirmReset(s);
    ASSERT_TRUE(until([&] { return bodies("msgid_P_RESETTLT_REQ").size() == sent + 1; }));
    ++sent;
    settle(1.0);
    EXPECT_EQ(level(4), 3);
    EXPECT_EQ(level(5), 1);
    EXPECT_EQ(talentM->getTalPoint(), 1);
    EXPECT_TRUE(has(row(s, 4)->title, "(3/3)"));
    EXPECT_EQ(Player->getCoin(), 25000);
    if (std::string(c.label) == "refused") {
      EXPECT_EQ(prompts, std::vector<int>({40}));
    }
    if (std::string(c.label) == "no record") {
      EXPECT_TRUE(logs.contains("TalentIf"));
    }
    for (auto* d : onScreen<costTalentDB>()) d->removeFromParent();
  }
}

TEST_F(TalentScreen, TooFewCoinsOpenTheCoinNoticeAndSendNothing) {
  connect();
  Player->setCoin(19999);  // the first reset of a day costs 20000
  auto& s = open();
  confirmReset(s);
  EXPECT_EQ(onScreen<costNotEnough>().size(), 1u);
  settle(0.5);
  EXPECT_TRUE(bodies("msgid_P_RESETTLT_REQ").empty());
}

}  // namespace
}  // namespace orv::app::models_test
