/*
 * Makes both lists in one call, the text list first.
 */
#include "app/uitab/encourage/taskEnc.h"

namespace orv::app {

void taskEnc::initListView() {
  initFirstListView();
  initSecondListView();
}

}  // namespace orv::app
