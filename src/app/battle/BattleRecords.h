#pragma once
// The records that enter the battle engine from outside (a side, a unit, the
// HP and energy carried over from an earlier fight, the battle's parameters)
// and the evidence record it fills, each with a strict JSON reader and a
// writer. The heroes, formations and monster tables build them; fixtures,
// replay records and the real-time duel server carry them as JSON.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/battle/BPos.h"
#include "app/battle/FieldReader.h"

namespace orv::app::battle {

// An absent attribute counts as 0 in all three groups.
struct UnitAttr1 {
  double Forza = 0, Wit = 0, Agility = 0;
  bool operator==(const UnitAttr1&) const = default;
};
struct UnitAttr2 {
  double HP = 0;  // the maximum HP at the start
  double PAttack = 0, MAttack = 0, PArmor = 0, MArmor = 0, MvSpeed = 0, AtkSpeed = 0;
  bool operator==(const UnitAttr2&) const = default;
};
struct UnitAttr3 {
  double Hit = 0, Dodge = 0, PCrit = 0, PDeCrit = 0, MCrit = 0, MDeCrit = 0, PDeArmor = 0, MDeArmor = 0;
  double VampireLvl = 0, CureE = 0, BeCureE = 0, KillHPRegen = 0, KillExtEnergyReCover = 0;
  double AtkExtEnergyReCover = 0, BeAtkEnergyReCover = 0, DecMP = 0, HPRef = 0, CritV = 0, Thump = 0;
  double DecHurt = 0, DecCritHurt = 0, AddHurt = 0, DecNBuff = 0, ActionVReCover = 0, ForMonsterHurt = 0;
  double ExtRtAck = 0;
  bool operator==(const UnitAttr3&) const = default;
};

// A halo {ID, Value}: a boss's own (Value a number) or a side's scene halo,
// whose Value may be a formula text of the player's level.
struct HaloRecord {
  int ID = 0;
  std::variant<double, std::string> Value = 0.0;
  bool operator==(const HaloRecord&) const = default;
};

// The energy skills of a unit record in order: one at most per skill slot,
// held in place, so that a copy of a record (a summon's birth in a frame)
// asks for no memory. Past its room further entries are dropped; the
// readers refuse a longer list.
class EnergySkills {
 public:
  static constexpr std::size_t kRoom = 4;
  using value_type = int;
  using size_type = std::size_t;
  using iterator = int*;
  using const_iterator = const int*;

  EnergySkills() = default;
  EnergySkills(std::initializer_list<int> list) { assign(list.begin(), list.end()); }
  // The list a hero record builds.
  EnergySkills(const std::vector<int>& list) { assign(list.begin(), list.end()); }

  void push_back(int v) {
    if (count_ < kRoom) slots_[count_++] = v;
  }
  void clear() { count_ = 0; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  int front() const { return slots_[0]; }
  int& operator[](std::size_t i) { return slots_[i]; }
  int operator[](std::size_t i) const { return slots_[i]; }
  iterator begin() { return slots_.data(); }
  iterator end() { return slots_.data() + count_; }
  const_iterator begin() const { return slots_.data(); }
  const_iterator end() const { return slots_.data() + count_; }
  std::vector<int> toVector() const { return std::vector<int>(begin(), end()); }

  bool operator==(const EnergySkills& o) const { return std::equal(begin(), end(), o.begin(), o.end()); }
  friend bool operator==(const EnergySkills& a, const std::vector<int>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  template <class It>
  void assign(It from, It to) {
    count_ = 0;
    for (; from != to; ++from) push_back(*from);
  }
  std::array<int, kRoom> slots_{};
  std::size_t count_ = 0;
};

struct UnitBattleData {
  int ID = 0;  // hero id, a summon's model id, or a monster's model id
  std::optional<int> MonsterID;  // the monster row; absent means ID
  int Lvl = 0, Star = 0, Color = 0;
  UnitAttr1 Attr1;
  UnitAttr2 Attr2;
  UnitAttr3 Attr3;
  // Levels of skills 1 to 4; a skill exists above 0. A built-in arena
  // opponent's levels are scaled with its attributes, so they may have a fraction.
  std::array<double, 4> SkillLv{};
  // The energy skills in order: [0] the manual one, [1] the one automatic
  // play casts (0 or absent: none). A hero may list further learned skills;
  // the battle reads only the first two.
  EnergySkills MPSkill;
  std::map<int, double> Artifact;  // attribute id to self-halo factor
  int FmtIdx = 0;
  std::optional<int> BIdx;   // absent means ID (see bIdx())
  std::optional<int> BIdx2;  // position from the end of the player's list
  bool IsMercenary = false;
  std::optional<BPos> Pos;  // fixed start instead of the formation slot
  bool TimingFlag = false;  // joined as a wave
  bool DieFailFlag = false;
  bool SplitCallFlag = false;
  std::optional<std::array<double, 2>> initMPValue;  // {manual, automatic}
  bool Boss = false;
  std::optional<HaloRecord> BossBuff;

  int bIdx() const { return BIdx.value_or(ID); }
  int monsterID() const { return MonsterID.value_or(ID); }
  // The manual (0) or automatic (1) energy skill's index, 0 for none.
  int mpSkill(std::size_t which) const { return which < MPSkill.size() ? MPSkill[which] : 0; }
  bool operator==(const UnitBattleData&) const = default;
};

struct TalentEntry {
  int ID = 0;
  int Lvl = 0;
  bool operator==(const TalentEntry&) const = default;
};

struct SideBattleData {
  int64_t PlayerID = 0;  // 0 for a monster side
  std::string Nickname;
  int TltNum = 0;
  std::vector<TalentEntry> TltSklBag;
  std::optional<HaloRecord> MSHolaBuff;
  std::vector<UnitBattleData> HeroIf;  // in formation order
};

// HP and energy carried over from an earlier fight of a series, by BIdx.
struct UnitHpMp {
  int Idx = 0;
  double CurHP = 0;
  double MP = 0;
  std::optional<double> MaxHP;  // for other readers
  std::optional<int64_t> HirePID;
};

struct InsKey {
  int ID = 0;
  int SID = 0;
  bool operator==(const InsKey&) const = default;
};

enum class PlayLogFlag { Live, Replay, LiveWatch };

struct BattleParams {
  int PvpType = 0;  // an EPVP_ kind
  InsKey insID;
  MsgData encItemData;  // handed to the battle screen as it came
  std::vector<UnitHpMp> myHPMP, enemyHPMP;
  double PTime = 0;
  PlayLogFlag playLogFlag = PlayLogFlag::Live;
  MsgData bLog = MsgData::array();
  MsgData p1;  // carried for the battle screen in the union instance
};

// The evidence sent with every battle result.
struct EvidenceHit {
  double A = 0;  // damage
  int S = 0;     // skill id
  int T = 0;     // BIdx of the unit hit
};
struct EvidenceUnit {
  int FIdx = 0;
  double HP = 0;
  std::vector<EvidenceHit> ALst;  // the unit's first 10 hits
};
struct BKEYDAF {
  std::vector<EvidenceUnit> MyIf, EnemyIf;
};

// Readers: the record, or nothing with the fault on the reader. Nothing of a
// refused record is kept.
std::optional<UnitBattleData> readUnitBattleData(const MsgData& v, FieldReader& r);
std::optional<SideBattleData> readSideBattleData(const MsgData& v, FieldReader& r);
std::optional<UnitHpMp> readUnitHpMp(const MsgData& v, FieldReader& r);
std::optional<BattleParams> readBattleParams(const MsgData& v, FieldReader& r);
std::optional<BKEYDAF> readBKEYDAF(const MsgData& v, FieldReader& r);

// Writers: JSON that the readers take back unchanged.
MsgData toJson(const UnitBattleData& u);
MsgData toJson(const SideBattleData& s);
MsgData toJson(const UnitHpMp& h);
MsgData toJson(const BattleParams& p);
MsgData toJson(const BKEYDAF& e);

}  // namespace orv::app::battle
