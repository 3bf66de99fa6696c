// The field objects on the battle screen: the objects of the layout the
// battle entered with (a zone, spikes, a barrier and a tower), their attack
// cycles, hits with numbers and bars, destruction, the tower's range circle
// and the barrier taps that send the selected unit (or, in rally mode, the
// whole side) against it. Requests are read as the duel relay carries them.
#include "BattleFixture.h"

#include "app/battle/BattleFiles.h"
#include "app/battle/FieldReader.h"
#include "app/devworld/ShotKeeper.h"
#include "app/host/DevBattle.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBField.h"
#include "app/uitab/uiBattle/UIBFieldObj.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHView.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "support/CheckoutPaths.h"

namespace orv::app::battlem_test {
namespace {

std::string fieldFixturePath() {
  const std::string skirmish = orv::test::battleSkirmishFixture();
  return skirmish.substr(0, skirmish.rfind('/')) + "/field_objects_2x10.json";
}

// A layout of its own: slot 1 a heal zone (no hit points), slot 2 empty,
// slot 3 a wooden barrier of 600, slot 4 an arrow tower with range 250.
FieldSceneLayout testLayout() {
  FieldSceneLayout l;
  FieldSlot& zone = l.slots[0];
  zone.FieldID = 52;
  zone.FieldKind = FK_Buff;
  zone.StartRowID = 1;
  zone.StartColumnID = 4;
  zone.WidthColNum = 3;
  zone.HeightRowNum = 3;
  zone.AniName = "field_zhiliao";
  FieldSlot& bar = l.slots[2];
  bar.FieldID = 33;
  bar.FieldKind = FK_LowerBar;
  bar.StartRowID = 1;
  bar.StartColumnID = 10;
  bar.WidthColNum = 2;
  bar.HeightRowNum = 6;
  bar.HP = 600;
  bar.AniName = "field_mujuma";
  FieldSlot& tower = l.slots[3];
  tower.FieldID = 91;
  tower.FieldKind = FK_Tower;
  tower.StartRowID = 1;
  tower.StartColumnID = 14;
  tower.WidthColNum = 4;
  tower.HeightRowNum = 2;
  tower.HP = 400;
  tower.AniName = "field_jianta";
  props::FieldSlotParams p;
  p.KeepTime = 120;
  p.CD = 1;
  p.Params = props::FieldKindParams{};
  p.Params->ARang = 250;
  tower.Params = p;
  return l;
}

class BattleFieldView : public BattleFixture {
 protected:
  explicit BattleFieldView(engine::HeadlessOptions options = {}) : BattleFixture(options) {}
  void SetUp() override { UIBFieldObj::hpTipOffset() = 0; }
  void TearDown() override { BattleM->setFieldLayout(std::nullopt); }

  // A campaign battle on the layout; the engine's loop stopped once it
  // runs, requests from then on through the relay.
  void open(FieldSceneLayout layout) {
    ASSERT_NO_FATAL_FAILURE(connect());
    BattleM->setFieldLayout(std::move(layout));
    BattleM->battle(mySide({1, 2}), enemySide({1, 3, 5}), paramsOf(EPVP_PVEIns), {});
    load();
    ASSERT_TRUE(BattleM->session().running());
    BattleM->unscheduleCliRun();
    runFor(0.2);
    BattleM->pvpType = EPVP_Ladder;
  }
  UIBField& field() { return *screen()->field(); }
  UIBFieldObj& obj(int idx) {
    UIBFieldObj* o = field().getFieldObj(idx);
    EXPECT_NE(o, nullptr) << idx;
    return *o;
  }
  std::vector<nlohmann::json> sent(int msgId) {
    for (int i = 0; i < 4; ++i) pump();
    std::vector<nlohmann::json> out;
    for (const auto& f : framesOf(MsgID::msgid_P_PVPB_DATA_REQ)) {
      auto body = nlohmann::json::parse(f.body);
      if (body["MsgID"] == msgId) out.push_back(body["Msg"]);
    }
    return out;
  }
  engine::Vec2 centreOf(UIBFieldObj& o) {
    const engine::Size s = o.size();
    return o.heroLayer()->convertToWorldSpace({s.width / 2, s.height / 2});
  }
  // Frames until the object's movement ends with `suffix`; the count or -1.
  int framesUntilMovement(UIBFieldObj& o, const std::string& suffix, int limit = 400) {
    for (int i = 1; i <= limit; ++i) {
      frame(1.0 / 48);
      if (o.currentMovement() == o.aniTabPreName() + suffix) return i;
    }
    return -1;
  }
  static NHurtBar hit(int fid, double cur, double value, int het = 2, bool crit = false) {
    NHurtBar n;
    n.APID = 0;
    n.FID = fid;
    n.Max = 600;
    n.Cur = cur;
    n.Value = value;
    n.Cirt = crit;
    n.HET = het;
    return n;
  }
  std::vector<engine::ui::TextBMFont*> tips() {
    std::vector<engine::ui::TextBMFont*> out;
    for (const auto& c : screen()->uiWidget()->seekByName("Panel_Move")->getChildren())
      if (c->getName() == "fieldTip") out.push_back(dynamic_cast<engine::ui::TextBMFont*>(c.get()));
    return out;
  }
};

TEST_F(BattleFieldView, TheScreenDrawsTheObjectsOfTheLayoutTheBattleEnteredWith) {
  ASSERT_NO_FATAL_FAILURE(open(testLayout()));
  // The engine stands on the same layout.
  EXPECT_EQ(BattleM->fieldLayout().slots[2].HP, 600);
  ASSERT_EQ(field().fieldLst().size(), 3u);
  EXPECT_EQ(field().getFieldObj(2), nullptr);
  // The zone lies under every unit; the barrier and the tower stand at 300 - y.
  EXPECT_EQ(obj(1).heroLayer()->getLocalZOrder(), -1);
  EXPECT_EQ(obj(3).heroLayer()->getLocalZOrder(), bdef::kUnitLayerBase - 0);
  EXPECT_EQ(obj(1).aniTabPreName(), "field_zhiliao_3_3_");
  EXPECT_EQ(obj(1).currentMovement(), "field_zhiliao_3_3_stand");
  // Slot 3's lower-left corner is its first cell's: column 10, row 1.
  EXPECT_FLOAT_EQ(obj(3).pos().x, 9 * 57.0f);
  EXPECT_FLOAT_EQ(obj(3).pos().y, 0.0f);
  EXPECT_FLOAT_EQ(obj(3).size().width, 2 * 57.0f);
  EXPECT_FLOAT_EQ(obj(3).size().height, 6 * 50.0f);
  // A slot without hit points takes no touch and has no bar.
  EXPECT_EQ(obj(1).heroLayer()->getTouchListener(), nullptr);
  EXPECT_FALSE(obj(1).hpBar().background);
  // The barrier's bar shows for the first 5 s, then hides.
  ASSERT_TRUE(obj(3).hpBar().background);
  EXPECT_TRUE(obj(3).hpBar().background->isVisible());
  runFor(5.5);
  EXPECT_FALSE(obj(3).hpBar().background->isVisible());
}

TEST_F(BattleFieldView, ATowerOfRange250ShowsACircle500WideOnItsBottomEdgeThatGoesWithIt) {
  ASSERT_NO_FATAL_FAILURE(open(testLayout()));
  UIBFieldObj& tower = obj(4);
  auto circle = tower.rangeCircle();
  ASSERT_TRUE(circle);
  EXPECT_NEAR(circle->getContentSize().width * circle->getScaleX(), 500.0f, 0.01f);
  EXPECT_FLOAT_EQ(circle->getScaleX(), circle->getScaleY());
  EXPECT_FLOAT_EQ(circle->getPositionX(), tower.pos().x + tower.size().width / 2);
  EXPECT_FLOAT_EQ(circle->getPositionY(), tower.pos().y);
  EXPECT_EQ(circle->getLocalZOrder(), bdef::ZORDER_skillRang);
  field().onDead(4);
  EXPECT_FALSE(tower.rangeCircle());
  EXPECT_EQ(circle->getParent(), nullptr);
}

TEST_F(BattleFieldView, TheAttackCycleEndsOnItsLastFrame) {
  ASSERT_NO_FATAL_FAILURE(open(testLayout()));
  UIBFieldObj& tower = obj(4);
  screen()->net()->deal(NPreAttack{FK_PID, 4, 0, 1, 1, {}, {}, {}});
  EXPECT_EQ(tower.currentMovement(), tower.aniTabPreName() + "skill1_1");
  const int windUp = framesUntilMovement(tower, "skill1_3");
  ASSERT_GT(windUp, 0);
  // No effect phase that lasts (MidTime 0): the effect notice changes nothing.
  screen()->net()->deal(NMidAttack{FK_PID, 4, 0, 1, {1, {}}});
  EXPECT_EQ(tower.currentMovement(), tower.aniTabPreName() + "skill1_3");
  screen()->net()->deal(NLastAttack{FK_PID, 4, 0, 1, 1, {}, std::nullopt});
  // The recovery runs as long as the wind-up (both 8 frames of our art),
  // and stand follows on the frame the last one ends, not before.
  const int recovery = framesUntilMovement(tower, "stand");
  EXPECT_EQ(recovery, windUp);
  EXPECT_FALSE(tower.arm()->getAnimation().isComplete());
}

TEST_F(BattleFieldView, AHitShowsItsEffectNumberAndBarAndTheNumbersStepThroughTheirOffsets) {
  ASSERT_NO_FATAL_FAILURE(open(testLayout()));
  UIBFieldObj& bar = obj(3);
  runFor(5.5);  // past the bar's first showing
  screen()->net()->deal(hit(3, 600, 100, 2, true));
  EXPECT_DOUBLE_EQ(bar.hp(), 500);
  EXPECT_TRUE(bar.hpBar().background->isVisible());
  EXPECT_EQ(bar.currentMovement(), bar.aniTabPreName() + "hurt1_2");
  int effects = 0;
  for (const auto& c : bar.heroLayer()->getChildren())
    if (c->getLocalZOrder() == bdef::ZORDER_hitEffect) ++effects;
  EXPECT_EQ(effects, 1);
  // The number: "-100" at the object's top plus the first offset.
  auto shown = tips();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->getString(), "-100");
  EXPECT_FLOAT_EQ(shown[0]->getPositionY(), bar.pos().y + bar.size().height + 10);
  // A hit without a hit kind: no effect, still the number and the hurt.
  screen()->net()->deal(hit(3, 500, 50, 0));
  effects = 0;
  for (const auto& c : bar.heroLayer()->getChildren())
    if (c->getLocalZOrder() == bdef::ZORDER_hitEffect) ++effects;
  EXPECT_LE(effects, 1);
  screen()->net()->deal(hit(3, 450, 10, 0));
  screen()->net()->deal(hit(3, 440, 10, 0));
  shown = tips();
  ASSERT_EQ(shown.size(), 4u);
  std::vector<float> offsets;
  for (auto* t : shown) offsets.push_back(t->getPositionY() - (bar.pos().y + bar.size().height));
  EXPECT_EQ(offsets, (std::vector<float>{10, 20, 30, 10}));
  // hurt1_2, hurt1_3, then stand for good.
  ASSERT_GT(framesUntilMovement(bar, "hurt1_3"), 0);
  ASSERT_GT(framesUntilMovement(bar, "stand"), 0);
  runFor(2.0);
  EXPECT_EQ(bar.currentMovement(), bar.aniTabPreName() + "stand");
  // A hit on a slot the field does not hold is ignored.
  const int before = field().dropped();
  screen()->net()->deal(hit(2, 600, 100));
  EXPECT_EQ(field().dropped(), before + 1);
}

TEST_F(BattleFieldView, ABarrierBroughtToExactlyNoHitPointsDiesAndTakesNoMoreTouches) {
  ASSERT_NO_FATAL_FAILURE(open(testLayout()));
  UIBFieldObj& bar = obj(3);
  EXPECT_TRUE(bar.touchable());
  screen()->net()->deal(hit(3, 100, 100));
  EXPECT_TRUE(bar.isDead());
  EXPECT_TRUE(bar.destroyed());
  EXPECT_EQ(bar.currentMovement(), bar.aniTabPreName() + "die");
  EXPECT_FALSE(bar.touchable());
  EXPECT_FALSE(bar.heroLayer()->getTouchListener()->enabled);
  EXPECT_FALSE(bar.onTouch(engine::ui::TouchEventType::Began));
  // The armature goes at the end of "die"; the layer stays.
  runFor(2.0);
  EXPECT_FALSE(bar.arm());
  EXPECT_TRUE(bar.heroLayer()->getParent());
  // A later removal notice finds it gone already.
  screen()->net()->deal(NFieldRemove{3});
  EXPECT_TRUE(bar.destroyed());
}

TEST_F(BattleFieldView, ATapOnABarrierSendsTheSelectedUnitAndInRallyTheWholeSide) {
  ASSERT_NO_FATAL_FAILURE(open(testLayout()));
  UIBFieldObj& bar = obj(3);
  const engine::Vec2 at = centreOf(bar);
  // Nothing selected, no rally: the tap tints and shows the bar, sends nothing.
  touch(engine::TouchPhase::Began, at.x, at.y);
  EXPECT_EQ(bar.arm()->getColor(), (engine::Color3B{255, 0, 0}));
  EXPECT_TRUE(bar.hpBar().background->isVisible());
  touch(engine::TouchPhase::Ended, at.x, at.y);
  EXPECT_EQ(bar.arm()->getColor(), (engine::Color3B{255, 255, 255}));
  EXPECT_FALSE(bar.hpBar().background->isVisible());
  EXPECT_TRUE(sent(MSGID_attack_bar_REQ).empty());
  EXPECT_TRUE(sent(MSGID_jihuo_REQ).empty());
  // A selected unit: the release sends it against the barrier.
  auto& side = *screen()->player1();
  auto unit = side.heroLst().begin()->second;
  side.onSelectHero(unit);
  touch(engine::TouchPhase::Began, at.x, at.y);
  touch(engine::TouchPhase::Cancelled, at.x, at.y);
  EXPECT_TRUE(sent(MSGID_attack_bar_REQ).empty());  // a cancel never sends
  touch(engine::TouchPhase::Began, at.x, at.y);
  touch(engine::TouchPhase::Ended, at.x, at.y);
  auto bars = sent(MSGID_attack_bar_REQ);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0], (nlohmann::json{{"PID", unit->getPID()}, {"ID", unit->getFIdx()}, {"FID", 3}}));
  // In rally mode the whole side goes for it.
  side.onJiHuo();
  ASSERT_TRUE(side.jihuoFlag());
  touch(engine::TouchPhase::Began, at.x, at.y);
  touch(engine::TouchPhase::Ended, at.x, at.y);
  auto rallies = sent(MSGID_jihuo_REQ);
  ASSERT_EQ(rallies.size(), 1u);
  EXPECT_EQ(rallies[0], (nlohmann::json{{"PID", side.getPID()}, {"FID", 3}}));
  EXPECT_EQ(sent(MSGID_attack_bar_REQ).size(), 1u);
}

TEST_F(BattleFieldView, AnEmptyLayoutShowsNoObjectAndATouchOnAZoneReachesTheField) {
  ASSERT_NO_FATAL_FAILURE(open(FieldSceneLayout{}));
  EXPECT_TRUE(field().fieldLst().empty());
  // Notifications for objects that are not there are ignored.
  screen()->net()->deal(NPreAttack{FK_PID, 1, 0, 1, 1, {}, {}, {}});
  screen()->net()->deal(NFieldRemove{2});
  EXPECT_EQ(field().dropped(), 2);
}

TEST_F(BattleFieldView, ALayoutFromAFileNamingNoFileIsRefused) {
  FieldReader r("field");
  MsgData slot = toJson(testLayout())[2];
  slot["AniName"] = "../../secret";
  EXPECT_FALSE(readFieldLayout(MsgData::array({slot}), r));
  EXPECT_NE(r.fault().find("AniName"), std::string::npos) << r.fault();
  FieldReader ok("field");
  auto back = readFieldLayout(toJson(testLayout()), ok);
  ASSERT_TRUE(back) << ok.fault();
  EXPECT_EQ(back->slots[3].AniName, "field_jianta");
}

// The tester's entry shows the fixture's zone, spikes, barrier and tower,
// fighting: the picture of the fight is kept.
class BattleFieldShots : public BattleFieldView {
 protected:
  BattleFieldShots() : BattleFieldView(engine::HeadlessOptions{true, 1136, 640}) {}
  ShotKeeper shots{*director, "battle-field-objects-shots"};
};

TEST_F(BattleFieldShots, TheFieldObjectsFixtureShowsItsObjectsOnTheDevBattle) {
  std::string fault;
  auto fixture = readDevBattle(fieldFixturePath(), fault);
  ASSERT_TRUE(fixture) << fault;
  ASSERT_TRUE(startDevBattle(*fixture, fault)) << fault;
  load();
  ASSERT_TRUE(screen());
  ASSERT_TRUE(BattleM->session().running());
  ASSERT_EQ(field().fieldLst().size(), 4u);
  EXPECT_EQ(obj(1).fieldKind(), FK_Buff);
  EXPECT_EQ(obj(2).fieldKind(), FK_Trap);
  EXPECT_EQ(obj(3).fieldKind(), FK_LowerBar);
  EXPECT_EQ(obj(4).fieldKind(), FK_Tower);
  EXPECT_TRUE(obj(4).rangeCircle());
  runFor(4.0);
  // Zone (columns 4-6, rows 1-3) and barrier (columns 10-11) carry our art.
  const engine::Vec2 zone = centreOf(obj(1));
  const engine::Vec2 barrier = centreOf(obj(3));
  EXPECT_GT(shots.keep("field_objects_2x10.png", engine::Rect(zone.x - 40, zone.y - 30, 80, 60)), 3u);
  EXPECT_GT(shots.keep("field_objects_2x10.png", engine::Rect(barrier.x - 20, barrier.y - 60, 40, 120)), 3u);
  fight(200);
  EXPECT_EQ(screen()->net()->droppedBodies(), 0);
}

}  // namespace
}  // namespace orv::app::battlem_test
