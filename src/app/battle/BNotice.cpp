/*
 * Turns a typed notification into the client's JSON record. toMsgData starts an empty object and
 * visits the held record, whose own fields member hands each key and value to RecordWriter; the
 * writer picks a value overload by the field's static type and stores the result under the key.
 * msgIdOf needs only the held type, not its fields.
 */
#include "app/battle/BNotice.h"

#include <optional>

namespace orv::app::battle {
namespace {

// Builds the client's JSON record of a notification from its field list.
struct RecordWriter {
  MsgData& out;

  static MsgData value(const BPos& p) { return MsgData{{"x", p.x}, {"y", p.y}}; }
  static MsgData value(const PosList& points) {
    MsgData list = MsgData::array();
    for (const BPos& p : points) list.push_back(value(p));
    return list;
  }
  static MsgData value(const PromptList& prompts) {
    MsgData list = MsgData::array();
    for (uint8_t i = 0; i < prompts.count; ++i) list.push_back(prompts.ids[i]);
    return list;
  }
  static MsgData value(const UnitBattleData& u) { return toJson(u); }
  static MsgData value(EmptyRecord) { return MsgData::object(); }
  static MsgData value(const ParamsRecord& p) { return p.record ? *p.record : MsgData::object(); }
  // Without an hp the result is {}, so the key stays in the record, unlike an absent optional,
  // whose key is never written.
  static MsgData value(const OnceEffectReport& r) {
    if (!r.hp) return MsgData::object();
    return MsgData{{"CurHP", r.hp->CurHP}, {"EffectValue", r.hp->EffectValue}, {"MaxHP", r.hp->MaxHP}, {"Crit", r.hp->Crit}};
  }
  static MsgData value(std::string_view s) { return std::string(s); }
  static const MsgData& value(const MsgData& v) { return v; }
  template <class T>
  static MsgData value(T v) requires std::is_arithmetic_v<T> {
    return v;
  }

  template <class T>
  void operator()(const char* key, const T& v) {
    out[key] = value(v);
  }
  // More specialised than the plain overload, so optionals land here: an NMoveAck whose XDZ is 0
  // stores 0, one without XDZ gets no key.
  template <class T>
  void operator()(const char* key, const std::optional<T>& v) {
    if (v) out[key] = value(*v);
  }
};

}  // namespace

int msgIdOf(const BNotice& n) {
  return std::visit([](const auto& v) { return std::decay_t<decltype(v)>::kId; }, n);
}

MsgData toMsgData(const BNotice& n) {
  MsgData out = MsgData::object();
  RecordWriter w{out};
  visitFields(w, n);
  return out;
}

}  // namespace orv::app::battle
