#include "app/uitab/mine/mineInfo/mineInfoBase.h"

#include "app/UIControl.h"
#include "app/uitab/mine/mineInfo/mineAward.h"

namespace orv::app::mineUi {

mineInfoBase::mineInfoBase(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}
mineInfoBase::~mineInfoBase() = default;
void mineInfoBase::addPlayerInfo(minePage*, int, const nlohmann::json&) {}
void mineInfoBase::addBoardInfo(minePage*, int, const nlohmann::json&, int) {}
void mineInfoBase::setBg(int) {}
void mineInfoBase::showAward(const nlohmann::json&) {}
void mineInfoBase::onExit() { Layout::onExit(); }
std::optional<int> mineInfoBase::slotKind(int) const { return std::nullopt; }
engine::ui::Widget* mineInfoBase::slotWidget(int) const { return nullptr; }
bool mineInfoBase::slotBaseShown(int) const { return false; }
std::optional<int64_t> mineInfoBase::boardColdTime(int, int) const { return std::nullopt; }
void mineInfoBase::buildBase() {}
void mineInfoBase::hideSlots() {}
engine::Node* mineInfoBase::part(const std::string&) const { return nullptr; }
void mineInfoBase::setBoardCold(int, int, int64_t) {}
void mineInfoBase::placeSlot(int, engine::ui::WidgetPtr, int) {}
void mineInfoBase::removeSlot(int) {}

}  // namespace orv::app::mineUi
