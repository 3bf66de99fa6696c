#include "app/battle/net/BRequests.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "app/battle/BDefine.h"
#include "app/battle/FieldReader.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app::battle {
namespace {

namespace pf = orv::platform;

// Side ids are the game server's player ids (0 for none, FK_PID for field
// objects); the screen never sends more than a double holds exactly.
constexpr int64_t kPidMax = int64_t{1} << 53;
constexpr int64_t kFlagMax = std::numeric_limits<int32_t>::max();

// Reads the members of one body; the first fault is kept as the line.
class BodyReader {
 public:
  BodyReader(int msgId, const MsgData& body, std::string& fault) : msgId_(msgId), body_(body), fault_(fault) {}

  bool failed() const { return !fault_.empty(); }

  template <class Int>
  void integer(const char* key, bool required, int64_t lo, int64_t hi, Int& out) {
    const MsgData* v = member(key, required);
    if (!v) return;
    if (const auto n = pf::intValue(*v, lo, hi)) {
      out = static_cast<Int>(*n);
    } else {
      fail(key, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", found " +
                    kindName(*v));
    }
  }
  template <class Int>
  void integer(const char* key, int64_t lo, int64_t hi, std::optional<Int>& out) {
    Int value{};
    if (!member(key, false)) return;
    integer(key, false, lo, hi, value);
    if (!failed()) out = value;
  }

  // A flag: true or false, or the whole number 1 or 0.
  void flag(const char* key, bool required, bool& out) {
    const MsgData* v = member(key, required);
    if (!v) return;
    if (const auto b = pf::boolValue(*v)) {
      out = *b;
    } else if (const auto n = pf::intValue(*v, 0, 1)) {
      out = *n == 1;
    } else {
      fail(key, std::string("expected true, false, 0 or 1, found ") + kindName(*v));
    }
  }

  void number(const char* key, bool required, double& out) {
    const MsgData* v = member(key, required);
    if (!v) return;
    if (const auto d = pf::numberValue(*v)) out = *d;
    else fail(key, std::string("expected a finite number, found ") + kindName(*v));
  }

  void pos(const char* key, bool required, BPos& out) {
    const MsgData* v = member(key, required);
    if (!v) return;
    if (!v->is_object()) return fail(key, std::string("expected a point {x, y}, found ") + kindName(*v));
    for (const char* axis : {"x", "y"}) {
      const std::string field = std::string(key) + "." + axis;
      const auto it = v->find(axis);
      if (it == v->end()) return fail(field.c_str(), "is missing");
      const auto d = pf::numberValue(*it);
      if (!d) {
        return fail(field.c_str(), it->is_number() ? std::string("expected a finite number")
                                                   : std::string("expected a number, found ") + kindName(*it));
      }
      if (std::fabs(*d) > kMaxRequestCoord) return fail(field.c_str(), "lies beyond every field");
      (axis[0] == 'x' ? out.x : out.y) = *d;
    }
  }
  void pos(const char* key, std::optional<BPos>& out) {
    if (!member(key, false)) return;
    BPos p;
    pos(key, false, p);
    if (!failed()) out = p;
  }

  void pid(int64_t& out) { integer("PID", true, -kPidMax, kPidMax, out); }
  void unit(const char* key, int& out) { integer(key, true, 0, MaxFmtIdx, out); }
  void optionalFlagNumber(const char* key, std::optional<int>& out) {
    const MsgData* v = member(key, false);
    if (!v) return;
    // A truth value stands for 1 or 0, as the screen's flags do.
    if (const auto b = pf::boolValue(*v)) out = *b ? 1 : 0;
    else integer(key, -kFlagMax, kFlagMax, out);
  }

 private:
  const MsgData* member(const char* key, bool required) {
    if (failed()) return nullptr;
    const auto it = body_.find(key);
    if (it == body_.end()) {
      if (required) fail(key, "is missing");
      return nullptr;
    }
    return &*it;
  }
  void fail(const char* field, const std::string& what) {
    if (failed()) return;
    fault_ = "BNet dealReq:" + std::to_string(msgId_) + ": field " + field + ": " + what;
  }

  int msgId_;
  const MsgData& body_;
  std::string& fault_;
};

std::optional<BRequest> readTyped(int msgId, BodyReader& r) {
  switch (msgId) {
    case MSGID_move_REQ: {
      MoveReq q;
      r.pid(q.PID);
      r.unit("ID", q.ID);
      r.pos("Pos", true, q.Pos);
      return q;
    }
    case MSGID_use_skill_REQ: {
      UseSkillReq q;
      r.pid(q.PID);
      r.unit("ID", q.ID);
      r.flag("ManualFlag", false, q.ManualFlag);
      return q;
    }
    case MSGID_pause_REQ: {
      PauseReq q;
      r.pid(q.PID);
      r.optionalFlagNumber("Flag", q.Flag);
      return q;
    }
    case MSGID_bullet_time_REQ: {
      BulletTimeReq q;
      r.pid(q.PID);
      r.optionalFlagNumber("Flag", q.Flag);
      return q;
    }
    case MSGID_forcea_REQ: {
      ForceaReq q;
      r.pid(q.PID);
      r.unit("ID", q.ID);
      r.unit("TID", q.TID);
      return q;
    }
    case MSGID_exit_battle_REQ: {
      ExitBattleReq q;
      r.pid(q.PID);
      return q;
    }
    case MSGID_jihuo_REQ: {
      JihuoReq q;
      r.pid(q.PID);
      r.integer("TID", 0, MaxFmtIdx, q.TID);
      r.pos("Pos", q.Pos);
      r.integer("FID", 0, MaxFmtIdx, q.FID);
      return q;
    }
    case MSGID_attack_bar_REQ: {
      AttackBarReq q;
      r.pid(q.PID);
      r.unit("ID", q.ID);
      r.unit("FID", q.FID);
      return q;
    }
    case MSGID_stoprun_REQ: {
      StopRunReq q;
      r.pid(q.PID);
      r.unit("ID", q.ID);
      return q;
    }
    case MSGID_select_hero_req: {
      SelectHeroReq q;
      r.pid(q.PID);
      r.unit("ID", q.ID);
      return q;
    }
    case MSGID_unselect_hero_req: {
      UnselectHeroReq q;
      r.pid(q.PID);
      r.unit("ID", q.ID);
      return q;
    }
    case MSGID_speedup_REQ: {
      SpeedUpReq q;
      r.pid(q.PID);
      r.number("SpeedRate", true, q.SpeedRate);
      return q;
    }
    case MSGID_auto_REQ: {
      AutoReq q;
      r.pid(q.PID);
      r.flag("Auto", true, q.Auto);
      return q;
    }
    default: return std::nullopt;
  }
}

MsgData posJson(const BPos& p) { return MsgData{{"x", p.x}, {"y", p.y}}; }

}  // namespace

int msgIdOf(const BRequest& req) {
  return std::visit(
      [](const auto& q) -> int {
        using T = std::decay_t<decltype(q)>;
        if constexpr (std::is_same_v<T, MoveReq>) return MSGID_move_REQ;
        else if constexpr (std::is_same_v<T, UseSkillReq>) return MSGID_use_skill_REQ;
        else if constexpr (std::is_same_v<T, PauseReq>) return MSGID_pause_REQ;
        else if constexpr (std::is_same_v<T, BulletTimeReq>) return MSGID_bullet_time_REQ;
        else if constexpr (std::is_same_v<T, ForceaReq>) return MSGID_forcea_REQ;
        else if constexpr (std::is_same_v<T, ExitBattleReq>) return MSGID_exit_battle_REQ;
        else if constexpr (std::is_same_v<T, JihuoReq>) return MSGID_jihuo_REQ;
        else if constexpr (std::is_same_v<T, AttackBarReq>) return MSGID_attack_bar_REQ;
        else if constexpr (std::is_same_v<T, StopRunReq>) return MSGID_stoprun_REQ;
        else if constexpr (std::is_same_v<T, SelectHeroReq>) return MSGID_select_hero_req;
        else if constexpr (std::is_same_v<T, UnselectHeroReq>) return MSGID_unselect_hero_req;
        else if constexpr (std::is_same_v<T, SpeedUpReq>) return MSGID_speedup_REQ;
        else {
          static_assert(std::is_same_v<T, AutoReq>, "a request without its id");
          return MSGID_auto_REQ;
        }
      },
      req);
}

std::optional<BRequest> readBRequest(int msgId, const MsgData& body, std::string& fault) {
  fault.clear();
  if (!isBattleRequestId(msgId)) return std::nullopt;
  if (!body.is_object()) {
    fault = "BNet dealReq:" + std::to_string(msgId) + ": the request body is not a record";
    return std::nullopt;
  }
  BodyReader r(msgId, body, fault);
  std::optional<BRequest> req = readTyped(msgId, r);
  if (r.failed()) return std::nullopt;
  return req;
}

std::optional<BRequest> takeBRequest(int msgId, const MsgData& body) {
  if (!isBattleRequestId(msgId)) {
    logInfo("BNet dealReq:%d not handle", msgId);
    return std::nullopt;
  }
  std::string fault;
  std::optional<BRequest> req = readBRequest(msgId, body, fault);
  if (!req) logError("%s", fault.c_str());
  return req;
}

MsgData toMsgData(const BRequest& req) {
  return std::visit(
      [](const auto& q) -> MsgData {
        using T = std::decay_t<decltype(q)>;
        MsgData out = {{"PID", q.PID}};
        if constexpr (std::is_same_v<T, MoveReq>) {
          out["ID"] = q.ID;
          out["Pos"] = posJson(q.Pos);
        } else if constexpr (std::is_same_v<T, UseSkillReq>) {
          out["ID"] = q.ID;
          out["ManualFlag"] = q.ManualFlag;
        } else if constexpr (std::is_same_v<T, PauseReq> || std::is_same_v<T, BulletTimeReq>) {
          if (q.Flag) out["Flag"] = *q.Flag;
        } else if constexpr (std::is_same_v<T, ForceaReq>) {
          out["ID"] = q.ID;
          out["TID"] = q.TID;
        } else if constexpr (std::is_same_v<T, JihuoReq>) {
          if (q.TID) out["TID"] = *q.TID;
          if (q.Pos) out["Pos"] = posJson(*q.Pos);
          if (q.FID) out["FID"] = *q.FID;
        } else if constexpr (std::is_same_v<T, AttackBarReq>) {
          out["ID"] = q.ID;
          out["FID"] = q.FID;
        } else if constexpr (std::is_same_v<T, StopRunReq> || std::is_same_v<T, SelectHeroReq> ||
                             std::is_same_v<T, UnselectHeroReq>) {
          out["ID"] = q.ID;
        } else if constexpr (std::is_same_v<T, SpeedUpReq>) {
          out["SpeedRate"] = q.SpeedRate;
        } else if constexpr (std::is_same_v<T, AutoReq>) {
          out["Auto"] = q.Auto;
        }
        return out;
      },
      req);
}

}  // namespace orv::app::battle
