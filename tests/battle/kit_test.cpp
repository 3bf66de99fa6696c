// The kits of heroes 1 to 25 (tests/battle/fixtures/kits): each hero at
// skill level 10, with an ally and four foes of plain attacks, fights with
// the shipped skill rows. Every run is the same and its record replays
// alike; every row of the hero acts, and the rows show on the notifications
// what their notes promise: who is struck, the statuses and one-shot effects
// they give (with their lengths where a row's note names one), the summons
// they raise. Five fights of the 25 heroes together replay to pinned hashes
// and act every row of the share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <set>

#include "KitFight.h"
#include "app/battle/skill/BSkillFuncM.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

constexpr int64_t kWest = 1001;
constexpr int kHeroSlot = 1;  // the kit hero's formation index

std::string kitName(int hero) {
  char name[32];
  std::snprintf(name, sizeof name, "kits/hero_%02d.json", hero);
  return name;
}

// Every hero with rows: 1 to 47 but for 39 and 46.
std::vector<int> kitHeroes() {
  std::vector<int> heroes;
  for (int hero = 1; hero <= 47; ++hero)
    if (hero != 39 && hero != 46) heroes.push_back(hero);
  return heroes;
}

constexpr int kLastIndex = 4;

bool byHero(int64_t pid, int id) { return pid == kWest && id == kHeroSlot; }

struct Kit {
  BattleFixture fixture;
  KitRun run;
  std::map<std::string, uint64_t> acted;
};

Kit fightKit(int hero) {
  Kit k;
  k.fixture = loadFixture(kitName(hero));
  runKit(k.fixture, k.run);
  k.acted = rowsActed(k.fixture, k.run, {kWest});
  return k;
}

// Status ids 1 to 100 a row's records put on units (higher ids are never
// shown); ground effects apart, as the field shows them.
std::set<int> shownStatuses(const props::SkillDataRow& r, bool ground) {
  std::set<int> ids;
  for (const props::BuffParamRecord* rec : {&r.BuffParam1, &r.BuffParam2, &r.MyBuffParam1, &r.MyBuffParam2})
    if (rec->names() && *rec->buffID <= 100 && isInSceneBuffLst(*rec->buffID) == ground) ids.insert(*rec->buffID);
  return ids;
}

TEST(Kits, EveryKitRunsAlikeReplaysAndActsEachRowOfItsHero) {
  for (int hero : kitHeroes()) {
    SCOPED_TRACE(kitName(hero));
    Kit a = fightKit(hero);
    ASSERT_TRUE(a.run.result.entered);
    KitRun b;
    BattleReplayRecord record;
    runKit(a.fixture, b, &record);
    EXPECT_EQ(a.run.result.chain, b.result.chain);
    EXPECT_EQ(a.run.heard.lines, b.heard.lines);
    FightRun replayed;
    ASSERT_NO_FATAL_FAILURE(replayInto(record, replayed));
    EXPECT_EQ(replayed.result.chain, a.run.result.chain);
    for (int idx = 0; idx <= kLastIndex; ++idx) EXPECT_TRUE(a.acted.count(rowKey(hero, idx))) << rowKey(hero, idx);
  }
}

// What each row of the hero does, read from its kit: a damaging row strikes
// with its skill, a row of statuses gives them as the hero's, a one-shot row
// fires its kind, a summoning row raises its summon beside the hero.
TEST(Kits, EachRowStrikesGivesItsStatusesAndEffectsAndRaisesItsSummons) {
  for (int hero : kitHeroes()) {
    const Kit k = fightKit(hero);
    for (int idx = 0; idx <= kLastIndex; ++idx) {
      const std::string key = rowKey(hero, idx);
      const props::SkillDataRow& r = *props::skilldataprop().getProp(hero, idx);
      const int passive = props::skillprop().getProp(hero, idx)->IsPassive;
      if (passive >= 2) continue;  // halos: acted by the statuses they hold (above)
      bool struck = false;
      std::set<int> given, placed, oneShots;
      std::size_t births = 0;
      for (const FramedNotice& f : k.run.heard.heard) {
        if (const auto* h = std::get_if<NBeHurt>(&f.notice)) {
          struck = struck || (byHero(h->APID, h->AID) && h->SID == idx);
        } else if (const auto* s = std::get_if<NChangeStatus>(&f.notice)) {
          if (s->OpType == OPType_Add && byHero(s->DPID, s->DID)) given.insert(s->Status);
        } else if (const auto* g = std::get_if<NChangeSceneStatus>(&f.notice)) {
          if (g->OpType == OPType_Add) placed.insert(g->Status);
        } else if (const auto* o = std::get_if<NSkillOnceEffect>(&f.notice)) {
          if (byHero(o->PID, o->ID) || byHero(o->DPID, o->DID)) oneShots.insert(o->OEID);
        } else if (const auto* m = std::get_if<NMonsterBirth>(&f.notice)) {
          if (m->PID == kWest && m->OFID == kHeroSlot && m->HData.monsterID() == r.CallerID) ++births;
        }
      }
      if (r.NoHurtFlag == 0) {
        EXPECT_TRUE(struck) << key << " never struck";
      }
      for (int id : shownStatuses(r, false)) EXPECT_TRUE(given.count(id)) << key << " never gave status " << id;
      for (int id : shownStatuses(r, true)) EXPECT_TRUE(placed.count(id)) << key << " never placed ground effect " << id;
      // An area one-shot shows as the kind it gives each unit it reaches: 17 hurts (4), 18 heals (2).
      for (const props::BuffParamRecord* rec : {&r.OEParam1, &r.OEParam2, &r.MyOEParam})
        if (rec->names()) {
          const int shown = *rec->buffID == 17 ? 4 : *rec->buffID == 18 ? 2 : *rec->buffID;
          EXPECT_TRUE(oneShots.count(shown)) << key << " never fired one-shot " << *rec->buffID;
        }
      if (r.CallerID != 0) {
        EXPECT_GT(births, 0u) << key << " raised no " << r.CallerID;
      }
    }
  }
}

// The frames a status given by the hero lasted on each unit, for the
// statuses that follow a hit of `skill` in the same frame.
// A status given in the frame of a hit (its records come before the damage),
// or at the effect moment of a skill without damage, counts for that skill. A status cut short by its unit's or its
// caster's death is left out.
std::vector<double> statusLengthsAfter(const KitRun& run, int skill, int status) {
  using Unit = std::pair<int64_t, int>;
  std::set<std::pair<uint64_t, Unit>> hits;
  std::set<uint64_t> effects;  // a skill without damage shows its effect moment only
  for (const FramedNotice& f : run.heard.heard) {
    if (const auto* h = std::get_if<NBeHurt>(&f.notice); h && byHero(h->APID, h->AID) && h->SID == skill)
      hits.insert({f.frame, Unit{h->PID, h->ID}});
    if (const auto* m = std::get_if<NMidAttack>(&f.notice); m && byHero(m->PID, m->ID) && m->SID == skill)
      effects.insert(f.frame);
  }
  std::vector<double> lengths;
  std::map<Unit, double> since;
  for (const FramedNotice& f : run.heard.heard) {
    const auto* s = std::get_if<NChangeStatus>(&f.notice);
    if (!s || s->Status != status) continue;
    const Unit unit{s->PID, s->ID};
    if (s->OpType == OPType_Add && byHero(s->DPID, s->DID)) {
      if (hits.count({f.frame, unit}) || effects.count(f.frame)) since[unit] = f.btime;
      else since.erase(unit);
    } else if (s->OpType == OPType_Del) {
      auto it = since.find(unit);
      if (it != since.end()) lengths.push_back(f.btime - it->second);
      if (it != since.end()) since.erase(it);
    } else {
      since.erase(unit);  // removed as its unit died
    }
  }
  return lengths;
}

TEST(Kits, RowsKeepTheLengthsTheirNotesGive) {
  // 1.3's stun of 0.1 s and 18.1's taunt of 0.5 s are lifted to the one-second floor.
  struct Length {
    int hero, skill, status;
    double seconds;
  };
  // 27.1 holds (38) for 2 s, 36.1 stuns for 2.5 s and 40.1 for 3 s.
  const Length lengths[] = {{1, 3, 1, 1},    {1, 1, 2, 5},   {18, 1, 2, 1},  {22, 1, 12, 2.5},
                            {27, 1, 38, 2}, {36, 1, 1, 2.5}, {40, 1, 1, 3}};
  for (const Length& l : lengths) {
    const Kit k = fightKit(l.hero);
    const auto got = statusLengthsAfter(k.run, l.skill, l.status);
    ASSERT_FALSE(got.empty()) << rowKey(l.hero, l.skill);
    // A status ends at the first end test past its time, a frame or two
    // later (a frame covers a little more battle time than its step).
    const double frame = 0.2;
    for (double n : got) {
      EXPECT_GE(n, l.seconds - 1e-9) << rowKey(l.hero, l.skill);
      EXPECT_LE(n, l.seconds + frame) << rowKey(l.hero, l.skill);
    }
  }
}

// 26.1's stun of 0.1 s is lifted to the one-second floor too; a later bounce
// on the same unit renews it, so it lasts a second or more.
TEST(Kits, Hero26sBouncingStunLastsAtLeastTheFloor) {
  const Kit k = fightKit(26);
  const auto got = statusLengthsAfter(k.run, 1, HStatus_buff_1);
  ASSERT_FALSE(got.empty());
  for (double n : got) EXPECT_GE(n, 1 - 1e-9);
}

TEST(Kits, TheExecutionIsCriticalTheDrainCarriesV2AndPacksComeInPairs) {
  {
    // 3.1 is always critical.
    const Kit k = fightKit(3);
    std::size_t hits = 0;
    for (const FramedNotice& f : k.run.heard.heard)
      if (const auto* h = std::get_if<NBeHurt>(&f.notice); h && byHero(h->APID, h->AID) && h->SID == 1) {
        ++hits;
        EXPECT_TRUE(h->Cirt);
      }
    EXPECT_GT(hits, 0u);
  }
  {
    // 21.2 drains V2 = 100 + 4 x 10 from each unit it strikes; in the form
    // 1010, its skill 2 (1010.2) drains 150 + 5 x 10.
    const Kit k = fightKit(21);
    std::map<int, std::size_t> drains;
    for (const FramedNotice& f : k.run.heard.heard)
      if (const auto* m = std::get_if<NChangeMP>(&f.notice); m && m->Type == MP_CType_BeSuck) {
        ++drains[static_cast<int>(std::abs(m->Value))];
        EXPECT_EQ(m->PID, 0);  // enemies only
      }
    EXPECT_GT(drains[140], 0u);
    EXPECT_GT(drains[200], 0u);
    EXPECT_EQ(drains.size(), 2u);
  }
  // 7.1 at level 10 raises two of its pack a cast; 14.2 and 24.3 two each.
  for (auto [hero, skill] : {std::pair{7, 1}, {14, 2}, {24, 3}}) {
    const Kit k = fightKit(hero);
    const int caller = props::skilldataprop().getProp(hero, skill)->CallerID;
    std::map<uint64_t, int> perFrame;
    for (const FramedNotice& f : k.run.heard.heard)
      if (const auto* m = std::get_if<NMonsterBirth>(&f.notice); m && m->HData.monsterID() == caller) ++perFrame[f.frame];
    ASSERT_FALSE(perFrame.empty()) << rowKey(hero, skill);
    for (const auto& [frame, n] : perFrame) EXPECT_EQ(n, 2) << rowKey(hero, skill) << " at frame " << frame;
  }
}

// ---- the 25 heroes together ------------------------------------------------------

TEST(Kits, FiveFightsOfTheTwentyFiveReplayToPinnedHashesAndActEveryRow) {
  const uint64_t pinned[5] = {0xec09368fc20be03eull, 0x1ed3b57208aa61b1ull, 0x4b62415ca7793f28ull, 0xecb1f5e28f94696eull, 0x1126fe48c289004cull};
  std::map<std::string, std::pair<int, uint64_t>> first;  // row -> (fight, frame)
  for (int n = 1; n <= 5; ++n) {
    const std::string name = "kits/all25_" + std::to_string(n) + ".json";
    SCOPED_TRACE(name);
    const BattleFixture f = loadFixture(name);
    KitRun run;
    BattleReplayRecord record;
    runKit(f, run, &record);
    ASSERT_TRUE(run.result.entered);
    std::printf("%s: hash %016llx, ret %d, %.2f s\n", name.c_str(), static_cast<unsigned long long>(run.result.hash),
                run.result.exit.ret, run.result.btime);
    EXPECT_EQ(run.result.hash, pinned[n - 1]);
    FightRun replayed;
    ASSERT_NO_FATAL_FAILURE(replayInto(record, replayed));
    EXPECT_EQ(replayed.result.hash, run.result.hash);
    for (const auto& [key, frame] : rowsActed(f, run, {kWest, 0})) {
      auto it = first.find(key);
      if (it == first.end() || std::pair{n, frame} < it->second) first[key] = {n, frame};
    }
  }
  // The coverage report: the first frame each row of heroes 1 to 24 and of
  // hero 25's first three slots acted (its slots 3 and 4 are reported with
  // the fights of heroes 26 to 47).
  std::size_t rows = 0;
  for (int hero = 1; hero <= 25; ++hero)
    for (int idx = 0; idx <= (hero == 25 ? 2 : kLastIndex); ++idx) {
      ++rows;
      auto it = first.find(rowKey(hero, idx));
      if (it == first.end()) {
        ADD_FAILURE() << rowKey(hero, idx) << " never acted";
        continue;
      }
      std::printf("row %s: fight %d, frame %llu\n", rowKey(hero, idx).c_str(), it->second.first,
                  static_cast<unsigned long long>(it->second.second));
    }
  EXPECT_EQ(rows, 123u);
}

// ---- heroes 26 to 47 and the forms ------------------------------------------------

// The rows of hero 25's slots 3 and 4, heroes 26 to 47 and the forms.
std::vector<std::string> secondShareRows() {
  std::vector<std::string> keys = {"25.3", "25.4"};
  for (int hero : kitHeroes())
    if (hero >= 26)
      for (int idx = 0; idx <= kLastIndex; ++idx) keys.push_back(rowKey(hero, idx));
  for (const props::SkillDataRow& r : props::skilldataprop().rows())
    if (r.HeroID > 1000 && r.HeroID < 10000) keys.push_back(rowKey(r.HeroID, r.SkillIdx));
  return keys;
}

TEST(Kits, FourFightsOfHeroes26To47ReplayToPinnedHashesAndTheFormsAndKitsActEveryRow) {
  const uint64_t pinned[4] = {0x6c25b424a90d99d1ull, 0xfccdd635856422dcull, 0xb9426ca1c189a88aull, 0x6455a36547bb13fdull};
  std::map<std::string, std::pair<std::string, uint64_t>> first;  // row -> (fight, frame)
  auto keep = [&](const std::string& name, const std::map<std::string, uint64_t>& acted) {
    for (const auto& [key, frame] : acted)
      if (!first.count(key)) first[key] = {name, frame};
  };
  for (int n = 1; n <= 4; ++n) {
    const std::string name = "kits/mix26_" + std::to_string(n) + ".json";
    SCOPED_TRACE(name);
    const BattleFixture f = loadFixture(name);
    KitRun run;
    BattleReplayRecord record;
    runKit(f, run, &record);
    ASSERT_TRUE(run.result.entered);
    std::printf("%s: hash %016llx, ret %d, %.2f s\n", name.c_str(), static_cast<unsigned long long>(run.result.hash),
                run.result.exit.ret, run.result.btime);
    EXPECT_EQ(run.result.hash, pinned[n - 1]);
    FightRun replayed;
    ASSERT_NO_FATAL_FAILURE(replayInto(record, replayed));
    EXPECT_EQ(replayed.result.hash, run.result.hash);
    keep(name, rowsActed(f, run, {kWest, 0}));
  }
  // Hero 25's kit opens its slots 3 and 4; the summoners' fight brings the forms.
  for (const std::string name : {"kits/hero_25.json", "kits/forms.json"}) {
    const BattleFixture f = loadFixture(name);
    KitRun run;
    runKit(f, run);
    keep(name, rowsActed(f, run, {kWest, 0}));
  }
  // The coverage report: the first frame each row acted, or why it never does.
  const std::map<std::string, std::string> never = {{"1003.0", "never, by design"},
                                                    {"1013.0", "never, by design"},
                                                    {"1015.1", "with its summoner"}};
  std::size_t rows = 0;
  for (const std::string& key : secondShareRows()) {
    ++rows;
    auto it = first.find(key);
    if (never.count(key)) {
      EXPECT_EQ(it, first.end()) << key;
      std::printf("row %s: %s\n", key.c_str(), never.at(key).c_str());
      continue;
    }
    if (it == first.end()) {
      ADD_FAILURE() << key << " never acted";
      continue;
    }
    std::printf("row %s: %s, frame %llu\n", key.c_str(), it->second.first.c_str(),
                static_cast<unsigned long long>(it->second.second));
  }
  EXPECT_EQ(rows, 118u);
}

// The summons of each side standing at once, by summon id, at its busiest;
// and the summon ids that made a normal attack (a hit with skill 0 on
// another unit).
struct SummonWatch {
  std::map<int, int> most;
  std::set<int> attacked;
  std::map<int, std::set<int>> statusesGiven;  // summon id -> statuses it gave
};

SummonWatch watchSummons(const KitRun& run, int64_t pid) {
  SummonWatch w;
  std::map<int, int> idOf;  // notice id -> summon id
  std::map<int, int> standing;
  for (const FramedNotice& f : run.heard.heard) {
    if (const auto* b = std::get_if<NMonsterBirth>(&f.notice); b && b->PID == pid) {
      idOf[b->HData.FmtIdx] = b->HData.monsterID();
      w.most[b->HData.monsterID()] = std::max(w.most[b->HData.monsterID()], ++standing[b->HData.monsterID()]);
    } else if (const auto* st = std::get_if<NChangeState>(&f.notice); st && st->PID == pid && st->State == STATE_die) {
      if (auto it = idOf.find(st->ID); it != idOf.end()) {
        --standing[it->second];
        idOf.erase(it);
      }
    } else if (const auto* h = std::get_if<NBeHurt>(&f.notice); h && h->APID == pid && h->SID == 0 && h->AID != h->ID) {
      if (auto it = idOf.find(h->AID); it != idOf.end()) w.attacked.insert(it->second);
    } else if (const auto* c = std::get_if<NChangeStatus>(&f.notice); c && c->DPID == pid && c->OpType == OPType_Add) {
      if (auto it = idOf.find(c->DID); it != idOf.end()) w.statusesGiven[it->second].insert(c->Status);
    }
  }
  return w;
}

TEST(Kits, SummonsKeepTheirCapsAndNeverAttackWhereTheirRowsSaySo) {
  {
    // Hero 30's turrets: more than one stand at once, never more than three;
    // a turret never attacks, it casts 1013.1.
    const Kit k = fightKit(30);
    const SummonWatch w = watchSummons(k.run, kWest);
    ASSERT_TRUE(w.most.count(1013));
    EXPECT_GE(w.most.at(1013), 2);
    EXPECT_LE(w.most.at(1013), 3);
    EXPECT_FALSE(w.attacked.count(1013));
    EXPECT_TRUE(k.acted.count("1013.1"));
    EXPECT_FALSE(k.acted.count("1013.0"));
  }
  {
    // Hero 43 never has two pets at once.
    const Kit k = fightKit(43);
    const SummonWatch w = watchSummons(k.run, kWest);
    ASSERT_TRUE(w.most.count(1018));
    EXPECT_EQ(w.most.at(1018), 1);
  }
  {
    // The summoners' fight: the west side's owners stand at colour 40, the
    // east side's at 19, so only the west 1006 burns around it (its aura
    // needs colour 20); the totem 1003 heals and never attacks.
    const BattleFixture f = loadFixture("kits/forms.json");
    KitRun run;
    runKit(f, run);
    const SummonWatch west = watchSummons(run, kWest), east = watchSummons(run, 0);
    ASSERT_TRUE(west.most.count(1006) && east.most.count(1006));
    EXPECT_TRUE(west.statusesGiven.count(1006) && west.statusesGiven.at(1006).count(22));
    EXPECT_FALSE(east.statusesGiven.count(1006) && east.statusesGiven.at(1006).count(22));
    for (const SummonWatch* w : {&west, &east}) {
      EXPECT_FALSE(w->attacked.count(1003));
      EXPECT_FALSE(w->attacked.count(1013));
    }
  }
}

// Hero 11 casts its transformation twice, 40 s apart, and hero 21 its own
// twice: each time the hero takes its form for S s (16.5 s at level 10) with
// the form's reach; its normal attack and skills 2 and 3 are the form's, its
// skill 1 stays its own and it has no skill 4; at the end its own rows come
// back, and hero 11's normal attack gives its +35 energy per attack again.
TEST(Kits, TransformedHeroesFightWithTheirFormsRowsUntilTheFormEnds) {
  struct Form {
    int hero, form;
    double reach;
  };
  for (const Form& c : {Form{11, 1007, 250}, Form{21, 1010, 600}}) {
    SCOPED_TRACE(c.hero);
    Kit k;
    k.fixture = loadFixture(kitName(c.hero));
    std::vector<double> reachInForm, energyStatuses;  // at each transformation; at each return
    k.run.heard.probe = [&](const BSBattle& b, const BNotice& n) {
      const BHero* h = b.getHero(kWest, kHeroSlot);
      if (!h) return;
      if (const auto* t = std::get_if<NTransb>(&n); t && t->PID == kWest && t->ID == kHeroSlot) {
        reachInForm.push_back(h->ARang());
        energyStatuses.push_back(h->buff().statusCount(116));
      }
      if (const auto* r = std::get_if<NTransbRestore>(&n); r && r->PID == kWest && r->ID == kHeroSlot)
        energyStatuses.push_back(h->buff().statusCount(116));
    };
    runKit(k.fixture, k.run);
    std::vector<std::pair<double, double>> spans;  // (from, to) battle seconds
    for (const FramedNotice& f : k.run.heard.heard) {
      if (const auto* t = std::get_if<NTransb>(&f.notice); t && byHero(t->PID, t->ID)) {
        EXPECT_EQ(t->THID, c.form);
        EXPECT_NEAR(t->KTIME, 16.5, 1e-9);
        spans.push_back({f.btime, 1e9});
      }
      if (const auto* r = std::get_if<NTransbRestore>(&f.notice); r && byHero(r->PID, r->ID) && !spans.empty())
        spans.back().second = f.btime;
    }
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_GE(spans[1].first - spans[0].first, 30);
    for (const auto& [from, to] : spans) EXPECT_NEAR(to - from, 16.5, 0.2);
    for (double r : reachInForm) EXPECT_EQ(r, c.reach);
    auto inForm = [&](double t) {
      for (const auto& [from, to] : spans)
        if (t > from && t < to) return true;
      return false;
    };
    std::set<int> formSlots, ownSlotsInForm;
    std::optional<double> firstFormStrike;
    for (const FramedNotice& f : k.run.heard.heard) {
      const auto* p = std::get_if<NPreAttack>(&f.notice);
      if (!p || !byHero(p->PID, p->ID) || !inForm(f.btime)) continue;
      (f.model == c.form ? formSlots : ownSlotsInForm).insert(p->SID);
      if (f.model == c.form && p->SID == 2 && !firstFormStrike) firstFormStrike = f.btime;
    }
    EXPECT_EQ(formSlots, (std::set<int>{0, 2, 3}));
    EXPECT_FALSE(ownSlotsInForm.count(0) || ownSlotsInForm.count(2) || ownSlotsInForm.count(3) ||
                 ownSlotsInForm.count(4));
    // The form's timed skill 2 waits its own first use after the form was taken.
    ASSERT_TRUE(firstFormStrike);
    const double wait = props::skilldataprop().getProp(c.form, 2)->CanUseAfterStartTime;
    EXPECT_GE(*firstFormStrike - spans[0].first, wait - 1e-9);
    // Back in its own form the hero strikes with its own rows again.
    EXPECT_TRUE(k.run.heard.heard.end() != std::find_if(k.run.heard.heard.begin(), k.run.heard.heard.end(),
                                                        [&](const FramedNotice& f) {
                                                          const auto* p = std::get_if<NPreAttack>(&f.notice);
                                                          return p && byHero(p->PID, p->ID) && f.btime > spans[0].second &&
                                                                 f.btime < spans[1].first && f.model == c.hero;
                                                        }));
    if (c.hero == 11) {
      // Transformation, return, transformation, return: the second return
      // holds one more +35 energy status, of the rebuilt normal attack.
      ASSERT_EQ(energyStatuses.size(), 4u);
      EXPECT_EQ(energyStatuses[3], energyStatuses[1] + 1);
    }
  }
}

// Ground effects: hero 28's fire lays one ground effect 53 a cast, however
// many enemies stand around its target, and deals no direct damage; hero
// 41's strike places ground effect 73 at the field's middle, (568, 150).
TEST(Kits, GroundEffectsComeOneACastAtTheirPoints) {
  {
    const Kit k = fightKit(28);
    std::size_t casts = 0, grounds = 0;
    for (const FramedNotice& f : k.run.heard.heard) {
      if (const auto* p = std::get_if<NPreAttack>(&f.notice); p && byHero(p->PID, p->ID) && p->SID == 3) ++casts;
      if (const auto* g = std::get_if<NChangeSceneStatus>(&f.notice); g && g->Status == 53 && g->OpType == OPType_Add)
        ++grounds;
      if (const auto* h = std::get_if<NBeHurt>(&f.notice)) {
        EXPECT_FALSE(byHero(h->APID, h->AID) && h->SID == 3) << "28.3 struck directly";
      }
    }
    EXPECT_GT(grounds, 0u);
    EXPECT_LE(grounds, casts);
  }
  {
    const Kit k = fightKit(41);
    std::size_t grounds = 0;
    for (const FramedNotice& f : k.run.heard.heard)
      if (const auto* g = std::get_if<NChangeSceneStatus>(&f.notice); g && g->Status == 73 && g->OpType == OPType_Add) {
        ++grounds;
        EXPECT_DOUBLE_EQ(g->Pos.x, 568);
        EXPECT_DOUBLE_EQ(g->Pos.y, 150);
      }
    EXPECT_GT(grounds, 0u);
  }
}

// A rate passive that is always met (no event, Rate 100) is told once, when
// its tables are read, and works all the same: the shipped tables tell each
// of skills 27.2 to 30.2 and the turret's 1013.1 once, and the first fight of
// heroes 26 to 30, whose turrets are born as it runs, tells none of them
// again while every one of those rows acts.
TEST(Kits, AnAlwaysMetRatePassiveIsToldOnceAtItsTablesReadAndStillActs) {
  auto told = [](const orv::test::LogCapture& logs, int hero, int skill) {
    const std::string line =
        "hero " + std::to_string(hero) + " skill " + std::to_string(skill) + " IsPassive and Event Rate not match";
    return std::count_if(logs.lines().begin(), logs.lines().end(),
                         [&](const std::string& l) { return l.find(line) != std::string::npos; });
  };
  {
    orv::test::LogCapture audit;
    BSkillFuncM::auditRatePassives(props::skillprop(), props::skilldataprop());
    for (int hero : {27, 28, 29, 30}) EXPECT_EQ(told(audit, hero, 2), 1) << hero;
    EXPECT_EQ(told(audit, 1013, 1), 1);
    EXPECT_EQ(told(audit, 26, 2), 0);  // a self halo, not a rate passive
  }
  const BattleFixture f = loadFixture("kits/mix26_1.json");
  KitRun run;
  orv::test::LogCapture logs;
  runKit(f, run);
  for (int hero : {27, 28, 29, 30, 1013}) EXPECT_EQ(told(logs, hero, hero == 1013 ? 1 : 2), 0) << hero;
  std::size_t turrets = 0;
  for (const FramedNotice& n : run.heard.heard)
    if (const auto* b = std::get_if<NMonsterBirth>(&n.notice); b && b->HData.monsterID() == 1013) ++turrets;
  EXPECT_GT(turrets, 0u);
  const auto acted = rowsActed(f, run, {kWest, 0});
  for (const char* key : {"27.2", "28.2", "29.2", "30.2", "1013.1"}) EXPECT_TRUE(acted.count(key)) << key;
}


// ---- the monster models -----------------------------------------------------------

namespace monsters {

// Every monster model with rows: 10001 to 10026, 10030 to 10049 and the boss.
std::vector<int> kitModels() {
  std::vector<int> models;
  for (int m = 10001; m <= 10049; ++m)
    if (m <= 10026 || m >= 10030) models.push_back(m);
  models.push_back(10500);
  return models;
}

std::string monsterKit(int model) { return "kits/monster_" + std::to_string(model) + ".json"; }

// A model's kit stands it on the monster side (energy skills cast when the
// bar is full, wind-ups of skills lengthened) with an ally of plain attacks,
// against four heroes of plain attacks.
constexpr int64_t kEast = 0;
bool byMonster(int64_t pid, int id) { return pid == kEast && id == kHeroSlot; }

// Rows no unit ever plays: the passive normal attacks at Rate 0 and the
// rate passive at Rate 0.
const std::set<std::string> kNeverByDesign = {"10009.0", "10012.0", "10023.0", "10026.0", "10048.1"};

struct MonsterKit {
  BattleFixture fixture;
  KitRun run;
  std::map<std::string, uint64_t> acted;
};

MonsterKit fightMonster(int model) {
  MonsterKit k;
  k.fixture = loadFixture(monsterKit(model));
  runKit(k.fixture, k.run);
  k.acted = rowsActed(k.fixture, k.run, {kEast});
  // A death row without wind-up shows only by the summons its unit leaves:
  // split summons stand apart from their caller, so any birth of the row's
  // summon on the side (nothing else raises it there).
  for (const FramedNotice& f : k.run.heard.heard) {
    if (const auto* b = std::get_if<NMonsterBirth>(&f.notice); b && b->PID == kEast)
      for (int idx = 1; idx <= 4; ++idx)
        if (const props::SkillDataRow* r = props::skilldataprop().getProp(model, idx);
            r && r->Event == 4 && r->CallerID == b->HData.monsterID())
          k.acted.emplace(rowKey(model, idx), f.frame);
  }
  return k;
}

// The rows of a model.
std::vector<std::string> rowsOf(int model) {
  std::vector<std::string> keys;
  for (int idx = 0; idx <= 4; ++idx)
    if (props::skilldataprop().getProp(model, idx)) keys.push_back(rowKey(model, idx));
  return keys;
}

TEST(MonsterKits, EveryKitRunsAlikeReplaysAndActsEachRowButThoseThatNeverPlay) {
  std::map<std::string, std::pair<int, uint64_t>> first;  // row -> (kit, frame)
  for (int model : kitModels()) {
    SCOPED_TRACE(monsterKit(model));
    MonsterKit a = fightMonster(model);
    ASSERT_TRUE(a.run.result.entered);
    KitRun b;
    BattleReplayRecord record;
    runKit(a.fixture, b, &record);
    EXPECT_EQ(a.run.result.chain, b.result.chain);
    EXPECT_EQ(a.run.heard.lines, b.heard.lines);
    FightRun replayed;
    ASSERT_NO_FATAL_FAILURE(replayInto(record, replayed));
    EXPECT_EQ(replayed.result.chain, a.run.result.chain);
    for (const auto& [key, frame] : a.acted)
      if (!first.count(key)) first[key] = {model, frame};
  }
  // The coverage report: the first frame each row acted, or why it never does.
  std::size_t rows = 0;
  for (int model : kitModels())
    for (const std::string& key : rowsOf(model)) {
      ++rows;
      auto it = first.find(key);
      if (kNeverByDesign.count(key)) {
        EXPECT_EQ(it, first.end()) << key;
        std::printf("row %s: never, by design\n", key.c_str());
        continue;
      }
      if (it == first.end()) {
        ADD_FAILURE() << key << " never acted";
        continue;
      }
      std::printf("row %s: %s, frame %llu\n", key.c_str(), monsterKit(it->second.first).c_str(),
                  static_cast<unsigned long long>(it->second.second));
    }
  EXPECT_EQ(rows, 100u);
}

// A monster of a model whose normal attack never fires strikes only with
// its skill: no hit of skill 0 in the whole battle.
TEST(MonsterKits, ModelsWithAPassiveNormalAttackNeverMakeOne) {
  for (int model : {10009, 10012, 10023}) {
    const MonsterKit k = fightMonster(model);
    std::size_t casts = 0;
    for (const FramedNotice& f : k.run.heard.heard) {
      if (const auto* h = std::get_if<NBeHurt>(&f.notice); h && byMonster(h->APID, h->AID)) {
        EXPECT_NE(h->SID, 0) << model;
      }
      if (const auto* p = std::get_if<NPreAttack>(&f.notice); p && byMonster(p->PID, p->ID)) {
        EXPECT_NE(p->SID, 0) << model;
        ++casts;
      }
    }
    EXPECT_GT(casts, 0u) << model;
  }
}

// 10005.1 drains 1000 energy from each enemy it strikes, never below 0.
TEST(MonsterKits, TheBandStrikeDrainsAThousandEnergyFromEachEnemyItHits) {
  const MonsterKit k = fightMonster(10005);
  std::size_t drains = 0;
  for (const FramedNotice& f : k.run.heard.heard)
    if (const auto* m = std::get_if<NChangeMP>(&f.notice); m && m->Type == MP_CType_BeSuck) {
      ++drains;
      EXPECT_EQ(m->PID, kWest);
      EXPECT_LE(std::abs(m->Value), 1000);
      EXPECT_GE(m->CurMP, 0);
    }
  EXPECT_GT(drains, 0u);
}

// Summons by count: 10021.1 three 1008 a cast, six at most standing at a
// cast so none culled; 10500.4 three 1016 a cast; a death row two split
// summons, which outlive their caller.
TEST(MonsterKits, SummoningRowsRaiseTheirCountsAndDeathRowsLeaveTwoSplitSummons) {
  struct Raise {
    int model, caller, perCast;
  };
  for (const Raise& r : {Raise{10021, 1008, 3}, Raise{10500, 1016, 3}, Raise{10035, 1019, 2}, Raise{10046, 1017, 2}}) {
    SCOPED_TRACE(r.model);
    const MonsterKit k = fightMonster(r.model);
    std::map<uint64_t, int> perFrame;
    for (const FramedNotice& f : k.run.heard.heard)
      if (const auto* m = std::get_if<NMonsterBirth>(&f.notice); m && m->PID == kEast && m->HData.monsterID() == r.caller)
        ++perFrame[f.frame];
    ASSERT_FALSE(perFrame.empty());
    for (const auto& [frame, n] : perFrame) EXPECT_EQ(n, r.perCast) << "at frame " << frame;
    const SummonWatch w = watchSummons(k.run, kEast);
    if (r.model == 10021) {
      EXPECT_LE(w.most.at(1008), 6);
    }
    if (r.model == 10035 || r.model == 10046) {
      EXPECT_EQ(perFrame.size(), 1u);  // one death
    }
  }
}

// The summons of heroes 14, 16, 24 and 43 fight as their models: 1011 with
// 10001's rows, 1009 with 10006's, 1014 with 10037's, 1018 with 10039's
// (in the heroes' kits or the fights of all heroes).
TEST(MonsterKits, HeroesSummonsFightWithTheirModelsRows) {
  std::set<std::string> acted;
  for (int hero : {14, 16, 24, 43})
    for (const auto& [key, frame] : fightKit(hero).acted) acted.insert(key);
  for (int n = 1; n <= 5; ++n) {
    const BattleFixture f = loadFixture("kits/all25_" + std::to_string(n) + ".json");
    KitRun run;
    runKit(f, run);
    for (const auto& [key, frame] : rowsActed(f, run, {kWest, 0})) acted.insert(key);
  }
  for (int model : {10001, 10006, 10037, 10039}) EXPECT_TRUE(acted.count(rowKey(model, 0))) << model;
}

}  // namespace monsters

}  // namespace
}  // namespace orv::app::battle
