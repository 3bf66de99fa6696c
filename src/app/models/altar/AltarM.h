#pragma once
// The summoning altar as the main city and the day change use it: the free
// coin summons used today against their daily maximum, and when the next
// free coin and diamond summons come (server times of the altar record).
// The altar's own screens extend it.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "app/models/SectionModel.h"

namespace orv::app {

class AltarModel : public SectionModel {
 public:
  struct Data {
    int64_t cnFreeNum = 0;  // free coin summons used today
    int64_t coinFreeT = 0;  // server time of the next free coin summon
    int64_t dmdFreeT = 0;   // server time of the next free diamond summon
  };
  struct Prop {
    int64_t MaxCoinFreeBuyNum = 0;
  };

  AltarModel() : SectionModel("altarM") {}

  const Data& data() const { return data_; }
  // Whether an altar record has come (the feature is open).
  bool hasRecord() const { return hasRecord_; }
  // The altar table's row (the daily maximum of free coin summons).
  Prop prop() const;
  // Seconds until the next free coin or diamond summon, never below 0.
  int64_t getCnFreeCD() const;
  int64_t getGdFreeCD() const;

 protected:
  void onInit(const nlohmann::json* section) override;
  void onClear() override {
    data_ = {};
    hasRecord_ = false;
  }
  // Free coin summons start again; the altar screens hear ALTAR_PASSTODAY_UPDATE.
  void onPassToday() override;

 private:
  Data data_;
  bool hasRecord_ = false;
};

}  // namespace orv::app
