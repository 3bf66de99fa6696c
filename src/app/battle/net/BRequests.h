#pragma once
// The battle-band requests as typed records, one per request id, and their
// strict reader. A request body comes from the battle screen or, in a
// replay, from a file: every number is read with a checked reader (whole
// numbers in range, positions finite and on a sane scale) before the
// dispatcher sees it. A body that does not read is dropped with one line
// naming the id and the field; the request then has no effect at all.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/battle/BDefine.h"
#include "app/battle/BPos.h"

namespace orv::app::battle {

using MsgData = nlohmann::json;

// Positions beyond this are no point of any field; squared distances of them
// would still be finite.
inline constexpr double kMaxRequestCoord = 1e6;

// Each request names its id and lists its fields once, in the order they
// are read: `fields(v, q)` hands every field of q to a visitor, which reads
// it from a body (q mutable) or writes it into one (q const). The visitor
// takes, by the field's kind:
//   pid(PID)                   the side's player id, always present
//   unit(key, i)               a formation index 0 to MaxFmtIdx; optional<int>
//                              when the key may be absent
//   point(key, p)              a point {x, y}; optional<BPos> when it may be
//                              absent
//   flag(key, b, absent)       true, false, 1 or 0; `absent` says whether the
//                              key may be left out (b keeps its default)
//   flagNumber(key, n)         an optional whole number, a truth value for 1
//                              or 0
//   number(key, d)             a finite number, always present
enum class IfAbsent { Refused, KeepsDefault };

struct MoveReq {
  static constexpr int kId = MSGID_move_REQ;
  int64_t PID = 0;
  int ID = 0;
  BPos Pos;
  template <class V, class Q> static void fields(V& v, Q& q) {
    v.pid(q.PID); v.unit("ID", q.ID); v.point("Pos", q.Pos);
  }
};
struct UseSkillReq {
  static constexpr int kId = MSGID_use_skill_REQ;
  int64_t PID = 0;
  int ID = 0;
  bool ManualFlag = false;
  template <class V, class Q> static void fields(V& v, Q& q) {
    v.pid(q.PID); v.unit("ID", q.ID); v.flag("ManualFlag", q.ManualFlag, IfAbsent::KeepsDefault);
  }
};
// Flag 1 pauses (or starts bullet time); anything else, or none, resumes.
struct PauseReq {
  static constexpr int kId = MSGID_pause_REQ;
  int64_t PID = 0;
  std::optional<int> Flag;
  template <class V, class Q> static void fields(V& v, Q& q) { v.pid(q.PID); v.flagNumber("Flag", q.Flag); }
};
struct BulletTimeReq {
  static constexpr int kId = MSGID_bullet_time_REQ;
  int64_t PID = 0;
  std::optional<int> Flag;
  template <class V, class Q> static void fields(V& v, Q& q) { v.pid(q.PID); v.flagNumber("Flag", q.Flag); }
};
struct ForceaReq {
  static constexpr int kId = MSGID_forcea_REQ;
  int64_t PID = 0;
  int ID = 0;
  int TID = 0;
  template <class V, class Q> static void fields(V& v, Q& q) { v.pid(q.PID); v.unit("ID", q.ID); v.unit("TID", q.TID); }
};
struct ExitBattleReq {
  static constexpr int kId = MSGID_exit_battle_REQ;
  int64_t PID = 0;
  template <class V, class Q> static void fields(V& v, Q& q) { v.pid(q.PID); }
};
// A rally: a target unit, else a point, else a barrier; each optional.
struct JihuoReq {
  static constexpr int kId = MSGID_jihuo_REQ;
  int64_t PID = 0;
  std::optional<int> TID;
  std::optional<BPos> Pos;
  std::optional<int> FID;
  template <class V, class Q> static void fields(V& v, Q& q) {
    v.pid(q.PID); v.unit("TID", q.TID); v.point("Pos", q.Pos); v.unit("FID", q.FID);
  }
};
struct AttackBarReq {
  static constexpr int kId = MSGID_attack_bar_REQ;
  int64_t PID = 0;
  int ID = 0;
  int FID = 0;
  template <class V, class Q> static void fields(V& v, Q& q) { v.pid(q.PID); v.unit("ID", q.ID); v.unit("FID", q.FID); }
};
struct StopRunReq {
  static constexpr int kId = MSGID_stoprun_REQ;
  int64_t PID = 0;
  int ID = 0;
  template <class V, class Q> static void fields(V& v, Q& q) { v.pid(q.PID); v.unit("ID", q.ID); }
};
struct SelectHeroReq {
  static constexpr int kId = MSGID_select_hero_req;
  int64_t PID = 0;
  int ID = 0;
  template <class V, class Q> static void fields(V& v, Q& q) { v.pid(q.PID); v.unit("ID", q.ID); }
};
struct UnselectHeroReq {
  static constexpr int kId = MSGID_unselect_hero_req;
  int64_t PID = 0;
  int ID = 0;
  template <class V, class Q> static void fields(V& v, Q& q) { v.pid(q.PID); v.unit("ID", q.ID); }
};
struct SpeedUpReq {
  static constexpr int kId = MSGID_speedup_REQ;
  int64_t PID = 0;
  double SpeedRate = 1;
  template <class V, class Q> static void fields(V& v, Q& q) { v.pid(q.PID); v.number("SpeedRate", q.SpeedRate); }
};
struct AutoReq {
  static constexpr int kId = MSGID_auto_REQ;
  int64_t PID = 0;
  bool Auto = false;
  template <class V, class Q> static void fields(V& v, Q& q) {
    v.pid(q.PID); v.flag("Auto", q.Auto, IfAbsent::Refused);
  }
};

using BRequest = std::variant<MoveReq, UseSkillReq, PauseReq, BulletTimeReq, ForceaReq, ExitBattleReq, JihuoReq,
                              AttackBarReq, StopRunReq, SelectHeroReq, UnselectHeroReq, SpeedUpReq, AutoReq>;

int msgIdOf(const BRequest& req);

// The typed request of a body; nothing for an id that is no request (not
// logged: the dispatcher names it) or a body that does not read, with the
// line in `fault` ("BNet dealReq:501: field Pos.x: expected a number, found
// a text").
std::optional<BRequest> readBRequest(int msgId, const MsgData& body, std::string& fault);

// The same, as the dispatcher takes a request: an id that is no request is
// logged as "BNet dealReq:N not handle", a body that does not read with its
// fault line.
std::optional<BRequest> takeBRequest(int msgId, const MsgData& body);

// The body the screen would send for the request (for the battle record
// and the real-time duel relay); reading it back gives the same request.
MsgData toMsgData(const BRequest& req);

}  // namespace orv::app::battle
