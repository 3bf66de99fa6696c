#pragma once
// The union warehouse as the union-instance results update it: its goods
// by id, each with its count and who may take it. Nothing is kept before
// the warehouse was set up (its section came, or a list was set).
#include <cstdint>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/models/SectionModel.h"

namespace orv::app {

class UnionGoodModel : public SectionModel {
 public:
  static constexpr size_t kMaxGoods = 500;
  UnionGoodModel() : SectionModel("UnionGoodM") {}

  // Replaces the whole warehouse by a list of {GoodsIf {ID, Num}, FreePlst, LivePLst}.
  void setGoodLst(const nlohmann::json& list);
  // Updates the listed goods by their GoodsIf.ID; ignored before the
  // warehouse is set up. An entry that cannot be read is skipped and logged.
  void updateGoodLst(const nlohmann::json& list);
  bool isSetUp() const { return section().has_value() || setUp_; }
  const std::map<int64_t, nlohmann::json>& goods() const { return goods_; }
  int updates() const { return updates_; }

 protected:
  void onClear() override {
    goods_.clear();
    setUp_ = false;
  }

 private:
  void merge(const nlohmann::json& list);
  std::map<int64_t, nlohmann::json> goods_;
  bool setUp_ = false;
  int updates_ = 0;
};

}  // namespace orv::app
