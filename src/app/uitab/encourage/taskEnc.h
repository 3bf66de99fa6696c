#pragma once
// The task screens' reward pop-up frame: the reward pop-up's window, with
// both of its lists made together. The task reward pop-ups build on it.
#include <memory>

#include "app/uitab/encourage/encBase.h"

namespace orv::app {

class taskEnc : public encBase {
 public:
  taskEnc() = default;
  const char* typeName() const override { return "taskEnc"; }

  // The text list, and the attachment list in the attachment box (made
  // first with initInfoBg).
  void initListView();
};

}  // namespace orv::app
