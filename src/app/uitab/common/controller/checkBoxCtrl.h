#pragma once
// Makes a set of check boxes with title labels behave as one single choice
// and runs the action of the chosen box. The chosen box cannot be touched
// again (its title turns gold) until another box is chosen; the previous
// one is then unticked, its title greyed and its touch given back.
//
// The handlers it puts on the boxes hold it by an owner token: once the
// controller is gone, touching a box does nothing more than tick it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/LifeToken.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"

namespace orv::app {

// What a check box may offer beyond the platform's: each is called only on
// boxes that have it.
class CheckBoxExtras {
 public:
  virtual ~CheckBoxExtras() = default;
  // At registration, with the box's key.
  virtual void addChildNotifcation(const std::string& key) = 0;
  // When the box is chosen.
  virtual void setSelectLight(bool on) = 0;
  // When the owner's screen exits.
  virtual void rmvNodeNotifcation() = 0;
};

class checkBoxCtrl {
 public:
  static constexpr engine::Color3B kSelectedTitle{249, 221, 0};
  static constexpr engine::Color3B kDeselectedTitle{180, 179, 184};
  using Event = std::function<void()>;

  struct Params {
    std::shared_ptr<engine::ui::CheckBox> ui;
    std::string key;
    Event event;
    std::shared_ptr<engine::ui::Text> title;
    bool isFirst = false;
  };
  struct ResetParams {
    std::string key;
    std::optional<Event> event;
    std::shared_ptr<engine::ui::CheckBox> ui;
    std::shared_ptr<engine::ui::Text> title;
  };

  checkBoxCtrl() = default;
  checkBoxCtrl(const checkBoxCtrl&) = delete;
  checkBoxCtrl& operator=(const checkBoxCtrl&) = delete;

  // Registers one box; a registration without a box, or of a key already
  // registered, is ignored. With isFirst the box is chosen at once.
  void setCheckBox(const Params& params);
  // Replaces what is given of a registered key.
  void resetCheckBox(const ResetParams& params);
  // Chooses the key's box as a touch would; with `select` it is ticked first.
  // An unknown key is ignored; an entry without an action is logged.
  void postEvent(const std::string& key, bool select = false);
  // The looks of the choice.
  void selectEvent(const std::string& key);
  // The owner's screen exits: boxes that offer it are told.
  void onExit();

  const std::optional<std::string>& last() const { return last_; }
  bool isRegistered(const std::string& key) const { return check_.count(key) > 0; }

 private:
  struct Entry {
    std::weak_ptr<engine::ui::CheckBox> ui;
    Event event;
    std::weak_ptr<engine::ui::Text> title;
  };
  void listen(const std::shared_ptr<engine::ui::CheckBox>& box, const std::string& key);

  std::map<std::string, Entry> check_;
  std::optional<std::string> last_;
  LifeToken token_;
};

}  // namespace orv::app
