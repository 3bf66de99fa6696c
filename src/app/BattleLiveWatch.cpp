/*
 * Turns the server's two answers about a watched battle into typed values, or refuses them whole.
 * Both strict readers clear the caller's fault, insist on an object, take the whole numbers first
 * and touch the larger parts only when those are good. Results are built in a local, so a caller
 * never sees a half-filled one. Whether there is a battle at all is read separately and without a
 * fault text.
 */
#include "app/BattleLiveWatch.h"

#include <limits>

#include "app/models/FmtM.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

constexpr int64_t kMaxWhole = std::numeric_limits<int32_t>::max();
constexpr int64_t kMaxId = std::numeric_limits<int64_t>::max();

// A required whole field: notes the fault when it is absent or wrong.
std::optional<int64_t> required(const MsgData& rec, const char* key, int64_t lo, int64_t hi, const char* where,
                                std::string& fault) {
  auto f = platform::readInt(rec, key, lo, hi, where);
  if (f.present()) return f.value;
  // The first fault wins: with BSID absent and PvpType out of range, the text names BSID.
  if (fault.empty()) fault = std::string(key) + (f.absent() ? " is absent" : " is not a whole number in range");
  return std::nullopt;
}

}  // namespace

std::optional<int64_t> liveWatchHavePvp(const MsgData& ack) {
  if (!ack.is_object()) return std::nullopt;
  // Negative numbers pass as well, so the caller can log what came; it treats any value but 1 as
  // no battle.
  return platform::readInt(ack, "HavePvp", kMaxWhole * -1, kMaxWhole, "BattleM.VieBLog answer").value;
}

std::optional<LiveWatchStart> readLiveWatchStart(const MsgData& ack, std::string& fault) {
  fault.clear();
  constexpr const char* where = "BattleM.VieBLog answer";
  if (!ack.is_object()) {
    fault = "the answer is not a record";
    return std::nullopt;
  }
  LiveWatchStart s;
  auto bsid = required(ack, "BSID", 0, kMaxId, where, fault);
  auto idx = required(ack, "BattleIdx", 0, kMaxWhole, where, fault);
  auto kind = required(ack, "PvpType", 0, kMaxWhole, where, fault);
  auto req = required(ack, "BSIDReq", 0, kMaxId, where, fault);
  // All four are read before this test, which is harmless because later failures do not overwrite
  // the first fault.
  if (!bsid || !idx || !kind || !req) return std::nullopt;
  s.BSID = *bsid;
  s.BattleIdx = *idx;
  // The cast loses nothing, as the value was bounded by the largest int32.
  s.PvpType = static_cast<int>(*kind);
  s.BSIDReq = *req;
  auto it = ack.find("PvpData");
  // The order matters: each test makes the next one valid, and the index is reached only on an
  // array with an element.
  if (it == ack.end() || !it->is_array() || it->empty() || !(*it)[0].is_object()) {
    fault = "PvpData holds no battle record";
    return std::nullopt;
  }
  const MsgData& pvp = (*it)[0];
  if (!FmtM) {
    fault = "no formations to build the sides with";
    return std::nullopt;
  }
  // The pairs point into s, so one loop fills both sides. When EInfo fails after MInfo was built,
  // s is dropped with both.
  for (auto [key, side] : {std::pair{"MInfo", &s.myData}, std::pair{"EInfo", &s.enemyData}}) {
    auto rec = pvp.find(key);
    std::optional<battle::SideBattleData> built =
        rec == pvp.end() ? std::nullopt : FmtM->getPlayerBData(&*rec);
    if (!built || built->HeroIf.empty()) {
      fault = std::string("PvpData ") + key + " is no side with units";
      return std::nullopt;
    }
    *side = std::move(*built);
  }
  return s;
}

std::optional<LiveBatch> readLiveBatch(const MsgData& ack, std::string& fault) {
  fault.clear();
  constexpr const char* where = "live battle batch";
  if (!ack.is_object()) {
    fault = "the answer is not a record";
    return std::nullopt;
  }
  LiveBatch b;
  auto time = required(ack, "CurBTime", 0, kMaxId, where, fault);
  auto num = required(ack, "MaxBattleNum", 0, kMaxWhole, where, fault);
  if (!time || !num) return std::nullopt;
  b.CurBTime = *time;
  b.MaxBattleNum = *num;
  // Absent means more is to come; a value must be 0 or 1.
  auto all = platform::readInt(ack, "AllFlag", 0, 1, where);
  if (all.invalid()) {
    fault = "AllFlag is neither 0 nor 1";
    return std::nullopt;
  }
  b.AllFlag = all.valueOr(0) == 1;
  auto text = ack.find("BLogIf");
  // An absent or null text is no fault: the batch still carries its time and count, with no
  // entries.
  if (text != ack.end() && !text->is_null()) {
    if (!text->is_string()) {
      fault = "BLogIf is not a text";
      return std::nullopt;
    }
    const std::string& s = text->get_ref<const std::string&>();
    // The text is measured through a reference, before any parsing. Exactly 4194304 bytes still
    // pass; one more is refused.
    if (s.size() > kMaxLiveBatchBytes) {
      fault = "BLogIf of " + std::to_string(s.size()) + " bytes is longer than " + std::to_string(kMaxLiveBatchBytes);
      return std::nullopt;
    }
    auto entries = battle::parseBLogEntries(s, false, fault);
    if (!entries) return std::nullopt;
    b.entries = std::move(*entries);
  }
  return b;
}

}  // namespace orv::app
