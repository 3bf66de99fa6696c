/*
 * Turns a message body into the typed record of its id, or refuses it with one fault line.
 * readBNotice picks the record id, readById finds the BNotice alternative with that id, and readAs
 * walks that type's field list with a NoticeFieldReader, whose readValue overloads check and
 * convert each value. One FieldReader is shared by all these steps and holds the fault, so once it
 * has failed the rest of the walk reads nothing. The names met on the walk are kept, and a last
 * pass over the body refuses any key that no field claimed.
 */
#include "app/battle/BNoticeReader.h"

#include <algorithm>
#include <climits>
#include <type_traits>
#include <vector>

#include "app/battle/FieldReader.h"

namespace orv::app::battle {
namespace {

// Both ends are allowed values.
struct NoticeBounds {
  int64_t min, max;
};

// Ids fit a double exactly below 2^53, the range a JSON peer keeps.
constexpr int64_t kMaxSideId = int64_t{1} << 53;

// Picks the range by the field's name and, for ID, by the record type too. The caller checks the
// value against it before narrowing.
template <class T>
NoticeBounds noticeBounds(std::string_view key) {
  constexpr bool projectile =
      std::is_same_v<T, NAddFlyItem> || std::is_same_v<T, NChangePosFlyItem> || std::is_same_v<T, NDelFlyItem>;
  if (key == "PID" || key == "PTID" || key == "APID" || key == "DPID") return {FK_PID, kMaxSideId};
  // Projectile numbers are not unit numbers: ID 100000 reads in NDelFlyItem but is refused in a
  // unit's record, which stops at 99999.
  if (key == "ID") return projectile ? NoticeBounds{1, INT32_MAX} : NoticeBounds{kMinNoticeUnit, kMaxNoticeUnit};
  if (key == "TID" || key == "AID" || key == "DID" || key == "OFID") return {0, kMaxNoticeUnit};
  if (key == "Status") return {kMinNoticeStatus, kMaxNoticeStatus};
  if (key == "OEID") return {kMinOnceEffect, kMaxOnceEffect};
  if (key == "HET" || key == "FlyType" || key == "FID" || key == "Idx" || key == "THID") return {0, INT32_MAX};
  // A name without a rule of its own still gets the 32-bit range, so narrowing to an int field
  // cannot change the value.
  return {INT32_MIN, INT32_MAX};
}

// The only states a body may name. A new STATE_ name must be added here too, or bodies that carry
// it are refused.
constexpr std::string_view kUnitStates[] = {STATE_birth, STATE_trace, STATE_forcea, STATE_move, STATE_attack,
                                            STATE_escape, STATE_die,  STATE_alive,  STATE_win};

// Reads a body through the field list of T. The list hands over T's own
// members (as const references of a const walk); the record read into is
// this reader's own, not const, so writing through them is sound.
template <class T>
struct NoticeFieldReader {
  T& notice;
  const MsgData& body;
  FieldReader& r;
  // Views, not copies: the key text handed over by the field list must live until readAs has
  // compared the body's keys with it.
  std::vector<std::string_view> known;

  // Takes the members that are not optional. The branch is chosen at compile time from the
  // member's type and the record's; outside the empty-record case the key must be present.
  template <class V>
  void operator()(const char* key, const V& member) {
    known.emplace_back(key);
    if (r.failed()) return;
    if constexpr (std::is_same_v<V, EmptyRecord>) {
      // Always written empty; a peer may leave it out.
      if (const MsgData* v = r.member(body, key, false)) {
        FieldReader::Scope s(r, key);
        if (!v->is_object()) r.fail("expected an object");
      }
    } else if constexpr (std::is_same_v<T, NPreAttack> && std::is_same_v<V, BPos>) {
      // A cast of strike points sends them in Pos as a list.
      const MsgData* v = r.member(body, key, true);
      if (!v) return;
      FieldReader::Scope s(r, key);
      // A list fills PosLst and leaves Pos at its default; a single point fills Pos and leaves
      // PosLst empty.
      if (std::string_view(key) == "Pos" && v->is_array()) readPoints(*v, notice.PosLst);
      else readValue(key, *v, const_cast<V&>(member));
    } else {
      const MsgData* v = r.member(body, key, true);
      if (!v) return;
      FieldReader::Scope s(r, key);
      readValue(key, *v, const_cast<V&>(member));
    }
  }
  // More specialised than the template above, so optional members land here. An absent key is no
  // fault and leaves the member empty, but its name is noted all the same.
  template <class V>
  void operator()(const char* key, const std::optional<V>& member) {
    known.emplace_back(key);
    if (r.failed()) return;
    const MsgData* v = r.member(body, key, false);
    if (!v) return;
    FieldReader::Scope s(r, key);
    V value{};
    // Set only after a good read, so a failed one never leaves a half-made value in the optional.
    if (readValue(key, *v, value)) const_cast<std::optional<V>&>(member) = std::move(value);
  }

  template <class Int>
  bool readValue(std::string_view key, const MsgData& v, Int& out)
    requires(std::is_integral_v<Int> && !std::is_same_v<Int, bool>)
  {
    // The value is held in 64 bits until its range is checked, so one too large is refused instead
    // of wrapping in the cast below.
    const NoticeBounds b = noticeBounds<T>(key);
    int64_t n = 0;
    if (!r.integer(v, b.min, b.max, n)) return false;
    out = static_cast<Int>(n);
    return true;
  }
  bool readValue(std::string_view, const MsgData& v, double& out) { return r.number(v, out); }
  bool readValue(std::string_view, const MsgData& v, bool& out) {
    if (v.is_boolean()) {
      out = v.get<bool>();
      return true;
    }
    // A flag may also come as a number: 0 is false, 1 is true, and 2 is a fault.
    int64_t n = 0;
    if (!r.integer(v, 0, 1, n)) return false;
    out = n == 1;
    return true;
  }
  bool readValue(std::string_view, const MsgData& v, std::string_view& out) {
    if (!v.is_string()) {
      r.fail("expected a unit state");
      return false;
    }
    const std::string& s = v.get_ref<const std::string&>();
    for (std::string_view state : kUnitStates)
      if (s == state) {
        out = state;  // the constant's own storage, not the body's
        return true;
      }
    r.fail("is not a unit state");
    return false;
  }
  bool readValue(std::string_view, const MsgData& v, BPos& out) { return readPoint(v, out); }
  bool readValue(std::string_view, const MsgData& v, PromptList& out) {
    if (!r.list(v, out.ids.size())) return false;
    // Filled aside and copied at the end, so a bad third entry leaves out as it was.
    PromptList list;
    for (std::size_t i = 0; i < v.size(); ++i) {
      FieldReader::Scope s(r, i);
      int64_t id = 0;
      if (!r.integer(v[i], 0, INT32_MAX, id)) return false;
      list.push(static_cast<int>(id));
    }
    out = list;
    return true;
  }
  bool readValue(std::string_view, const MsgData& v, MsgData& out) {
    // The parameters stay untyped: 64 entries pass, 65 fail, and a bare number or string is
    // refused.
    if ((!v.is_object() && !v.is_array()) || v.size() > kMaxNoticeParams) {
      r.fail("expected a record or list of at most " + std::to_string(kMaxNoticeParams) + " entries");
      return false;
    }
    out = v;
    return true;
  }
  bool readValue(std::string_view, const MsgData& v, PosList& out) { return readPoints(v, out); }
  bool readValue(std::string_view key, const MsgData& v, ParamsRecord& out) {
    out.record.reset();
    // Only {} means no record. An empty list goes on to the overload above and is kept as a record
    // that is an empty list.
    if (v.is_object() && v.empty()) return true;
    MsgData record;
    if (!readValue(key, v, record)) return false;
    out.record = std::move(record);
    return true;
  }
  // {} or an HP record (Crit may be left out); part of one is refused.
  bool readValue(std::string_view, const MsgData& v, OnceEffectReport& out) {
    if (!v.is_object()) {
      r.fail("expected a record");
      return false;
    }
    out.hp.reset();
    if (v.empty()) return true;
    OnceEffectHP hp;
    for (auto [key, field] : {std::pair<const char*, double*>{"CurHP", &hp.CurHP},
                              {"EffectValue", &hp.EffectValue}, {"MaxHP", &hp.MaxHP}}) {
      const MsgData* m = r.member(v, key, true);
      if (!m) return false;
      FieldReader::Scope s(r, key);
      if (!r.number(*m, *field)) return false;
    }
    // The three required names are known to be present here, so the size alone reveals a stranger:
    // four entries pass with Crit among them and fail without it.
    std::size_t known = 3;
    if (const MsgData* crit = r.member(v, "Crit", false)) {
      FieldReader::Scope s(r, "Crit");
      if (!readValue("Crit", *crit, hp.Crit)) return false;
      ++known;
    }
    if (v.size() != known) {
      r.fail("expected only CurHP, EffectValue, MaxHP and Crit");
      return false;
    }
    out.hp = hp;
    return true;
  }
  bool readValue(std::string_view, const MsgData& v, UnitBattleData& out) {
    // Sharing r puts a fault inside the unit's data into this notification's own fault.
    std::optional<UnitBattleData> u = readUnitBattleData(v, r);
    if (!u) return false;
    out = std::move(*u);
    return true;
  }

  bool readPoint(const MsgData& v, BPos& out) {
    if (!r.object(v, {"x", "y"})) return false;
    BPos p;
    if (!r.numberMember(v, "x", true, p.x) || !r.numberMember(v, "y", true, p.y)) return false;
    out = p;
    return true;
  }
  bool readPoints(const MsgData& v, PosList& out) {
    // Checked first because PosList::push silently drops points past its room: 65 points must be
    // refused, not cut to 64.
    if (!r.list(v, PosList::kRoom)) return false;
    // Filled in place, unlike the prompts: a bad point leaves the earlier ones in out, which does
    // no harm because readAs then drops the whole record.
    out.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
      FieldReader::Scope s(r, i);
      BPos p;
      if (!readPoint(v[i], p)) return false;
      out.push(p);
    }
    return true;
  }
};

// The order matters: the field walk fills known, IntFlag is added to it by hand, and only then can
// the body's keys be compared with it.
template <class T>
std::optional<BNotice> readAs(const MsgData& body, FieldReader& r) {
  if (!body.is_object()) {
    r.fail(std::string("expected a record, found ") + kindName(body));
    return std::nullopt;
  }
  T notice{};
  NoticeFieldReader<T> reader{notice, body, r, {}};
  // The walk must work on this very reader: a copy would take the names with it, and each key of
  // the body would then look unknown.
  notice.fields(reader);
  if constexpr (std::is_same_v<T, NLastAttack>) {
    // Written only when the recovery was cut short: true for any interrupt,
    // else the interrupt's number.
    reader.known.emplace_back("IntFlag");
    if (const MsgData* v = r.member(body, "IntFlag", false)) {
      FieldReader::Scope s(r, "IntFlag");
      int64_t n = 0;
      // true gives kIntFlagInterrupted, 7 gives 7, and false leaves the flag unset, as if the key
      // were absent.
      if (v->is_boolean()) {
        if (v->get<bool>()) notice.IntFlag = kIntFlagInterrupted;
      } else if (r.integer(*v, 0, INT32_MAX, n)) {
        notice.IntFlag = static_cast<int>(n);
      }
    }
  }
  // Ends here so that the first fault is the one reported, not an unknown key found later.
  if (r.failed()) return std::nullopt;
  for (const auto& item : body.items()) {
    if (std::find(reader.known.begin(), reader.known.end(), std::string_view(item.key())) != reader.known.end())
      continue;
    // The key comes from the body and may be of any length, so the fault line takes only its first
    // kMaxTextField characters.
    FieldReader::Scope s(r, item.key().size() <= kMaxTextField ? item.key() : item.key().substr(0, kMaxTextField));
    r.fail("is not a field of this notification");
    return std::nullopt;
  }
  return BNotice(std::move(notice));
}

template <std::size_t I = 0>
std::optional<BNotice> readById(int msgId, const MsgData& body, FieldReader& r) {
  if constexpr (I < std::variant_size_v<BNotice>) {
    using T = std::variant_alternative_t<I, BNotice>;
    if (T::kId == msgId) return readAs<T>(body, r);
    return readById<I + 1>(msgId, body, r);
  } else {
    r.fail("has no notification record");
    return std::nullopt;
  }
}

}  // namespace

// fault is written only when nothing is returned; after a good read it keeps whatever text it
// held.
std::optional<BNotice> readBNotice(int msgId, const MsgData& body, std::string& fault) {
  // Built from the id as received, before the mapping below, so a fault in a wind-up answer names
  // the answer's id.
  FieldReader r("battle notification " + std::to_string(msgId));
  // The duel server's wind-up answer carries the wind-up notification.
  const int recordId = msgId == MSGID_preattack_ACK ? MSGID_preattack_NTF : msgId;
  std::optional<BNotice> n = readById(recordId, body, r);
  if (!n) fault = r.failed() ? r.fault() : r.source() + ": not read";
  return n;
}

}  // namespace orv::app::battle
