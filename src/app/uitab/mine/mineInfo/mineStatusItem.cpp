#include "app/uitab/mine/mineInfo/mineStatusItem.h"

#include "app/UIControl.h"
#include "app/uitab/mine/minePage.h"

namespace orv::app::mineUi {

mineStatusItem::mineStatusItem(int kind) : kind_(kind) {}
std::shared_ptr<mineStatusItem> mineStatusItem::create(int kind) { return engine::make<mineStatusItem>(kind); }
void mineStatusItem::setItemInfo(std::weak_ptr<UIControl> uiC, minePage*) { uiC_ = std::move(uiC); }
void mineStatusItem::setImage(bool selected) { selected_ = selected; }
void mineStatusItem::setFinish(bool) {}
void mineStatusItem::onTap() {}
bool mineStatusItem::finishShown() const { return false; }
std::string mineStatusItem::normalPicture(int) { return {}; }
std::string mineStatusItem::selectedPicture(int) { return {}; }
void mineStatusItem::build() {}
void mineStatusItem::sendDetails() {}

}  // namespace orv::app::mineUi
