// The emotion faces: the weighted pick of a face list, one face at a time
// in the whole battle, none for the dead, first attacks and chases only
// once, no add-buff face for a debuff, and the ganged-up faces.
#include "BattleFixture.h"

#include <array>
#include <iterator>
#include <set>

#include "app/battle/BDefine.h"
#include "app/battle/BFunc.h"
#include "app/battle/BattleContext.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/BattleStatusDefines.h"
#include "app/uitab/uiBattle/UIBFace.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHView.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "app/uitab/uiBattle/UIBPlayer.h"

namespace orv::app::battlem_test {
namespace {

TEST(BattleFacePick, WeightsThirtyAndTwentyGiveTheFirstFaceForRollsUpToThirtyAndNoneAbove) {
  const std::array<bdef::FaceWeight, 2> faces = {{{7, 30}, {9, 20}}};
  std::set<int64_t> rollsSeen;
  for (uint32_t seed = 0; seed < 20000 && rollsSeen.size() < 100; ++seed) {
    Random probe(seed);
    const int64_t roll = probe.below(100);  // the sum is under 100: rolls of 0 to 99
    Random r(seed);
    const int face = UIBFace::pickFace(faces, r);
    EXPECT_EQ(face, roll <= 30 ? 7 : 0) << "roll " << roll;
    rollsSeen.insert(roll);
  }
  // Both sides of the bound and both ends were drawn.
  for (int64_t roll : {0, 30, 31, 99}) EXPECT_TRUE(rollsSeen.count(roll)) << roll;
}

TEST(BattleFacePick, EveryFaceListCanPickEachOfItsFacesAndTheFacesExist) {
  for (int event : bdef::faceEvents()) {
    const auto faces = bdef::FACE_EVENT(event);
    ASSERT_FALSE(faces.empty()) << event;
    double last = 0;
    for (const auto& f : faces) {
      // Under the non-cumulative pick a face whose weight does not rise
      // above the ones before it can never win.
      EXPECT_GT(f.weight, last) << "event " << event << " face " << f.face;
      last = f.weight;
      EXPECT_TRUE(f.face >= 1 && f.face <= bdef::kFaceCount) << f.face;
    }
  }
  for (auto list : {bdef::FACE_MISS(), bdef::FACE_BEMISS()})
    for (int f : list) EXPECT_TRUE(f >= 1 && f <= bdef::kFaceCount) << f;
  EXPECT_TRUE(bdef::FACE_EVENT(99).empty());
}

class BattleFaces : public BattleFixture {
 protected:
  void open() {
    BattleM->battle(mySide({1, 2}), enemySide({1, 3, 5, 7}), paramsOf(EPVP_PVEIns), {});
    load();
    ASSERT_TRUE(BattleM->session().running());
    BattleM->unscheduleCliRun();
    runFor(0.2);
  }
  UIBFace& faces() { return *screen()->face(); }
  std::shared_ptr<UIBHero> mine(int n = 0) {
    auto it = screen()->player1()->heroLst().begin();
    std::advance(it, n);
    return it->second;
  }
  std::vector<std::shared_ptr<UIBHero>> enemies() {
    std::vector<std::shared_ptr<UIBHero>> out;
    for (const auto& [idx, u] : screen()->player2()->heroLst()) out.push_back(u);
    return out;
  }
  // Frames until the face slot is free again (-1 past the limit).
  int untilFree(int limit = 400) {
    for (int i = 1; i <= limit; ++i) {
      frame(1.0 / 48);
      if (!faces().busy()) return i;
    }
    return -1;
  }
  void setTarget(UIBHero& u, UIBHero& target, std::string_view state = STATE_attack) {
    NChangeState n;
    n.PID = u.getPID();
    n.ID = u.getFIdx();
    n.PTID = target.getPID();
    n.TID = target.getFIdx();
    n.State = state;
    screen()->net()->deal(n);
  }
};

TEST_F(BattleFaces, OneFaceAtATimeInTheWholeBattleAndNoneForTheDead) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto a = mine(0), b = mine(1);
  ASSERT_TRUE(faces().showFace(bdef::Ani_face_5, a.get()));
  EXPECT_EQ(faces().shownFace(), bdef::Ani_face_5);
  EXPECT_EQ(faces().aniName(), "bui_20_5");
  auto arm = faces().faceArm();
  ASSERT_TRUE(arm);
  EXPECT_EQ(arm->getParent(), a->heroV()->heroLayer().get());
  EXPECT_EQ(arm->getLocalZOrder(), bdef::ZORDER_face);
  EXPECT_FLOAT_EQ(arm->getPositionY(), a->heroV()->heroLayer()->getContentSize().height);
  const bool left = a->heroV()->heroArm()->getScaleX() < 0;
  EXPECT_FLOAT_EQ(arm->getPositionX(), left ? UIBFace::kLeftX : UIBFace::kRightX);
  EXPECT_EQ(arm->getCurrentMovementID(), "bui_20_5_1");
  // Every other request of the battle is dropped meanwhile, events and
  // the effects' faces alike.
  EXPECT_FALSE(faces().showFace(bdef::Ani_face_6, b.get()));
  EXPECT_FALSE(faces().dealEvent(bdef::FACE_EVENT_win, b.get()));
  faces().onEffectHP(*b, 50);
  EXPECT_EQ(faces().shownFace(), bdef::Ani_face_5);
  // The three parts play and the slot is free again.
  ASSERT_GT(untilFree(), 0);
  EXPECT_EQ(arm->getParent(), nullptr);
  EXPECT_TRUE(faces().showFace(bdef::Ani_face_16, b.get()));
  ASSERT_GT(untilFree(), 0);
  // A dead unit gets none.
  NChangeState dead;
  dead.PID = a->getPID();
  dead.ID = a->getFIdx();
  dead.State = STATE_die;
  screen()->net()->deal(dead);
  ASSERT_TRUE(a->isDead());
  EXPECT_FALSE(faces().showFace(bdef::Ani_face_1, a.get()));
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(faces().dealEvent(bdef::FACE_EVENT_win, a.get()));
}

TEST_F(BattleFaces, TheDirectedFacePlaysTheVersionOfTheBodysFacing) {
  EXPECT_EQ(UIBFace::faceAniName(bdef::Ani_face_13, false), "bui_20_13_1");
  EXPECT_EQ(UIBFace::faceAniName(bdef::Ani_face_13, true), "bui_20_13_2");
  EXPECT_EQ(UIBFace::faceAniName(bdef::Ani_face_12, true), "bui_20_12");
}

TEST_F(BattleFaces, AFirstAttackAndAFirstChaseCountOnceAWinEachTime) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto u = mine(0);
  auto foe = enemies().front();
  faces().onAttack(*u, foe.get());
  EXPECT_TRUE(faces().attacked(*u));
  untilFree();
  // Later wind-ups never show a first-attack face.
  for (int i = 0; i < 60; ++i) {
    faces().onAttack(*u, foe.get());
    EXPECT_FALSE(faces().busy());
  }
  setTarget(*u, *foe, STATE_trace);
  EXPECT_TRUE(faces().traced(*u));
  untilFree();
  for (int i = 0; i < 60; ++i) {
    faces().onStateChange(*u, STATE_trace);
    EXPECT_FALSE(faces().busy());
  }
  // Wins may show their face again and again.
  int wins = 0;
  for (int i = 0; i < 200 && wins < 2; ++i) {
    faces().onStateChange(*u, STATE_win);
    if (faces().busy()) {
      ++wins;
      untilFree();
    }
  }
  EXPECT_EQ(wins, 2);
}

TEST_F(BattleFaces, ADebuffGivesNoAddBuffFaceAHelpfulEffectMay) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto u = mine(0);
  ASSERT_FALSE(DeBuffLst().empty());
  const int debuff = DeBuffLst().front();
  for (int i = 0; i < 100; ++i) {
    faces().onAddBuff(*u, debuff);
    EXPECT_FALSE(faces().busy());
  }
  int helpful = 0;
  for (int id = 1; id < 100 && helpful == 0; ++id)
    if (!isInDeBuffLst(id)) helpful = id;
  ASSERT_GT(helpful, 0);
  bool shown = false;
  for (int i = 0; i < 200 && !shown; ++i) {
    faces().onAddBuff(*u, helpful);
    shown = faces().busy();
  }
  ASSERT_TRUE(shown);
  const int f = faces().shownFace();
  bool listed = false;
  for (const auto& w : bdef::FACE_EVENT(bdef::FACE_EVENT_add_buff)) listed = listed || w.face == f;
  EXPECT_TRUE(listed) << f;
}

// A status effect's own face comes through the status view's hook as the
// engine adds the effect, ahead of the event face of a helpful effect.
TEST_F(BattleFaces, AStatusWithItsOwnFaceShowsItWhenTheEngineAddsIt) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto u = mine(0);
  if (faces().busy()) {
    ASSERT_GT(untilFree(), 0);
  }
  ASSERT_EQ(bdef::FACE_ADDBUFF(1), std::optional<int>(bdef::Ani_face_5));
  NChangeStatus n;
  n.PID = u->getPID();
  n.ID = u->getFIdx();
  n.DPID = 77;  // no such side: no caster
  n.Status = 1;
  n.OpType = OPType_Add;
  n.IntType = 0;
  n.HFlag = 0;
  screen()->net()->deal(n);
  EXPECT_EQ(faces().shownFace(), bdef::Ani_face_5);
}

TEST_F(BattleFaces, ThreeFoesOnOneUnitGangUpTwoDoNot) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto u = mine(0);
  auto foes = enemies();
  ASSERT_GE(foes.size(), 3u);
  setTarget(*foes[0], *u);
  setTarget(*foes[1], *u);
  for (int i = 0; i < 200; ++i) {
    faces().onBeHurt(*u, foes[0].get());
    EXPECT_FALSE(faces().busy());
  }
  setTarget(*foes[2], *u);
  std::set<std::pair<bool, int>> seen;  // (on the hit unit, face)
  for (int i = 0; i < 400; ++i) {
    faces().onBeHurt(*u, foes[0].get());
    if (!faces().busy()) continue;
    auto arm = faces().faceArm();
    seen.insert({arm->getParent() == u->heroV()->heroLayer().get(), faces().shownFace()});
    untilFree();
  }
  ASSERT_FALSE(seen.empty());
  auto inList = [](int event, int face) {
    for (const auto& w : bdef::FACE_EVENT(event))
      if (w.face == face) return true;
    return false;
  };
  bool onFoe = false;
  for (const auto& [onHit, face] : seen) {
    const int event = onHit ? bdef::FACE_EVENT_more_thurt : bdef::FACE_EVENT_togeter_t;
    EXPECT_TRUE(inList(event, face)) << face;
    onFoe = onFoe || !onHit;
  }
  // The faces of those ganging up reach them when the hit unit's roll
  // gives none.
  EXPECT_TRUE(onFoe);
}

TEST_F(BattleFaces, TheScreensFacesDrawFromTheirOwnSequenceNotTheBattles) {
  ASSERT_NO_FATAL_FAILURE(open());
  battle::BattleContext& c = BattleM->session().context();
  Random combat = c.combat, general = c.general;
  auto u = mine(0);
  for (int i = 0; i < 50; ++i) {
    faces().dealEvent(bdef::FACE_EVENT_win, u.get());
    untilFree();
  }
  // The battle's sequences stand where they stood.
  EXPECT_EQ(c.combat.raw(), combat.raw());
  EXPECT_EQ(c.general.raw(), general.raw());
}

}  // namespace
}  // namespace orv::app::battlem_test
