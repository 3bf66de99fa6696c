/*
 * Connects an arena board to its controller and panel, then hands request a guarded handler that
 * passes the reply to onReply; the chapter argument is ignored.
 */
#include "app/uitab/rankList/wushuang/SeriesBoardList.h"

#include "app/uitab/rankList/UIRankListController.h"

namespace orv::app {

void SeriesBoardList::init(UIRankListController& controller, Callback callback) {
  initClass();
  callback_ = std::move(callback);
  super_ = &controller;
  uiC_ = controller.uiCPtr();
  panel_ = controller.contentPanel();
  _initCtrls();
}

void SeriesBoardList::sendMsg(std::optional<int64_t>) {
  request(guarded(alive_, [this](const nlohmann::json& reply) { onReply(reply); }));
}

}  // namespace orv::app
