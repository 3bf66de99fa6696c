// The specific-hero panel: claim, stamp or go button by whether the hero is
// owned, the source titles, every source code's go action against its gate
// (unlock level, union, merchant, campaign, VIP), and a claim through the
// activity manager to a loopback server, redrawn from the marker event.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ScenesM.h"
#include "app/activity/HeroGroupPanelFixture.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/HeroM.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityThresholdKinds.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/union/UnionM.h"
#include "app/props/altarbaseprop.h"
#include "app/props/buildopenprop.h"
#include "app/props/heroprop.h"
#include "app/props/instancechapterprop.h"
#include "app/uitab/activity/content/wantedHero/WantedHeroGo.h"
#include "app/uitab/activity/content/wantedHero/WantedHeroPanel.h"
#include "app/uitab/activity/content/wantedHero/WantedHeroRow.h"
#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "support/CampaignProgress.h"

#include "app/uitab/onLineGift/uiFirstRecharge.h"
#include "support/WorldBox.h"

namespace orv::app::activity_test {
namespace {

using Json = nlohmann::json;
using activityUi::ContentGetSpecificHero;
using activityUi::ContentGetSpecificHeroItem;
namespace go = activityUi::wantedHero;

// Each test builds an activity object, puts a panel on it, then touches buttons or sends marker
// events and reads the rows back. What a touch leads to is read from `opened`, `screen->warnings`,
// `screen->jumps` and `claims()`, or from nodes added to the layer or the scene.
class WantedHeroPanel : public HeroGroupPanelFixture {
 protected:
  // Hero IDs come from the first three rows of the hero table, so the tests follow the data. If
  // the table has fewer rows, the remaining slots keep their defaults 1, 2 and 3.
  WantedHeroPanel() {
    const auto heroes = props::heroprop().rows();
    for (size_t i = 0; i < 3 && i < heroes.size(); ++i) hero[i] = heroes[i].ID;
  }

  // One row per {hero, source code}, kept outside the manager.
  std::unique_ptr<ActivityObjGetSpecificHero> activity(const std::vector<std::pair<int, Json>>& rows, int64_t kind = 0,
                                                       int64_t startIn = -kHour, int64_t endIn = kDay) {
    std::vector<Json> table;
    // Idx counts up from 3 while panel positions count from 1, so the two can't be mixed up
    // unnoticed: three rows get Idx 3, 4 and 5 at positions 1, 2 and 3.
    int64_t idx = 3;
    for (const auto& [heroId, code] : rows) table.push_back(tableRow(6, idx++, heroId, code, kind, startIn, endIn));
    auto obj = std::make_unique<ActivityObjGetSpecificHero>(dataRows(table));
    // Works out each row's state from the heroes owned right now. Heroes must be granted before
    // this call, or the caller must call it again before building or redrawing a panel.
    obj->checkCanReceived();
    return obj;
  }
  // A panel of one unowned hero's row with this source code.
  std::shared_ptr<ContentGetSpecificHero> goPanel(int64_t code) {
    // The object is stored in the fixture because the panel is given a bare pointer to it; a local
    // one would be gone as soon as this helper returned.
    obj_ = activity({{hero[2], code}});
    return panelOn<ContentGetSpecificHero>(obj_.get());
  }
  static engine::ui::Text* label(const std::vector<engine::ui::TextPtr>& labels, size_t i) {
    return i < labels.size() ? labels[i].get() : nullptr;
  }
  // Counts direct children whose type name is exactly "Button"; buttons nested deeper are left
  // out. Tests compare two counts rather than expect a fixed number.
  static int buttonsOf(const ContentGetSpecificHeroItem& row) {
    int n = 0;
    for (const auto& c : row.getChildren())
      if (std::string(c->typeName()) == "Button") ++n;
    return n;
  }
  // Finds the first direct child of the UI layer with this type name, or null. The layer keeps
  // ownership, so the pointer is good only while the child stays attached.
  engine::Node* layerChild(const char* type) const {
    for (const auto& c : uiC->getLayer()->getChildren())
      if (std::string(c->typeName()) == type) return c.get();
    return nullptr;
  }
  // The same search on the scene itself, for windows that are added there and not to the UI layer.
  engine::Node* sceneChild(const char* type) const {
    for (const auto& c : scene->getChildren())
      if (std::string(c->typeName()) == type) return c.get();
    return nullptr;
  }
  // Reads an unlock level from the table. ASSERT can't be used in a function that returns a value,
  // so a missing row records a failure and returns 0 instead of dereferencing null.
  int openLevel(int key) const {
    const auto* row = props::buildopenprop().getProp(key);
    EXPECT_NE(row, nullptr) << key;
    return row ? row->OpenLevel : 0;
  }

  // By convention hero[2] is the one left unowned for go-button rows; tests that need owned heroes
  // add hero[0] and hero[1] first.
  int hero[3] = {1, 2, 3};
  std::unique_ptr<ActivityObjGetSpecificHero> obj_;
};

TEST_F(WantedHeroPanel, OwnedHeroesClaimOrShowTheStampUnownedOnesGo) {
  HeroM->_addHeroFromChipById(hero[0], 1);
  HeroM->_addHeroFromChipById(hero[1], 1);
  auto obj = activity({{hero[0], go::kArenaShop}, {hero[1], go::kAltar}, {hero[2], go::kHeroCampaign}});
  // Idx 4 is the second row, since numbering starts at 3, so hero[1] counts as claimed while
  // hero[0] remains claimable.
  obj->setReceivedData({{"ActType", 6}, {"IdxLst", Json::array({{{"Idx", 4}, {"Num", 1}}})}});
  // The helper's own count ran before the received data arrived, so the states are worked out
  // again before the panel reads them.
  obj->checkCanReceived();
  auto panel = panelOn<ContentGetSpecificHero>(obj.get());
  ASSERT_EQ(panel->itemArr().size(), 3u);
  struct Want {
    int state;
    bool claim, stamp, go;
    const char* source;
  };
  // Entries follow row order: owned and unclaimed, owned and claimed, not owned. Exactly one of
  // claim, stamp and go is true in each.
  const Want want[] = {{kActRowClaimable, true, false, false, "竞技场商店兑换"},
                       {kActRowClaimed, false, true, false, "召唤祭坛"},
                       {kActRowNotYet, false, false, true, "英雄战役"}};
  // Panel items count from 1, while `want` and `hero` count from 0, hence the i - 1 lookups below.
  for (size_t i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const Want& w = want[i - 1];
    ContentGetSpecificHeroItem* row = panel->item(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getItemType(), w.state);
    EXPECT_EQ(row->btnReceived()->isVisibleFlagSet(), w.claim);
    EXPECT_EQ(row->imgInfoMarker()->isVisibleFlagSet(), w.claim);
    EXPECT_EQ(row->imgReceived()->isVisibleFlagSet(), w.stamp);
    // A row may have no go button at all, so null counts as "not shown" and is tested before the
    // visibility flag.
    EXPECT_EQ(row->goBtn() != nullptr && row->goBtn()->isVisibleFlagSet(), w.go);
    // "未完成" never shows: the go button stands in its place.
    EXPECT_FALSE(row->labForNoComplete()->isVisibleFlagSet());
    // The title: the condition in white, then the source in cyan.
    ASSERT_EQ(row->titleLabels().size(), 2u);
    EXPECT_EQ(row->titleLabels()[0]->getString(), "招募条件: ");
    EXPECT_EQ(row->titleLabels()[1]->getString(), w.source);
    // Only red, green and blue are compared; the label's alpha is dropped because the constant is
    // a three-part colour.
    const auto cyan = row->titleLabels()[1]->getTextColor();
    EXPECT_EQ((engine::Color3B{cyan.r, cyan.g, cyan.b}), activityUi::ActivityContentBase::kCyan);
    EXPECT_FLOAT_EQ(row->titleLabels()[0]->getPositionX(), row->labTitle()->getPositionX() + 98);
    // The reward area: the hero, its name and the gift, placed alike in every row.
    ASSERT_NE(row->heroIcon(), nullptr);
    EXPECT_FLOAT_EQ(row->heroIcon()->getScaleX(), 0.85f);
    ASSERT_EQ(row->rewardLabels().size(), 3u);
    EXPECT_EQ(row->rewardLabels()[0]->getString(), "招募");
    EXPECT_EQ(row->rewardLabels()[1]->getString(), props::heroprop().getProp(hero[i - 1])->Name.pick());
    EXPECT_EQ(row->rewardLabels()[2]->getString(), "赠送:  ");
    ASSERT_EQ(row->giftIcons().size(), 1u);
    EXPECT_FLOAT_EQ(row->giftIcons()[0]->getPositionX(), 300);
  }
  // The go button sits where the claim button would.
  EXPECT_EQ(panel->item(3)->goBtn()->getPosition(), panel->item(3)->btnReceived()->getPosition());
  // Equal positions mean the same place on screen only if the anchor points agree too, so both are
  // compared.
  EXPECT_EQ(panel->item(3)->goBtn()->getAnchorPoint(), panel->item(3)->btnReceived()->getAnchorPoint());
  EXPECT_EQ(panel->item(3)->goBtn()->getContentSize(), (engine::Size{100, 50}));
}

TEST_F(WantedHeroPanel, TheLabelsEndBeforeTheGiftsInEitherLanguage) {
  for (const char* language : {"cn", "en"}) {
    SCOPED_TRACE(language);
    useLanguage(language);
    // The longest hero name of the table.
    int longest = hero[0];
    // Length is in bytes of the name in the current language, not drawn width, and the first of
    // equally long names wins. It is searched again for each language because the names change
    // with it.
    size_t length = 0;
    for (const auto& row : props::heroprop().rows())
      if (row.Name.pick().size() > length) {
        length = row.Name.pick().size();
        longest = row.ID;
      }
    // The second row carries an ordinary name beside the longest one, which shows that the gift
    // stays at x 300 whatever the text length.
    auto obj = activity({{longest, go::kAltar}, {hero[1], go::kAltar}});
    auto panel = panelOn<ContentGetSpecificHero>(obj.get());
    for (size_t i = 1; i <= 2; ++i) {
      ContentGetSpecificHeroItem* row = panel->item(i);
      ASSERT_NE(row->labelRun(), nullptr);
      EXPECT_LE(row->labelRun()->getBoundingBox().maxX(), row->giftIcons()[0]->getPositionX()) << i;
      EXPECT_FLOAT_EQ(row->giftIcons()[0]->getPositionX(), 300);
    }
    // `obj` ends with this turn of the loop, so the panel is detached first and can't stay on
    // screen pointing at a destroyed activity.
    panel->removeFromParent();
  }
}

TEST_F(WantedHeroPanel, MarkerEventsKeepOneGoButtonUntilTheHeroJoins) {
  auto obj = activity({{hero[2], go::kAltar}});
  auto panel = panelOn<ContentGetSpecificHero>(obj.get());
  ContentGetSpecificHeroItem* row = panel->item(1);
  ASSERT_NE(row->goBtn(), nullptr);
  const int buttons = buttonsOf(*row);
  // Nothing has changed between these events, so each is a pure redraw. A redraw that added a
  // fresh go button each time would leave the count three higher.
  for (int i = 0; i < 3; ++i) panel->doUpdateMarker(Json::object());
  EXPECT_EQ(buttonsOf(*row), buttons);
  EXPECT_EQ(row->titleLabels().size(), 2u);
  // The hero joins anywhere in the game; the manager recounts, the event comes.
  HeroM->_addHeroFromChipById(hero[2], 1);
  // Stands in for the manager's recount. It has to come before the event, because the redraw shows
  // the state that the recount stored.
  obj->checkCanReceived();
  panel->doUpdateMarker(Json::object());
  EXPECT_EQ(row->getItemType(), kActRowClaimable);
  // The go button is hidden rather than removed, which is why the button count below is still the
  // starting one.
  EXPECT_FALSE(row->goBtn()->isVisibleFlagSet());
  EXPECT_TRUE(row->btnReceived()->isVisibleFlagSet());
  EXPECT_EQ(buttonsOf(*row), buttons);
}

TEST_F(WantedHeroPanel, SourceTextsByCode) {
  const char* keys[] = {"竞技场商店兑换", "遗迹秘境商店兑换", "每日签到", "VIP4福利", "VIP10福利", "召唤祭坛",
                        "公会商店",       "灵魂分店",         "英雄战役", "灵魂祭坛", "首充活动",  "VIP12福利"};
  // Codes start at 1 and the array at 0, so code 6 is checked against keys[5], "召唤祭坛".
  for (int64_t code = 1; code <= 12; ++code) EXPECT_EQ(go::sourceText(code), keys[code - 1]) << code;
  // Values just outside 1 to 12 and far from it: the key lookup gives null, and the text lookup
  // must turn that into an empty string.
  for (int64_t code : {0, -1, 13, 1000}) {
    EXPECT_EQ(go::sourceTextKey(code), nullptr) << code;
    EXPECT_EQ(go::sourceText(code), "") << code;
  }
  // Through the panel: the row's code, looked up; English looks each one up.
  auto obj = activity({{hero[0], 13}, {hero[1], "seven"}, {hero[2], 2.5}});
  auto panel = panelOn<ContentGetSpecificHero>(obj.get());
  for (int64_t i = 1; i <= 3; ++i) EXPECT_EQ(panel->getGoInfoTitle(i), "") << i;
  // A hero the table cannot name: no portrait and no name, and a way to go.
  ActivityObjGetSpecificHero bad(dataRows({tableRow(6, 3, "nobody", go::kAltar), tableRow(6, 4, -5, go::kAltar)}));
  bad.checkCanReceived();
  auto badPanel = panelOn<ContentGetSpecificHero>(&bad);
  for (size_t i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    ContentGetSpecificHeroItem* row = badPanel->item(i);
    EXPECT_EQ(row->heroIcon(), nullptr);
    // The name label is still created with empty text, so the gift label keeps its index 2 even
    // when the hero is unknown.
    ASSERT_EQ(row->rewardLabels().size(), 3u);
    EXPECT_EQ(row->rewardLabels()[1]->getString(), "");
    EXPECT_EQ(row->getItemType(), kActRowNotYet);
    EXPECT_TRUE(row->goBtn()->isVisibleFlagSet());
  }
  // Switched last, because the checks above expect the Chinese texts. The loop below then fails
  // for any code whose lookup hands back its Chinese key.
  useLanguage("en");
  for (int64_t code = 1; code <= 12; ++code) EXPECT_NE(go::sourceText(code), keys[code - 1]) << code;
  EXPECT_EQ(go::sourceText(go::kUnionShop), getLangTxt("公会商店"));
}

TEST_F(WantedHeroPanel, EachSourceCodeGoesThroughItsGate) {
  const int arena = openLevel(ARENA_OPEN), relic = openLevel(OSTREL_OPEN), guild = openLevel(SHOP_UNION_OPEN),
            soul = openLevel(SHOP_HEROCHIP_OPEN);
  // The last stage ID of chapter 1 is the hero campaign's gate: with 7, clearing 6 stages gives
  // the toast and clearing 7 opens the map.
  const int chapterEnd = props::instancechapterprop().endID(1);
  const int soulVip = props::altarbaseprop().getProp().SoulOpenVipLvl;
  // The "below" cases use the unlock level minus one, which is a real player level only if the
  // arena opens above level 1.
  ASSERT_GT(arena, 1);
  ASSERT_EQ(chapterEnd, 7);
  // One touch and its whole outcome. All three lists are compared in full, so an empty list states
  // that nothing of that kind happened. A null setup leaves the player at level 60 with VIP 0.
  struct Case {
    const char* what;
    int64_t code;
    std::function<void()> setup;
    std::vector<OpenedScreen> opened;
    std::vector<std::string> toasts;
    std::vector<int64_t> jumps;
  };
  // Returns a setup to run later, so the level and VIP are captured by value; the arguments are
  // gone by the time the loop calls it.
  auto level = [this](int lvl, int vip = 0) { return [this, lvl, vip] { setPlayer(lvl, vip); }; };
  auto inUnion = [this, guild] {
    setPlayer(guild, 0);
    UnionM->setPerIf({{"UnionID", 12}});
  };
  // The player stands exactly at the unlock level, leaving the merchant's presence as the one
  // thing that decides the outcome.
  auto merchant = [this, soul](bool here) {
    return [this, soul, here] {
      setPlayer(soul, 0);
      priShopM->shopIsOpen = here;
    };
  };
  auto cleared = [](int n) { return [n] { orv::test::setCampaign(n); }; };
  const Json none = Json::array();
  // Order of gates matters for codes 7 and 8: below the level the player also has no union or
  // merchant, yet the level toast alone is expected, so the level is tested first. Code 11 and the
  // soul altar below its VIP level add nodes instead of filling these lists, and have their own
  // tests.
  const Case cases[] = {
      {"arena shop at its level", 1, level(arena), {{menu_entry::Shop, Json::array({SHOP_ARENA})}}, {}, {}},
      {"arena shop below",
       1,
       level(arena - 1),
       {},
       {"竞技场商店在战队等级" + std::to_string(arena) + "级时候开放"},
       {}},
      {"relic shop at its level", 2, level(relic), {{menu_entry::Shop, Json::array({SHOP_CLIMB})}}, {}, {}},
      {"relic shop below",
       2,
       level(relic - 1),
       {},
       {"遗迹秘境商店在战队等级" + std::to_string(relic) + "级时候开放"},
       {}},
      {"daily sign-in", 3, nullptr, {}, {}, {luaDefine::ACT_Sign}},
      {"VIP 4", 4, nullptr, {}, {}, {luaDefine::ACT_VipLvl}},
      {"VIP 10", 5, nullptr, {}, {}, {luaDefine::ACT_VipLvl}},
      {"VIP 12", 12, nullptr, {}, {}, {luaDefine::ACT_VipLvl}},
      {"altar", 6, nullptr, {{menu_entry::Altar, none}}, {}, {}},
      {"union shop below", 7, level(guild - 1), {}, {"公会商店在战队等级" + std::to_string(guild) + "级时候开放"}, {}},
      {"union shop, no union", 7, level(guild), {}, {"您尚未加入任何公会"}, {}},
      {"union shop in a union", 7, inUnion, {{menu_entry::UnionShop, Json::array({SHOP_UNION})}}, {}, {}},
      {"soul shop below", 8, level(soul - 1), {}, {"灵魂分店在战队等级" + std::to_string(soul) + "级时候开放"}, {}},
      {"soul shop, no merchant", 8, merchant(false), {}, {"神秘商人未到访"}, {}},
      {"soul shop, merchant here",
       8,
       merchant(true),
       {{menu_entry::PrivateShop, Json::array({SHOP_HEROCHIP})}},
       {},
       {}},
      {"hero campaign one short", 9, cleared(chapterEnd - 1), {}, {"英雄本未开放"}, {}},
      {"hero campaign open",
       9,
       cleared(chapterEnd),
       {{menu_entry::ChapterMap, Json::array({{{"isHero", true}}})}},
       {},
       {}},
      {"soul altar at its VIP level", 10, level(60, soulVip), {{menu_entry::Altar, none}}, {}, {}},
      {"no source", 0, nullptr, {}, {}, {}},
      {"unknown source", 13, nullptr, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The baseline is set before the case's setup, so a level or VIP from the previous case can't
    // leak in and the setup can still override it.
    setPlayer(60, 0);
    if (c.setup) c.setup();
    auto panel = goPanel(c.code);
    // Cleared after the panel is built and before the touch, so that what remains was caused by
    // the touch.
    opened.clear();
    screen->warnings.clear();
    screen->jumps.clear();
    panel->item(1)->goBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(screen->warnings, c.toasts);
    EXPECT_EQ(screen->jumps, c.jumps);
    panel->removeFromParent();
    // Union and merchant go back to absent because later cases rely on that. Campaign progress is
    // not reset; both code 9 cases set their own.
    UnionM->setPerIf(nullptr);
    priShopM->shopIsOpen = false;
  }
  // Across all the cases, no go action may send a claim request to the server.
  EXPECT_TRUE(claims().empty());
}

TEST_F(WantedHeroPanel, LockedShopToastsInEnglish) {
  useLanguage("en");
  const int arena = openLevel(ARENA_OPEN);
  setPlayer(arena - 1, 0);
  auto panel = goPanel(go::kArenaShop);
  panel->item(1)->goBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_EQ(screen->warnings, (std::vector<std::string>{"Arena Shop Unlock at Lv." + std::to_string(arena)}));
  // Direct calls show that the given level is printed as it stands, and that a source without a
  // level-locked shop, such as the altar, gives an empty text.
  EXPECT_EQ(go::lockedShopText(go::kArenaShop, 15), "Arena Shop Unlock at Lv.15");
  EXPECT_EQ(go::lockedShopText(go::kRelicShop, 20), "Relic Shop Unlock at Lv.20");
  EXPECT_EQ(go::lockedShopText(go::kUnionShop, 20), "Guild Shop Unlock at Lv.20");
  EXPECT_EQ(go::lockedShopText(go::kSoulShop, 20), "Soul Shop Unlock at Lv.20");
  EXPECT_EQ(go::lockedShopText(go::kAltar, 20), "");
  // The looked-up toasts are English too.
  setPlayer(60, 0);
  auto unionPanel = goPanel(go::kUnionShop);
  // The arena toast from the first touch is still in the list and would make the exact comparison
  // below fail.
  screen->warnings.clear();
  unionPanel->item(1)->goBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_EQ(screen->warnings, (std::vector<std::string>{"You have not joined a union"}));
}

TEST_F(WantedHeroPanel, SoulAltarBelowItsVipLevelShowsTheVipNoticeOnTheScreen) {
  const int soulVip = props::altarbaseprop().getProp().SoulOpenVipLvl;
  // Guards the subtraction below: with a VIP gate of 0 no player could be one short of it.
  ASSERT_GT(soulVip, 0);
  setPlayer(60, soulVip - 1);
  auto panel = goPanel(go::kSoulAltar);
  panel->item(1)->goBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_TRUE(opened.empty());
  auto* notice = dynamic_cast<costVipDB*>(layerChild("costVipDB"));
  ASSERT_NE(notice, nullptr);
  EXPECT_NE(notice->shownText().find(std::to_string(soulVip)), std::string::npos) << notice->shownText();
}

TEST_F(WantedHeroPanel, FirstRechargeOfferOpensOverTheScene) {
  auto panel = goPanel(go::kFirstRecharge);
  // Proves that the offer found after the touch was put there by the touch.
  ASSERT_EQ(sceneChild("uiFirstRecharge"), nullptr);
  panel->item(1)->goBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
  auto* offer = dynamic_cast<uiFirstRecharge*>(sceneChild("uiFirstRecharge"));
  ASSERT_NE(offer, nullptr);
  // The offer's plate stands in the screen's middle, its button centred at its foot.
  engine::Node* plate = offer->getChildByName("plate");
  ASSERT_NE(plate, nullptr);
  // This local `screen` hides the fixture member of the same name until the end of the test. The
  // offer's own box serves as the screen area.
  const engine::Vec2 screen = orv::test::boxCentre(orv::test::worldBox(*offer));
  const engine::Rect box = orv::test::worldBox(*plate);
  EXPECT_NEAR(orv::test::boxCentre(box).x, screen.x, 0.5f);
  EXPECT_NEAR(orv::test::boxCentre(box).y, screen.y, 0.5f);
  ASSERT_NE(offer->goButton(), nullptr);
  const engine::Rect button = orv::test::worldBox(*offer->goButton());
  EXPECT_NEAR(orv::test::boxCentre(button).x, orv::test::boxCentre(box).x, 0.5f);
  // The button's lower edge may touch the plate's lower edge but not hang below it.
  EXPECT_GE(button.minY(), box.minY());
}

TEST_F(WantedHeroPanel, ATouchOnTheRowOrItsGoButtonActsOnce) {
  // The sign-in source opens no screen over the panel, which keeps the touches.
  auto panel = goPanel(go::kDailySign);
  frame();
  ContentGetSpecificHeroItem* row = panel->item(1);
  // The point (50, 25) is the middle of the 100 by 50 button in its own coordinates, converted
  // because taps are given in world positions.
  const engine::Vec2 onGo = row->goBtn()->convertToWorldSpace({50, 25});
  tap(onGo.x, onGo.y);
  frame();
  // The button lies inside a row that also reacts to touches, so a tap handled by both would count
  // two jumps.
  EXPECT_EQ(screen->jumps.size(), 1u);
  // The row's body acts as its go button, as any row without a claim button.
  const engine::Vec2 onBody = row->convertToWorldSpace({row->getContentSize().width / 2, 10});
  tap(onBody.x, onBody.y);
  frame();
  // The list is not cleared between the taps: one jump from the button plus one from the body
  // makes 2.
  EXPECT_EQ(screen->jumps.size(), 2u);
}

TEST_F(WantedHeroPanel, BeforeTheStartNoGoActionRuns) {
  // The activity starts an hour from now. The altar has no gate of its own in the table above, so
  // the start time is what blocks the touch.
  obj_ = activity({{hero[2], go::kAltar}}, 0, kHour, kDay);
  auto panel = panelOn<ContentGetSpecificHero>(obj_.get());
  panel->item(1)->goBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_EQ(screen->warnings, (std::vector<std::string>{"ready_active"}));
  EXPECT_TRUE(opened.empty());
}

TEST_F(WantedHeroPanel, PermanentActivityShowsPermanentAndKeepsNoCountdown) {
  // The end offset is 0, as in the timed activity below, so the kind alone makes the difference
  // between "永久" and "0秒".
  obj_ = activity({{hero[2], go::kAltar}}, luaDefine::KIND_FOREVER, -kHour, 0);
  auto panel = panelOn<ContentGetSpecificHero>(obj_.get());
  EXPECT_EQ(panel->labBottom()->getString(), "永久");
  panel->doSetCurSeconds(pushed() + 5);
  EXPECT_EQ(panel->labBottom()->getString(), "永久");
  // Not permanent: the end stops the countdown at "0秒".
  auto timed = activity({{hero[2], go::kAltar}}, 0, -kHour, 0);
  auto other = panelOn<ContentGetSpecificHero>(timed.get());
  EXPECT_EQ(other->labBottom()->getString(), "0秒");
  EXPECT_FALSE(other->needCountDown());
}

TEST_F(WantedHeroPanel, AClaimGoesThroughTheManagerAndTheReplyStampsTheRow) {
  HeroM->_addHeroFromChipById(hero[0], 1);
  // The hero is granted before the table arrives, so the manager finds the row claimable. Idx 5
  // and 6 differ from positions 1 and 2, which shows below that the claim sends the Idx.
  serveTable(Json::array({tableRow(6, 5, hero[0], go::kAltar), tableRow(6, 6, hero[2], go::kAltar)}));
  ActivityObjBase* obj = ActivityM->getDataObjByActivityType(6);
  ASSERT_NE(obj, nullptr);
  auto panel = panelOn<ContentGetSpecificHero>(obj);
  // Passes the manager's marker events on to the panel; without it the reply would change the data
  // but the row would not be redrawn.
  forwardMarkers(panel);
  ContentGetSpecificHeroItem* owned = panel->item(1);
  ASSERT_EQ(owned->getItemType(), kActRowClaimable);

  // Refused by the server: the prompt, and nothing changes.
  peer.answer("msgid_P_RCV_ACTIVITY_ENC_REQ", "msgid_P_RCV_ACTIVITY_ENC_ACK", Json{{"ErrCode", 17}}.dump());
  owned->btnReceived()->simulateTouch(engine::ui::TouchEventType::Ended);
  // The reply comes back over a socket, so the test waits for the prompt instead of checking right
  // after the touch.
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  EXPECT_EQ(prompts, (std::vector<int>{17}));
  EXPECT_EQ(owned->getItemType(), kActRowClaimable);
  EXPECT_EQ(claims(), (std::vector<Json>{{{"ActID", kActId}, {"Idx", 5}}}));

  // Granted: the reply's progress row claims it, the marker event redraws it.
  peer.answer("msgid_P_RCV_ACTIVITY_ENC_REQ", "msgid_P_RCV_ACTIVITY_ENC_ACK",
              Json{{"ErrCode", 0},
                   {"ActLst", Json::array({{{"ActType", 6}, {"IdxLst", Json::array({{{"Idx", 5}, {"Num", 1}}})}}})},
                   {"EncLst", {{"EncNum", 0}, {"EncInfo", Json::array()}}}}
                  .dump());
  owned->btnReceived()->simulateTouch(engine::ui::TouchEventType::Ended);
  // Waiting on the row's own state covers the whole path: reply, manager update, marker event and
  // redraw.
  ASSERT_TRUE(until([&] { return owned->getItemType() == kActRowClaimed; }));
  EXPECT_TRUE(owned->imgReceived()->isVisibleFlagSet());
  EXPECT_FALSE(owned->btnReceived()->isVisibleFlagSet());
  // The unowned row still offers its way; a touch on the stamp does nothing.
  EXPECT_TRUE(panel->item(2)->goBtn()->isVisibleFlagSet());
  // The handler is called directly because the claim button is hidden by now and can't be touched.
  panel->onBtnClick(owned);
  // Gives a wrongly sent request time to reach the server before the count, which must stay at
  // two: the refused claim and the granted one.
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_EQ(claims().size(), 2u);
}

}  // namespace
}  // namespace orv::app::activity_test
