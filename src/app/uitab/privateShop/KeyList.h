#pragma once
// The shop screen's tab list: the key panel's two tab buttons, labelled and
// given the ids SHOP_MYSTERY and SHOP_HEROCHIP. A released tab calls back
// with its id; the chosen tab takes the highlighted look and no touches.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace orv::app::priShop {

class KeyList {
 public:
  static constexpr const char* kFirstButton = "Button_key_1";
  static constexpr const char* kSecondButton = "Button_key_2";
  static constexpr const char* kNormalLook = "res/uitab/uiPrivateShop/tab_normal.png";
  static constexpr const char* kSelectedLook = "res/uitab/uiPrivateShop/tab_selected.png";
  static constexpr int kFontSize = 24;

  // `panel` holds the two buttons; none are made when it lacks them (logged).
  KeyList(engine::ui::Widget* panel, std::function<void(int)> callback);
  ~KeyList();
  // SHOP_MYSTERY picks the first button, any other type the second.
  void select(int type);
  std::optional<int> selected() const { return selected_; }
  engine::ui::Button* button(int type) const;
  // The tab labels in the build's language.
  static std::string labelOf(int type);

 private:
  struct Tab {
    int id = 0;
    std::weak_ptr<engine::ui::Button> button;
  };
  std::vector<Tab> tabs_;
  std::function<void(int)> callback_;
  std::optional<int> selected_;
  LifeToken alive_;
};

}  // namespace orv::app::priShop
