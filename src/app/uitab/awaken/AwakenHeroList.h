#pragma once
// The hero chooser of the awakening screen: every eligible hero, the
// awakened ones under their heading first, then those waiting for their
// first awakening, five to a row. The heroes are read once, when the chooser
// is built. Icons are made only for rows that have come into view, one every
// 0.05 s; that work belongs to the row and stops with it.
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "app/uitab/common/actorIcon/HeroIconParams.h"
#include "engine/ui/Layout.h"

namespace orv::engine::ui {
class ListView;
class ImageView;
}  // namespace orv::engine::ui

namespace orv::app {

class AwakenHeroPanel;

class AwakenHeroList : public engine::ui::Layout {
 public:
  static constexpr const char* kPlate = "res/common/texture/background/bg_18.png";
  static constexpr const char* kFlower = "res/common/texture/flower.png";
  static constexpr const char* kClose = "res/common/texture/button/close_btn.png";
  static constexpr const char* kClosePressed = "res/common/texture/button/close_btn_2.png";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static constexpr const char* kCloseSound = "res/common/sounds/effect/button/panel_2_close.mp3";
  static constexpr float kPlateWidth = 630, kPlateHeight = 410, kListWidth = 615, kListHeight = 395;
  static constexpr float kHeadingHeight = 50, kAwakenedRow = 170, kWaitingRow = 150;
  // Five icons of 110 points a row, each drawn a little larger but still
  // short of the gap, so that neighbours stand apart and a finger tells them
  // apart (at 1.15 their frames crossed).
  static constexpr float kIconGap = 122, kIconScale = 1.05f, kAwakenedLift = 30, kFlowerGap = 10;
  static constexpr double kIconStep = 0.05, kGrowSeconds = 0.25, kSettleSeconds = 0.07;
  static constexpr int kPerRow = 5;
  static constexpr uint8_t kBackdropOpacity = 130;

  // One row of up to five icons, filled once.
  class Row : public engine::ui::Layout {
   public:
    const char* typeName() const override { return "AwakenHeroRow"; }
    std::vector<HeroIconParams> toPlace;
    bool awakened = false;
    bool filled = false;
    int placed = 0;
  };

  explicit AwakenHeroList(std::weak_ptr<AwakenHeroPanel> heroArea);
  static std::shared_ptr<AwakenHeroList> create(std::weak_ptr<AwakenHeroPanel> heroArea);
  const char* typeName() const override { return "AwakenHeroList"; }

  void loadItemLayout();
  std::optional<HeroIconParams> getItemParams();
  void scrollingEvent();
  // The opening's end: the first two rows not filled yet.
  void onOpened();
  // An icon's release.
  void choose(int heroId);
  void close();

  // ---- state ----
  const std::vector<std::shared_ptr<Row>>& rows() const { return rows_; }
  engine::ui::ListView* list() const { return list_.get(); }
  engine::ui::Layout* plate() const { return plate_.get(); }
  engine::ui::Widget* closeButton() const { return close_.get(); }
  // The heading texts, in list order.
  const std::vector<std::string>& headings() const { return headings_; }

 private:
  void build();
  void addHeading(const std::string& key);
  void addRows(size_t heroes, bool awakened);
  void fillRow(const std::shared_ptr<Row>& row);
  void placeNext(const std::shared_ptr<Row>& row);

  std::weak_ptr<AwakenHeroPanel> heroArea_;
  std::deque<HeroIconParams> awakened_, waiting_;
  size_t awakenedCount_ = 0, waitingCount_ = 0;
  std::shared_ptr<engine::ui::Layout> plate_;
  std::shared_ptr<engine::ui::ListView> list_;
  std::shared_ptr<engine::ui::Widget> close_;
  std::vector<std::shared_ptr<Row>> rows_;
  std::vector<std::string> headings_;
};

}  // namespace orv::app
