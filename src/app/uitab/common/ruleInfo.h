#pragma once
// The rules popup ("规则说明"): a plate over the darkened screen with a
// title plate, a close button and a scrolling list of the rules of one
// feature, chosen by a type number (see ruleProp). Each section shows its
// title and its lines numbered from 1; a 20 high gap separates sections.
//
// The caller adds the popup to a parent (its screen's layer, mostly). The
// close button runs the close event at once, clears the backdrop and lets
// the plate shrink; the popup then removes itself. Only the topmost popup
// of the darkening stack darkens the screen.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class ruleInfo : public CenterLayout {
 public:
  static constexpr float kPlateWidth = 580, kPlateHeight = 420;
  static constexpr float kListWidth = 540, kListHeight = 340, kListX = 20, kListY = 15;
  static constexpr float kRowWidth = 550, kWrapWidth = 540;
  static constexpr float kTitleRowHeight = 30, kSectionGap = 20, kTextPadding = 5;
  static constexpr const char* kPlate = "res/common/texture/background/bg_18.png";
  static constexpr const char* kTitlePlate = "res/common/texture/background/bg_name_6.png";
  static constexpr const char* kFlower = "res/common/texture/flower.png";
  static constexpr const char* kClose = "res/common/texture/button/close_btn.png";
  static constexpr const char* kClosePressed = "res/common/texture/button/close_btn_2.png";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";

  // The rules boards' parts, which the other rules panels share: a
  // nine-slice of `file` at `size`, the 420 by 45 title strip with its
  // caption between two flowers (the left one mirrored), and the bouncing
  // text list whose rows start at its left edge.
  static std::shared_ptr<engine::ui::ImageView> slice(const char* file, engine::Size size, float insetX, float insetY);
  static std::shared_ptr<engine::ui::ImageView> titleStrip(const std::string& caption);
  static std::shared_ptr<engine::ui::ListView> textList(engine::Size size);
  // The board's 70 by 70 close button, centred on its anchor; the caller
  // places it and gives it its action.
  static std::shared_ptr<engine::ui::Button> closeButton();

  struct Params {
    std::optional<ScreenRef> uiC;
    int type = 0;  // the feature (1 to 21); another shows an empty list
    std::function<void()> closeEvent;
  };

  // What the list holds, row by row.
  struct Row {
    enum class Kind { Title, Text, Gap } kind;
    std::string text;  // the title, or the numbered line
    float height = 0;
  };

  explicit ruleInfo(Params params);
  static std::shared_ptr<ruleInfo> create(Params params);
  const char* typeName() const override { return "ruleInfo"; }
  int type() const { return params_.type; }

  // Appends an empty panel of the row width and `height` and returns it.
  std::shared_ptr<engine::ui::Layout> addLayout_(float height);
  void addTitle(const std::string& text);
  void addText(const std::string& text);

  // The close button's work.
  void close();

  engine::ui::Button& closeBtn() const { return *closeBtn_; }
  engine::ui::ImageView& bg() const { return *bg_; }
  engine::ui::ListView& lst() const { return *lst_; }
  const std::vector<Row>& rows() const { return rows_; }

 private:
  void build();

  Params params_;
  std::shared_ptr<engine::ui::ImageView> bg_;
  std::shared_ptr<engine::ui::ListView> lst_;
  std::shared_ptr<engine::ui::Button> closeBtn_;
  std::vector<Row> rows_;
};

}  // namespace orv::app
