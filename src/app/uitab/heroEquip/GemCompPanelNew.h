#pragma once
// The whole line of a gem as compose rows (`GemCompItem`), top first: level
// 8 into 9 at the top, level 1 into 2 at the bottom. The rows are made one
// per 0.01 s by actions of the panel, kept hidden until the last exists and
// then shown together, scrolled to the gem's place. Each row sends its own
// request; a reply applied by the bag model comes back here, which refreshes
// every row (the made row plays its effect) and posts BAG_COM_GOODS and the
// compose sound. A level missing from the tables gives no row.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/UIControl.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class GemCompItem;

class GemCompPanelNew : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 360, kHeight = 530;
  static constexpr double kRowStep = 0.01;
  static constexpr const char* kFrame = "res/common/texture/background/bg_1.png";
  static constexpr const char* kInner = "res/common/texture/background/bg_2.png";

  explicit GemCompPanelNew(std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<GemCompPanelNew> create(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "GemCompPanelNew"; }

  // Shows the line of `gemId` and scrolls to its place.
  void setData(int64_t gemId);
  // (line * 10 + 8, line * 10 + 1): the first and last row's gem.
  static std::pair<int64_t, int64_t> getGemID(int64_t gemId);
  // Every row re-reads the bag; the one whose product is `madeId` plays.
  void refreshData(std::optional<int64_t> madeId);
  // The scroll place of a gem level, 0 the top and 100 the bottom.
  static float placeOf(int64_t gemId);

  engine::ui::ImageView* frameBg() const { return frameBg_.get(); }
  engine::ui::ListView* listView() const { return listView_.get(); }
  const std::vector<std::shared_ptr<GemCompItem>>& itemLst() const { return itemLst_; }
  bool initFlag() const { return initFlag_; }
  std::optional<int> addAttrID() const { return addAttrID_; }
  // How far the list is scrolled, 0 the top and 100 the bottom.
  float scrolledPercent() const;

 private:
  void build();
  // The row gems of the line of `gemId` that the tables know, top first.
  static std::vector<int64_t> rowGems(int64_t gemId);
  void startRows(std::vector<int64_t> gems, float place);
  void addRow(std::vector<int64_t> gems, size_t next, float place);
  void onReply(std::optional<int64_t> madeId);

  std::weak_ptr<UIControl> uiC_;
  std::shared_ptr<engine::ui::ImageView> frameBg_;
  std::shared_ptr<engine::ui::ListView> listView_;
  std::vector<std::shared_ptr<GemCompItem>> itemLst_;
  bool initFlag_ = false;
  std::optional<int> addAttrID_;
};

}  // namespace orv::app
