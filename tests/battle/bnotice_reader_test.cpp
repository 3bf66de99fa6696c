// Every notification body, whatever it came from, is read strictly into its
// typed record through the same field lists that write it: what the engine
// writes reads back unchanged, and a field out of range, mistyped, missing
// or unknown refuses the body with one line naming it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

#include "FixtureFight.h"
#include "app/battle/BNoticeReader.h"

namespace orv::app::battle {
namespace {

// Fills every field of a record with a value inside the reader's ranges
// (and sets every optional one), through the record's own field list.
struct SampleFiller {
  // The field list hands out const references, so the cast is needed to write through them. It is
  // well defined because the records being filled are created non-const in everyKind.
  template <class V>
  void operator()(const char*, const V& member) {
    fill(const_cast<V&>(member));
  }
  // This more specialised overload takes the optional members. It fills a plain value and then
  // engages the optional with it, so that reading the field is tested as well.
  template <class V>
  void operator()(const char*, const std::optional<V>& member) {
    V v{};
    fill(v);
    const_cast<std::optional<V>&>(member) = v;
  }
  template <class Int>
  void fill(Int& v)
    requires(std::is_integral_v<Int> && !std::is_same_v<Int, bool>)
  {
    v = 3;
  }
  void fill(double& v) { v = 2.5; }
  void fill(bool& v) { v = true; }
  // The text has to be one of the known state names, since the reader refuses a State such as
  // "fly". The view points at a constant, so it stays valid after the filler is gone.
  void fill(std::string_view& v) { v = STATE_move; }
  void fill(BPos& p) { p = {12.5, 200}; }
  void fill(PromptList& p) { p.push(2); }
  void fill(MsgData& v) { v = MsgData{{"T", 1}}; }
  void fill(UnitBattleData& u) {
    u.ID = 10001;
    u.FmtIdx = 3;
    u.Attr2.HP = 100;
  }
  void fill(EmptyRecord&) {}
  void fill(ParamsRecord& p) { p.record = MsgData{{"T", 1}}; }
  void fill(OnceEffectReport& r) { r.hp = OnceEffectHP{400, -25.5, 1000, true}; }
  void fill(PosList&) {}  // not reached: the points' list form has a case of its own
};

// The recursion visits the alternatives of the notice variant by index and ends past the last one.
// A new kind is therefore tested without a change here, provided that fill has an overload for its
// field types.
template <std::size_t I = 0>
void everyKind(std::vector<BNotice>& out) {
  if constexpr (I < std::variant_size_v<BNotice>) {
    std::variant_alternative_t<I, BNotice> n{};
    SampleFiller f;
    n.fields(f);
    out.emplace_back(n);
    everyKind<I + 1>(out);
  }
}

TEST(BNoticeReader, EveryKindRoundTripsTypedToJsonToTyped) {
  std::vector<BNotice> kinds;
  everyKind(kinds);
  // Points given as a list and an interrupted recovery take their own forms.
  NPreAttack strike;
  strike.PID = 1, strike.ID = 2, strike.SID = 4;
  strike.PosLst.push({1, 2});
  strike.PosLst.push({3, 4});
  kinds.emplace_back(strike);
  // The filler gives 3 to integers, so the interrupted flag and one further value are set by hand.
  for (int flag : {kIntFlagInterrupted, 7}) {
    NLastAttack last;
    last.PID = 1, last.ID = 1, last.IntFlag = flag;
    kinds.emplace_back(last);
  }
  for (const BNotice& n : kinds) {
    const MsgData json = toMsgData(n);
    SCOPED_TRACE(json.dump());
    std::string fault;
    const std::optional<BNotice> back = readBNotice(msgIdOf(n), json, fault);
    ASSERT_TRUE(back) << fault;
    EXPECT_EQ(back->index(), n.index());
    // The records are compared by the body they write, which needs no equality on the types. The
    // index check beside it catches a body read back as another kind.
    EXPECT_EQ(toMsgData(*back), json);
  }
}

TEST(BNoticeReader, WhatTheEngineSaysInWholeFightsReadsBackUnchanged) {
  std::set<int> ids;
  for (const char* name : {"skirmish_2x10.json", "effects_2x10.json", "field_objects_2x10.json"}) {
    SCOPED_TRACE(name);
    FightRun run;
    runInto(loadFixture(name), run);
    ASSERT_FALSE(run.heard.notices.empty());
    for (const BNotice& n : run.heard.notices) {
      const MsgData json = toMsgData(n);
      std::string fault;
      // The body goes through text and back here, so a number that lost precision or changed its
      // kind in printing would show up.
      const std::optional<BNotice> back = readBNotice(msgIdOf(n), MsgData::parse(json.dump()), fault);
      ASSERT_TRUE(back) << fault << " in " << json.dump();
      ASSERT_EQ(toMsgData(*back), json);
      ids.insert(msgIdOf(n));
    }
  }
  // Ten different kinds are asked for, so fights that say the same few things over and over cannot
  // pass as a broad sample.
  EXPECT_GE(ids.size(), 10u);
}

TEST(BNoticeReader, TheDuelServersWindUpAnswerReadsAsTheWindUp) {
  std::string fault;
  // This acknowledgement id yields NPreAttack, so code that handles the record covers the answer
  // as well.
  auto n = readBNotice(MSGID_preattack_ACK,
                       MsgData{{"PID", 5}, {"ID", 2}, {"TID", 1}, {"SID", 3}, {"Dir", 1}, {"Pos", {{"x", 1}, {"y", 2}}}},
                       fault);
  ASSERT_TRUE(n) << fault;
  EXPECT_TRUE(std::holds_alternative<NPreAttack>(*n));
}

TEST(BNoticeReader, ABadFieldRefusesTheBodyWithALineNamingIt) {
  const MsgData hurt = toMsgData(NBeHurt{1, 5, 0, 3, 1, 100, 50, 10, false, 0, 0, {}, 1});
  const MsgData status = toMsgData(NChangeStatus{1, 5, 1, 2, 119, OPType_Add, 1, 0});
  const MsgData once = toMsgData(NSkillOnceEffect{1, 5, 1, 2, 18, {}, 0});
  const MsgData hpOnce = toMsgData(NSkillOnceEffect{1, 5, 1, 2, 3, {OnceEffectHP{500, -20, 800, true}}, 0});
  const MsgData fly = toMsgData(NAddFlyItem{7, 0, {1, 2}, {3, 4}, {1, 2}, 2});
  NChangeState stateRec;
  stateRec.PID = 1, stateRec.ID = 5, stateRec.State = STATE_die;
  const MsgData state = toMsgData(stateRec);
  std::string fault;
  // The five base bodies must read as they stand. Otherwise a row below could be refused for a
  // fault of its base and not for the one field it changes.
  ASSERT_TRUE(readBNotice(MSGID_behurt_NTF, hurt, fault)) << fault;
  ASSERT_TRUE(readBNotice(MSGID_change_status_NTF, status, fault)) << fault;
  ASSERT_TRUE(readBNotice(MSGID_skill_once_effect_NTF, once, fault)) << fault;
  ASSERT_TRUE(readBNotice(MSGID_add_flyitem_NTF, fly, fault)) << fault;
  ASSERT_TRUE(readBNotice(MSGID_change_state_NTF, state, fault)) << fault;

  struct Case {
    const char* what;
    int msgId;
    MsgData body;
    std::string key;
  };
  // The body is taken by value, so a row edits its own copy and the shared base stays whole for
  // the rows that follow.
  auto with = [](MsgData body, const char* key, MsgData v) {
    body[key] = std::move(v);
    return body;
  };
  auto without = [](MsgData body, const char* key) {
    body.erase(key);
    return body;
  };
  MsgData manyPoints = MsgData::array();
  for (int i = 0; i < 65; ++i) manyPoints.push_back({{"x", i}, {"y", 1}});
  // Several bounds are tight. The base status is 119 and reads, 120 does not; the base one-shot id
  // is 18 and reads, 19 does not. A value keeps the type it is given, so the text "10" is refused
  // although it looks like a number.
  const std::vector<Case> cases = {
      {"unit 0", MSGID_behurt_NTF, with(hurt, "ID", 0), "ID"},
      {"unit 100000", MSGID_behurt_NTF, with(hurt, "ID", 100000), "ID"},
      {"attacker above the units", MSGID_behurt_NTF, with(hurt, "AID", 100000), "AID"},
      {"hit effect below 0", MSGID_behurt_NTF, with(hurt, "HET", -1), "HET"},
      {"value as text", MSGID_behurt_NTF, with(hurt, "Value", "10"), "Value"},
      {"a missing field", MSGID_behurt_NTF, without(hurt, "Cur"), "Cur"},
      {"an unknown field", MSGID_behurt_NTF, with(hurt, "Lua", 1), "Lua"},
      {"prompts past their room", MSGID_behurt_NTF, with(hurt, "PL", MsgData(std::vector<int>(9, 1))), "PL"},
      {"status 0", MSGID_change_status_NTF, with(status, "Status", 0), "Status"},
      {"status 120", MSGID_change_status_NTF, with(status, "Status", 120), "Status"},
      {"one-shot 0", MSGID_skill_once_effect_NTF, with(once, "OEID", 0), "OEID"},
      {"one-shot 19", MSGID_skill_once_effect_NTF, with(once, "OEID", 19), "OEID"},
      {"one-shot record as a list", MSGID_skill_once_effect_NTF, with(once, "Params", MsgData::array()), "Params"},
      {"HP record without its value", MSGID_skill_once_effect_NTF,
       with(hpOnce, "Params", {{"CurHP", 1}, {"MaxHP", 2}}), "EffectValue"},
      {"HP as text", MSGID_skill_once_effect_NTF,
       with(hpOnce, "Params", {{"CurHP", "1"}, {"EffectValue", 1}, {"MaxHP", 2}}), "CurHP"},
      {"an unknown key in the HP record", MSGID_skill_once_effect_NTF,
       with(hpOnce, "Params", {{"CurHP", 1}, {"EffectValue", 1}, {"MaxHP", 2}, {"Crit", false}, {"Lua", 1}}),
       "Params"},
      {"projectile kind below 0", MSGID_add_flyitem_NTF, with(fly, "FlyType", -1), "FlyType"},
      {"a point without y", MSGID_add_flyitem_NTF, with(fly, "SPos", {{"x", 1}}), "SPos"},
      {"a point as text", MSGID_add_flyitem_NTF, with(fly, "EPos", "1,2"), "EPos"},
      {"an unknown state", MSGID_change_state_NTF, with(state, "State", "fly"), "State"},
      {"too many strike points", MSGID_preattack_NTF,
       MsgData{{"PID", 1}, {"ID", 1}, {"TID", 0}, {"SID", 1}, {"Dir", 1}, {"Pos", manyPoints}}, "Pos"},
      {"no record", MSGID_behurt_NTF, MsgData::array(), ""},
      {"an id without a record", MSGID_buff_speeffect_NTF, MsgData::object(), "612"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string line;
    EXPECT_FALSE(readBNotice(c.msgId, c.body, line));
    // An empty key is found in whatever line there is, so the row whose body is a list checks just
    // the refusal and the single line. Inside the HP record, an unknown key is reported under
    // Params, the field that holds it.
    EXPECT_NE(line.find(c.key), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
  }
}

TEST(BNoticeReader, AOneShotHPRecordReadsBackAsWrittenAndMayLeaveOutCrit) {
  const NSkillOnceEffect sent{1, 5, 1, 2, 3, {OnceEffectHP{500, -20.5, 800, true}}, 0};
  std::string fault;
  auto n = readBNotice(MSGID_skill_once_effect_NTF, toMsgData(sent), fault);
  ASSERT_TRUE(n) << fault;
  EXPECT_EQ(std::get<NSkillOnceEffect>(*n).Params, sent.Params);

  MsgData noCrit = toMsgData(sent);
  // Crit was sent as true, so the false read below must be the default for an absent key.
  noCrit["Params"].erase("Crit");
  n = readBNotice(MSGID_skill_once_effect_NTF, noCrit, fault);
  ASSERT_TRUE(n) << fault;
  ASSERT_TRUE(std::get<NSkillOnceEffect>(*n).Params.hp);
  EXPECT_FALSE(std::get<NSkillOnceEffect>(*n).Params.hp->Crit);

  // One-shot 11 is sent without an HP record, so hp must stay empty. The result is assigned anew,
  // so nothing remains from the reads above.
  n = readBNotice(MSGID_skill_once_effect_NTF, toMsgData(NSkillOnceEffect{1, 5, 1, 2, 11, {}, 0}), fault);
  ASSERT_TRUE(n) << fault;
  EXPECT_FALSE(std::get<NSkillOnceEffect>(*n).Params.hp);
}

}  // namespace
}  // namespace orv::app::battle
