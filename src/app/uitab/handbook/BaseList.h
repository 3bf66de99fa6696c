#pragma once
// Stacking lists of the catalogue (the mailbox uses them too).
//
// BaseList places items left to right, `row` to a row, each row below the
// deepest item so far; items hang below the list's origin, so its content
// size is (width, -depth): whoever places a list lifts it by its depth.
// MainMenuList is a radio list of the catalogue's three main menus, KeyList
// the same list filled from key records with an arrow beside the pressed
// key; buttons beyond the keys shown are disabled and wait to be reused.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/common/button/CustomButton.h"
#include "app/uitab/handbook/HandBookProp.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class BaseList : public engine::ui::Layout {
 public:
  BaseList(std::optional<float> row, std::optional<float> col, std::optional<float> spaceX,
           std::optional<float> spaceY);
  static std::shared_ptr<BaseList> create(std::optional<float> row = std::nullopt,
                                          std::optional<float> col = std::nullopt,
                                          std::optional<float> spaceX = std::nullopt,
                                          std::optional<float> spaceY = std::nullopt);
  const char* typeName() const override { return "BaseList"; }

  // Appends and places an item (a new empty layout when none); gaps given
  // here apply to this item only.
  engine::NodePtr addItem(engine::NodePtr item = nullptr, std::optional<float> spaceX = std::nullopt,
                          std::optional<float> spaceY = std::nullopt);
  void removeLastItem();
  // The extent recorded on item `count` (0 and 0 below 1).
  void reSize(int count);
  const std::vector<engine::NodePtr>& getChilds() const { return childs_; }

  int row() const { return row_; }
  float w() const { return w_; }
  float h() const { return h_; }
  float curX() const { return curX_; }
  float curY() const { return curY_; }

 private:
  struct Extent {
    float w = 0, h = 0;
  };
  int row_ = 1;
  std::optional<float> col_;
  float spaceX_ = 0, spaceY_ = 0;
  std::vector<engine::NodePtr> childs_;
  std::vector<Extent> extents_;
  float w_ = 0, h_ = 0, curX_ = 0, curY_ = 0;
};

class MainMenuList : public BaseList {
 public:
  using Callback = std::function<void(int position)>;
  static constexpr const char* kNormal = "res/common/texture/button/chex_box_1.png";
  static constexpr const char* kPressed = "res/common/texture/button/chex_box_2.png";

  MainMenuList(std::optional<float> row, std::optional<float> col, std::optional<float> spaceX,
               std::optional<float> spaceY, Callback callback);
  static std::shared_ptr<MainMenuList> create(std::optional<float> row, std::optional<float> col,
                                              std::optional<float> spaceX, std::optional<float> spaceY,
                                              Callback callback);
  const char* typeName() const override { return "MainMenuList"; }

  virtual void select(int position);
  void setDefaultSelect(int position) { select(position); }
  std::optional<int> selectedID() const { return selectedID_; }
  CustomButton* button(int position) const;
  // The stacked box that holds button `position`.
  engine::ui::Widget* holder(int position) const;

 protected:
  static engine::NodePtr holderOf(const std::shared_ptr<CustomButton>& b);
  void build();
  std::optional<int> selectedID_;
  Callback callback_;
};

class KeyList : public MainMenuList {
 public:
  static constexpr const char* kArrow = "res/common/texture/button/chex_box_arrow.png";
  static constexpr float kKeyWidth = 115, kKeyHeight = 46;

  KeyList(std::optional<float> row, std::optional<float> col, std::optional<float> spaceX,
          std::optional<float> spaceY, Callback callback);
  static std::shared_ptr<KeyList> create(std::optional<float> row, std::optional<float> col,
                                         std::optional<float> spaceX, std::optional<float> spaceY, Callback callback);
  const char* typeName() const override { return "KeyList"; }

  // Shows one button per key; the same list object twice does nothing.
  void setData(const std::vector<HandBookKey>* keys, std::optional<float> fontSize = std::nullopt);
  void select(int position) override;
  const std::vector<HandBookKey>* data() const { return data_; }
  engine::ui::ImageView& pointImg() { return *pointImg_; }
  // Buttons enabled now.
  int shownKeys() const { return shown_; }

 private:
  const std::vector<HandBookKey>* data_ = nullptr;
  std::shared_ptr<engine::ui::ImageView> pointImg_;
  int shown_ = 0;
};

}  // namespace orv::app
