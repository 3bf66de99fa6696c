#pragma once
// The season list of the ladder history: one button per season, newest on
// top, each opening into its six level-group buttons. At most one season is
// open; an open season has exactly one group chosen, and choosing a group
// posts LADDER_HISTORY {ssID, secID}, which the history screen answers with
// the scoreboard request.
//
// A season id comes from the server, so the list holds at most kMaxSeasons
// buttons: the newest ones, down to season 1 at the most.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app::ladderHistory {

class listButton;
class topButton;

// One level group of a season (1 to 6); its label is the group's level band.
class secondButton : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 110, kHeight = 42;
  static constexpr const char* kNormal = "res/common/texture/button/chex_box_4.png";
  static constexpr const char* kPressed = "res/common/texture/button/chex_box_3.png";
  static constexpr const char* kSound = "res/common/sounds/effect/button/panel_2_open.mp3";

  explicit secondButton(topButton& season);
  static std::shared_ptr<secondButton> create(topButton& season);
  const char* typeName() const override { return "ladderHistoryGroupButton"; }

  // The group (1 to 6) and its label "11-20组".
  void setBtnTitle(int group);
  // Chosen: highlighted, untouchable; the other groups of the season are
  // released; LADDER_HISTORY is posted.
  void openEvent();
  // Back to the normal look, touchable again.
  void closeEvent();

  int section() const { return section_; }
  bool highlight() const { return highlight_; }
  engine::ui::Button& button() { return *btn_; }
  // The label as shown ("51-60组").
  std::string title() const;

 private:
  void build();

  topButton& parent_;
  int section_ = 0;
  bool highlight_ = false;
  std::shared_ptr<engine::ui::Button> btn_;
};

// One season: its label button and, while open, its six group buttons with
// group 6 at the top.
class topButton : public engine::ui::Layout {
 public:
  static constexpr int kGroups = 6;
  static constexpr float kWidth = 125;
  static constexpr float kClosedHeight = 55, kOpenHeight = 30 + 50 * kGroups;
  static constexpr float kBtnW = 105, kBtnH = 51;
  static constexpr const char* kBtn = "res/common/texture/button/btn_1.png";
  static constexpr const char* kOpenOverlay = "res/common/texture/button/btn_chex.png";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/stone_open.mp3";
  static constexpr const char* kCloseSound = "res/common/sounds/effect/button/stone_close.mp3";

  explicit topButton(listButton& list);
  static std::shared_ptr<topButton> create(listButton& list);
  const char* typeName() const override { return "ladderHistorySeasonButton"; }

  // The season shown ("第5届") and the current season.
  void setBtnTitle(int64_t seasonID, int64_t maxID);
  // Opens: overlay shown, groups shown, group 6 chosen, every other open
  // season of the list closed.
  void openBtn();
  // Closes: overlay and groups hidden; the groups keep their chosen state
  // and nothing is sent.
  void closeBtn();
  float getWidth() const { return getContentSize().width; }
  float getHeight() const { return getContentSize().height; }

  int64_t seasonID() const { return seasonID_; }
  int64_t maxID() const { return maxID_; }
  bool highlight() const { return highlight_; }
  listButton& list() { return list_; }
  engine::ui::Button& button() { return *btn_; }
  engine::ui::ImageView& overlay() { return *overlay_; }
  // Group g from 1 to 6.
  secondButton& secBtn(int group) { return *secBtn_.at(static_cast<size_t>(group - 1)); }
  std::string title() const;

 private:
  void build();
  void layOut();

  listButton& list_;
  int64_t seasonID_ = 0, maxID_ = 0;
  bool highlight_ = false;
  std::shared_ptr<engine::ui::Button> btn_;
  std::shared_ptr<engine::ui::ImageView> overlay_;
  std::array<std::shared_ptr<secondButton>, kGroups> secBtn_{};
};

// The season list: a bouncing vertical list 125 x 430.
class listButton : public engine::ui::ListView {
 public:
  static constexpr float kWidth = 125, kHeight = 430;
  static constexpr int64_t kMaxSeasons = 200;

  listButton();
  static std::shared_ptr<listButton> create();
  const char* typeName() const override { return "ladderHistorySeasonList"; }

  // Buttons from season `maxSID` down (at most kMaxSeasons of them); a
  // season id below 1 counts as 1.
  void init(int64_t maxSID);

  // The button of a season; null when the list holds none.
  topButton* topBtn(int64_t seasonID) const;
  size_t seasonCount() const { return topBtn_.size(); }
  int64_t maxSID() const { return maxSID_; }
  // The open season, if any.
  topButton* openSeason() const;

  // Closes every open season but `keep`, then lays the list out again.
  void closeOthers(const topButton& keep);
  void relayout();

 private:
  int64_t maxSID_ = 0;
  std::map<int64_t, std::shared_ptr<topButton>> topBtn_;
};

}  // namespace orv::app::ladderHistory
