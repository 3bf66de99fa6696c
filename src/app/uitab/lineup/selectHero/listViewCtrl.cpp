#include "app/uitab/lineup/selectHero/listViewCtrl.h"

namespace orv::app {

void listViewCtrl::rmvHero(int, const FmtSlot&) {}

}  // namespace orv::app
