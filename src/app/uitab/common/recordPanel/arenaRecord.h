#pragma once
// A row of the arena challenge log: ranks gained and lost, seen from the
// player's side whoever challenged.
#include <nlohmann/json_fwd.hpp>

#include "app/uitab/common/recordPanel/recordBase.h"

namespace orv::app {

class arenaRecord : public record {
 public:
  arenaRecord();
  static std::shared_ptr<arenaRecord> create() { return engine::make<arenaRecord>(); }
  const char* typeName() const override { return "arenaRecord"; }
  // {LogIf {ChlgID, ChlgTime, DpsData, NoteType, ChlgMsg, PreRank, PostRank,
  // ChlgRlt}, BaseIf {PlayerID, Nickname, MID, Lvl}}
  void setData(const nlohmann::json& entry);
  void winOrLose(bool win) override;
};

}  // namespace orv::app
