// The profile over a scripted game server: its figures, the avatar picker
// and a change, the rename with its price and the diamond test, gift codes
// with the reward popup, and the settings section with the blacklist.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameDataM.h"
#include "app/MenuM.h"
#include "app/MesPushM.h"
#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/AppEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "support/ScreenFixture.h"
#include "support/WorldBox.h"
#include "app/models/DyStatM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/blackLst/BlackLstM.h"
#include "app/uitab/climbTower/TowerBoxOpenInfo.h"
#include "app/uitab/headAttr/Icon/IconLstCtrl.h"
#include "app/uitab/headAttr/PlayerDataCtrl.h"
#include "app/uitab/headAttr/System/PlayerSystemCtrl.h"
#include "app/uitab/headAttr/System/switchsCreateController.h"
#include "app/uitab/headAttr/UIHeadAttrController.h"
#include "app/uitab/headAttr/UIHeadAttrGlobals.h"
#include "app/uitab/headAttr/blackLst/BlackLstController.h"
#include "app/uitab/headAttr/editBox/ExchangeEditBox.h"
#include "app/uitab/headAttr/editBox/changeNameDialogBox.h"
#include "app/uitab/headAttr/editBox/headAttrNameEditBox.h"
#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/vip/costNotEnough.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/Text.h"
#include "support/InEachLanguage.h"
#include "support/LogCapture.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

// Drives the profile screen against a scripted peer. A test sets up the player, heroes or
// blacklist first, calls open() to enter the screen through the menu, and where a request is
// expected scripts the answer before the action that sends it. The open screen is kept in ui,
// which onLayer() reads, so that helper works only after open(). Checks then compare the
// controllers' state with the models, the frames the peer received and the posted sound events.
class ProfileScreen : public ScreenFixture {
 protected:
  ProfileScreen() {
    connect();
    DyStatM->init();
  }
  // Closes the screen a test leaves open. A test that destroys it itself sets ui to null, which
  // skips this step.
  ~ProfileScreen() override {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
  }
  // Goes in by the hero icon's handler, keeps the screen in ui and runs half a second so the entry
  // can play out before the first check.
  UIHeadAttrController& open() {
    ui = MenuM->clickHeroIcon();
    EXPECT_TRUE(ui);
    runFor(0.5);
    auto* c = ui ? dynamic_cast<UIHeadAttrController*>(ui->getControler()) : nullptr;
    EXPECT_NE(c, nullptr);
    return *c;
  }
  // The assertion leaves only this helper: on a null node the test is marked failed, but the
  // calling test carries on with its next line.
  void click(engine::Node* w) {
    ASSERT_NE(w, nullptr);
    tapNode(*w);
    runFor(0.4);
  }
  // The first node of a type on the screen's layer.
  template <class T>
  T* onLayer() const {
    // Looks at direct children only and returns the first match, so a box left over from an
    // earlier step would hide a newer one of the same type. The pointer is borrowed; the layer
    // keeps the node.
    for (const auto& c : ui->getLayer()->getChildren())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // Looks through the events gathered in posted, so a test calls record({SOUND_EFF}) before the
  // action. A payload without "eff" reads as 0 and one without "name" as empty, and neither
  // matches the sounds asked for here.
  bool effPosted(int eff) const {
    for (const auto& p : posted)
      if (p.name == SOUND_EFF && p.payload.value("eff", 0) == eff && p.payload.value("name", "") == "headAttr") return true;
    return false;
  }
  size_t framesOf(const std::string& name) const { return peer.framesNamed(name).size(); }
  void hero(int id, int color) {
    HeroM->addHero(Json{{"ID", id}, {"Color", color}, {"Star", 1}, {"Lvl", 5}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
  }
  // Null until open() and again after a test has destroyed the screen by hand.
  UIControlPtr ui;
};

TEST_F(ProfileScreen, ShowsThePlayersFiguresAndTakesTheProfileGlobal) {
  auto& s = open();
  EXPECT_EQ(UIHEAdATTEC().lock().get(), &s);
  ASSERT_NE(s.playerDataCtrl(), nullptr);
  EXPECT_EQ(s.playerDataCtrl()->nickname(), "Aster");
  EXPECT_EQ(s.playerDataCtrl()->value("lvl"), "20");
  EXPECT_EQ(s.playerDataCtrl()->value("id"), "9001");
  const auto& rows = s.playerDataCtrl()->currencies();
  // Stops the test on a wrong count, since the rows are read by index below.
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0].kind, ERK_Coin);
  EXPECT_EQ(rows[0].amount, 1000);
  EXPECT_EQ(rows[1].kind, ERK_Gold);
  EXPECT_EQ(rows[1].amount, 50);
  EXPECT_FALSE(rows[0].icon.empty());
  EXPECT_TRUE(rows[4].icon.empty());  // no icon of its own: its name shows
  EXPECT_EQ(s.shownIcon(), 1);
  EXPECT_EQ(s.iconChanges(), 0);  // the entry shows the avatar silently
}

TEST_F(ProfileScreen, TheAvatarPickerHoldsLevelMonstersAndHeroesOfTheAvatarColour) {
  Player->setLvl(1);
  // Three heroes around the colour limit: 1 at colour 10 is below it yet listed as model 1, 5 at
  // colour 30 just reaches it, and 7 at colour 20 stays out, which gives {1, 5}.
  hero(1, 10);
  hero(5, 30);
  hero(7, 20);
  auto& s = open();
  s.showIconLst();
  ASSERT_NE(s.iconLst(), nullptr);
  EXPECT_EQ(s.iconLst()->monsterIds(), (std::vector<int64_t>{10036, 10037, 10041, 10048}));
  // Model 1 first and once, then the owned heroes at colour 30 and above.
  EXPECT_EQ(s.iconLst()->heroIds(), (std::vector<int64_t>{1, 5}));

  // Choosing the avatar already shown still asks, and the answer replays the change.
  peer.answer("msgid_P_CHG_MID_REQ", "msgid_P_CHG_MID_ACK", R"({"ErrCode":0,"MID":1})");
  record({SOUND_EFF});
  click(s.iconLst()->iconOf(1));
  // Avatar 1 was on show before the tap, so shownIcon() alone could not tell that anything
  // happened; the change counter going from 0 to 1 does.
  ASSERT_TRUE(until([&] { return s.iconChanges() == 1; }));
  EXPECT_EQ(bodies("msgid_P_CHG_MID_REQ").back(), (Json{{"MID", 1}}));
  EXPECT_EQ(s.shownIcon(), 1);
  // The picker is checked only after this wait, which leaves it time to close.
  runFor(0.5);
  EXPECT_FALSE(s.iconLst()->shown());
  EXPECT_TRUE(effPosted(1));  // the change's own sound
}

TEST_F(ProfileScreen, EachAvatarOfThePickerIsDrawnOnTheSpotItsTouchTakes) {
  Player->setLvl(1);
  hero(1, 10);
  hero(5, 30);
  auto& s = open();
  s.showIconLst();
  ASSERT_NE(s.iconLst(), nullptr);
  std::vector<int64_t> ids = s.iconLst()->monsterIds();
  for (int64_t id : s.iconLst()->heroIds()) ids.push_back(id);
  // An empty list would let the loop below pass without checking a single avatar; the check for
  // children does the same for an icon with no face.
  ASSERT_FALSE(ids.empty());
  for (int64_t id : ids) {
    auto* icon = s.iconLst()->iconOf(id);
    ASSERT_NE(icon, nullptr) << id;
    ASSERT_FALSE(icon->getChildren().empty()) << id;
    // The icon node's own box is the area that takes the touch, so a face reaching outside it
    // would show a part that does not respond.
    const engine::Rect touch = orv::test::worldBox(*icon);
    for (const auto& face : icon->getChildren())
      EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*face), touch)) << id;
  }
}

TEST_F(ProfileScreen, RenameAsksThePriceAndTestsTheDiamonds) {
  auto& s = open();
  struct Case {
    int64_t gold;
    bool sent;
  };
  // One diamond short of the price of 100, then exactly the price. The refused round comes first,
  // so the name and the diamonds are still untouched when the second round begins.
  for (const Case& c : {Case{99, false}, Case{100, true}}) {
    SCOPED_TRACE(c.gold);
    Player->setGold(c.gold, false);
    click(s.btnSetName());
    auto* box = onLayer<headAttrNameEditBox>();
    ASSERT_NE(box, nullptr);
    box->editBox().setText("Quill");
    click(&box->sureBtn());
    auto* price = onLayer<changeNameDialogBox>();
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->price(), 100);
    // Counted before the confirming tap, so the refused round can show that the number of requests
    // did not move.
    const size_t before = framesOf("msgid_P_SET_NICKNAME_REQ");
    // Scripted only for the round that should send. The answer's CurGold of 0 is what remains of
    // 100 diamonds after the price of 100, and the player is checked against it.
    if (c.sent)
      peer.answer("msgid_P_SET_NICKNAME_REQ", "msgid_P_SET_NICKNAME_ACK",
                  R"({"ErrCode":0,"Nickname":"Quill","CurGold":0,"CurCoin":1000})");
    click(price->sBtn());
    if (!c.sent) {
      EXPECT_NE(onLayer<costNotEnough>(), nullptr);
      // Gives a request sent by mistake the chance to reach the peer before the frames are
      // counted.
      pump();
      EXPECT_EQ(framesOf("msgid_P_SET_NICKNAME_REQ"), before);
      EXPECT_FALSE(box->isClosing());  // still open for another try
      // Both boxes go by hand, because onLayer() returns the first of a type and the next round
      // would otherwise pick up this round's name box.
      box->removeFromParent();
      onLayer<costNotEnough>()->removeFromParent();
      continue;
    }
    ASSERT_TRUE(until([&] { return Player->getNickname() == "Quill"; }));
    EXPECT_EQ(bodies("msgid_P_SET_NICKNAME_REQ").back(), (Json{{"ChgFlag", 1}, {"Nickname", "Quill"}}));
    EXPECT_EQ(Player->getGold(), 0);
    EXPECT_EQ(s.playerDataCtrl()->nickname(), "Quill");
    runFor(0.5);
    EXPECT_EQ(onLayer<headAttrNameEditBox>(), nullptr);
  }
}

TEST_F(ProfileScreen, AGiftCodeRewardsEverythingOnceAndABadAnswerKeepsTheBox) {
  auto& s = open();
  ASSERT_TRUE(s.button("Button_exchange")->isVisible());
  click(s.button("Button_exchange"));
  auto* box = onLayer<ExchangeEditBox>();
  ASSERT_NE(box, nullptr);

  // An empty code is refused here.
  box->editBox().setText("   ");
  // Three spaces count as an empty code, so the check is on the trimmed text and no request
  // leaves.
  s.sendExchangeCode();
  pump();
  EXPECT_EQ(framesOf("msgid_P_RCV_CDKEY_REQ"), 0u);

  // A success without a list of rewards shows nothing; the box stays.
  peer.answer("msgid_P_RCV_CDKEY_REQ", "msgid_P_RCV_CDKEY_ACK", R"({"ErrCode":0,"EncLst":7})");
  box->editBox().setText(" ORVANEGIFT ");
  s.sendExchangeCode();
  s.sendExchangeCode();  // one request at a time
  // Nothing on the screen changes after this answer, so the end of the pending state is the only
  // sign that it has been handled.
  ASSERT_TRUE(until([&] { return !s.exchangePending(); }));
  // Comparing the whole list proves two things at once: the spaces around the code are gone, and
  // the second call sent no frame of its own.
  EXPECT_EQ(bodies("msgid_P_RCV_CDKEY_REQ"), (std::vector<Json>{Json{{"Key", "ORVANEGIFT"}}}));
  EXPECT_EQ(onLayer<ExchangeEditBox>(), box);
  EXPECT_EQ(onLayer<TowerBoxOpenInfo>(), nullptr);

  // A code the server does not hold is a mistyped or spent one to the player.
  {
    // The capture lives only in this block, so the log lines it is asked about belong to this one
    // exchange. The box still holds the code typed before, so it is sent again without new text.
    orv::test::LogCapture logs;
    peer.answer("msgid_P_RCV_CDKEY_REQ", "msgid_P_RCV_CDKEY_ACK", R"({"ErrCode":53})");
    s.sendExchangeCode();
    ASSERT_TRUE(until([&] { return !s.exchangePending(); }));
    EXPECT_TRUE(logs.contains("toast: " + getLangTxt("兑换码无效或已过期")));
    // The general wording for an invalid parameter must not appear in place of the message about
    // the code.
    EXPECT_FALSE(logs.contains(getLangTxt("参数无效")));
    EXPECT_EQ(onLayer<ExchangeEditBox>(), box);
  }

  // Builds one currency reward with both the gain and the resulting total. For coins that is a
  // gain of 500 and a total of 1500, which fits the 1000 the player starts with.
  auto resource = [](int kind, int64_t gain, int64_t total) {
    return Json{{"GoodType", kind},
                {"GoodsIf", {{"GoodsIf", {{"ID", kind}, {"Param1", gain}, {"CurValue", total}}}}}};
  };
  Json hero = {{"GoodType", HERO_INFO_ID}, {"GoodsIf", {{"HeroIf", {{"HeroID", 9}, {"GoodType", 0}}}}}};
  // EncNum agrees with the three entries: two currencies and one hero, which take effect at
  // different moments, as the checks below show.
  const Json granted = {{"EncNum", 3},
                        {"EncInfo", Json::array({resource(ERK_Coin, 500, 1500), resource(ERK_UnionMedal, 30, 30), hero})}};
  peer.answer("msgid_P_RCV_CDKEY_REQ", "msgid_P_RCV_CDKEY_ACK", Json{{"ErrCode", 0}, {"EncLst", granted}}.dump());
  s.sendExchangeCode();
  ASSERT_TRUE(until([&] { return onLayer<TowerBoxOpenInfo>() != nullptr; }));
  EXPECT_EQ(onLayer<ExchangeEditBox>(), nullptr);
  EXPECT_NE(HeroM->getHeroById(9), nullptr);  // the hero joins at once
  EXPECT_EQ(Player->getCoin(), 1000);          // the rest when the popup goes
  auto* popup = onLayer<TowerBoxOpenInfo>();
  popup->confirm();
  // The currencies are credited only as the popup goes, so the checks wait for it to finish
  // closing.
  runFor(1.0);
  EXPECT_EQ(Player->getCoin(), 1500);
  EXPECT_EQ(Player->getUnionMedal(), 30);  // union medals reach the record too
  runFor(1.0);
  EXPECT_EQ(Player->getCoin(), 1500);  // once
}

TEST_F(ProfileScreen, TheSettingsStartFromTheDefaultsAndStoreEachFlip) {
  auto& s = open();
  ASSERT_NE(s.switches(), nullptr);
  struct Default {
    const char* key;
    bool on;
  };
  // These values come with nothing saved beforehand: four reminders start on, while SHOP_PM and
  // SKILL_FULL start off.
  for (const Default& d : {Default{"VIT_AM", true}, Default{"VIT_PM", true}, Default{"SHOP_AM", true},
                           Default{"SHOP_PM", false}, Default{"VIT_FULL", true}, Default{"SKILL_FULL", false}}) {
    ASSERT_NE(s.switches()->byKey(d.key), nullptr) << d.key;
    EXPECT_EQ(s.switches()->byKey(d.key)->isOn(), d.on) << d.key;
  }
  auto* music = s.systemCtrl()->button(BtnCtrl::kMusic);
  auto* eff = s.systemCtrl()->button(BtnCtrl::kEff);
  EXPECT_TRUE(music->isOpen());
  EXPECT_TRUE(eff->isOpen());
  EXPECT_FALSE(eff->overlayShown());

  // Effects off: stored, a toast and no sound; on again: the sound after the store.
  record({SOUND_EFF});
  eff->toggle();
  EXPECT_FALSE(eff->isOpen());
  EXPECT_TRUE(eff->overlayShown());
  EXPECT_EQ(GameDataM->getDataByKey("EFF"), Json(false));
  EXPECT_TRUE(posted.empty());
  eff->toggle();
  EXPECT_EQ(GameDataM->getDataByKey("EFF"), Json(true));
  EXPECT_TRUE(effPosted(2));
  // Drops the sound of the effects button, so the next check sees only what the music button
  // posts. Effects are on again at this point, which is why turning the music off can still be
  // heard.
  posted.clear();
  music->toggle();
  EXPECT_EQ(GameDataM->getDataByKey("MUSIC"), Json(false));
  EXPECT_TRUE(effPosted(3));

  // The shop switch drives the four shop reminders.
  auto shopOn = [] {
    // Counts the entries that are on and whose id begins with "SHOP_"; rfind with position 0
    // matches only at the start. SHOP_AM is left out because it has its own switch, on by default,
    // and would blur the count of 0 or 4.
    int n = 0;
    for (const auto& e : MesPushM->entries()) n += e.id.rfind("SHOP_", 0) == 0 && e.id != "SHOP_AM" && e.on;
    return n;
  };
  EXPECT_EQ(shopOn(), 0);
  s.switches()->byKey("SHOP_PM")->flip();
  EXPECT_EQ(shopOn(), 4);
  EXPECT_EQ(GameDataM->getDataByKey("SHOP_PM"), Json(true));
  s.switches()->byKey("SHOP_PM")->flip();
  EXPECT_EQ(shopOn(), 0);
}

TEST_F(ProfileScreen, EachSwitchDrawsItsTrackAndThumbOnTheSpotItsTouchTakes) {
  auto& s = open();
  ASSERT_NE(s.switches(), nullptr);
  for (const char* key : {"VIT_AM", "VIT_PM", "SHOP_AM", "SHOP_PM", "VIT_FULL", "SKILL_FULL"}) {
    Switchs* sw = s.switches()->byKey(key);
    ASSERT_NE(sw, nullptr) << key;
    // Both positions are measured, since what a switch draws can differ between on and off.
    // setOn() gives a known state whatever the default was, where flip() would depend on it.
    for (bool on : {true, false}) {
      sw->setOn(on);
      const engine::Rect touch = orv::test::worldBox(*sw);
      for (const auto& part : sw->getChildren()) {
        // A part hidden in this position draws nothing, so its box does not matter.
        if (!part->isVisible()) continue;
        EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*part), touch)) << key << (on ? " on" : " off");
      }
    }
  }
}

// Each reminder row reads as its words and then its switch: in real letters
// of both languages no switch stands on a word, the time and its words keep
// apart, and everything stays inside its row.
TEST_F(ProfileScreen, EachReminderReadsWholeBesideItsSwitch) {
  // Set before the screen opens, so that its texts are measured with real glyphs from the start.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    auto& s = open();
    ASSERT_NE(s.switches(), nullptr);
    for (const char* rowName : {"Panel_am", "Panel_pm", "Panel_vit_and_skill_Full"}) {
      SCOPED_TRACE(rowName);
      auto* row = ui->getWidget()->seekByName(rowName);
      ASSERT_NE(row, nullptr);
      const engine::Rect rowBox = orv::test::worldBox(*row);
      std::vector<engine::Rect> words, switches;
      for (const auto& c : row->getChildren()) {
        if (auto* t = dynamic_cast<engine::ui::Text*>(c.get())) {
          words.push_back(orv::test::worldBox(*t));
          EXPECT_TRUE(orv::test::boxWithin(words.back(), rowBox)) << t->getString();
        } else if (dynamic_cast<Switchs*>(c.get())) {
          switches.push_back(orv::test::worldBox(*c));
          EXPECT_TRUE(orv::test::boxWithin(switches.back(), rowBox));
        }
      }
      // Without these counts a row whose texts or switches were not found would pass, as the loops
      // below would have nothing to compare.
      ASSERT_EQ(switches.size(), 2u);
      ASSERT_GE(words.size(), 2u);
      for (size_t i = 0; i < words.size(); ++i) {
        for (const engine::Rect& sw : switches) EXPECT_FALSE(orv::test::boxesOverlap(words[i], sw)) << "word " << i;
        // Starts after i, so each pair of words is compared once and no word with itself.
        for (size_t j = i + 1; j < words.size(); ++j)
          EXPECT_FALSE(orv::test::boxesOverlap(words[i], words[j])) << "words " << i << " and " << j;
      }
    }
    // The screen is torn down inside the loop so the next language builds its own texts. Clearing
    // ui keeps the fixture's destructor from destroying the same screen again.
    ScenesM->destroyCCSUI(ui->getRealName());
    ui = nullptr;
    runFor(0.2);
  });
}

TEST_F(ProfileScreen, WrongTypedSettingsReadAsOff) {
  // The slot is chosen for player 9001, the id the profile shows, before anything is saved, so the
  // wrong values are in place when the screen reads its settings.
  GameDataM->setState(GAMEDATA_SLOT_PLAYER, 9001);
  // A string and the number 1 might both pass for "on", yet only a real boolean may count. Both
  // settings default to on, so reading off also shows that a wrong type does not fall back to the
  // default.
  GameDataM->save("VIT_AM", "yes");
  GameDataM->save("MUSIC", 1);
  auto& s = open();
  EXPECT_FALSE(s.switches()->byKey("VIT_AM")->isOn());
  EXPECT_FALSE(s.systemCtrl()->button(BtnCtrl::kMusic)->isOpen());
  EXPECT_TRUE(s.systemCtrl()->button(BtnCtrl::kMusic)->overlayShown());
}

TEST_F(ProfileScreen, TheBlacklistPanelCountsAndRemovesOnceTheServerAgrees) {
  for (int64_t id : {501, 502, 503})
    BlackLstM->addBlackPlayer(*BlackPlayer::fromEntry({{"PlayerID", id}, {"Nickname", "B" + std::to_string(id)}, {"Lvl", 9}, {"MID", 1}}));
  auto& s = open();
  s.openBlackLst();
  runFor(0.3);
  auto* panel = s.blackLst();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->countText(), getLangTxt("人数: ") + "3/20");
  // Two rows fit on a line: three players need two lines, and after one removal the remaining two
  // need only one.
  EXPECT_EQ(panel->lines(), 2u);  // a full line and one with a single row
  EXPECT_EQ(panel->rowIds().size(), 3u);

  peer.answer("msgid_P_DEL_BLACKLST_REQ", "msgid_P_DEL_BLACKLST_ACK", R"({"ErrCode":0,"PlayerID":502})");
  click(panel->removeButton(502));
  // The removal is awaited in the model, whose count falls from 3 to 2; the panel must then
  // already show the new count, ids and lines.
  ASSERT_TRUE(until([&] { return BlackLstM->getPlayerNum() == 2; }));
  EXPECT_EQ(panel->countText(), getLangTxt("人数: ") + "2/20");
  // The remaining rows keep their order and close the gap left by 502.
  EXPECT_EQ(panel->rowIds(), (std::vector<int64_t>{501, 503}));
  EXPECT_EQ(panel->lines(), 1u);
}

// A blacklisted player's row shows the portrait, the name and the remove
// button side by side inside the row: the portrait covers no letter of the
// name, in real letters of both languages.
TEST_F(ProfileScreen, EachBlacklistedNameReadsBesideItsPortrait) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  BlackLstM->addBlackPlayer(*BlackPlayer::fromEntry({{"PlayerID", 501}, {"Nickname", "Frostleaf"}, {"Lvl", 9}, {"MID", 1}}));
  // One name in Latin letters and one in Chinese characters, so both scripts are measured in each
  // language of the interface.
  BlackLstM->addBlackPlayer(*BlackPlayer::fromEntry({{"PlayerID", 502}, {"Nickname", "霜叶寒星"}, {"Lvl", 60}, {"MID", 1}}));
  orv::test::inEachLanguage([&] {
    auto& s = open();
    s.openBlackLst();
    runFor(0.3);
    auto* panel = s.blackLst();
    ASSERT_NE(panel, nullptr);
    for (int64_t id : {501, 502}) {
      SCOPED_TRACE(id);
      engine::ui::Button* remove = panel->removeButton(id);
      ASSERT_NE(remove, nullptr);
      // The row is reached through its remove button, which ties every box measured below to the
      // same player.
      engine::Node* row = remove->getParent();
      const engine::Rect rowBox = orv::test::worldBox(*row);
      ActorIcon* icon = nullptr;
      engine::ui::Text* name = nullptr;
      for (const auto& c : row->getChildren())
        if (auto* a = dynamic_cast<ActorIcon*>(c.get())) icon = a;
      // The name is not a direct child of the row but sits inside Image_nameBg, so it takes a
      // second search; the portrait is found among the row's own children.
      if (auto* nameBg = row->getChildByName("Image_nameBg"))
        for (const auto& c : nameBg->getChildren())
          if (auto* t = dynamic_cast<engine::ui::Text*>(c.get())) name = t;
      ASSERT_NE(icon, nullptr);
      ASSERT_NE(name, nullptr);
      const engine::Rect iconBox = orv::test::worldBox(*icon), nameBox = orv::test::worldBox(*name);
      EXPECT_TRUE(orv::test::boxWithin(iconBox, rowBox));
      EXPECT_TRUE(orv::test::boxWithin(nameBox, rowBox)) << name->getString();
      EXPECT_FALSE(orv::test::boxesOverlap(nameBox, iconBox)) << name->getString();
      EXPECT_FALSE(orv::test::boxesOverlap(nameBox, orv::test::worldBox(*remove))) << name->getString();
    }
    ScenesM->destroyCCSUI(ui->getRealName());
    ui = nullptr;
    runFor(0.2);
  });
}

}  // namespace
}  // namespace orv::app::models_test
