#pragma once
// A row of the free-duel log: scores gained and lost. Duels keep no replay,
// so the row never offers share or replay.
#include <nlohmann/json_fwd.hpp>

#include "app/uitab/common/recordPanel/recordBase.h"

namespace orv::app {

class freePKRecord : public record {
 public:
  freePKRecord();
  static std::shared_ptr<freePKRecord> create() { return engine::make<freePKRecord>(); }
  const char* typeName() const override { return "freePKRecord"; }
  // {Log {ChlgID, ChlgMsg, PreScore, PostScore, ChlgRlt, EndTime}, ChaIf and
  // BeChaIf {PlayerID, Nickname, MID, Lvl}}
  void setData(const nlohmann::json& entry);
  void winOrLose(bool win) override;
};

}  // namespace orv::app
