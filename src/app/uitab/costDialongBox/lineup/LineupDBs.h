#pragma once
// The line-up screens' confirmations.
// `LineupDB`: a fight or save with fewer heroes placed than allowed, or with
// none; the body is the line-up's message, split at its count or its
// "cannot fight" statement (doViewInit), with the placed heroes' icon row.
// `LineupUseMcryDB`: hiring another player's hero for one fight; after a
// confirmation the close callback does not run.
#include <cstdint>
#include <string>
#include <vector>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

class LineupDB : public ConfirmDB {
 public:
  // English lines wrap within the 400-wide text box, 10 clear of each side.
  static constexpr float kEnglishLen = 380;
  // The icon row: its scale, where its bottom stands in the text box, its
  // left end from the box's middle, and its clearance under the last line.
  static constexpr float kRowScale = 0.85f;
  static constexpr float kRowFloorY = -12, kRowLeft = 235, kRowGap = 4;
  static constexpr float kTextTopGap = 10;
  LineupDB(std::function<void()> openFn, std::function<void()> closeFn, std::weak_ptr<UIControl> uiC);
  // Built by doViewInit.
  static std::shared_ptr<LineupDB> create(std::function<void()> openFn, std::function<void()> closeFn,
                                          std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "LineupDB"; }
  // The message (its pieces joined in order) and, when given, the icon row.
  void doViewInit(const std::string& message, engine::NodePtr iconRow = nullptr);
  void doViewInit(const std::vector<std::string>& pieces, engine::NodePtr iconRow = nullptr);
};

struct McryRecord {
  int fmtType = 0;
  std::string nickName;
  std::string heroName;
  int64_t cost = 0;
};

class LineupUseMcryDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static constexpr float kFontSize = 19;
  static std::shared_ptr<LineupUseMcryDB> create(std::function<void()> openFn, std::function<void()> closeFn,
                                                 std::weak_ptr<UIControl> uiC, const McryRecord& record);
  const char* typeName() const override { return "LineupUseMcryDB"; }

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;
};

}  // namespace orv::app
