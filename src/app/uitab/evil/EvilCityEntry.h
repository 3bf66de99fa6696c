#pragma once
// The main city's way into the invasion screen: a button under the city's
// entry panel, shown while the player can see an invasion (it follows
// EVIL_ICON_SHOW for as long as it is on the scene). A tap opens the
// invasion screen through the router.
#include <memory>

#include "engine/ui/Button.h"

namespace orv::app::evilUi {

class EvilCityEntry : public engine::ui::Button {
 public:
  static constexpr const char* kName = "mainEvilEntry";
  static constexpr float kWidth = 150, kHeight = 56;

  static std::shared_ptr<EvilCityEntry> create();
  const char* typeName() const override { return "EvilCityEntry"; }

  // Shows the button exactly while the invasion model holds an invasion.
  void refresh();

 private:
  void init();
};

}  // namespace orv::app::evilUi
