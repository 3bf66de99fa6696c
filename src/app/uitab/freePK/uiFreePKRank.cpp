#include "app/uitab/freePK/uiFreePKRank.h"

#include "app/uitab/freePK/uiFreePK.h"

namespace orv::app {

uiFreePKRank::uiFreePKRank(std::weak_ptr<UIControl> uiC) : freePKBoard(std::move(uiC)) {}
std::shared_ptr<uiFreePKRank> uiFreePKRank::create(const std::shared_ptr<UIControl>& uiC) {
  return engine::make<uiFreePKRank>(uiC);
}
std::shared_ptr<uiFreePKRank> uiFreePKRank::show(uiFreePK& owner) { return show(owner.uiCPtr()); }

std::shared_ptr<uiFreePKRank> uiFreePKRank::show(const std::shared_ptr<UIControl>& uiC) {
  auto layer = uiC ? uiC->getLayer() : nullptr;
  auto* made = layer ? layer->getChildByName(kName) : nullptr;
  if (auto* panel = dynamic_cast<uiFreePKRank*>(made)) {
    panel->panelAction(true);
    panel->sendMsg();
    return std::static_pointer_cast<uiFreePKRank>(panel->ptr());
  }
  auto panel = create(uiC);
  panel->sendMsg();
  return panel;
}
void uiFreePKRank::sendMsg() {}
void uiFreePKRank::onReply(const nlohmann::json&) {}
void uiFreePKRank::onListTouchEnd(std::size_t) {}
std::size_t uiFreePKRank::rowsShown() const { return 0; }
void uiFreePKRank::build() {}
void uiFreePKRank::addRows(std::size_t) {}
void uiFreePKRank::fillRow(std::size_t) {}
void uiFreePKRank::onRowTouch(std::size_t, bool, bool) {}

}  // namespace orv::app
