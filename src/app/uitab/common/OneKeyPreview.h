#pragma once
// The frame and rows shared by the two one-key previews: a 580 by 420 panel
// popped in at the screen's centre over a black backdrop, a close button, a
// title plate and a scrolling list of rows. A row sets the item before the
// change (left) against the item after it (right), with an arrow of the
// kind of change between them; pressing and holding either icon shows the
// comparison popup of the two, letting go hides it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/equip/EquipComparePopup.h"
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class HeroEquip;

class OneKeyPreview : public CenterLayout {
 public:
  static constexpr float kWidth = 580, kHeight = 420, kListWidth = 540, kListHeight = 340, kRowHeight = 110;
  static constexpr float kIconGap = 70;
  static constexpr const char* kPanel = "res/common/texture/background/bg_18.png";
  static constexpr const char* kTitlePlate = "res/common/texture/background/bg_name_6.png";
  static constexpr const char* kFlower = "res/common/texture/flower.png";
  static constexpr const char* kClose = "res/common/texture/button/close_btn.png";
  static constexpr const char* kClosePressed = "res/common/texture/button/close_btn_2.png";
  static constexpr const char* kEmptyFrame = "res/common/texture/normal_icon_board.png";
  static constexpr const char* kLvlPlate = "res/common/texture/background/bg_25.png";

  // One row: the items (none for an empty side), their shown levels, the
  // arrow picture and the comparison's kind and cost part.
  struct Row {
    int pos = 0;
    std::shared_ptr<HeroEquip> left, right;
    std::string arrow;        // empty: no arrow
    std::string compareKind;  // empty: no kind
    bool setCost = false;
    std::optional<EquipCompareCost> cost;
    std::map<int64_t, int64_t> returned;
    // What the row shows (for tests and the popup).
    std::shared_ptr<engine::ui::Widget> leftIcon, rightIcon;
    std::shared_ptr<engine::ui::ImageView> arrowImg;
  };

  const char* typeName() const override { return "OneKeyPreview"; }

  // The close button's work: the closing animation, the backdrop and the
  // margins clear at once, and the close event runs.
  void close();
  // The frame of an empty slot: the board with the slot's silhouette.
  static std::shared_ptr<engine::ui::Widget> createEmptyEquipByPos(int pos);
  // A level tag at the icon's lower right.
  static void _addStrenLvl(engine::ui::Widget& icon, int lvl);
  void onEquipIconTouch(size_t row, engine::ui::Widget& icon, engine::ui::TouchEventType phase);

  const std::vector<Row>& rows() const { return rows_; }
  engine::ui::ListView& listView() const { return *list_; }
  engine::ui::Text& titleLabel() const { return *title_; }
  engine::ui::Button& closeButton() const { return *closeBtn_; }
  engine::ui::Widget& panel() const { return *panel_; }
  EquipComparePopup* compare() const { return compare_.get(); }

 protected:
  OneKeyPreview(std::optional<ScreenRef> uiC, std::function<void()> closeEvent, int heroId, int heroLvl);
  void buildFrame(const std::string& title);
  void addHeading(const std::string& left, const std::string& right);
  void addRow(Row row);

  std::optional<ScreenRef> uiC_;
  int heroId_ = 0, heroLvl_ = 0;

 private:
  std::shared_ptr<engine::ui::Widget> rowIcon(size_t row, const std::shared_ptr<HeroEquip>& item, int pos);

  std::function<void()> closeEvent_;
  std::vector<Row> rows_;
  std::shared_ptr<engine::ui::Widget> panel_;
  std::shared_ptr<engine::ui::ListView> list_;
  std::shared_ptr<engine::ui::Text> title_;
  std::shared_ptr<engine::ui::Button> closeBtn_;
  std::shared_ptr<EquipComparePopup> compare_;
};

}  // namespace orv::app
