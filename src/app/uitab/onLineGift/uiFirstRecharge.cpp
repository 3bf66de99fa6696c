#include "app/uitab/onLineGift/uiFirstRecharge.h"

namespace orv::app {

uiFirstRecharge::uiFirstRecharge() { setName("uiFirstRecharge"); }

std::shared_ptr<uiFirstRecharge> uiFirstRecharge::create() { return engine::make<uiFirstRecharge>(); }

void uiFirstRecharge::close() { removeFromParent(); }

}  // namespace orv::app
