#pragma once
// One row of the equipment tab's lists, cut from the layout's hidden row
// template: it binds the row's named pieces, gives them their first looks
// and hands touches on the row's background to a callback (the lists open
// the comparison popup through it). Both rows show the item's icon, its name,
// the count held and a labelled button; the base builds those. A piece the
// template lacks is logged once per row and left out.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Widget.h"

namespace orv::engine::ui {
class ImageView;
class Text;
}  // namespace orv::engine::ui

namespace orv::app {

class uiBagGoodsIcon;

// A touch on a row's background or on a grid icon. The target is the row
// (none for grid icons); `pressed` is whatever was pressed, so the popup
// can close should it leave the scene mid-press.
struct EquipListTouch {
  engine::ui::TouchEventType eventType = engine::ui::TouchEventType::Began;
  std::shared_ptr<engine::Node> target;
  std::shared_ptr<engine::Node> pressed;
};

// What a row's button asks for: "err" (with the reason), "com",
// "showSource", "dress" or "replace".
struct EquipListClick {
  int equipID = 0;
  std::string clickType;
  std::string useErrStr;
  int64_t hasNum = 0;     // recommended rows: the count held
  bool getUseLvl = true;  // recommended rows: the hero has reached the use level
  int equipLvl = 0;       // recommended rows: the use level
};

class heroEquipLstItemBase {
 public:
  using BgTouch = std::function<void(const EquipListTouch&)>;
  using ClickEvent = std::function<void(const EquipListClick&)>;
  static constexpr const char* kRowTemplate = "Panel_goods_recomm_item";
  static constexpr const char* kRedMarker = "res/common/texture/red_alpha_marker.png";
  static constexpr float kEnglishButtonWiden = 10;
  static constexpr float kTextSize = 22, kLineSize = 18;

  explicit heroEquipLstItemBase(std::shared_ptr<engine::ui::Widget> row);
  virtual ~heroEquipLstItemBase();
  heroEquipLstItemBase(const heroEquipLstItemBase&) = delete;
  heroEquipLstItemBase& operator=(const heroEquipLstItemBase&) = delete;

  // Until one is set, background touches are ignored.
  void setBgTouchEvent(BgTouch callback) { *bgTouch_ = std::move(callback); }
  void setClickEvent(ClickEvent callback) { click_ = std::move(callback); }

  const std::shared_ptr<engine::ui::Widget>& row() const { return row_; }
  engine::ui::Widget* itemHolder() const { return item_; }
  engine::ui::Widget* button() const { return btn_; }
  engine::ui::Widget* background(int n) const { return n >= 1 && n <= 3 ? bg_[n - 1] : nullptr; }
  engine::ui::Widget* infoArea() const { return info_; }
  engine::ui::Widget* infoBacking(int n) const { return n == 1 ? infoBg1_ : n == 2 ? infoBg2_ : nullptr; }
  engine::ui::Widget* touchArea() const { return touch_; }
  engine::ui::Text* nameLab() const { return name_.get(); }
  engine::ui::Text* countLab() const { return count_.get(); }
  engine::ui::Text* actionLab() const { return action_.get(); }
  uiBagGoodsIcon* icon() const { return icon_.get(); }
  engine::ui::ImageView* redMarker() const { return red_.get(); }

 protected:
  // What a release of the row's button does.
  virtual void onButton() = 0;
  // Shows the normal (true) or the not-usable looks of the row.
  void setUsableLook(bool usable);
  // Calls the click callback, when one is set.
  void report(const EquipListClick& click) const;
  // The item's icon in the row's item holder, without a count.
  void showIcon(int id);
  // The count held after the "拥有" caption: red "0" when none.
  void showHeld(int64_t held);
  // The red marker over the icon of an item the hero cannot use yet.
  void markUnusable(bool unusable);
  // The text on the button.
  void setAction(const std::string& word);

  std::shared_ptr<engine::ui::Widget> row_;
  engine::ui::Widget *item_ = nullptr, *btn_ = nullptr, *info_ = nullptr, *infoBg1_ = nullptr, *infoBg2_ = nullptr,
                     *touch_ = nullptr;
  engine::ui::Widget* bg_[3] = {nullptr, nullptr, nullptr};
  std::shared_ptr<engine::ui::Text> name_, ownCaption_, count_, action_;
  std::shared_ptr<uiBagGoodsIcon> icon_;
  std::shared_ptr<engine::ui::ImageView> red_;
  // Expires with the row: the button's and the guide's callbacks check it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 private:
  void bindTemplate();
  void buildLabels();

  std::shared_ptr<BgTouch> bgTouch_ = std::make_shared<BgTouch>();
  ClickEvent click_;
};

// Shared bits of the list rows.
namespace equipListText {
// A count as the lists write it: 10000 and above as whole ten-thousands and "万".
std::string countText(int64_t n);
// The goods name in the build's language.
std::string goodsName(int id);
// A left-aligned row label of that size and colour, added to `parent` when given.
std::shared_ptr<engine::ui::Text> rowLabel(engine::Node* parent, float size, engine::Color3B colour, bool outline);
}  // namespace equipListText

}  // namespace orv::app
