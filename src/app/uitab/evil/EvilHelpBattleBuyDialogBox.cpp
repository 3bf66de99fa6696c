#include "app/uitab/evil/EvilHelpBattleBuyDialogBox.h"

#include <nlohmann/json.hpp>

namespace orv::app::evilUi {

EvilHelpBattleBuyDialogBox::EvilHelpBattleBuyDialogBox(std::weak_ptr<UIControl> uiC)
    : ConfirmDB(nullptr, nullptr, std::move(uiC)) {}

std::shared_ptr<EvilHelpBattleBuyDialogBox> EvilHelpBattleBuyDialogBox::create(std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<EvilHelpBattleBuyDialogBox>(std::move(uiC));
  d->virtualInit();
  return d;
}

EvilHelpBattleOffer EvilHelpBattleBuyDialogBox::currentOffer() { return {}; }
void EvilHelpBattleBuyDialogBox::onBuyReply(const nlohmann::json&) {}
void EvilHelpBattleBuyDialogBox::listenNetWork() {}
void EvilHelpBattleBuyDialogBox::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType) {}

}  // namespace orv::app::evilUi
