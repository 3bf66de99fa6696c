#include "app/uitab/mine/mineMain.h"

#include "app/uitab/mine/mineBtnArm.h"
#include "app/uitab/mine/mineTimeInfoItem.h"

namespace orv::app::mineUi {

std::shared_ptr<mineMain> mineMain::create(std::weak_ptr<UIControl> uiC) {
  auto page = engine::make<mineMain>();
  page->uiC_ = std::move(uiC);
  return page;
}
void mineMain::setMineTimeItem() {}
void mineMain::setSearchGold() {}
void mineMain::setremindLab(const std::string&) {}
void mineMain::onExit() { engine::ui::Layout::onExit(); }
bool mineMain::onExploit() { return true; }
bool mineMain::onExplore() { return true; }
std::string mineMain::remindText() const { return {}; }
std::string mineMain::priceText() const { return {}; }

}  // namespace orv::app::mineUi
