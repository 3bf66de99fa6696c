#pragma once
// The new-mine choice on the mine screen's panel "select_mine_layer": a gold
// mine or a reputation warehouse. Choosing a type puts a placeholder page of
// that type on the screen (the page a new mine fills once the server opened
// it) and opens the offers panel, asking the server for offers first when
// none are at hand. Choosing again, or closing the panel, takes the earlier
// placeholder off; a page that a new mine has filled is never taken off,
// since the main page forgets the placeholder each time it shows the panel.
#include <functional>
#include <memory>

#include "app/UIControl.h"
#include "base/LifeToken.h"
#include "engine/ui/Widget.h"

namespace orv::app::mineUi {

class selectMine {
 public:
  static constexpr const char* kPanel = "select_mine_layer";
  static constexpr const char* kGoldButton = "Button_open_exploit";
  static constexpr const char* kReputationButton = "Button_open_warehouse";
  static constexpr const char* kLinePoint = "exploit_label_point";
  static constexpr const char* kCloseButton = "Button_close_exploit";
  static constexpr int kMainTitle = 3;

  explicit selectMine(std::weak_ptr<UIControl> uiC);
  ~selectMine();
  // Built on the mine screen's panel behind `uiC`; the panel stays hidden.
  static std::shared_ptr<selectMine> create(std::weak_ptr<UIControl> uiC);

  // Shows the panel. `noPlaceholderYet`: the main page's open button; the
  // page added for an earlier choice (a real mine by now) is not taken off.
  void show(bool noPlaceholderYet);
  // A released touch on a type's button (1 gold, 2 reputation).
  void choose(int mineType);
  // The close button: hides the panel, takes the placeholder off, title 3.
  void close();
  // Takes off the placeholder page added for an earlier choice, if any.
  void removePage();
  // Runs once when the offers arrive while the panel is still shown.
  void setEventf(std::function<void()> fn) { eventf_ = std::move(fn); }

  bool shown() const;
  // Whether a placeholder page stands for the current choice.
  bool hasPlaceholder() const { return isRemove_; }
  bool waitingForOffers() const { return static_cast<bool>(eventf_); }
  engine::ui::Widget* panel() const { return panel_.lock().get(); }

 private:
  void build();
  void onOffers();
  void openOffers();

  std::weak_ptr<UIControl> uiC_;
  std::weak_ptr<engine::ui::Widget> panel_;
  bool isRemove_ = false;
  std::function<void()> eventf_;
  LifeToken alive_;
};

}  // namespace orv::app::mineUi
