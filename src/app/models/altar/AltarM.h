#pragma once
// The summoning altar's client copy of the counters the server owns: the
// free coin summons used today, the times the free coin and diamond
// cooldowns count from, the diamond and soul pity counts, and the diamond
// ten price of the day's discount. Nothing counts down inside: every time
// left is worked out from the server clock when asked. The model never talks
// to the server; the altar screens store what their replies bring.
//
// Times are server epoch seconds as the server sends them (0: never).
#include <cstdint>
#include <nlohmann/json.hpp>

#include "app/models/SectionModel.h"
#include "app/props/altarbaseprop.h"
#include "base/ServiceRef.h"

namespace orv::app {

class AltarModel : public SectionModel {
 public:
  struct Data {
    int64_t firstInTime = 0;      // from when a never-used free summon counts its first cooldown
    int64_t cnFreeNum = 0;        // free coin summons used today
    int64_t coinLastFreeClT = 0;  // the time the free coin cooldown counts from
    int64_t dmdLastFreeClT = 0;   // the time the free diamond cooldown counts from
    int64_t DmdByOneNum = 0;      // diamond single summons counted toward the certain hero
    int64_t SoulNum = 0;          // soul summons counted toward the certain hero
    int isCoinFirstCall = 0;      // 0 while the coin summon has never been used, 1 after
    int isDmdFirstCall = 0;       // the same for the diamond summon
    int64_t cnFreeTotalCD = 0;    // length of the running free coin cooldown
    int64_t gdFreeTotalCD = 0;    // length of the running free diamond cooldown
  };
  // The diamond ten-summon discount: the factor, and whether its activity runs.
  struct Discount {
    double factor = 0.9;
    bool active = false;
  };
  static constexpr double kTenDiscount = 0.9;

  AltarModel() : SectionModel("altarM") {}

  const Data& data() const { return data_; }
  // Whether an altar record has come (the feature is open) since the last clear.
  bool hasRecord() const { return hasRecord_; }
  // The altar table's row.
  const props::AltarBaseRow& prop() const;

  // Store a free summon's time and derive its cooldown afresh.
  void setCoinLastFreeClT(int64_t serverSecs);
  void setDmdLastFreeClT(int64_t serverSecs);
  // A never-used kind counts its first cooldown from FirstInTime.
  void resetFreeTotalCD();
  void resetGdFreeTotalCD();

  void setCnNum(int64_t used) { data_.cnFreeNum = used; }
  int64_t getCnNum() const { return data_.cnFreeNum; }
  // Free coin summons left today, never below 0.
  int64_t getCnFreeCount() const;
  int64_t getCnMaxFreeNum() const { return prop().MaxCoinFreeBuyNum; }
  // Seconds until the next free coin or diamond summon, never below 0.
  int64_t getCnFreeCD() const;
  int64_t getGdFreeCD() const;
  // A free summon is ready now (always false without a record).
  bool boolCnFree() const;
  bool boolGdFree() const;
  // Mark a kind used; the cooldown follows at the next stored time.
  void setCnFst() { data_.isCoinFirstCall = 1; }
  void setGdFst() { data_.isDmdFirstCall = 1; }

  double getCoinDcnt() const { return kTenDiscount; }
  // The running diamond ten-summon discount activity's factor, else 0.9 alone.
  Discount getDmdDcnt() const;
  // floor(single price x factor x 10), the factor taken to four decimals so
  // that 0.85 gives 2550 and not 2549.
  int64_t dmdTenCostFor(double factor) const;
  // The diamond ten price the diamond panel worked out; the table's price
  // until it has (and again after a clear).
  void setDmdTenCost(int64_t diamonds) { dmdTenCost_ = diamonds; }
  int64_t getDmdTenCost() const;

  int64_t getDmdByOneNum() const { return data_.DmdByOneNum; }
  void setDmdByOneNum(int64_t n) { data_.DmdByOneNum = n; }
  int64_t getSoulNum() const { return data_.SoulNum; }
  void setSoulNum(int64_t n) { data_.SoulNum = n; }

 protected:
  void onInit(const nlohmann::json* section) override;
  void onClear() override;
  // The coin summons start again from midnight; posts ALTAR_PASSTODAY_UPDATE.
  void onPassToday() override;

 private:
  Data data_;
  bool hasRecord_ = false;
  std::optional<int64_t> dmdTenCost_;
};

inline ServiceRef<AltarModel> altarM{"altarM"};  // model 16 of the creation order

}  // namespace orv::app
