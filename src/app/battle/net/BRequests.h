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

#include "app/battle/BPos.h"

namespace orv::app::battle {

using MsgData = nlohmann::json;

// Positions beyond this are no point of any field; squared distances of them
// would still be finite.
inline constexpr double kMaxRequestCoord = 1e6;

struct MoveReq {
  int64_t PID = 0;
  int ID = 0;
  BPos Pos;
};
struct UseSkillReq {
  int64_t PID = 0;
  int ID = 0;
  bool ManualFlag = false;
};
// Flag 1 pauses (or starts bullet time); anything else, or none, resumes.
struct PauseReq {
  int64_t PID = 0;
  std::optional<int> Flag;
};
struct BulletTimeReq {
  int64_t PID = 0;
  std::optional<int> Flag;
};
struct ForceaReq {
  int64_t PID = 0;
  int ID = 0;
  int TID = 0;
};
struct ExitBattleReq {
  int64_t PID = 0;
};
// A rally: a target unit, else a point, else a barrier; each optional.
struct JihuoReq {
  int64_t PID = 0;
  std::optional<int> TID;
  std::optional<BPos> Pos;
  std::optional<int> FID;
};
struct AttackBarReq {
  int64_t PID = 0;
  int ID = 0;
  int FID = 0;
};
struct StopRunReq {
  int64_t PID = 0;
  int ID = 0;
};
struct SelectHeroReq {
  int64_t PID = 0;
  int ID = 0;
};
struct UnselectHeroReq {
  int64_t PID = 0;
  int ID = 0;
};
struct SpeedUpReq {
  int64_t PID = 0;
  double SpeedRate = 1;
};
struct AutoReq {
  int64_t PID = 0;
  bool Auto = false;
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
