#pragma once
// The black-market shop as the main city uses it: the city lets it take its
// temporary-opening push under the city's wrapper. The shop's own screens
// extend it with the push itself; until then the call is noted and logged.
#include "app/MsgOwner.h"
#include "app/models/SectionModel.h"

namespace orv::app {

class BlackShopModel : public SectionModel {
 public:
  BlackShopModel() : SectionModel("BlackShopM") {}
  // Registers the temporary-opening push for `owner`.
  void listenTempOpen(MsgOwner* owner);
  int listenCount() const { return listens_; }

 protected:
  void onClear() override { listens_ = 0; }

 private:
  int listens_ = 0;
};

}  // namespace orv::app
