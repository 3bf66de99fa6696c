#pragma once
// The line-up screen's hero list control: the five tabs' list views, the
// icons made in each and their marks.
#include "app/models/FmtM.h"

namespace orv::app {

class listViewCtrl {
 public:
  // Unmarks the shown tab's icon of that hero and owner (a figure was taken
  // off the grid).
  void rmvHero(int heroId, const FmtSlot& value);
};

}  // namespace orv::app
