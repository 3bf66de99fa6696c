#pragma once
// The union's requests as the rest of the client calls them. The message
// table holds no union request yet, so the first request finds the player in
// no union and the others answer their callbacks with ErrCode 1.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

namespace orv::app {

class UnionModel;

class UnionNetwork {
 public:
  using BackFun = std::function<void(const nlohmann::json& reply)>;

  explicit UnionNetwork(UnionModel& model) : model_(model) {}

  // The first union request: may be called again while one is out; leaves
  // the readiness at "yes" once the union data are in.
  void onFirstReq();
  // The union's mercenary list; callers pass flower false.
  void onGetMercenaryLstReq(bool flower, BackFun backFun);
  // One posted mercenary's full hero record ({ErrCode, HeroIf}).
  void onGetMercenaryInfoReq(int64_t playerId, int heroId, BackFun backFun);
  // Until the union's exchange is on the wire, this source (when set)
  // answers the mercenary records instead of the refusal.
  using MercenaryInfoSource = std::function<nlohmann::json(int64_t playerId, int heroId)>;
  void setMercenaryInfoSource(MercenaryInfoSource source) { mercenaryInfo_ = std::move(source); }
  // The union instance's automatic fight. The body of the last one asked is
  // kept ({ChapterID, InsID, BarValue}).
  void onUnisOnhookReq(int chapterId, int insId, double barValue, BackFun backFun);
  const std::optional<nlohmann::json>& lastOnhook() const { return lastOnhook_; }

  int firstRequests() const { return firstRequests_; }

 private:
  void refuse(const char* what, const BackFun& backFun) const;

  UnionModel& model_;
  int firstRequests_ = 0;
  std::optional<nlohmann::json> lastOnhook_;
  MercenaryInfoSource mercenaryInfo_;
};

}  // namespace orv::app
