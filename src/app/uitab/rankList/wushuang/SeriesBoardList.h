#pragma once
// A board of the series arenas' rankings: the arena model's network part
// asks and registers its own one-shot reply handler, so the board
// registers none; the model calls back only with a good reply, which the
// board then takes as the list base takes its own. The callback holds the
// board by its owner token: a reply after the screen closed reaches nothing.
#include "app/models/wushuang/SeriesRecord.h"
#include "app/uitab/rankList/hpTop10/HpTopList.h"

namespace orv::app {

class SeriesBoardList : public HpTopList {
 public:
  void init(UIRankListController& controller, Callback callback) override;
  void sendMsg(std::optional<int64_t> chapterID) override;

 protected:
  // Asks the arena model for the ranking; `cb` gets the good reply.
  virtual void request(SeriesReply cb) = 0;
};

}  // namespace orv::app
