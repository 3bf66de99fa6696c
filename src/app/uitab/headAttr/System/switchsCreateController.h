#pragma once
// The six reminder switches of the profile's settings, two to a container,
// each beside its time or its label. The switch beside "18:00" keeps the
// reminder that rings at 18:00 (VIT_PM) and the one beside "21:00" the one
// at 21:00 (SHOP_AM), as the push-reminder service schedules them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace orv::app {

// An on/off switch: a track that shows on or off and a thumb at its end; a
// tap flips it.
class Switchs : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 90, kHeight = 36;
  struct Params {
    std::string key;
    std::function<void()> event;  // run when the player flips it
    int idx = 1;                  // the slot: 1, or anything else for slot 2
  };
  explicit Switchs(Params p);
  static std::shared_ptr<Switchs> create(Params p, bool on);
  const char* typeName() const override { return "Switchs"; }

  // The control's state, without running the event.
  void setOn(bool on);
  bool isOn() const { return on_; }
  bool isOpen() const { return isOpen_; }
  const std::string& key() const { return key_; }
  // The player's flip.
  void flip();

 private:
  std::string key_;
  std::function<void()> event_;
  bool on_ = false, isOpen_ = false;
  std::shared_ptr<engine::ui::ImageView> onTrack_, offTrack_, thumb_;
};

class switchsCreateController {
 public:
  explicit switchsCreateController(engine::ui::Widget& scrollView);
  // One switch of a container's slot for a key; its stored value goes to the
  // reminder service at once.
  Switchs* create(engine::ui::Widget& container, int slot, const std::string& key);
  static void setMesOn(const std::string& key, bool on);
  const std::vector<Switchs*>& switches() const { return switches_; }
  Switchs* byKey(const std::string& key) const;

 private:
  // One reminder of a row: its words (a time, what it reminds of) and the
  // key of its switch.
  struct Reminder {
    std::vector<std::string> words;
    std::string key;
  };
  // Lays a row's two reminders out from their words' widths in the build's
  // language, each switch after its own words.
  void layRow(engine::ui::Widget& row, const Reminder& first, const Reminder& second);
  std::vector<Switchs*> switches_;
};

}  // namespace orv::app
