/*
 * Reads the parts of a battle's set-up and its evidence from message data and writes them back in
 * the form the readers take. A side reads its units and the parameters read their HP lists through
 * the same FieldReader, which holds the fault and, by nested Scope objects, the place where it
 * arose. A fault deep in a unit therefore drops the unit, its side and whatever encloses them. The
 * unit, side, HP and parameter readers run on through their fields and decide at the end by
 * failed(), so a value is complete only once it has been returned.
 */
#include "app/battle/BattleRecords.h"

#include <charconv>
#include <limits>

#include "app/battle/BDefine.h"

namespace orv::app::battle {
namespace {

// Ties a name in the data to the double it fills, through a pointer to member, so that one reader
// and one writer serve all three attribute structs.
template <class G>
struct AttrField {
  std::string_view name;
  double G::*member;
};

// These tables drive both directions: an attribute that has no row here is neither read nor
// written, so a new struct member needs one.
constexpr AttrField<UnitAttr1> kAttr1[] = {
    {"Forza", &UnitAttr1::Forza}, {"Wit", &UnitAttr1::Wit}, {"Agility", &UnitAttr1::Agility}};
constexpr AttrField<UnitAttr2> kAttr2[] = {
    {"HP", &UnitAttr2::HP},         {"PAttack", &UnitAttr2::PAttack}, {"MAttack", &UnitAttr2::MAttack},
    {"PArmor", &UnitAttr2::PArmor}, {"MArmor", &UnitAttr2::MArmor},   {"MvSpeed", &UnitAttr2::MvSpeed},
    {"AtkSpeed", &UnitAttr2::AtkSpeed}};
constexpr AttrField<UnitAttr3> kAttr3[] = {
    {"Hit", &UnitAttr3::Hit},
    {"Dodge", &UnitAttr3::Dodge},
    {"PCrit", &UnitAttr3::PCrit},
    {"PDeCrit", &UnitAttr3::PDeCrit},
    {"MCrit", &UnitAttr3::MCrit},
    {"MDeCrit", &UnitAttr3::MDeCrit},
    {"PDeArmor", &UnitAttr3::PDeArmor},
    {"MDeArmor", &UnitAttr3::MDeArmor},
    {"VampireLvl", &UnitAttr3::VampireLvl},
    {"CureE", &UnitAttr3::CureE},
    {"BeCureE", &UnitAttr3::BeCureE},
    {"KillHPRegen", &UnitAttr3::KillHPRegen},
    {"KillExtEnergyReCover", &UnitAttr3::KillExtEnergyReCover},
    {"AtkExtEnergyReCover", &UnitAttr3::AtkExtEnergyReCover},
    {"BeAtkEnergyReCover", &UnitAttr3::BeAtkEnergyReCover},
    {"DecMP", &UnitAttr3::DecMP},
    {"HPRef", &UnitAttr3::HPRef},
    {"CritV", &UnitAttr3::CritV},
    {"Thump", &UnitAttr3::Thump},
    {"DecHurt", &UnitAttr3::DecHurt},
    {"DecCritHurt", &UnitAttr3::DecCritHurt},
    {"AddHurt", &UnitAttr3::AddHurt},
    {"DecNBuff", &UnitAttr3::DecNBuff},
    {"ActionVReCover", &UnitAttr3::ActionVReCover},
    {"ForMonsterHurt", &UnitAttr3::ForMonsterHurt},
    {"ExtRtAck", &UnitAttr3::ExtRtAck}};

// The bounds are 64 bits wide although two of them are int32_t limits: readIntList tests a number
// at full width before it narrows it to int.
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kIdMax = std::numeric_limits<int64_t>::max();
constexpr std::size_t kMaxTalents = 64;
// An HP list may be twice as long as a side, whereas HeroIf stops at MaxSideUnits.
constexpr std::size_t kMaxHpMp = 2 * MaxSideUnits;
constexpr std::size_t kMaxHits = 10;
constexpr std::size_t kMaxMPSkills = 4;  // one per skill slot
constexpr std::size_t kMaxLogEntries = 200000;

// A group of named attributes; every name must be one of the group's.
template <class G, std::size_t N>
bool readAttrGroup(const MsgData& obj, std::string_view key, const AttrField<G> (&fields)[N], G& out,
                   FieldReader& r) {
  const MsgData* v = r.member(obj, key, false);
  // Absence is fine and leaves the group as it was. No member can also mean a fault, so the
  // reader's state decides; the other optional readers below do the same.
  if (!v) return !r.failed();
  FieldReader::Scope s(r, key);
  if (!v->is_object()) {
    r.object(*v, {});  // records the fault
    return false;
  }
  // Walks the names present and not the table, so a misspelt name is caught and attributes left
  // out keep their values. A fault halfway leaves the earlier attributes already written; the
  // caller then drops the whole unit.
  for (const auto& item : v->items()) {
    const AttrField<G>* field = nullptr;
    for (const auto& f : fields)
      if (f.name == item.key()) field = &f;
    if (!field) {
      // The name comes from the data and may be of any length, so it is cut before it becomes part
      // of the fault's place.
      FieldReader::Scope k(r, item.key().substr(0, kMaxTextField));
      r.fail("is not an attribute of this group");
      return false;
    }
    // The member pointer picks the double to fill: "HP" writes out.HP. The name was just found in
    // the object, so it can be asked for as required.
    if (!r.numberMember(*v, field->name, true, out.*(field->member))) return false;
  }
  return true;
}

template <class G, std::size_t N>
MsgData writeAttrGroup(const G& g, const AttrField<G> (&fields)[N]) {
  MsgData out = MsgData::object();
  // Every attribute of the table is written, zeros too, so reading the group back does not depend
  // on the struct's defaults.
  for (const auto& f : fields) out[std::string(f.name)] = g.*(f.member);
  return out;
}

bool readPos(const MsgData& v, FieldReader& r, BPos& out) {
  if (!r.object(v, {"x", "y"})) return false;
  // The && stops at the first coordinate that fails, so y is not looked at after a bad x and `out`
  // may be left half filled.
  return r.numberMember(v, "x", true, out.x) && r.numberMember(v, "y", true, out.y);
}

MsgData writePos(const BPos& p) { return MsgData{{"x", p.x}, {"y", p.y}}; }

// Reads an ID with a value that is a number or, where formulaAllowed is set, a formula's text. A
// side's MSHolaBuff allows text; a unit's BossBuff does not, so a string there goes to the number
// path and is a fault. `out` is set in the last step, so a failed read leaves it as it was.
bool readHalo(const MsgData& obj, std::string_view key, bool formulaAllowed, std::optional<HaloRecord>& out,
              FieldReader& r) {
  const MsgData* v = r.member(obj, key, false);
  if (!v) return !r.failed();
  FieldReader::Scope s(r, key);
  if (!r.object(*v, {"ID", "Value"})) return false;
  HaloRecord h;
  if (!r.intMember(*v, "ID", true, 0, kIntMax, h.ID)) return false;
  const MsgData* value = r.member(*v, "Value", true);
  if (!value) return false;
  FieldReader::Scope sv(r, "Value");
  // The type in the data picks the alternative held: 2.5 is kept as a double, "2.5" as a string
  // whose digits are not parsed here.
  if (formulaAllowed && value->is_string()) {
    std::string text;
    if (!r.text(*value, 4096, text)) return false;
    h.Value = std::move(text);
  } else {
    double d = 0;
    if (!r.number(*value, d)) return false;
    h.Value = d;
  }
  out = std::move(h);
  return true;
}

MsgData writeHalo(const HaloRecord& h) {
  MsgData out = {{"ID", h.ID}};
  // Number and text keep their type on the way out, so readHalo picks the same alternative again.
  if (const double* d = std::get_if<double>(&h.Value)) out["Value"] = *d;
  else out["Value"] = std::get<std::string>(h.Value);
  return out;
}

// Skill levels as a list of up to four (skills 1 to 4), or as an object keyed
// "1" to "4".
bool readSkillLv(const MsgData& obj, std::array<double, 4>& out, FieldReader& r) {
  const MsgData* v = r.member(obj, "SkillLv", false);
  if (!v) return !r.failed();
  FieldReader::Scope s(r, "SkillLv");
  // A level is a number from 0 to the largest whole level (scaled levels may have a fraction).
  auto level = [&r](const MsgData& item, double& into) {
    double d = 0;
    if (!r.number(item, d)) return false;
    // Tested before `into` is written, so a refused level never reaches the output: -1 is refused,
    // 0 and 2.5 pass.
    if (d < 0 || d > static_cast<double>(kIntMax)) {
      r.fail("expected a skill level from 0 to " + std::to_string(kIntMax));
      return false;
    }
    into = d;
    return true;
  };
  if (v->is_object()) {
    if (!r.object(*v, {"1", "2", "3", "4"})) return false;
    // Keys count from 1 and the array from 0, so "3" fills out[2]. A missing key leaves its slot
    // as it was: {"1": 5} sets skill 1 alone.
    for (int i = 0; i < 4; ++i) {
      const std::string key = std::to_string(i + 1);
      const MsgData* item = r.member(*v, key, false);
      if (!item) continue;
      FieldReader::Scope sk(r, key);
      if (!level(*item, out[static_cast<std::size_t>(i)])) return false;
    }
    return !r.failed();
  }
  // A shorter list is accepted: [5, 3] sets skills 1 and 2 and leaves the other two as they were.
  // The cap of four also keeps out[i] inside the array.
  if (!r.list(*v, 4)) return false;
  for (std::size_t i = 0; i < v->size(); ++i) {
    FieldReader::Scope si(r, i);
    if (!level((*v)[i], out[i])) return false;
  }
  return true;
}

// An optional list of at most maxItems whole numbers in [min, max]; absent
// leaves `out` empty.
bool readIntList(const MsgData& obj, std::string_view key, std::size_t maxItems, int64_t min, int64_t max,
                 std::vector<int>& out, FieldReader& r) {
  const MsgData* v = r.member(obj, key, false);
  if (!v) return !r.failed();
  FieldReader::Scope s(r, key);
  if (!r.list(*v, maxItems)) return false;
  // Items are gathered apart and moved to `out` once all have passed, so a bad third item does not
  // leave the first two behind.
  std::vector<int> items;
  items.reserve(v->size());
  for (std::size_t i = 0; i < v->size(); ++i) {
    FieldReader::Scope si(r, i);
    int64_t n = 0;
    if (!r.integer((*v)[i], min, max, n)) return false;
    // Loses nothing as long as the caller's range lies within int; the one given for MPSkill is 0
    // to 4.
    items.push_back(static_cast<int>(n));
  }
  out = std::move(items);
  return true;
}

// An absent list gives an empty vector, while nullopt means a fault was recorded; callers must
// keep the two apart.
std::optional<std::vector<UnitHpMp>> readHpMpList(const MsgData& obj, std::string_view key, FieldReader& r) {
  std::vector<UnitHpMp> out;
  const MsgData* v = r.member(obj, key, false);
  if (!v) {
    if (r.failed()) return std::nullopt;
    return out;
  }
  FieldReader::Scope s(r, key);
  if (!r.list(*v, kMaxHpMp)) return std::nullopt;
  for (std::size_t i = 0; i < v->size(); ++i) {
    FieldReader::Scope si(r, i);
    auto h = readUnitHpMp((*v)[i], r);
    if (!h) return std::nullopt;
    out.push_back(*h);
  }
  return out;
}

// The key is required here, unlike in the list readers above. Entries are appended straight to
// `out`, which has to start empty; after a fault it may hold the first few, and readBKEYDAF then
// returns nothing.
bool readEvidenceList(const MsgData& obj, std::string_view key, std::vector<EvidenceUnit>& out, FieldReader& r) {
  const MsgData* v = r.member(obj, key, true);
  if (!v) return false;
  FieldReader::Scope s(r, key);
  if (!r.list(*v, MaxSideUnits)) return false;
  for (std::size_t i = 0; i < v->size(); ++i) {
    // Scopes nest with the loops and end with each pass, so a fault in a hit is placed by list,
    // unit index, ALst and hit index.
    FieldReader::Scope si(r, i);
    const MsgData& e = (*v)[i];
    if (!r.object(e, {"FIdx", "HP", "ALst"})) return false;
    EvidenceUnit u;
    if (!r.intMember(e, "FIdx", true, 1, MaxFmtIdx, u.FIdx) || !r.numberMember(e, "HP", true, u.HP)) return false;
    const MsgData* hits = r.member(e, "ALst", true);
    if (!hits) return false;
    FieldReader::Scope sh(r, "ALst");
    if (!r.list(*hits, kMaxHits)) return false;
    for (std::size_t k = 0; k < hits->size(); ++k) {
      FieldReader::Scope sk(r, k);
      const MsgData& h = (*hits)[k];
      EvidenceHit hit;
      // The chain stops at the first member that fails, and a hit is stored only when A, S and T
      // have all been read.
      if (!r.object(h, {"A", "S", "T"}) || !r.numberMember(h, "A", true, hit.A) ||
          !r.intMember(h, "S", true, kIntMin, kIntMax, hit.S) || !r.intMember(h, "T", true, kIntMin, kIntMax, hit.T))
        return false;
      u.ALst.push_back(hit);
    }
    out.push_back(std::move(u));
  }
  return true;
}

MsgData writeEvidenceList(const std::vector<EvidenceUnit>& list) {
  MsgData out = MsgData::array();
  for (const auto& u : list) {
    MsgData hits = MsgData::array();
    for (const auto& h : u.ALst) hits.push_back({{"A", h.A}, {"S", h.S}, {"T", h.T}});
    out.push_back({{"FIdx", u.FIdx}, {"HP", u.HP}, {"ALst", std::move(hits)}});
  }
  return out;
}

}  // namespace

std::optional<UnitBattleData> readUnitBattleData(const MsgData& v, FieldReader& r) {
  if (!r.object(v, {"ID", "MonsterID", "Lvl", "Star", "Color", "Attr1", "Attr2", "Attr3", "SkillLv", "MPSkill",
                    "Artifact", "FmtIdx", "BIdx", "BIdx2", "IsMercenary", "Pos", "TimingFlag", "DieFailFlag",
                    "SplitCallFlag", "initMPValue", "Boss", "BossBuff"}))
    return std::nullopt;
  // The results of the single reads below are mostly ignored: a fault stays in the reader and the
  // check at the end settles it. Until that check `u` may be half filled.
  UnitBattleData u;
  r.intMember(v, "ID", true, 0, kIntMax, u.ID);
  r.intMember(v, "MonsterID", false, 0, kIntMax, u.MonsterID);
  r.intMember(v, "Lvl", true, 0, kIntMax, u.Lvl);
  r.intMember(v, "Star", true, 0, kIntMax, u.Star);
  r.intMember(v, "Color", true, 0, kIntMax, u.Color);
  readAttrGroup(v, "Attr1", kAttr1, u.Attr1, r);
  readAttrGroup(v, "Attr2", kAttr2, u.Attr2, r);
  readAttrGroup(v, "Attr3", kAttr3, u.Attr3, r);
  readSkillLv(v, u.SkillLv, r);
  {
    // The energy skills have a fixed room. The longest list a file may give must fit it, so
    // raising kMaxMPSkills past kRoom stops the build.
    static_assert(kMaxMPSkills <= EnergySkills::kRoom);
    std::vector<int> mp;
    // An absent list also counts as read, so MPSkill is then set to an empty list.
    if (readIntList(v, "MPSkill", kMaxMPSkills, 0, 4, mp, r)) u.MPSkill = mp;
  }
  if (const MsgData* a = r.member(v, "Artifact", false)) {
    FieldReader::Scope s(r, "Artifact");
    if (a->is_object()) {
      for (const auto& item : a->items()) {
        FieldReader::Scope k(r, item.key().substr(0, kMaxTextField));
        int id = 0;
        const std::string& key = item.key();
        auto parsed = std::from_chars(key.data(), key.data() + key.size(), id);
        // Ids are object keys and so arrive as text, and the number must use up the whole key:
        // "12" gives 12, "12a" stops early, "+7" and an empty key do not parse, "-3" falls below
        // 1. Whatever is refused ends as 0, which is no valid id.
        if (parsed.ec != std::errc() || parsed.ptr != key.data() + key.size() || id < 1 || id > 1000) id = 0;
        if (id == 0) {
          r.fail("expected an attribute id from 1 to 1000");
          break;
        }
        double factor = 0;
        if (!r.number(item.value(), factor)) break;
        u.Artifact[id] = factor;
      }
    } else {
      // The value is not an object here, so, as in readAttrGroup, this call is made for the fault
      // it records.
      r.object(*a, {});
    }
  }
  // Counted from 1 and required: readSideBattleData tells the units of a side apart by it.
  r.intMember(v, "FmtIdx", true, 1, MaxFmtIdx, u.FmtIdx);
  r.intMember(v, "BIdx", false, kIntMin, kIntMax, u.BIdx);
  r.intMember(v, "BIdx2", false, kIntMin, kIntMax, u.BIdx2);
  r.boolMember(v, "IsMercenary", false, u.IsMercenary);
  if (const MsgData* p = r.member(v, "Pos", false)) {
    FieldReader::Scope s(r, "Pos");
    BPos pos;
    if (readPos(*p, r, pos)) u.Pos = pos;
  }
  // Any value marks a wave unit, as a set flag.
  if (const MsgData* t = r.member(v, "TimingFlag", false)) u.TimingFlag = !t->is_null() && *t != false;
  r.flagMember(v, "DieFailFlag", u.DieFailFlag);
  r.flagMember(v, "SplitCallFlag", u.SplitCallFlag);
  // A starting energy that is not a list is ignored, as the battle always has.
  if (const MsgData* m = r.member(v, "initMPValue", false); m && m->is_array()) {
    FieldReader::Scope s(r, "initMPValue");
    // A list must have exactly two items: [50] is a fault, although a bare 50 is ignored.
    if (m->size() != 2) {
      r.fail("expected {manual energy, automatic energy}");
    } else {
      // Both energies go through a local pair, so initMPValue is never set from one good number
      // and one bad.
      std::array<double, 2> mp{};
      for (std::size_t i = 0; i < 2 && !r.failed(); ++i) {
        FieldReader::Scope si(r, i);
        r.number((*m)[i], mp[i]);
      }
      if (!r.failed()) u.initMPValue = mp;
    }
  }
  r.flagMember(v, "Boss", u.Boss);
  readHalo(v, "BossBuff", false, u.BossBuff, r);
  // One test settles all the reads above, and a fault the shared reader held before this unit
  // counts as well.
  if (r.failed()) return std::nullopt;
  return u;
}

MsgData toJson(const UnitBattleData& u) {
  // These members are written whatever they hold, empty or zero. The ones below appear only when
  // set, so an unset id or index stays distinct from a stored 0.
  MsgData out = {{"ID", u.ID},
                 {"Lvl", u.Lvl},
                 {"Star", u.Star},
                 {"Color", u.Color},
                 {"Attr1", writeAttrGroup(u.Attr1, kAttr1)},
                 {"Attr2", writeAttrGroup(u.Attr2, kAttr2)},
                 {"Attr3", writeAttrGroup(u.Attr3, kAttr3)},
                 {"SkillLv", u.SkillLv},
                 {"MPSkill", u.MPSkill.toVector()},
                 {"FmtIdx", u.FmtIdx},
                 {"IsMercenary", u.IsMercenary}};
  if (u.MonsterID) out["MonsterID"] = *u.MonsterID;
  if (!u.Artifact.empty()) {
    MsgData a = MsgData::object();
    // Object keys are text: id 12 goes out as "12", which the reader parses back to 12.
    for (const auto& [id, factor] : u.Artifact) a[std::to_string(id)] = factor;
    out["Artifact"] = std::move(a);
  }
  if (u.BIdx) out["BIdx"] = *u.BIdx;
  if (u.BIdx2) out["BIdx2"] = *u.BIdx2;
  if (u.Pos) out["Pos"] = writePos(*u.Pos);
  // Whatever value marked the wave unit, it goes out as true, which the reader takes as set; the
  // other flags go out as 1.
  if (u.TimingFlag) out["TimingFlag"] = true;
  if (u.DieFailFlag) out["DieFailFlag"] = 1;
  if (u.SplitCallFlag) out["SplitCallFlag"] = 1;
  if (u.initMPValue) out["initMPValue"] = *u.initMPValue;
  if (u.Boss) out["Boss"] = 1;
  if (u.BossBuff) out["BossBuff"] = writeHalo(*u.BossBuff);
  return out;
}

std::optional<SideBattleData> readSideBattleData(const MsgData& v, FieldReader& r) {
  if (!r.object(v, {"PlayerID", "Nickname", "TltNum", "TltSklBag", "MSHolaBuff", "HeroIf"})) return std::nullopt;
  SideBattleData s;
  // Player ids may go up to the largest int64_t, while unit ids stop at the int32_t limit.
  r.intMember(v, "PlayerID", true, 0, kIdMax, s.PlayerID);
  r.textMember(v, "Nickname", false, kMaxTextField, s.Nickname);
  r.intMember(v, "TltNum", false, 0, kIntMax, s.TltNum);
  if (const MsgData* bag = r.member(v, "TltSklBag", false)) {
    FieldReader::Scope sb(r, "TltSklBag");
    if (r.list(*bag, kMaxTalents)) {
      // Ends at the first fault. A talent is stored only when both its numbers were read; the
      // order is kept and repeated ids are not merged.
      for (std::size_t i = 0; i < bag->size() && !r.failed(); ++i) {
        FieldReader::Scope si(r, i);
        const MsgData& t = (*bag)[i];
        TalentEntry e;
        if (r.object(t, {"ID", "Lvl"}) && r.intMember(t, "ID", true, kIntMin, kIntMax, e.ID) &&
            r.intMember(t, "Lvl", true, 0, kIntMax, e.Lvl))
          s.TltSklBag.push_back(e);
      }
    }
  }
  readHalo(v, "MSHolaBuff", true, s.MSHolaBuff, r);
  if (const MsgData* units = r.member(v, "HeroIf", true)) {
    FieldReader::Scope su(r, "HeroIf");
    if (r.list(*units, MaxSideUnits)) {
      for (std::size_t i = 0; i < units->size() && !r.failed(); ++i) {
        FieldReader::Scope si(r, i);
        auto u = readUnitBattleData((*units)[i], r);
        // A unit comes back empty only when the reader has failed, so leaving the loop needs no
        // fault of its own.
        if (!u) break;
        // Formation indexes name units within a side: one each.
        for (const auto& earlier : s.HeroIf) {
          // With indexes 2, 5, 2 the third unit is refused. The break leaves only this search: the
          // unit is still appended, but the failed reader ends the outer loop and the side is
          // dropped below. Comparing with every earlier unit stays cheap because a side has at
          // most MaxSideUnits.
          if (earlier.FmtIdx == u->FmtIdx) {
            // Opened so that the fault names the unit's FmtIdx and not just the unit.
            FieldReader::Scope sf(r, "FmtIdx");
            r.fail("repeats formation index " + std::to_string(u->FmtIdx) + " of an earlier unit");
            break;
          }
        }
        s.HeroIf.push_back(std::move(*u));
      }
    }
  }
  if (r.failed()) return std::nullopt;
  return s;
}

MsgData toJson(const SideBattleData& s) {
  MsgData bag = MsgData::array();
  for (const auto& t : s.TltSklBag) bag.push_back({{"ID", t.ID}, {"Lvl", t.Lvl}});
  // Written even when empty, because the reader requires HeroIf.
  MsgData units = MsgData::array();
  for (const auto& u : s.HeroIf) units.push_back(toJson(u));
  MsgData out = {{"PlayerID", s.PlayerID},
                 {"Nickname", s.Nickname},
                 {"TltNum", s.TltNum},
                 {"TltSklBag", std::move(bag)},
                 {"HeroIf", std::move(units)}};
  if (s.MSHolaBuff) out["MSHolaBuff"] = writeHalo(*s.MSHolaBuff);
  return out;
}

std::optional<UnitHpMp> readUnitHpMp(const MsgData& v, FieldReader& r) {
  if (!r.object(v, {"Idx", "CurHP", "MP", "MaxHP", "HirePID"})) return std::nullopt;
  UnitHpMp h;
  // Any int is taken: unlike a unit's FmtIdx, this index is not held to 1 to MaxFmtIdx.
  r.intMember(v, "Idx", true, kIntMin, kIntMax, h.Idx);
  r.numberMember(v, "CurHP", true, h.CurHP);
  r.numberMember(v, "MP", true, h.MP);
  double maxHp = 0;
  if (r.numberMember(v, "MaxHP", false, maxHp)) h.MaxHP = maxHp;
  r.intMember(v, "HirePID", false, 0, kIdMax, h.HirePID);
  if (r.failed()) return std::nullopt;
  return h;
}

MsgData toJson(const UnitHpMp& h) {
  MsgData out = {{"Idx", h.Idx}, {"CurHP", h.CurHP}, {"MP", h.MP}};
  // MaxHP and HirePID go out only when set, so a stored 0 is not confused with no value.
  if (h.MaxHP) out["MaxHP"] = *h.MaxHP;
  if (h.HirePID) out["HirePID"] = *h.HirePID;
  return out;
}

std::optional<BattleParams> readBattleParams(const MsgData& v, FieldReader& r) {
  if (!r.object(v, {"PvpType", "insID", "encItemData", "myHPMP", "enemyHPMP", "PTime", "playLogFlag", "bLog", "p1"}))
    return std::nullopt;
  BattleParams p;
  // Both ends are included. A type numbered above EPVP_Sky is refused until this bound is moved.
  r.intMember(v, "PvpType", true, EPVP_PVEData, EPVP_Sky, p.PvpType);
  if (const MsgData* ins = r.member(v, "insID", true)) {
    FieldReader::Scope s(r, "insID");
    if (r.object(*ins, {"ID", "SID"})) {
      r.intMember(*ins, "ID", true, 0, kIntMax, p.insID.ID);
      r.intMember(*ins, "SID", true, 0, kIntMax, p.insID.SID);
    }
  }
  // Carried along as raw message data, as is p1 below; toJson leaves either out when it is null.
  if (const MsgData* e = r.member(v, "encItemData", false)) p.encItemData = *e;
  // An absent list comes back empty and is assigned too; only a fault skips the assignment, and
  // then `p` is dropped at the end.
  if (auto mine = readHpMpList(v, "myHPMP", r)) p.myHPMP = std::move(*mine);
  if (auto theirs = readHpMpList(v, "enemyHPMP", r)) p.enemyHPMP = std::move(*theirs);
  // The number read has no range of its own, so the sign is tested here: 0 passes, -0.5 is
  // refused.
  if (r.numberMember(v, "PTime", false, p.PTime) && p.PTime < 0) {
    FieldReader::Scope s(r, "PTime");
    r.fail("expected seconds of 0 or more");
  }
  if (const MsgData* f = r.member(v, "playLogFlag", false)) {
    FieldReader::Scope s(r, "playLogFlag");
    // One field has two types: true is a replay, false is live, and the whole number 2 is live
    // watching. Null leaves the default, while 1, 2.5 or a text is a fault.
    if (f->is_boolean()) p.playLogFlag = f->get<bool>() ? PlayLogFlag::Replay : PlayLogFlag::Live;
    else if (f->is_number_integer() && f->get<int64_t>() == 2) p.playLogFlag = PlayLogFlag::LiveWatch;
    else if (!f->is_null()) r.fail("expected true (a replay) or 2 (live watching)");
  }
  if (const MsgData* log = r.member(v, "bLog", false)) {
    FieldReader::Scope s(r, "bLog");
    // Bounds the number of log entries; the entries themselves stay raw data.
    if (r.list(*log, kMaxLogEntries)) p.bLog = *log;
  }
  if (const MsgData* p1 = r.member(v, "p1", false)) p.p1 = *p1;
  if (r.failed()) return std::nullopt;
  return p;
}

MsgData toJson(const BattleParams& p) {
  MsgData mine = MsgData::array(), theirs = MsgData::array();
  for (const auto& h : p.myHPMP) mine.push_back(toJson(h));
  for (const auto& h : p.enemyHPMP) theirs.push_back(toJson(h));
  MsgData out = {{"PvpType", p.PvpType},
                 {"insID", {{"ID", p.insID.ID}, {"SID", p.insID.SID}}},
                 {"myHPMP", std::move(mine)},
                 {"enemyHPMP", std::move(theirs)},
                 {"PTime", p.PTime},
                 {"bLog", p.bLog}};
  if (!p.encItemData.is_null()) out["encItemData"] = p.encItemData;
  // Mirrors the reader's encoding: a replay goes out as true and live watching as 2, while a live
  // battle is written by leaving the field out.
  if (p.playLogFlag == PlayLogFlag::Replay) out["playLogFlag"] = true;
  if (p.playLogFlag == PlayLogFlag::LiveWatch) out["playLogFlag"] = 2;
  if (!p.p1.is_null()) out["p1"] = p.p1;
  return out;
}

std::optional<BKEYDAF> readBKEYDAF(const MsgData& v, FieldReader& r) {
  if (!r.object(v, {"MyIf", "EnemyIf"})) return std::nullopt;
  BKEYDAF e;
  // The || stops at a fault in MyIf before EnemyIf is looked at. Each list reports through its own
  // result, so no check of failed() follows.
  if (!readEvidenceList(v, "MyIf", e.MyIf, r) || !readEvidenceList(v, "EnemyIf", e.EnemyIf, r)) return std::nullopt;
  return e;
}

MsgData toJson(const BKEYDAF& e) {
  // Both lists are written even when empty, since readEvidenceList requires their keys.
  return MsgData{{"MyIf", writeEvidenceList(e.MyIf)}, {"EnemyIf", writeEvidenceList(e.EnemyIf)}};
}

}  // namespace orv::app::battle
