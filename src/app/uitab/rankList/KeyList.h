#pragma once
// The column of category keys at the left of the leaderboard screen: one
// button per category, cloned from the panel's template key "Button_Key_1",
// each 8 to the right of it and stacked below the one before. One key is
// selected at a time: it takes the highlighted look and no touches, so
// pressing it again does nothing. A key released calls the callback with
// its id (1 up). In recharge mode key 2 ("成员") shows only when the own
// union carries a recharge total, and key 3 ("全服") never does.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace orv::app::rankList {

// The catalogue has a key list of its own; this one is the leaderboard's.
class KeyList {
 public:
  static constexpr const char* kTemplate = "Button_Key_1";
  static constexpr float kShiftX = 8, kGap = 5;
  static constexpr int kFontSize = 24;
  using Callback = std::function<void(int id)>;

  // `panel` holds the template key; `hasUnionRecharge` tells recharge mode
  // whether the own union carries a recharge total.
  KeyList(engine::ui::WidgetPtr panel, Callback callback, int rType, bool hasUnionRecharge = false);
  ~KeyList();
  KeyList(const KeyList&) = delete;
  KeyList& operator=(const KeyList&) = delete;

  // Selects key `id`; the key selected before can be touched again. No callback.
  void select(int id);

  int selectedID() const { return selectedID_; }
  int rType() const { return rType_; }
  // The titles of a mode, as source texts.
  static std::vector<std::string> titlesOf(int rType);
  // The key with that id; none when there is none (or no template was found).
  engine::ui::Button* key(int id) const;
  size_t keyCount() const { return btnLst_.size(); }
  std::string keyTitle(int id) const;

 private:
  void init(bool hasUnionRecharge);
  void addEvent();

  Callback callback_;
  std::map<int, std::shared_ptr<engine::ui::Button>> btnLst_;
  std::weak_ptr<engine::ui::Button> btnBase_;
  std::vector<std::string> titles_;
  int rType_ = 1;
  int selectedID_ = 0;
  LifeToken alive_;
};

}  // namespace orv::app::rankList
