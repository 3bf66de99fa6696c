#pragma once
// The item information popup's sections and rows. A section (LstViewItem)
// is 500 wide and 40 + 95 per row high; its first row-adding call writes its
// title, and each call adds one 470 by 85 row: a drop row (an instance that
// drops the item), an other-source row (a source kind), or a plain row of up
// to two item or hero slots. Rows that can be tapped take the owner screen,
// whose layer receives their toasts and the screens they open.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "app/uitab/common/goodsIcon/uiBagGoodsIcon.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "app/uitab/goodsInformation/insView.h"
#include "app/uitab/goodsSource/ProvenanceActions.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::goodsInformation {

inline constexpr float kRowWidth = 470, kRowHeight = 85;
inline constexpr const char* kRowPlate = "res/common/texture/background/bg_14.png";
inline constexpr engine::Color3B kOpenColor{215, 165, 76}, kOpenOutline{49, 50, 68};
inline constexpr engine::Color3B kClosedColor{37, 38, 56}, kClosedNote{69, 38, 43};

// A row's goods icon: the bag icon at side 60 with its count (above 1), no
// level tag and no compose tick; a finger on it feeds the popup's tooltip
// through INSTANCE_SHOW_INFO {id, isShow, x, y}, shown only inside the
// list's band.
class item : public engine::ui::Layout {
 public:
  static constexpr float kSide = 60, kBandLow = 90, kBandHigh = 367;
  explicit item(int64_t goodsId);
  static std::shared_ptr<item> create(int64_t goodsId, int64_t count);
  const char* typeName() const override { return "goodsInformation::item"; }
  void onFinger(engine::ui::TouchEventType phase);
  int64_t getId() const { return id_; }
  uiBagGoodsIcon& icon() { return *icon_; }

 private:
  int64_t id_;
  uiBagGoodsIconPtr icon_;
};

// A drop row: the instance's picture and its chapter and name; a tap on an
// open one records it and opens its battle preparation, then closes the
// popup; on a closed one it toasts.
class LstViewInsItem : public TouchActionImageView {
 public:
  LstViewInsItem(int insId, int64_t goodsID, std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<LstViewInsItem> create(int insId, int64_t goodsID, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "LstViewInsItem"; }
  void _initGotoIns();

  int insId;
  int64_t goodsID;
  bool isOpen = false;
  engine::ui::Text* chapterLab() const { return chapter_.get(); }
  engine::ui::Text* nameLab() const { return name_.get(); }
  engine::ui::Text* closedLab() const { return closed_.get(); }
  insView* view() const { return view_.get(); }

 private:
  void build();
  std::weak_ptr<UIControl> uiC_;
  std::shared_ptr<insView> view_;
  std::shared_ptr<engine::ui::Text> chapter_, name_, closed_;
};

// An other-source row: the kind's icon and sentence; a tap on an open one
// closes the popup and goes there, on a closed one it toasts.
class LstViewOtherItem : public TouchActionImageView {
 public:
  LstViewOtherItem(int provenanceType, std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<LstViewOtherItem> create(int provenanceType, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "LstViewOtherItem"; }
  void onTap();

  int provenanceType;
  std::optional<ProvenanceKind> OtherProCon;
  bool isOpen = false;
  engine::ui::Text* textLab() const { return text_.get(); }
  engine::ui::Text* closedLab() const { return closed_.get(); }

 private:
  void build();
  std::weak_ptr<UIControl> uiC_;
  std::shared_ptr<engine::ui::Text> text_, closed_;
};

class LstViewItem : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 500, kTitleHeight = 40, kRowStep = 95, kFirstRowDrop = 82.5f;
  static constexpr engine::Color3B kTitleColor{158, 160, 183};

  LstViewItem(int rows, std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<LstViewItem> create(int rows, std::weak_ptr<UIControl> uiC = {});
  const char* typeName() const override { return "goodsInformation::LstViewItem"; }

  struct Slot {
    int64_t id = 0;
    int64_t num = 1;     // items
    int color = 0;       // heroes
  };

  void isSource(int insId, int64_t goodsId);
  void isOtherProvenace(int kind, int64_t goodsId);
  void IsChipCom(int64_t chipId, int64_t needNum);
  void isEquipComChild(std::optional<Slot> a, std::optional<Slot> b);
  void isComEquip(std::optional<int64_t> a, std::optional<int64_t> b);
  void isHeroUpOwn(std::optional<Slot> a, std::optional<Slot> b);
  void isHeroUpNotOwn(std::optional<Slot> a, std::optional<Slot> b);
  void isEmpty();
  void isSourceMore(const std::string& text);

  int cNum = 0;
  bool isAddTitle = false;
  const std::string& titleText() const { return title_; }
  engine::Node* bg() const { return bg_.get(); }

 private:
  void addTitle(const std::string& text, bool ornaments = true);
  // Places a row as the next one.
  void placeRow(const engine::NodePtr& row);
  engine::NodePtr plainRow();
  void itemSlot(engine::Node& row, const Slot& s, bool left);
  void heroSlot(engine::Node& row, const Slot& s, bool left);
  void heroSection(const std::string& word, std::optional<Slot> a, std::optional<Slot> b);

  int rows_;
  std::weak_ptr<UIControl> uiC_;
  std::string title_;
  engine::NodePtr bg_;
};

}  // namespace orv::app::goodsInformation
