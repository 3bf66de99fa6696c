// The profile over a scripted game server: its figures, the avatar picker
// and a change, the rename with its price and the diamond test, gift codes
// with the reward popup, and the settings section with the blacklist.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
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
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/Text.h"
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
#include "app/uitab/vip/costNotEnough.h"
#include "app/uitab/common/ActorIcon.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetHelper.h"
#include "support/InEachLanguage.h"
#include "support/LogCapture.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

class ProfileScreen : public ScreenFixture {
 protected:
  ProfileScreen() {
    connect();
    DyStatM->init();
  }
  ~ProfileScreen() override {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
  }
  UIHeadAttrController& open() {
    ui = MenuM->clickHeroIcon();
    EXPECT_TRUE(ui);
    runFor(0.5);
    auto* c = ui ? dynamic_cast<UIHeadAttrController*>(ui->getControler()) : nullptr;
    EXPECT_NE(c, nullptr);
    return *c;
  }
  void click(engine::Node* w) {
    ASSERT_NE(w, nullptr);
    tapNode(*w);
    runFor(0.4);
  }
  // The first node of a type on the screen's layer.
  template <class T>
  T* onLayer() const {
    for (const auto& c : ui->getLayer()->getChildren())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  bool effPosted(int eff) const {
    for (const auto& p : posted)
      if (p.name == SOUND_EFF && p.payload.value("eff", 0) == eff && p.payload.value("name", "") == "headAttr") return true;
    return false;
  }
  size_t framesOf(const std::string& name) const { return peer.framesNamed(name).size(); }
  void hero(int id, int color) {
    HeroM->addHero(Json{{"ID", id}, {"Color", color}, {"Star", 1}, {"Lvl", 5}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
  }
  UIControlPtr ui;
};

// Every node under `root` that draws, with its descendants.
void eachDrawn(engine::Node& root, const std::function<void(engine::Node&)>& fn) {
  for (const auto& c : root.getChildren()) {
    if (!c->isVisible()) continue;
    fn(*c);
    eachDrawn(*c, fn);
  }
}

TEST_F(ProfileScreen, ShowsThePlayersFiguresAndTakesTheProfileGlobal) {
  auto& s = open();
  EXPECT_EQ(UIHEAdATTEC().lock().get(), &s);
  ASSERT_NE(s.playerDataCtrl(), nullptr);
  EXPECT_EQ(s.playerDataCtrl()->nickname(), "Aster");
  EXPECT_EQ(s.playerDataCtrl()->value("lvl"), "20");
  EXPECT_EQ(s.playerDataCtrl()->value("id"), "9001");
  const auto& rows = s.playerDataCtrl()->currencies();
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
  ASSERT_TRUE(until([&] { return s.iconChanges() == 1; }));
  EXPECT_EQ(bodies("msgid_P_CHG_MID_REQ").back(), (Json{{"MID", 1}}));
  EXPECT_EQ(s.shownIcon(), 1);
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
  ASSERT_FALSE(ids.empty());
  for (int64_t id : ids) {
    auto* icon = s.iconLst()->iconOf(id);
    ASSERT_NE(icon, nullptr) << id;
    ASSERT_FALSE(icon->getChildren().empty()) << id;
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
    const size_t before = framesOf("msgid_P_SET_NICKNAME_REQ");
    if (c.sent)
      peer.answer("msgid_P_SET_NICKNAME_REQ", "msgid_P_SET_NICKNAME_ACK",
                  R"({"ErrCode":0,"Nickname":"Quill","CurGold":0,"CurCoin":1000})");
    click(price->sBtn());
    if (!c.sent) {
      EXPECT_NE(onLayer<costNotEnough>(), nullptr);
      pump();
      EXPECT_EQ(framesOf("msgid_P_SET_NICKNAME_REQ"), before);
      EXPECT_FALSE(box->isClosing());  // still open for another try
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
  s.sendExchangeCode();
  pump();
  EXPECT_EQ(framesOf("msgid_P_RCV_CDKEY_REQ"), 0u);

  // A success without a list of rewards shows nothing; the box stays.
  peer.answer("msgid_P_RCV_CDKEY_REQ", "msgid_P_RCV_CDKEY_ACK", R"({"ErrCode":0,"EncLst":7})");
  box->editBox().setText(" ORVANEGIFT ");
  s.sendExchangeCode();
  s.sendExchangeCode();  // one request at a time
  ASSERT_TRUE(until([&] { return !s.exchangePending(); }));
  EXPECT_EQ(bodies("msgid_P_RCV_CDKEY_REQ"), (std::vector<Json>{Json{{"Key", "ORVANEGIFT"}}}));
  EXPECT_EQ(onLayer<ExchangeEditBox>(), box);
  EXPECT_EQ(onLayer<TowerBoxOpenInfo>(), nullptr);

  // A code the server does not hold is a mistyped or spent one to the player.
  {
    orv::test::LogCapture logs;
    peer.answer("msgid_P_RCV_CDKEY_REQ", "msgid_P_RCV_CDKEY_ACK", R"({"ErrCode":53})");
    s.sendExchangeCode();
    ASSERT_TRUE(until([&] { return !s.exchangePending(); }));
    EXPECT_TRUE(logs.contains("toast: " + getLangTxt("兑换码无效或已过期")));
    EXPECT_FALSE(logs.contains(getLangTxt("参数无效")));
    EXPECT_EQ(onLayer<ExchangeEditBox>(), box);
  }

  auto resource = [](int kind, int64_t gain, int64_t total) {
    return Json{{"GoodType", kind},
                {"GoodsIf", {{"GoodsIf", {{"ID", kind}, {"Param1", gain}, {"CurValue", total}}}}}};
  };
  Json hero = {{"GoodType", HERO_INFO_ID}, {"GoodsIf", {{"HeroIf", {{"HeroID", 9}, {"GoodType", 0}}}}}};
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
  posted.clear();
  music->toggle();
  EXPECT_EQ(GameDataM->getDataByKey("MUSIC"), Json(false));
  EXPECT_TRUE(effPosted(3));

  // The shop switch drives the four shop reminders.
  auto shopOn = [] {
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
    for (bool on : {true, false}) {
      sw->setOn(on);
      const engine::Rect touch = orv::test::worldBox(*sw);
      for (const auto& part : sw->getChildren()) {
        if (!part->isVisible()) continue;
        EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*part), touch)) << key << (on ? " on" : " off");
      }
    }
  }
}

// A reminder switch is a two-state box whose selection is what it shows: a
// finger's tap flips it once and stores the flip, and a reader of the
// screen (a check of its controls) finds a box that is on or off.
TEST_F(ProfileScreen, AFingerFlipsEachSwitchOnceAndItReadsAsABoxThatIsOnOrOff) {
  auto& s = open();
  ASSERT_NE(s.switches(), nullptr);
  for (const char* key : {"VIT_AM", "VIT_PM"}) {
    Switchs* sw = s.switches()->byKey(key);
    ASSERT_NE(sw, nullptr) << key;
    auto* box = dynamic_cast<engine::ui::CheckBox*>(static_cast<engine::Node*>(sw));
    ASSERT_NE(box, nullptr) << key;
    const bool was = sw->isOn();
    tapNode(*sw);
    EXPECT_EQ(sw->isOn(), !was) << key;
    EXPECT_EQ(box->isSelected(), sw->isOn()) << key;
    EXPECT_EQ(GameDataM->getDataByKey(key), Json(!was)) << key;
  }
}

// Each reminder switch has its caption on its row just before it, drawn
// with the real fonts in both languages: no caption stands on a switch
// (the second caption once began under the first switch), and none is left
// far from the switch it names.
TEST_F(ProfileScreen, EachSwitchsCaptionStandsJustBeforeItOnItsRowInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    auto& s = open();
    ASSERT_NE(s.switches(), nullptr);
    for (const char* panelName : {"Panel_am", "Panel_pm", "Panel_vit_and_skill_Full"}) {
      auto* panel = ui->getLayer()->seekByName(panelName);
      ASSERT_NE(panel, nullptr) << panelName;
      std::vector<engine::Rect> captions, switches;
      for (const auto& c : panel->getChildren()) {
        if (dynamic_cast<Switchs*>(c.get())) switches.push_back(orv::test::worldBox(*c));
        else if (auto* t = dynamic_cast<engine::ui::Text*>(c.get()); t && !t->getString().empty())
          captions.push_back(orv::test::worldBox(*c));
      }
      ASSERT_EQ(switches.size(), 2u) << panelName;
      const engine::Rect row = orv::test::worldBox(*panel);
      for (const engine::Rect& sw : switches) {
        bool captioned = false;
        for (const engine::Rect& t : captions) {
          EXPECT_FALSE(orv::test::standOnEachOther(t, sw)) << panelName;
          EXPECT_GE(t.minX(), row.minX() - 0.5f) << panelName;
          const float gap = sw.minX() - t.maxX();
          captioned = captioned || (gap >= 0 && gap <= 16 && t.maxY() > sw.minY() && t.minY() < sw.maxY());
        }
        EXPECT_TRUE(captioned) << panelName << " switch at " << sw.minX();
        EXPECT_LE(sw.maxX(), row.maxX() + 0.5f) << panelName;
      }
    }
    ScenesM->destroyCCSUI(ui->getRealName());
    ui = nullptr;
    runFor(0.2);
  });
}

TEST_F(ProfileScreen, WrongTypedSettingsReadAsOff) {
  GameDataM->setState(GAMEDATA_SLOT_PLAYER, 9001);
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
  EXPECT_EQ(panel->lines(), 2u);  // a full line and one with a single row
  EXPECT_EQ(panel->rowIds().size(), 3u);

  peer.answer("msgid_P_DEL_BLACKLST_REQ", "msgid_P_DEL_BLACKLST_ACK", R"({"ErrCode":0,"PlayerID":502})");
  click(panel->removeButton(502));
  ASSERT_TRUE(until([&] { return BlackLstM->getPlayerNum() == 2; }));
  EXPECT_EQ(panel->countText(), getLangTxt("人数: ") + "2/20");
  EXPECT_EQ(panel->rowIds(), (std::vector<int64_t>{501, 503}));
  EXPECT_EQ(panel->lines(), 1u);
}

TEST_F(ProfileScreen, EachBlacklistedNameStandsBesideItsHeadInBothLanguages) {
  // The head is drawn after the name: a head standing over the name's first
  // letters leaves the player guessing who is blocked.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    int64_t id = 600;
    for (const char* name : {"Frostleaf", "Thornwick", "疾风", "棘村"})
      BlackLstM->addBlackPlayer(*BlackPlayer::fromEntry({{"PlayerID", ++id}, {"Nickname", name}, {"Lvl", 60}, {"MID", 1}}));
    auto& s = open();
    s.openBlackLst();
    runFor(0.3);
    auto* panel = s.blackLst();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->listView(), nullptr);
    int rows = 0;
    for (const auto& line : panel->listView()->getItems())
      for (const auto& row : line->getChildren()) {
        engine::ui::Text* name = nullptr;
        ActorIcon* icon = nullptr;
        eachDrawn(*row, [&](engine::Node& n) {
          if (!icon && !name) name = dynamic_cast<engine::ui::Text*>(&n);
          if (!icon) icon = dynamic_cast<ActorIcon*>(&n);
        });
        ASSERT_NE(name, nullptr);
        ASSERT_NE(icon, nullptr);
        ++rows;
        const engine::Rect nameBox = orv::test::worldBox(*name);
        const engine::Rect rowBox = orv::test::worldBox(*row);
        EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*icon), rowBox)) << name->getString();
        EXPECT_FALSE(orv::test::standOnEachOther(nameBox, orv::test::worldBox(*icon))) << name->getString();
        eachDrawn(*icon, [&](engine::Node& n) {
          EXPECT_FALSE(orv::test::standOnEachOther(nameBox, orv::test::worldBox(n))) << name->getString() << " " << n.getName();
        });
      }
    EXPECT_EQ(rows, 4);
    panel->close();
    runFor(0.3);
    ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
    runFor(0.1);
  });
}

}  // namespace
}  // namespace orv::app::models_test
