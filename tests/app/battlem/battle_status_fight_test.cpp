// The status-effect views over a whole fight: the effects fixture (two sides
// of ten whose skills carry status effects of every family) fought on the
// battle screen as the tester's --dev-battle fights it. Frame by frame each
// unit shows what the engine holds for it and not a frame longer, counts
// the effects that forbid casting and freezes its body exactly while a
// pausing effect shows (a transformation's own movements play through);
// a picture keeps the armatures on the heroes.
#include "BattleFixture.h"

#include <map>
#include <set>

#include "app/battle/buff/BBuff.h"
#include "app/devworld/ShotKeeper.h"
#include "app/host/DevBattle.h"
#include "app/uitab/uiBattle/BattleStatusDefines.h"
#include "app/uitab/uiBattle/UIBHView.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "support/CheckoutPaths.h"

namespace orv::app::battlem_test {
namespace {

std::string effectsFixture() {
  const std::string skirmish = orv::test::battleSkirmishFixture();
  return skirmish.substr(0, skirmish.rfind('/')) + "/effects_2x10.json";
}

class StatusFight : public BattleFixture {
 protected:
  StatusFight() : BattleFixture(engine::HeadlessOptions{true, 1136, 640}) {}

  void open() {
    std::string fault;
    auto fixture = readDevBattle(effectsFixture(), fault);
    ASSERT_TRUE(fixture) << fault;
    ASSERT_TRUE(startDevBattle(*fixture, fault)) << fault;
    load();
    ASSERT_TRUE(screen() && BattleM->session().running());
  }
  std::vector<std::shared_ptr<UIBHero>> units() const {
    std::vector<std::shared_ptr<UIBHero>> out;
    for (UIBPlayer* side : {screen()->player1().get(), screen()->player2().get()})
      for (const auto& [k, u] : side->heroLst()) out.push_back(u);
    return out;
  }
  // The ids (up to 100) the engine holds for a unit, and those of them it
  // told the screen of: not a quiet halo on a player's hero, not a kind that
  // keeps itself off the screen.
  static void engineIds(battle::BHero& h, std::set<int>& held, std::set<int>& told) {
    std::map<int, bool> firstTold;
    h.buff().forEachInstance([&](battle::BBuff& b) {
      if (b.id() > bdef::kMaxViewStatusId) return;
      held.insert(b.id());
      if (firstTold.count(b.id())) return;
      const bool quietHalo = b.halolag() != battle::HaloMark::None && h.isHero() && h.getPID() != 0;
      firstTold[b.id()] = !quietHalo && b.ntfView();
    });
    for (const auto& [id, t] : firstTold)
      if (t) told.insert(id);
  }
};

TEST_F(StatusFight, EachUnitShowsWhatTheEngineHoldsFrameByFrameCountsAndFreezes) {
  ASSERT_NO_FATAL_FAILURE(open());
  std::set<int> everShown, everRemoved;
  std::map<std::pair<const UIBHero*, int>, bool> last;
  int checkedFrames = 0, forbiddingFrames = 0, frozenFrames = 0;
  for (int f = 0; f < 32 * 120 && !screen()->result(); ++f) {
    pump();
    if (screen()->result()) break;
    ++checkedFrames;
    for (const auto& u : units()) {
      battle::BHero* h = BattleM->session().getHero(u->getPID(), u->getFIdx());
      if (!h || h->isDead() || u->isDead()) continue;
      SCOPED_TRACE(testing::Message() << "frame " << f << " unit " << u->getHID() << " side " << u->getPID());
      std::set<int> held, told;
      engineIds(*h, held, told);
      const UIBHeroBuffView& v = u->buffV();
      const std::vector<int> shown = v.shownIds();
      const std::set<int> shownSet(shown.begin(), shown.end());
      // Never shown past the engine's last frame of the effect.
      for (int id : shown) EXPECT_TRUE(held.count(id)) << "still shows " << id;
      // Shown from the frame the engine told of it (the healing sprites
      // may all have flown; a lock needs its caster).
      for (int id : told) {
        if (id != 24 && id != 51 && id != 21) {
          EXPECT_TRUE(shownSet.count(id)) << "does not show " << id;
        }
      }
      int forbidding = 0;
      bool pausing = false;
      for (int id : shown) {
        forbidding += bdef::inDNSkillBuff(id);
        pausing = pausing || bdef::inPauseBuff(id);
        auto& was = last[{u.get(), id}];
        was = true;
        everShown.insert(id);
      }
      for (auto& [key, on] : last)
        if (key.first == u.get() && on && !shownSet.count(key.second)) {
          on = false;
          everRemoved.insert(key.second);
        }
      EXPECT_EQ(v.castForbiddingCount(), forbidding);
      EXPECT_EQ(v.canUseSkill(), forbidding == 0);
      EXPECT_EQ(v.stopFlag(), pausing);
      forbiddingFrames += forbidding > 0;
      if (pausing && !u->heroV()->inTransformation()) {
        ++frozenFrames;
        const auto& body = u->heroV()->heroArm();
        EXPECT_TRUE(body->getAnimation().isPaused()) << body->getCurrentMovementID();
        EXPECT_FALSE(u->heroV()->play("run"));
      }
    }
  }
  EXPECT_GT(checkedFrames, 100);
  // The fixture's kinds went through the views, stuns and slows among them.
  std::string seen;
  for (int id : everShown) seen += std::to_string(id) + " ";
  for (int id : {1, 5, 6}) {
    EXPECT_TRUE(everShown.count(id)) << id << " not among " << seen;
    EXPECT_TRUE(everRemoved.count(id)) << id;
  }
  EXPECT_GE(everShown.size(), 6u) << seen;
  EXPECT_GT(forbiddingFrames, 0);
  EXPECT_GT(frozenFrames, 0);
}

TEST_F(StatusFight, APictureKeepsTheStatusArmaturesOnTheHeroes) {
  ASSERT_NO_FATAL_FAILURE(open());
  ShotKeeper shots{*director, "battle-status-shots"};
  // Until several units wear an effect armature of their own.
  std::shared_ptr<UIBHero> wearer;
  for (int f = 0; f < 32 * 60 && !screen()->result(); ++f) {
    pump();
    int wearing = 0;
    for (const auto& u : units()) {
      if (u->isDead()) continue;
      for (int id : u->buffV().shownIds())
        if (!u->buffV().armsOf(id).empty()) {
          ++wearing;
          wearer = u;
          break;
        }
    }
    if (wearing >= 3) break;
    wearer.reset();
  }
  ASSERT_TRUE(wearer);
  pump();
  const engine::Vec2 at = wearer->heroV()->heroLayer()->convertToWorldSpace({0, 0});
  const engine::Size size = wearer->heroV()->size();
  EXPECT_GT(shots.keep("status-armatures.png", engine::Rect(at.x, at.y, size.width, size.height + 40)), 3u);
}

}  // namespace
}  // namespace orv::app::battlem_test
