#pragma once
// The challengers box the attack line-up shows before a challenge when
// other players are fighting the guard already: how many, and whether to
// go on. Its lines are written per language (not through the text
// lookup); OK runs the given function, then the dialog closes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app::priShop {

class fightNumDBox : public ConfirmDB {
 public:
  static constexpr float kTextWidth = 380;

  // One run of the body: its text, whether it is the count (in red) and
  // whether it starts a new line.
  struct Run {
    std::string text;
    bool isCount = false;
    bool newLine = false;
    bool operator==(const Run&) const = default;
  };
  // The body for `count` challengers in the build's language.
  static std::vector<Run> bodyRuns(int64_t count, bool english);

  fightNumDBox(std::function<void()> openFn, std::function<void()> closeFn, std::weak_ptr<UIControl> uiC);
  // The box for the model's challenger count; the caller adds it to the screen's layer.
  static std::shared_ptr<fightNumDBox> create(std::function<void()> onSure, std::function<void()> openFn,
                                              std::function<void()> closeFn, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "fightNumDBox"; }

  int64_t count() const { return count_; }

 private:
  int64_t count_ = 0;
};

}  // namespace orv::app::priShop
