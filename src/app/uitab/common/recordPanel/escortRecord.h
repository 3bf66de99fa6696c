#pragma once
// A row of the escort report: coins robbed ("打劫") or lost to a robber
// ("被劫").
#include <nlohmann/json_fwd.hpp>

#include "app/uitab/common/recordPanel/recordBase.h"

namespace orv::app {

class escortRecord : public record {
 public:
  static constexpr const char* kCoin = "res/common/texture/ladder_coin.png";
  static constexpr engine::Color3B kCyan{3, 210, 228};

  escortRecord();
  static std::shared_ptr<escortRecord> create() { return engine::make<escortRecord>(); }
  const char* typeName() const override { return "escortRecord"; }
  // {LogIf {ChlgID, ChlgTime, DpsData, NoteType, ChlgMsg, RobCoin, ChlgRlt},
  // BaseIf {PlayerID, Nickname, MID, Lvl}}
  void setData(const nlohmann::json& entry);
  void winOrLose(bool win) override;

 private:
  int64_t robCoin_ = 0;
  std::string ownAmount_, enemyAmount_;
};

}  // namespace orv::app
