#include "app/uitab/rankList/hpTop10/HpTopList.h"

#include "app/network/MsgID.h"

namespace orv::app {

HpTopList::HpTopList() = default;
HpTopList::~HpTopList() = default;
void HpTopList::init(UIRankListController& controller, Callback callback) {
  super_ = &controller;
  callback_ = std::move(callback);
  initClass();
}
void HpTopList::sendMsg(std::optional<int64_t>) {}
void HpTopList::setPanelData() {}
void HpTopList::setVisible(bool) {}
void HpTopList::onExit() {}
void HpTopList::removeAllItems() {}
void HpTopList::onReply(const nlohmann::json&) {}
bool HpTopList::nextPage() { return true; }
void HpTopList::sort(std::vector<nlohmann::json>&) {}
void HpTopList::initClass() {
  itemClass_ = [](std::weak_ptr<UIControl> uiC) { return HpTopItem::create(std::move(uiC)); };
}
int HpTopList::requestId() const { return MsgID::msgid_P_GET_HPTOP10_REQ; }
nlohmann::json HpTopList::requestBody(std::optional<int64_t>) const { return {{"Ext", 0}}; }
int HpTopList::replyId() const { return MsgID::msgid_P_GET_HPTOP10_ACK; }
bool HpTopList::acceptReply(const nlohmann::json&) const { return true; }
bool HpTopList::keepRow(const nlohmann::json&) const { return true; }
void HpTopList::sortRows(std::vector<nlohmann::json>&) const {}
void HpTopList::dataAnalysis() {}
void HpTopList::writeModel() {}
void HpTopList::resMsg() {}
void HpTopList::_initCtrls() {}
void HpTopList::startAsyncImg(size_t) {}
void HpTopList::asynLoad() {}
void HpTopList::stopPaging() {}
void HpTopList::stopFrameLoading() {}
void HpTopList::buildUpTo(size_t) {}
void HpTopList::onFrameStep() {}
std::optional<int64_t> HpTopList::ownId() { return std::nullopt; }
std::optional<size_t> HpTopList::findPlayerRow(int64_t) const { return std::nullopt; }
std::optional<int64_t> HpTopList::rowValue(const nlohmann::json&, const char*, ServerFieldReader&) {
  return std::nullopt;
}

}  // namespace orv::app
