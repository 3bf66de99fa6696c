/*
 * Reads and writes the JSON documents of a battle: fixtures, which describe a battle to run, and
 * replay records, which also hold steps, hashes and a result. Both share readSetup for the
 * battle's description and readInputs for its requests. One FieldReader passes through all the
 * readers and carries the fault, so several helper results are ignored, and the two public readers
 * ask failed() before they hand anything out. The writers produce the keys the readers accept, so
 * a new field must be added to both, key lists included.
 */
#include "app/battle/BattleFiles.h"

#include <limits>

#include "app/battle/field/FieldLayoutBuilder.h"
#include "app/props/core/ColumnType.h"

namespace orv::app::battle {
namespace {

// Held as a signed 64-bit number because intMember's bounds are passed that way; the full unsigned
// range fits without wrapping.
constexpr int64_t kUint32Max = std::numeric_limits<uint32_t>::max();
constexpr double kMaxStepSeconds = 3600;
constexpr int64_t kMaxFieldBody = 4096;   // px
constexpr int64_t kMaxFieldFrames = 600;  // animation frames of one phase

// A slot's parameter record in the form its reader takes; absent fields stay absent.
MsgData fieldParamsJson(const props::FieldSlotParams& p) {
  MsgData out = MsgData::object();
  if (p.FBID) out["FBID"] = *p.FBID;
  if (p.KeepTime) out["KeepTime"] = *p.KeepTime;
  if (p.CD) out["CD"] = *p.CD;
  if (p.Params) {
    const props::FieldKindParams& k = *p.Params;
    MsgData kp = MsgData::object();
    // Tests whether the field is present, not its number, so a field set to 0 is still written.
    auto put = [&kp](const char* name, const auto& v) {
      if (v) kp[name] = *v;
    };
    put("p1", k.p1);
    put("ARang", k.ARang);
    put("HitNum", k.HitNum);
    put("FlyType", k.FlyType);
    put("FlySpeed", k.FlySpeed);
    if (k.FlyPos) kp["FlyPos"] = {{"x", k.FlyPos->x}, {"y", k.FlyPos->y}};
    put("FlyHurtType", k.FlyHurtType);
    put("HurtValue", k.HurtValue);
    put("HitEType", k.HitEType);
    put("IntType", k.IntType);
    out["Params"] = std::move(kp);
  }
  return out;
}

// Both seeds are required. A missing or bad one is recorded in the reader, which is why readSetup
// can ignore the result.
bool readSeeds(const MsgData& obj, BattleSeeds& out, FieldReader& r) {
  const MsgData* v = r.member(obj, "seeds", true);
  if (!v) return false;
  FieldReader::Scope s(r, "seeds");
  if (!r.object(*v, {"combat", "general"})) return false;
  return r.intMember(*v, "combat", true, 0, kUint32Max, out.combat) &&
         r.intMember(*v, "general", true, 0, kUint32Max, out.general);
}

// Reads the sections one after another without stopping at a fault; the reader's failed state at
// the end covers them all. `out` may be partly filled on failure, so callers must drop it then.
bool readSetup(const MsgData& obj, BattleSetup& out, FieldReader& r) {
  if (const MsgData* sides = r.member(obj, "sides", true)) {
    FieldReader::Scope s(r, "sides");
    if (r.list(*sides, 2)) {
      // The list check only sets the upper bound of two, so an empty list or a single side is
      // caught here.
      if (sides->size() != 2) {
        r.fail("expected the two sides of the battle");
      } else {
        {
          // This scope closes with its block before the second side's opens; otherwise the path of
          // a fault in side 1 would be nested under side 0.
          FieldReader::Scope s0(r, std::size_t{0});
          if (auto side = readSideBattleData((*sides)[0], r)) out.side1 = std::move(*side);
        }
        FieldReader::Scope s1(r, std::size_t{1});
        if (auto side = readSideBattleData((*sides)[1], r)) out.side2 = std::move(*side);
        // Compared only without an earlier fault: two sides that failed to read could both still
        // hold the default id and give a misleading message.
        if (!r.failed() && out.side1.PlayerID == out.side2.PlayerID) {
          FieldReader::Scope sp(r, "PlayerID");
          r.fail("equals the first side's: requests name a side by it");
        }
      }
    }
  }
  if (const MsgData* params = r.member(obj, "params", true)) {
    FieldReader::Scope s(r, "params");
    if (auto p = readBattleParams(*params, r)) out.params = std::move(*p);
  }
  if (const MsgData* field = r.member(obj, "field", false)) {
    FieldReader::Scope s(r, "field");
    if (auto f = readFieldLayout(*field, r)) out.field = *f;
  }
  readSeeds(obj, out.seeds, r);
  if (const MsgData* entry = r.member(obj, "entry", false)) {
    FieldReader::Scope s(r, "entry");
    if (auto e = readBattleEntry(*entry, r)) out.entry = std::move(*e);
  }
  if (const MsgData* skills = r.member(obj, "skills", false)) {
    FieldReader::Scope s(r, "skills");
    out.skills = readBattleSkillTables(*skills, r);
  }
  return !r.failed();
}

// The counterpart of readSetup. The skill tables are written from the source they keep, and the
// key is left out when the battle has none of its own.
MsgData writeSetup(const BattleSetup& s) {
  MsgData out{{"sides", MsgData::array({toJson(s.side1), toJson(s.side2)})},
              {"params", toJson(s.params)},
              {"field", toJson(s.field)},
              {"seeds", {{"combat", s.seeds.combat}, {"general", s.seeds.general}}},
              {"entry", toJson(s.entry)}};
  if (s.skills) out["skills"] = s.skills->source;
  return out;
}

bool readInputs(const MsgData& obj, std::vector<BattleInput>& out, FieldReader& r) {
  const MsgData* v = r.member(obj, "inputs", false);
  // Inputs are optional: an absent list is a success with nothing added, unless the reader had
  // already failed.
  if (!v) return !r.failed();
  FieldReader::Scope s(r, "inputs");
  if (!r.list(*v, kMaxBattleInputs)) return false;
  // Inputs are appended in the order of the document; nothing here sorts them or compares their
  // frames.
  for (std::size_t i = 0; i < v->size(); ++i) {
    FieldReader::Scope si(r, i);
    const MsgData& in = (*v)[i];
    if (!r.object(in, {"frame", "after", "depth", "inFrame", "msgId", "body"})) return false;
    BattleInput input;
    r.intMember(in, "frame", true, 0, static_cast<int64_t>(kMaxBattleFrames), input.frame);
    r.intMember(in, "after", false, 0, 1'000'000, input.after);
    r.intMember(in, "depth", false, 0, static_cast<int64_t>(kMaxRequestDepth), input.depth);
    // A point after some notifications lies inside the frame unless told.
    input.inFrame = input.after > 0;
    // Without the field, an `after` of 3 gives true and an `after` of 0 gives false; a written
    // value replaces either.
    r.boolMember(in, "inFrame", false, input.inFrame);
    // The range is inclusive, so the end id is lowered by one to keep it outside the battle band.
    r.intMember(in, "msgId", true, MSGID_BATTLE_START, MSGID_BATTLE_END - 1, input.msgId);
    // A body that is not an object goes to the reader's object check merely to have the fault
    // recorded there.
    if (const MsgData* body = r.member(in, "body", true)) {
      FieldReader::Scope sb(r, "body");
      // The body is the request as the screen sent it; the dispatcher checks
      // its fields when it is applied.
      if (body->is_object()) input.body = *body;
      else r.object(*body, {});
    }
    // Checked for each input before it is stored, so a faulty one never enters the list.
    if (r.failed()) return false;
    out.push_back(std::move(input));
  }
  return true;
}

MsgData writeInputs(const std::vector<BattleInput>& inputs) {
  MsgData out = MsgData::array();
  for (const auto& in : inputs)
    out.push_back({{"frame", in.frame},
                   {"after", in.after},
                   {"depth", in.depth},
                   {"inFrame", in.inFrame},
                   {"msgId", in.msgId},
                   {"body", in.body}});
  return out;
}

// Gives none for text that can't be decoded and for a top value other than an object. The callers
// then skip all reading and report the reader's fault.
std::optional<MsgData> openFile(std::string_view text, FieldReader& r) {
  auto doc = decodeRecordText(text, r);
  if (doc && !doc->is_object()) {
    r.fail("expected an object at the top");
    return std::nullopt;
  }
  return doc;
}

}  // namespace

// The position in the list is the slot number. Fewer than four entries are allowed, and the slots
// after them keep their defaults.
std::optional<FieldSceneLayout> readFieldLayout(const MsgData& v, FieldReader& r) {
  if (!r.list(v, 4)) return std::nullopt;
  FieldSceneLayout layout;
  for (std::size_t i = 0; i < v.size(); ++i) {
    FieldReader::Scope si(r, i);
    const MsgData& f = v[i];
    if (!r.object(f, {"FieldID", "FieldKind", "StartRowID", "StartColumnID", "HeightRowNum", "WidthColNum", "HP",
                      "Params", "Width", "Hight", "PreTime", "MidTime", "LastTime", "AniName"}))
      return std::nullopt;
    FieldSlot& slot = layout.slots[i];
    r.intMember(f, "FieldID", true, 0, std::numeric_limits<int32_t>::max(), slot.FieldID);
    r.intMember(f, "FieldKind", true, FK_None, FK_Max, slot.FieldKind);
    // An empty slot is written with zeros.
    r.intMember(f, "StartRowID", true, 0, BScene::rowIDMax, slot.StartRowID);
    r.intMember(f, "StartColumnID", true, BScene::columnIDMin, BScene::columnIDMax, slot.StartColumnID);
    r.intMember(f, "HeightRowNum", true, 0, BScene::rowIDMax, slot.HeightRowNum);
    r.intMember(f, "WidthColNum", true, 0, BScene::kColumns, slot.WidthColNum);
    // The field objects' own numbers (older files have none).
    r.intMember(f, "HP", false, 0, std::numeric_limits<int32_t>::max(), slot.HP);
    r.intMember(f, "Width", false, 0, kMaxFieldBody, slot.Width);
    r.intMember(f, "Hight", false, 0, kMaxFieldBody, slot.Hight);
    r.intMember(f, "PreTime", false, 0, kMaxFieldFrames, slot.PreTime);
    r.intMember(f, "MidTime", false, 0, kMaxFieldFrames, slot.MidTime);
    r.intMember(f, "LastTime", false, 0, kMaxFieldFrames, slot.LastTime);
    // The view's animation names files: a name of anything else is refused.
    if (r.textMember(f, "AniName", false, kMaxFieldAniName, slot.AniName) && !slot.AniName.empty() &&
        !isFieldAniName(slot.AniName)) {
      FieldReader::Scope sa(r, "AniName");
      r.fail("expected letters, digits and underscores");
    }
    if (const MsgData* params = r.member(f, "Params", false)) {
      FieldReader::Scope sp(r, "Params");
      // The slot record's own strict reader, the one its table uses.
      if (const std::string fault = props::readCell(*params, slot.Params, props::ColumnType::plain(props::ColumnKind::Record));
          !fault.empty())
        r.fail(fault);
    }
    // Ends at the first slot with a fault; the layout read so far is discarded with it.
    if (r.failed()) return std::nullopt;
  }
  return layout;
}

MsgData toJson(const FieldSceneLayout& layout) {
  MsgData out = MsgData::array();
  // Every slot is written, empty ones too, because the position in the list is what identifies a
  // slot when it is read back.
  for (const FieldSlot& f : layout.slots) {
    MsgData slot{{"FieldID", f.FieldID},
                 {"FieldKind", f.FieldKind},
                 {"StartRowID", f.StartRowID},
                 {"StartColumnID", f.StartColumnID},
                 {"HeightRowNum", f.HeightRowNum},
                 {"WidthColNum", f.WidthColNum},
                 {"HP", f.HP},
                 {"Width", f.Width},
                 {"Hight", f.Hight},
                 {"PreTime", f.PreTime},
                 {"MidTime", f.MidTime},
                 {"LastTime", f.LastTime}};
    // Parameters and animation name are left out when absent, which the reader accepts as
    // optional; the numbers above are written even when 0.
    if (f.Params) slot["Params"] = fieldParamsJson(*f.Params);
    if (!f.AniName.empty()) slot["AniName"] = f.AniName;
    out.push_back(std::move(slot));
  }
  return out;
}

// Fills `fault` only on failure and returns none then. The fixture is built up even while faults
// occur, since the check at the end discards it.
std::optional<BattleFixture> readBattleFixture(std::string_view text, const std::string& source, std::string& fault) {
  FieldReader r(source);
  BattleFixture f;
  if (auto doc = openFile(text, r)) {
    if (r.object(*doc, {"sides", "params", "field", "seeds", "entry", "skills", "step", "inputs", "limit"})) {
      readSetup(*doc, f.setup, r);
      if (const MsgData* step = r.member(*doc, "step", false)) {
        FieldReader::Scope s(r, "step");
        // Three cases: the word "monotonic" clears the fixed step, a number sets it, and an absent
        // field leaves the fixture's default.
        if (step->is_string() && *step == "monotonic") {
          f.fixedStep.reset();
        } else {
          double seconds = 0;
          // A step of 0.05 passes, while 0 and 1.5 are refused. A refused number is still stored
          // below, but the fixture is then dropped.
          if (r.number(*step, seconds) && !(seconds > 0 && seconds <= 1))
            r.fail("expected seconds above 0 and at most 1, or \"monotonic\"");
          f.fixedStep = seconds;
        }
      }
      readInputs(*doc, f.inputs, r);
      if (const MsgData* limit = r.member(*doc, "limit", true)) {
        FieldReader::Scope s(r, "limit");
        if (r.object(*limit, {"frames", "seconds"})) {
          r.intMember(*limit, "frames", false, 1, static_cast<int64_t>(kMaxBattleFrames), f.limit.frames);
          double seconds = 0;
          if (r.numberMember(*limit, "seconds", false, seconds)) {
            // Counts twelve frames to a second of battle: 100 seconds pass only if
            // kMaxBattleFrames is at least 1200. Writing it as a negated test refuses NaN as well.
            if (!(seconds > 0 && seconds * 12 <= static_cast<double>(kMaxBattleFrames))) {
              FieldReader::Scope ss(r, "seconds");
              r.fail("expected seconds of battle above 0 and within the longest battle");
            }
            f.limit.seconds = seconds;
          }
          // Either limit is enough and both may be given, but an empty object is refused. An
          // earlier fault keeps its own message.
          if (!r.failed() && !f.limit.frames && !f.limit.seconds) r.fail("expected frames or seconds");
        }
      }
    }
  }
  if (r.failed()) {
    fault = r.fault();
    return std::nullopt;
  }
  return f;
}

std::optional<BattleReplayRecord> readBattleRecord(std::string_view text, const std::string& source,
                                                   std::string& fault) {
  FieldReader r(source);
  BattleReplayRecord rec;
  if (auto doc = openFile(text, r)) {
    if (r.object(*doc, {"record", "sides", "params", "field", "seeds", "entry", "skills", "steps", "inputs", "hashes",
                        "result"})) {
      int version = 0;
      // The permitted range is 1 to 1, so another version is a fault and nothing else of the
      // document is read.
      if (r.intMember(*doc, "record", true, 1, 1, version)) {
        readSetup(*doc, rec.setup, r);
        if (const MsgData* steps = r.member(*doc, "steps", true)) {
          FieldReader::Scope s(r, "steps");
          if (r.list(*steps, kMaxBattleFrames)) {
            rec.steps.reserve(steps->size());
            for (std::size_t i = 0; i < steps->size() && !r.failed(); ++i) {
              FieldReader::Scope si(r, i);
              double step = 0;
              // Unlike a fixture's step, a recorded one may be 0 and may be as long as an hour.
              if (r.number((*steps)[i], step) && !(step >= 0 && step <= kMaxStepSeconds))
                r.fail("expected a wall step of 0 to 3600 seconds");
              rec.steps.push_back(step);
            }
          }
        }
        readInputs(*doc, rec.inputs, r);
        if (const MsgData* hashes = r.member(*doc, "hashes", true)) {
          FieldReader::Scope s(r, "hashes");
          if (r.list(*hashes, kMaxBattleFrames)) {
            // Hash i belongs to step i, so the steps must be read before this. After a fault the
            // step list may have been cut short, and comparing sizes would then blame the wrong
            // field.
            if (hashes->size() != rec.steps.size() && !r.failed())
              r.fail("expected one hash per recorded step");
            for (std::size_t i = 0; i < hashes->size() && !r.failed(); ++i) {
              FieldReader::Scope si(r, i);
              std::string text;
              uint64_t h = 0;
              // The reader's limit only refuses text above 16 characters; parseHashText has to
              // reject shorter text and characters that are not hex digits.
              if (r.text((*hashes)[i], 16, text) && !parseHashText(text, h)) r.fail("expected 16 hex digits");
              rec.hashes.push_back(h);
            }
          }
        }
        if (const MsgData* result = r.member(*doc, "result", true)) {
          FieldReader::Scope s(r, "result");
          if (r.object(*result, {"ret", "star"})) {
            r.intMember(*result, "ret", true, 0, 1000, rec.result.ret);
            r.intMember(*result, "star", true, 0, 1000, rec.result.star);
          }
        }
      }
    }
  }
  if (r.failed()) {
    fault = r.fault();
    return std::nullopt;
  }
  return rec;
}

// Builds on writeSetup's object and adds the parts that only a record has. The step and hash lists
// must be of equal length, or readBattleRecord refuses the text.
std::string writeBattleRecord(const BattleReplayRecord& record) {
  MsgData doc = writeSetup(record.setup);
  // The one version readBattleRecord accepts; the two numbers have to change together.
  doc["record"] = 1;
  doc["steps"] = record.steps;
  doc["inputs"] = writeInputs(record.inputs);
  MsgData hashes = MsgData::array();
  // Text keeps all 64 bits, whereas a program that holds JSON numbers as doubles is exact only up
  // to 2^53.
  for (uint64_t h : record.hashes) hashes.push_back(hashText(h));
  doc["hashes"] = std::move(hashes);
  doc["result"] = {{"ret", record.result.ret}, {"star", record.result.star}};
  return doc.dump();
}

}  // namespace orv::app::battle
