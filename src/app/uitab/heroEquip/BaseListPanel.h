#pragma once
// The tabbed list panel of the stand-alone equipment screen: three tab
// buttons over three list views, one highlighted icon, an empty-list
// picture and an optional compose strip under the lists. The equipment
// and gem lists stand on it; each decides what its pages show (setState).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/EmptyListNote.h"
#include "app/uitab/common/equip/EquipUI.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class CompEnterPanel;
class CustomButton;

class BaseListPanel : public engine::ui::Layout {
 public:
  static constexpr float WIDTH = 438, HEIGHT = 530;
  static constexpr float kTabWidth = 120, kTabHeight = 51, kTabTitleSize = 22;
  static constexpr float kTabRow = 70;  // the tab row's height from the top edge
  static constexpr float kStripHeight = 100, kStripInset = 70;
  static constexpr const char* kBackground = "res/common/texture/background/bg_2.png";
  static constexpr const char* kDivider = "res/common/texture/division_gray.png";
  static constexpr const char* kTabNormal = "res/common/texture/button/btn_1.png";
  static constexpr const char* kTabPressed = "res/common/texture/button/btn_chex.png";
  static constexpr const char* kCompMarker = "res/common/texture/decorate/marker_1.png";
  static constexpr const char* kGuideAllTab = "AllEquip";
  using ChangeMenuCallBack = std::function<void(int page)>;

  // `type` absent: the equipment variant; given (any value): the gem variant.
  explicit BaseListPanel(std::optional<int> type);
  ~BaseListPanel() override;
  // A built panel of the base alone (the variants build themselves).
  static std::shared_ptr<BaseListPanel> create(std::optional<int> type = std::nullopt);
  const char* typeName() const override { return "BaseListPanel"; }

  // What each variant shows on a page; the base does nothing.
  virtual void setState(int page);

  // Draws tab `page` pressed and the others normal; false when `page` was
  // selected already, else shows only list `page` and answers true.
  bool setSelectedPageID(int page);
  std::optional<int> getSelectedPageID() const { return selectedPageID_; }

  void setMarker(std::optional<int64_t> itemId) { marker_ = itemId; }
  std::optional<int64_t> getMarker() const { return marker_; }
  void setChangeMenuCallBack(ChangeMenuCallBack callback) { changeMenuCallBack_ = std::move(callback); }

  // Highlights `icon` (the previous one loses it); none removes the highlight.
  void select(EquipUI* icon);
  EquipUI* selectTarget() const { return selectTarget_.lock().get(); }

  void setCompMarkerVisible(bool visible);
  // Replaces any previous strip (and the compose marker) by a strip for
  // `itemId` under the lists it shortens; nothing without an item (an id
  // of 0 names none either).
  void addCompEnter(std::optional<int64_t> itemId, const std::string& text,
                    std::function<void(const EquipUIEvent&)> callback);
  void removeCompEnter();
  // Says over the shown page's list why it lists nothing (the words of
  // remindText), or takes the line away.
  void setRemindVisible(bool visible);
  // The line an empty page shows (looked up).
  virtual std::string remindText(int page) const;

  // ---- what it shows ----
  engine::ui::ListView* list(int page) const;
  CustomButton* tab(int page) const;
  engine::ui::ImageView* line2() const { return line2_.get(); }
  engine::ui::ImageView* compMarker() const { return compMarker_.get(); }
  const EmptyListNote& remind() const { return remind_; }
  CompEnterPanel* compEnter() const { return compEnter_.get(); }
  bool isGemVariant() const { return type_.has_value(); }

 protected:
  // Builds the background, the dividers, the lists and the tabs; run once
  // after construction, when the panel can hand out weak references to itself.
  void build();
  void initMenu();

  // Where the lists stand under the tab row: `height` tall from `bottom`,
  // `shortHeight` with the strip, which shortens the first `stripLists`
  // lists from the bottom and sits centred in the room it takes.
  struct ListFrame {
    float x = 0, bottom = 0, width = WIDTH;
    float height = HEIGHT - kTabRow, shortHeight = HEIGHT - kTabRow - kStripHeight;
    int stripLists = 2;
  };
  // Places every list in `frame` (a variant may move list 3 afterwards);
  // call it before the strip is added.
  void setListFrame(const ListFrame& frame);
  float fullListHeight() const { return frame_.height; }

  std::optional<int> type_;
  std::array<std::shared_ptr<engine::ui::ListView>, 3> lv_;
  std::array<std::shared_ptr<CustomButton>, 3> btnGroup_;
  std::shared_ptr<engine::ui::ImageView> line1_, line2_, bg_, compMarker_;
  EmptyListNote remind_;
  std::shared_ptr<CompEnterPanel> compEnter_;
  std::optional<int> selectedPageID_;
  std::optional<int64_t> marker_;
  ChangeMenuCallBack changeMenuCallBack_;
  std::weak_ptr<EquipUI> selectTarget_;

 private:
  ListFrame frame_;
  void onTab(int page);
  void setListHeights(float height);
};

}  // namespace orv::app
