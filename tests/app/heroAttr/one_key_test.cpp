// One-key dressing and strengthening on the hero detail screen, against a
// scripted loopback game server: the plans and their sheets, the previews,
// the requests, and the replies that rebuild the hero's equipment (applied
// to the hero the request named).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/heroAttr/HeroScreenFixture.h"
#include "app/models/BagM.h"
#include "app/models/HeroEquip.h"
#include "app/models/Player.h"
#include "app/props/strensubitemprop.h"
#include "app/uitab/common/OneKeyReplaceRuleInfo.h"
#include "app/uitab/common/OneKeyStrenRuleInfo.h"
#include "app/uitab/heroAttr/UIHeroDetail/HeroOneKeyFlows.h"
#include "app/uitab/heroAttr/UIHeroDetail/OneKeyDressEquipMateriaMsg.h"
#include "app/uitab/heroAttr/UIHeroDetail/OneKeyStrenEquipMateriaMsg.h"
#include "app/uitab/heroAttr/heroEquipSelector/compare/EquipCompare.h"
#include "app/uitab/vip/costNotEnough.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/WidgetHelper.h"
#include "support/WorldBox.h"

namespace orv::app::hero_screen_test {
namespace {

// The Req names are what the client sends and the tests look up through bodies(). The Ack names
// are what the scripted server sends back, either tied to a request with peer.answer or unprompted
// with peer.push.
constexpr const char* kDressReq = "msgid_P_ONEKEY_DRESS_REQ";
constexpr const char* kDressAck = "msgid_P_ONEKEY_DRESS_ACK";
constexpr const char* kStrenReq = "msgid_P_ONEKEY_STRENGTHEN_REQ";
constexpr const char* kStrenAck = "msgid_P_ONEKEY_STRENGTHEN_ACK";

// Searches depth first, a node before its children and children in their stored order, so the
// result is the first match in tree order. The start node itself counts, a subclass of T matches
// too, and null means no match. The tree keeps ownership of the returned node.
template <class T>
T* oneKeyFirstOf(engine::Node& n) {
  if (auto* t = dynamic_cast<T*>(&n)) return t;
  for (const auto& c : n.getChildren())
    if (auto* t = oneKeyFirstOf<T>(*c)) return t;
  return nullptr;
}

// Fixture for both flows. A test sets the player's level if it matters, calls openOn, fills the
// bag with hold, and only then plans with doOnekeyDress or doOnekeyStren. Planning opens a sheet,
// confirm() sends the request, and the test waits with until() before it reads the body or the
// effects of a reply.
class OneKey : public HeroScreenFixture {
 protected:
  OneKey() {
    afterEachFrame = [this] { pump(); };
    installEquipCompare();
    // Enough for the 1000 coins that composing costs in the tests below. A test that needs a
    // shortage lowers it itself, and the error reply test compares against exactly this amount.
    Player->setCoin(100000);
  }
  OneKeyReplaceRuleInfo* openPreview();
  // flows is null when a test never got through openOn. The destructor body runs before the
  // members and the base fixture are torn down, so the flows leave while the screen's fixture
  // still exists.
  ~OneKey() override {
    if (flows) flows->onScreenExit();
  }
  // Hero 1 (a physical fighter) at level 30 wearing `worn`, on the screen.
  void openOn(Json worn, Json more = Json::array()) {
    Json h = heroRecord(1, 21, 3, 30);
    h["EquipIf"] = worn;
    // The heroes are recorded as owned before the screen opens on them. Hero 1 comes first in the
    // list and those in `more` follow, so nextHero() from hero 1 lands on the first extra hero.
    own({h});
    for (const Json& m : more) own({m});
    std::vector<HeroListEntry> list = ownList({1});
    for (const Json& m : more) list.push_back(HeroListEntry::own(m["ID"].get<int>()));
    ui = UIHeroAttrController::open(std::move(list), 1, std::nullopt, std::nullopt, loggedMakers());
    ASSERT_TRUE(ui);
    runFor(0.1);
    // The flows are created by hand on the open screen, with two bare layouts as their buttons.
    // Tests therefore call the planning methods directly, and whatever the buttons contain or hide
    // was set by the two init calls.
    flows = HeroOneKeyFlows::create(S());
    dressBtn = engine::ui::Layout::create();
    strenBtn = engine::ui::Layout::create();
    flows->initOnekeyDress(*dressBtn);
    flows->initOneKeyStren(*strenBtn);
  }
  void hold(std::initializer_list<std::pair<int, int64_t>> items) {
    for (auto [id, n] : items) BagM->setGoodsNumByID(id, n, false);
  }
  Hero& hero(int id = 1) { return *HeroM->getHeroById(id); }
  // Gives the button a full press, Began then Ended. For a dress sheet the press also makes the
  // flows drop it, so callers do not use their sheet reference afterwards.
  void confirm(EquipMaterialMsg& sheet) {
    auto* b = engine::ui::seekWidgetByName(sheet.root().get(), "Button_pbi_confirm");
    ASSERT_NE(b, nullptr);
    b->simulateTouch(engine::ui::TouchEventType::Began);
    b->simulateTouch(engine::ui::TouchEventType::Ended);
  }
  // Gives a null Json when no such request has arrived. Requests travel over the loopback
  // connection, so tests first wait until bodies(name) is not empty.
  Json lastBody(const char* name) {
    auto all = bodies(name);
    return all.empty() ? Json() : all.back();
  }
  // Collects the floating texts by type, from the direct children of the base panel only, in child
  // order. Without a base panel the list is empty.
  std::vector<std::string> gains() {
    std::vector<std::string> out;
    if (auto* base = S().basePanel())
      for (const auto& c : base->getChildren())
        if (auto* t = dynamic_cast<engine::ui::TextBMFont*>(c.get())) out.push_back(t->getString());
    return out;
  }
  // Builds one entry of a hero's EquipIf, in the same shape a dress reply uses for EqpLst.
  // InlayGem has four places, and 0 is an empty hole.
  static Json worn(int id, int pos, int lvl = 0, Json gems = Json::array({0, 0, 0, 0})) {
    return Json{{"ID", id}, {"Pos", pos}, {"Lvl", lvl}, {"InlayGem", gems}};
  }

  std::shared_ptr<HeroOneKeyFlows> flows;
  std::shared_ptr<engine::ui::Layout> dressBtn, strenBtn;
};

// The replacement preview of a two-slot plan, as its sheet's info button opens it.
OneKeyReplaceRuleInfo* OneKey::openPreview() {
  // Slot 3 gets a change, since item 1 and scroll 28001 compose into item 2, and its level and two
  // gems have to be carried over or returned. Slot 1 wears an item for which the bag has nothing
  // better, so it shows the unchanged case.
  openOn(Json::array({worn(1, 3, 12, {10001, 10002, 0, 0}), worn(1025, 1)}));
  hold({{28001, 1}});
  flows->doOnekeyDress();
  // Without a sheet there is no info button to press, so callers check for null before using the
  // preview.
  if (!flows->msgDress()) return nullptr;
  flows->msgDress()->Button_pbi_info()->simulateTouch(engine::ui::TouchEventType::Ended);
  return oneKeyFirstOf<OneKeyReplaceRuleInfo>(*ui->getLayer());
}

TEST_F(OneKey, TheButtonsAreLabelledAndHiddenUntilTheHeaderShowsOne) {
  openOn(Json::array());
  EXPECT_FALSE(dressBtn->isVisible());
  EXPECT_FALSE(strenBtn->isVisible());
  // The layout was created empty, so a text found inside it can only come from initOnekeyDress.
  auto* label = oneKeyFirstOf<engine::ui::Text>(*dressBtn);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "Auto Equip");
}

TEST_F(OneKey, SixEmptySlotsPutOnWhatTheBagHoldsAndTheSheetReturnsNothing) {
  // With nothing worn, both bag items go on and nothing comes back: 1025 into slot 1 and 2 into
  // slot 3, hence Num 2. The request lists them by slot, not in the order the bag was filled.
  openOn(Json::array());
  hold({{2, 1}, {1025, 1}});
  flows->doOnekeyDress();
  ASSERT_NE(flows->msgDress(), nullptr);
  ASSERT_NE(flows->masker(), nullptr);
  EXPECT_TRUE(flows->masker()->isVisible());
  EquipMaterialMsg& sheet = *flows->msgDress();
  ASSERT_NE(sheet.emptyLabel(), nullptr);
  EXPECT_EQ(sheet.emptyLabel()->getString(), "Nothing returned");
  EXPECT_EQ(sheet.getCostValue(), 0);
  EXPECT_EQ(sheet.title()->getString(), "Auto Replace");
  ASSERT_NE(sheet.previewLabel(), nullptr);
  // Set up before the press, so the reply is ready whenever the request arrives.
  peer.answer(kDressReq, kDressAck, Json{{"CurIf", Json::object()}}.dump());
  confirm(sheet);
  // No frame runs between the press and these checks, so the sheet and its mask go away on the
  // press itself, not on the server's answer.
  EXPECT_EQ(flows->msgDress(), nullptr);
  EXPECT_FALSE(flows->masker()->isVisible());
  ASSERT_TRUE(until([&] { return !bodies(kDressReq).empty(); }));
  const Json req = lastBody(kDressReq);
  EXPECT_EQ(req["HeroID"], 1);
  EXPECT_EQ(req["Num"], 2);
  EXPECT_EQ(req["DressIf"], (Json{{{"CompNum", 0}, {"CompIf", Json::array()}, {"DrOrRe", 1}, {"EqpID", 1025}, {"DressPos", 1}},
                                  {{"CompNum", 0}, {"CompIf", Json::array()}, {"DrOrRe", 1}, {"EqpID", 2}, {"DressPos", 3}}}));
}

TEST_F(OneKey, APlanThatChangesNothingStillOpensTheSheetAndSendsAnEmptyList) {
  // The bag holds nothing for any slot, so the plan has no changes. The request still goes out,
  // with Num 0 and an empty array rather than a missing field.
  openOn(Json::array({worn(1, 3)}));
  flows->doOnekeyDress();
  ASSERT_NE(flows->msgDress(), nullptr);
  EXPECT_EQ(flows->msgDress()->emptyLabel()->getString(), "Nothing returned");
  EXPECT_EQ(flows->msgDress()->getCostValue(), 0);
  confirm(*flows->msgDress());
  ASSERT_TRUE(until([&] { return !bodies(kDressReq).empty(); }));
  EXPECT_EQ(lastBody(kDressReq), (Json{{"HeroID", 1}, {"Num", 0}, {"DressIf", Json::array()}}));
}

TEST_F(OneKey, AComposableItemTheCoinsCannotPayOpensTheCoinDialogInstead) {
  openOn(Json::array({worn(1, 3)}));
  hold({{28001, 1}});
  // Composing item 2 costs 1000 coins, so 10 cannot pay for it and the coin dialog takes the place
  // of the sheet.
  Player->setCoin(10);
  flows->setCanCom(true);
  flows->doOnekeyDress();
  EXPECT_EQ(flows->msgDress(), nullptr);
  EXPECT_NE(oneKeyFirstOf<costNotEnough>(*ui->getLayer()), nullptr);
}

TEST_F(OneKey, AReplacementWithFewerHolesReturnsTheSurplusGemsAndComposingCostsShow) {
  // Item 1 carries gems 10001 and 10002, while item 2 has one hole. The first gem moves over and
  // 10002 is the surplus, so the grid shows 10002 alone.
  openOn(Json::array({worn(1, 3, 12, {10001, 10002, 0, 0})}));
  hold({{28001, 1}});
  flows->doOnekeyDress();
  ASSERT_NE(flows->msgDress(), nullptr);
  EquipMaterialMsg& sheet = *flows->msgDress();
  // Item 2 (one hole) is composed from the worn item 1 and the scroll.
  EXPECT_EQ(sheet.grid().order, (std::vector<int64_t>{10002}));
  EXPECT_EQ(sheet.getCostValue(), 1000);
  confirm(sheet);
  ASSERT_TRUE(until([&] { return !bodies(kDressReq).empty(); }));
  // One composing step goes inside the slot's entry, with HeroID 1 because the material is worn by
  // that hero. DrOrRe is 2 here, where slot 3 already held an item, and 1 in the test that fills
  // empty slots.
  EXPECT_EQ(lastBody(kDressReq)["DressIf"],
            (Json{{{"CompNum", 1}, {"CompIf", {{{"CompFlag", 2}, {"EqpID", 2}, {"HeroID", 1}}}}, {"DrOrRe", 2}, {"EqpID", 2}, {"DressPos", 3}}}));
}

TEST_F(OneKey, ThePreviewListsPlannedSlotsInItsOrderAndComparesOnAPress) {
  auto* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  // The preview hides the sheet's mask while it is open; close() has to bring back both the mask
  // and the sheet, as the end of this test checks.
  EXPECT_FALSE(flows->masker()->isVisible());
  EXPECT_EQ(preview->titleLabel().getString(), "Replacement Preview");
  std::vector<int> order;
  for (const auto& r : preview->rows()) order.push_back(r.pos);
  // Rows follow this display order, not slot numbers, so the indexes below mean: row 0 is slot 3,
  // row 1 is slot 4 and row 4 is slot 1.
  EXPECT_EQ(order, (std::vector<int>{3, 4, 5, 6, 1, 2}));
  const auto& r3 = preview->rows()[0];
  EXPECT_EQ(r3.compareKind, "com");
  EXPECT_EQ(r3.arrow, OneKeyReplaceRuleInfo::kArrowCompose);
  ASSERT_TRUE(r3.left && r3.right);
  // The composed item takes over level 12 from the item it replaces.
  EXPECT_EQ(r3.right->getLvl(), 12);
  EXPECT_EQ(preview->rows()[1].compareKind, "");  // slot 4 stays empty
  EXPECT_EQ(preview->rows()[1].left, nullptr);
  EXPECT_EQ(preview->rows()[4].left->getId(), 1025);  // slot 1 unchanged: the same item both sides

  // The first argument is the row index, not the slot. The comparison shows only while the icon is
  // held: Began shows it, and Ended hides it without destroying it, so the pointer can still be
  // read afterwards.
  preview->onEquipIconTouch(0, *r3.rightIcon, engine::ui::TouchEventType::Began);
  auto* compare = dynamic_cast<EquipCompare*>(preview->compare());
  ASSERT_NE(compare, nullptr);
  EXPECT_TRUE(compare->isVisible());
  EXPECT_EQ(compare->state(), "com");
  // Each side names its item and its base power.
  ASSERT_TRUE(compare->curUseItem() && compare->selItem());
  EXPECT_EQ(compare->curUseItem()->nameLab()->getString(), r3.left->getName());
  EXPECT_EQ(compare->selItem()->nameLab()->getString(), r3.right->getName());
  EXPECT_EQ(compare->curUseItem()->powerLab()->getString(), "Base power: " + std::to_string(r3.left->getBasePower()));
  EXPECT_EQ(compare->selItem()->powerLab()->getString(), "Base power: " + std::to_string(r3.right->getBasePower()));
  EXPECT_FALSE(compare->pointerShown());
  EXPECT_NE(compare->costCoin()->getString().find("1000"), std::string::npos);
  EXPECT_FALSE(compare->gemIcons().empty());
  preview->onEquipIconTouch(0, *r3.rightIcon, engine::ui::TouchEventType::Ended);
  EXPECT_FALSE(compare->isVisible());

  preview->close();
  EXPECT_TRUE(flows->masker()->isVisible());
  EXPECT_TRUE(flows->msgDress()->root()->isVisible());
}

TEST_F(OneKey, ThePreviewsPlateKeepsItsPicturesRimOnEverySide) {
  auto* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  auto* plate = dynamic_cast<engine::ui::ImageView*>(&preview->panel());
  ASSERT_NE(plate, nullptr);
  const engine::Size pic = plate->getTexture().size;
  const engine::Rect centre = engine::ui::effectiveCapInsets(plate->getCapInsets(), pic);
  // The centre rectangle is the part of the picture that stretches. The left rim is minX and the
  // right rim is width minus maxX: a centre from 30 to 70 in a picture 100 wide leaves 30 on both
  // sides. Unequal values would stretch part of the rim on one side.
  EXPECT_FLOAT_EQ(centre.minX(), pic.width - centre.maxX());
  EXPECT_FLOAT_EQ(centre.minY(), pic.height - centre.maxY());
  // Equal rims of zero would pass the two checks above, so the rim must also have some width.
  EXPECT_GT(centre.minX(), 0);
}

TEST_F(OneKey, AnEmptySlotShowsItsSilhouetteInTheMiddleOfItsBoard) {
  auto* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  // Counts the boards actually examined. The loop skips every icon that is not an empty frame, so
  // without the final check it could pass having tested nothing.
  int empty = 0;
  for (const auto& r : preview->rows()) {
    for (const auto& icon : {r.leftIcon, r.rightIcon}) {
      auto* board = dynamic_cast<engine::ui::ImageView*>(icon.get());
      // Skips missing icons, since a dynamic_cast of null gives null, as well as boards that show
      // an item.
      if (!board || board->getTexture().name != OneKeyPreview::kEmptyFrame) continue;
      ++empty;
      ASSERT_EQ(board->getChildren().size(), 1u);
      const engine::Rect frame = orv::test::worldBox(*board), shape = orv::test::worldBox(*board->getChildren().front());
      EXPECT_NEAR(orv::test::boxCentre(shape).x, test::boxCentre(frame).x, 0.5f) << "slot " << r.pos;
      EXPECT_NEAR(orv::test::boxCentre(shape).y, test::boxCentre(frame).y, 0.5f) << "slot " << r.pos;
      EXPECT_TRUE(orv::test::boxWithin(shape, frame)) << "slot " << r.pos;
      // The shape is the slot's icon, of the kind that goes there (slots 1
      // and 2 a ring, 3 and 4 a weapon, 5 and 6 armour), kept with the kit's
      // marks rather than among the backgrounds a panel stands on.
      auto* shapeView = dynamic_cast<engine::ui::ImageView*>(board->getChildren().front().get());
      ASSERT_NE(shapeView, nullptr);
      // Integer division pairs the slots: slot 3 gives 4 / 2 = 2, slot 4 gives 5 / 2 = 2, and
      // slots 5 and 6 both give 3.
      EXPECT_EQ(shapeView->getTexture().name,
                "res/common/texture/decorate/equip_shape_" + std::to_string((r.pos + 1) / 2) + ".png")
          << "slot " << r.pos;
    }
  }
  EXPECT_GT(empty, 0);
}

TEST_F(OneKey, TheSingleSlotPreviewHasOneRow) {
  openOn(Json::array());
  // The plan is built by hand with slot 4 alone, so the preview has one row instead of six.
  // Filling an empty slot counts as "replace_up", unlike the "com" of a composed item.
  ReplacePlan plan;
  HeroOneKeyDress::PositionPlan four;
  four.pos = 4;
  four.state = ",new,";
  four.newPosEqData = HeroOneKeyDress::NewPosEq{2, 4, 0, {0}};
  plan[4] = four;
  auto preview = OneKeyReplaceRuleInfo::create({screenRefOf(ui.get()), plan, nullptr, &hero()});
  ASSERT_EQ(preview->rows().size(), 1u);
  EXPECT_EQ(preview->rows()[0].pos, 4);
  EXPECT_EQ(preview->rows()[0].compareKind, "replace_up");
}

TEST_F(OneKey, TwoSlotsNeedingOneStoneLeaveItToTheFirstAndPlanningWritesNoBag) {
  // An item cannot be strengthened past the player's level, so 40 leaves both level 20 items room
  // to rise. The single stone is then the only thing that holds slot 4 back.
  Player->setLvl(40);
  openOn(Json::array({worn(1, 3, 20), worn(2, 4, 20)}));
  hold({{26001, 1}});
  record({BOX_MARKER_SHOW, SHOW_ADD_GOODS, NOTICE_VISIBLE});
  // Drops events from opening the screen and filling the bag, so the empty list below speaks for
  // planning alone.
  posted.clear();
  flows->doOnekeyStren();
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(BagM->getNumById(26001), 1);
  // Slot 3 is planned first and takes the stone for 20 to 21. Slot 4 then finds none left and gets
  // no entry, although the bag itself still counts 1.
  ASSERT_EQ(flows->tmpCanStrenArr().size(), 1u);
  const StrenPlanEntry& e = flows->tmpCanStrenArr()[0];
  EXPECT_EQ(e.DressPos, 3);
  EXPECT_EQ(e.orignLvl, 20);
  EXPECT_EQ(e.susLvl, 21);
  EXPECT_EQ(e.costData.goods, (std::map<int64_t, int64_t>{{26001, 1}}));
  EXPECT_TRUE(flows->tmpCostTab().empty());  // given back once the sheet is up
  ASSERT_NE(flows->msg(), nullptr);
  EXPECT_EQ(flows->msg()->grid().order, (std::vector<int64_t>{26001}));
  // Slot 3's one level; slot 4 stops at the stone and adds no coins.
  EXPECT_EQ(flows->msg()->getCostValue(), *props::strensubitemprop().getEquipToNextLvlNeedCoin(1, 20));
  EXPECT_EQ(e.costData.coin, flows->msg()->getCostValue());

  flows->msg()->Button_pbi_info()->simulateTouch(engine::ui::TouchEventType::Ended);
  auto* preview = oneKeyFirstOf<OneKeyStrenRuleInfo>(*ui->getLayer());
  ASSERT_NE(preview, nullptr);
  ASSERT_EQ(preview->rows().size(), 1u);
  EXPECT_EQ(preview->rows()[0].left->getLvl(), 20);
  EXPECT_EQ(preview->rows()[0].right->getLvl(), 21);
  EXPECT_EQ(preview->rows()[0].compareKind, "stren");
  preview->close();

  confirm(*flows->msg());
  ASSERT_TRUE(until([&] { return !bodies(kStrenReq).empty(); }));
  // Only the hero's id is sent. The planned levels and costs serve the sheet and the preview, and
  // the server decides the real result.
  EXPECT_EQ(lastBody(kStrenReq), (Json{{"HeroID", 1}}));
}

TEST_F(OneKey, NothingToStrengthenWhenEveryItemIsAtThePlayersLevel) {
  // The item's level equals the player's, which is already the limit, so a toast appears instead
  // of a sheet.
  Player->setLvl(30);
  openOn(Json::array({worn(1, 3, 30)}));
  EXPECT_FALSE(flows->checkIsCanOneKeyStren());
  flows->doOnekeyStren();
  EXPECT_EQ(flows->msg(), nullptr);
  EXPECT_EQ(toasts(), std::vector<std::string>{"No equipment can be enhanced now"});
}

TEST_F(OneKey, ADressReplyRebuildsTheRequestedHeroAndFloatsOnlyTheRises) {
  openOn(Json::array({worn(1, 3, 0)}), {heroRecord(2, 21, 3, 30)});
  hold({{3, 1}});
  record({HERO_ANI_PLAYWIN});
  posted.clear();
  const int64_t power0 = hero().getPower();
  flows->doOnekeyDress();
  ASSERT_NE(flows->msgDress(), nullptr);
  confirm(*flows->msgDress());
  ASSERT_TRUE(until([&] { return !bodies(kDressReq).empty(); }));
  // The player steps on to hero 2 before the answer: it still dresses hero 1.
  S().nextHero();
  // Read here so that the exact comparison after the reply covers only the sound the reply plays.
  sounds();
  // Goods counts are totals, not differences: item 3 leaves the bag with Num 0, and the replaced
  // item 1 comes back with Num 1. The second equipment entry has no Pos, so it belongs to no slot.
  const Json reply{{"CurIf",
                    {{"CurCoin", 777},
                     {"HEIf", {{"EqpLst", {worn(3, 3), {{"ID", 1025}}}}}},
                     {"GoodsLst", {{{"ID", 3}, {"Num", 0}}, {{"ID", 1}, {"Num", 1}}}}}}};
  // Pushed by hand instead of with peer.answer, so that the reply arrives only after the step to
  // hero 2.
  peer.push(kDressAck, reply.dump());
  ASSERT_TRUE(until([&] { return Player->getCoin() == 777; }));
  ASSERT_NE(hero(1).getEquipByDressPos(3), nullptr);
  EXPECT_EQ(hero(1).getEquipByDressPos(3)->getId(), 3);
  EXPECT_EQ(hero(1).getEquipNum(), 1);  // the entry without Pos was left out
  EXPECT_EQ(hero(2).getEquipNum(), 0);
  EXPECT_EQ(BagM->getNumById(3), 0);
  EXPECT_EQ(BagM->getNumById(1), 1);
  EXPECT_GT(hero(1).getPower(), power0);
  // The win animation is posted once, though hero 2 is now on the screen.
  EXPECT_EQ(postedNames(), std::vector<std::string>{std::string(HERO_ANI_PLAYWIN)});
  EXPECT_EQ(sounds(), std::vector<std::string>{HeroOneKeyFlows::kUseSound});
  EXPECT_FALSE(gains().empty());
}

TEST_F(OneKey, FloatingGainsShowRisesAndNewAttributesButNoFalls) {
  openOn(Json::array());
  // HP falls from 100 to 90 and gets no text. Attack rises from 50 to 62.5 and shows +12.5. Spell
  // is missing from `before`, so it counts from 0 and shows +7, without decimals.
  const HeroOneKeyFlows::AttrTotals before{{11, {"HP", 100}}, {12, {"Attack", 50}}};
  const HeroOneKeyFlows::AttrTotals after{{11, {"HP", 90}}, {12, {"Attack", 62.5}}, {13, {"Spell", 7}}};
  flows->attrChangeEff(before, after);
  EXPECT_EQ(gains(), (std::vector<std::string>{"Attack+12.5", "Spell+7"}));
}

TEST_F(OneKey, AStrengtheningReplyWithCoinsOnlyKeepsTheItemsAndStillPlaysTheWin) {
  Player->setLvl(40);
  openOn(Json::array({worn(1, 3, 20)}));
  hold({{26001, 5}});
  record({HERO_ANI_PLAYWIN});
  posted.clear();
  flows->doOnekeyStren();
  ASSERT_NE(flows->msg(), nullptr);
  EXPECT_EQ(flows->tmpCanStrenArr().size(), 1u);
  // The reply has no equipment part, so the item stays at level 20 whatever was planned: the
  // client does not apply its own plan. The plan is still cleared, and the win animation still
  // plays.
  peer.answer(kStrenReq, kStrenAck, Json{{"CurIf", {{"CurCoin", 4321}}}}.dump());
  confirm(*flows->msg());
  ASSERT_TRUE(until([&] { return Player->getCoin() == 4321; }));
  EXPECT_EQ(hero().getEquipByDressPos(3)->getLvl(), 20);
  EXPECT_EQ(postedNames(), std::vector<std::string>{std::string(HERO_ANI_PLAYWIN)});
  EXPECT_TRUE(flows->tmpCanStrenArr().empty());
}

TEST_F(OneKey, AStrengtheningReplyWithoutCurIfOrWithAnErrorChangesNothing) {
  Player->setLvl(40);
  openOn(Json::array({worn(1, 3, 20)}));
  record({HERO_ANI_PLAYWIN});
  posted.clear();
  // Sends the request without a sheet or a plan, since only the handling of the replies matters
  // here.
  flows->sendStrenMsg();
  peer.push(kStrenAck, Json::object().dump());
  // This reply carries both an error and a coin value. The error wins, so the coins stay at 100000
  // instead of becoming 1.
  peer.push(kStrenAck, Json{{"ErrCode", 40}, {"CurIf", {{"CurCoin", 1}}}}.dump());
  // Waits for the prompt the error brings. The empty reply was pushed ahead of it, so the checks
  // below cover both.
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  EXPECT_EQ(Player->getCoin(), 100000);
  EXPECT_TRUE(posted.empty());
}

}  // namespace
}  // namespace orv::app::hero_screen_test
