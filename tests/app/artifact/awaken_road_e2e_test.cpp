// The awakening screen end to end: the client plays against the built server
// on the artifact player's record. The main menu's awakening entry opens the
// screen; the arrows bring hero 19 (five stars, waiting); its details panel
// awakens it a star (the gains float, the result panel shows, the first star
// lights); a refine shows the server's roll and a save keeps it; the
// chooser lists the awakened heroes under their heading before those
// waiting. After each step the client's stars, kept and rolled refining
// values, battle soul and bag show what the server holds, and a second
// login shows the same. The details panel and the chooser are kept as
// pictures.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/devworld/HeroScreenRoad.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/uitab/awaken/AwakenHeroList.h"
#include "app/uitab/awaken/AwakenHeroPanel.h"
#include "app/uitab/awaken/AwakenPanel.h"
#include "app/uitab/awaken/AwakenRefinePanel.h"
#include "app/uitab/awaken/UIAwakenController.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/UpgradePanel.h"
#include "app/uitab/common/powerUp.h"
#include "app/uitab/heroCard/heroArm.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/WidgetHelper.h"

namespace orv::app::awaken_road {
namespace {

using nlohmann::json;

constexpr const char* kAccount = "70707";
constexpr int kHero = 19, kAwakened = 29;
constexpr int kRune = 38011, kShards = 30019;

class AwakenRoad : public HeroScreenRoad {
 protected:
  Hero& hero(int id = kHero) { return *HeroM->getHeroById(id); }

  UIAwakenController* openScreen() {
    ObjNotificationM->postEvent(Menu::kMenuEvent, json{{"name", "FendoAwaken"}});
    runFor(0.5);
    UIControlPtr ui = screen(UIAwakenController::kName);
    return ui ? dynamic_cast<UIAwakenController*>(ui->getControler()) : nullptr;
  }
  template <class T>
  static std::vector<T*> all(engine::Node& n) {
    std::vector<T*> out;
    std::function<void(engine::Node&)> walk = [&](engine::Node& at) {
      if (auto* t = dynamic_cast<T*>(&at)) out.push_back(t);
      for (const auto& c : at.getChildren()) walk(*c);
    };
    walk(n);
    return out;
  }
  static engine::Rect boxOf(const engine::Node& n) {
    const engine::Vec2 a = n.convertToWorldSpace({0, 0});
    return engine::Rect(a.x, a.y, n.getContentSize().width, n.getContentSize().height);
  }

  // Hero 19's star and refining values, the battle soul and the bag agree
  // with the server's state.
  void expectMirrored() {
    const json rec = serverPlayer(kAccount);
    ASSERT_TRUE(rec.is_object());
    for (int id : {kHero, kAwakened}) {
      SCOPED_TRACE("hero " + std::to_string(id));
      const json* h = heroIn(rec, id);
      ASSERT_NE(h, nullptr);
      const HeroData& d = hero(id).getData();
      EXPECT_EQ(d.star, (*h)["Star"].get<int>());
      EXPECT_EQ(d.WForza, Decimal::fromInt(h->value("WForza", 0)));
      EXPECT_EQ(d.WAgility, Decimal::fromInt(h->value("WAgility", 0)));
      EXPECT_EQ(d.WWit, Decimal::fromInt(h->value("WWit", 0)));
      EXPECT_EQ(d.LWForza, Decimal::fromInt(h->value("LWForza", h->value("WForza", 0))));
      EXPECT_EQ(d.LWAgility, Decimal::fromInt(h->value("LWAgility", h->value("WAgility", 0))));
      EXPECT_EQ(d.LWWit, Decimal::fromInt(h->value("LWWit", h->value("WWit", 0))));
      EXPECT_EQ(d.BSoul, h->value("BSoul", int64_t(0)));
    }
    EXPECT_EQ(Player->getBsoul(), rec["PlayerIf"]["BSoul"].get<int64_t>());
    std::set<int> ids = {kRune, kShards};
    for (const json& e : rec["BagIf"]["GoodsLst"]) ids.insert(e.value("ID", 0));
    for (int id : ids) EXPECT_EQ(BagM->getNumById(id), heldIn(rec, id)) << "goods " << id;
  }

  ShotKeeper shots{*director, "artifact-road-shots"};
};

TEST_F(AwakenRoad, AwakenRefineAndSaveAreWhatTheServerKeepsAcrossALogin) {
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity(kAccount));
  ASSERT_NO_FATAL_FAILURE(expectMirrored());
  UIAwakenController* s = openScreen();
  ASSERT_NE(s, nullptr);
  ASSERT_GT(s->awakenHeroNum(), 1);
  for (int i = 0; i < s->awakenHeroNum() && s->selectedHero() != kHero; ++i) {
    tapNode(*s->arrow(true));
    runFor(0.3);
  }
  ASSERT_EQ(s->selectedHero(), kHero);
  AwakenHeroPanel& area = *s->heroPanel();
  EXPECT_EQ(area.rankText(), "待觉醒");
  EXPECT_EQ(area.litStars(), 0);
  EXPECT_EQ(hero().getData().star, 5);

  // ---- the details panel, then "觉 醒" ----
  tapNode(*area.detailsButton());
  runFor(0.5);
  AwakenPanel* d = s->details();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->rankLabel(1)->getString(), "待觉醒");
  EXPECT_EQ(d->rankLabel(2)->getString(), "觉醒一阶");
  EXPECT_FALSE(d->awakenGrey());
  EXPECT_GT(shots.keep("awaken_details.png", boxOf(*d)), 30u);
  const int64_t shards = BagM->getNumById(kShards), runes = BagM->getNumById(kRune);
  tapNode(*d->awakenButton());
  tapNode(*d->awakenButton());  // a second tap while the first is out sends nothing
  ASSERT_TRUE(until([&] { return hero().getData().star == 6; }));
  frame(1.0 / 32);
  // The eight gains float, zeros included, beside the power pop-up.
  std::vector<std::string> gains;
  for (auto* t : all<engine::ui::TextBMFont>(*s->uiCPtr()->getLayer()))
    if (!dynamic_cast<powerUp*>(t->getParent())) gains.push_back(t->getString());
  const std::vector<std::string> names = {"力量", "智力", "敏捷", "最大生命值", "物理攻击力", "法术强度", "物理护甲", "法术抗性"};
  ASSERT_EQ(gains.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(gains[i].rfind(names[i] + "+", 0), 0u) << gains[i];
  EXPECT_NE(firstOn<powerUp>(*runningScene()), nullptr);
  runFor(0.3);
  EXPECT_EQ(all<StarUpgradePanel>(*s->uiCPtr()->getLayer()).size(), 1u);
  EXPECT_EQ(area.litStars(), 1);
  EXPECT_EQ(area.rankText(), "觉醒一阶");
  EXPECT_EQ(BagM->getNumById(kShards), shards - 100);
  EXPECT_EQ(BagM->getNumById(kRune), runes - 20);
  ASSERT_NO_FATAL_FAILURE(expectMirrored());
  runFor(2.0);
  for (auto* panel : all<StarUpgradePanel>(*s->uiCPtr()->getLayer())) tapNode(*panel->getParent());
  runFor(0.5);
  if (AwakenPanel* open = s->details()) {
    auto* exit = engine::ui::seekWidgetByName(open, "Button_exit");
    ASSERT_NE(exit, nullptr);
    tapNode(*exit);
    runFor(0.5);
  }
  ASSERT_EQ(s->details(), nullptr);

  // ---- a refine shows the server's roll; "保 存" keeps it ----
  AwakenRefinePanel& r = *s->refinePanel();
  ASSERT_EQ(r.heroId(), kHero);
  const int64_t soul = Player->getBsoul();
  tapNode(*r.refineButton());
  ASSERT_TRUE(until([&] { return Player->getBsoul() < soul; }));
  runFor(0.3);
  EXPECT_EQ(Player->getBsoul(), soul - 50);
  const HeroData& rolled = hero().getData();
  const Decimal diffs[3] = {rolled.LWForza - rolled.WForza, rolled.LWAgility - rolled.WAgility,
                            rolled.LWWit - rolled.WWit};
  for (int i = 0; i < 3; ++i) {
    const std::string shown = r.bar(i).diff->getString();
    EXPECT_EQ(shown, (diffs[i] < Decimal() ? "" : "+") + diffs[i].toString()) << i;
  }
  ASSERT_NO_FATAL_FAILURE(expectMirrored());
  ASSERT_TRUE(r.saveEnabled());
  const Decimal kept[3] = {rolled.LWForza, rolled.LWAgility, rolled.LWWit};
  tapNode(*r.saveButton());
  ASSERT_TRUE(until([&] { return !r.saving(); }));
  runFor(0.5);
  EXPECT_EQ(hero().getData().WForza, kept[0]);
  EXPECT_EQ(hero().getData().WAgility, kept[1]);
  EXPECT_EQ(hero().getData().WWit, kept[2]);
  EXPECT_FALSE(r.saveEnabled());
  ASSERT_NO_FATAL_FAILURE(expectMirrored());

  // ---- the chooser: the awakened heroes first, then those waiting ----
  ASSERT_NE(area.figure(), nullptr);
  tapNode(*area.figure()->touchPanel());
  runFor(1.0);
  auto lists = all<AwakenHeroList>(*s->uiCPtr()->getLayer());
  ASSERT_EQ(lists.size(), 1u);
  AwakenHeroList& chooser = *lists.front();
  EXPECT_EQ(chooser.headings(), (std::vector<std::string>{"觉醒英雄", "待觉醒英雄"}));
  ASSERT_FALSE(chooser.rows().empty());
  std::vector<int> firstRow;
  for (const auto& p : chooser.rows().front()->toPlace) firstRow.push_back(static_cast<int>(p.id.value_or(0)));
  EXPECT_TRUE(chooser.rows().front()->awakened);
  EXPECT_EQ(std::set<int>(firstRow.begin(), firstRow.end()), (std::set<int>{kHero, kAwakened}));
  EXPECT_FALSE(chooser.rows().back()->awakened);
  EXPECT_GT(shots.keep("awaken_chooser.png", boxOf(*chooser.plate())), 30u);
  tapNode(*chooser.closeButton());
  runFor(0.5);

  // ---- a second login reads the same from the server ----
  const Decimal keptNow[3] = {hero().getData().WForza, hero().getData().WAgility, hero().getData().WWit};
  ASSERT_NO_FATAL_FAILURE(logInAgain(kAccount));
  EXPECT_EQ(hero().getData().star, 6);
  EXPECT_EQ(hero().getData().WForza, keptNow[0]);
  EXPECT_EQ(hero().getData().WAgility, keptNow[1]);
  EXPECT_EQ(hero().getData().WWit, keptNow[2]);
  ASSERT_NO_FATAL_FAILURE(expectMirrored());
}

}  // namespace
}  // namespace orv::app::awaken_road
