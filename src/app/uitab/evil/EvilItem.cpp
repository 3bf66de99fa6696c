#include "app/uitab/evil/EvilItem.h"

namespace orv::app::evilUi {

std::shared_ptr<EvilItem> EvilItem::create() { return engine::make<EvilItem>(); }
void EvilItem::init(const engine::ui::Widget&, const EvilInIf& record, std::weak_ptr<UIControl> owner,
                    OpenPanelFn openPanel) {
  triPID_ = record.TriPID;
  owner_ = std::move(owner);
  openPanel_ = std::move(openPanel);
}
void EvilItem::setMarker(bool) {}
void EvilItem::doExit() { listening_ = false; }
void EvilItem::pressConfirm() {}
bool EvilItem::markerShown() const { return false; }
std::string EvilItem::timeText() const { return {}; }
std::string EvilItem::buttonText() const { return {}; }
void EvilItem::listen() {}
void EvilItem::updateTime() {}

}  // namespace orv::app::evilUi
