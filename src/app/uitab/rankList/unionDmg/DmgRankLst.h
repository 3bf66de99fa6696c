#pragma once
// The union-chapter damage board, opened from the union for one chapter:
// each member's best single damage in that chapter (RPDLst, in the order
// the server sent), on damage rows.
#include "app/uitab/rankList/hpTop10/HpTopList.h"

namespace orv::app {

class DmgRankLst : public HpTopList {
 protected:
  void initClass() override;
  int requestId() const override;
  nlohmann::json requestBody(std::optional<int64_t> chapterID) const override;
  int replyId() const override;
  const char* listField() const override { return "RPDLst"; }
  const char* valueField() const override { return "MaxDmg"; }
  void writeModel() override;
};

}  // namespace orv::app
