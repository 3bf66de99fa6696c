#pragma once
// The foldable shortcut bar: up to two links, the daily task to do next and
// the next main-line stage. A tap on a link runs the task's go-to action or
// opens the stage's battle-ready screen. It rebuilds its entries on the
// campaign's and the tasks' updates and after a new server day; it hides
// itself while it has nothing to show. The main city mounts it under its
// main-line plate; its owner calls removeListen when it removes it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/maincity/shortcut/MainLineStage.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class ShortcutUI : public engine::ui::Layout {
 public:
  static constexpr const char* kOpenBg = "res/common/texture/background/bg_53.png";
  static constexpr const char* kClosedBg = "res/common/texture/background/bg_52.png";
  static constexpr const char* kFoldBtn = "res/common/texture/up_yellow_3.png";
  static constexpr const char* kUnfoldBtn = "res/common/texture/up_yellow_2.png";
  static constexpr float kBaseWidth = 255, kPanelW = 230, kPanelH = 70, kRowH = 30;
  static constexpr float kFontSize = 20;
  // Where the city puts its bottom-left corner: at the left edge, this far
  // below the top, just under the main-line plate.
  static constexpr float kCityX = 0, kCityBelowTop = 290;

  enum class Kind { MainLine = 1, Daily = 2 };
  struct Entry {
    Kind type = Kind::MainLine;
    std::string title;
    std::string content;
    std::function<void()> clickFunc;
  };
  // A pooled row: the title followed directly by the underlined link.
  struct Row {
    std::shared_ptr<engine::ui::Layout> panel;
    std::shared_ptr<engine::ui::Text> title, link;
    std::function<void()> tap;
  };

  ShortcutUI();
  ~ShortcutUI() override;
  // Builds both faces and the entries panel, listens, fills the main-line
  // entry and then the daily one, and opens the bar. Without `withMainLine`
  // the bar keeps only the daily entry: a screen that shows the main line on
  // a plate of its own does not name the same stage twice.
  static std::shared_ptr<ShortcutUI> create(bool withMainLine = true);
  // Creates the bar and adds it to `layer` at (kCityX, screenHeight - kCityBelowTop).
  static std::shared_ptr<ShortcutUI> mountOn(engine::Node& layer, float screenHeight, int zOrder = 0,
                                             bool withMainLine = true);
  const char* typeName() const override { return "ShortcutUI"; }

  // 1 opens the bar, any other value folds it.
  void toggle(int state);
  void mainRefresh();
  void dailyRefresh();
  void removeListen();

  const std::optional<Entry>& mainLine() const { return mainLine_; }
  const std::optional<Entry>& dailyLine() const { return dailyLine_; }
  const std::vector<Row>& rows() const { return rows_; }
  // The rows in use, first row first.
  size_t rowsShown() const { return shown_; }
  float stretch() const { return stretch_; }
  bool isOpen() const { return open_; }
  engine::ui::Layout* openFace() const { return openFace_.get(); }
  engine::ui::Layout* closedFace() const { return closedFace_.get(); }
  engine::ui::Layout* entriesPanel() const { return panel_.get(); }
  engine::ui::ImageView* foldButton() const { return foldBtn_.get(); }
  // Runs row i's tap (from 0), as a touch ending on it does.
  void tapRow(size_t i);

 private:
  void build();
  void listen();
  void layOut();

  bool withMainLine_ = true;
  std::optional<Entry> mainLine_, dailyLine_;
  std::optional<MainLineStage> stage_;
  std::vector<Row> rows_;
  size_t shown_ = 0;
  float stretch_ = 1;
  bool open_ = false;
  std::shared_ptr<engine::ui::Layout> openFace_, closedFace_, panel_;
  std::shared_ptr<engine::ui::ImageView> foldBtn_;
  std::string key_;
};

}  // namespace orv::app
