#pragma once
// The peerless-arena points board: players by peerless points, highest
// first, on points rows ("积分" and the points). The own entry is the own
// row's position and points.
#include "app/uitab/rankList/hpTop10/HpTopItem.h"
#include "app/uitab/rankList/wushuang/SeriesBoardList.h"

namespace orv::app {

class WushuangIntegralItem : public HpTopItem {
 public:
  using HpTopItem::HpTopItem;
  const char* typeName() const override { return "WushuangIntegralItem"; }

 protected:
  void _initRankLab() override;
  void setRankKeyLab(const nlohmann::json& row) override;
};

class WushuangIntegralList : public SeriesBoardList {
 protected:
  void initClass() override;
  int requestId() const override;
  int replyId() const override;
  void request(SeriesReply cb) override;
  const char* valueField() const override { return "AlScore"; }
  void writeModel() override;
};

}  // namespace orv::app
