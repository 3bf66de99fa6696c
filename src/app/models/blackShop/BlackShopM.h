#pragma once
// The black-market shop as the main city and the activity panels use it:
// the city lets it take its temporary-opening push under the city's
// wrapper, and the discount prompt asks whether the merchant is visiting.
// The shop's own screens extend it with the push and the merchant's record;
// until then the call is noted and logged, and the merchant never visits.
#include "app/MsgOwner.h"
#include "app/models/SectionModel.h"
#include "base/ServiceRef.h"

namespace orv::app {

class BlackShopModel : public SectionModel {
 public:
  BlackShopModel() : SectionModel("BlackShopM") {}
  // Registers the temporary-opening push for `owner`.
  void listenTempOpen(MsgOwner* owner);
  int listenCount() const { return listens_; }
  // True while the black-market merchant is visiting the main city.
  bool getShopIsOpen() const { return shopOpen_; }
  void setShopIsOpen(bool open) { shopOpen_ = open; }

 protected:
  void onClear() override {
    listens_ = 0;
    shopOpen_ = false;
  }

 private:
  int listens_ = 0;
  bool shopOpen_ = false;
};

inline ServiceRef<BlackShopModel> BlackShopM{"BlackShopM"};  // made after the numbered models (the fan-out needs it)

}  // namespace orv::app
