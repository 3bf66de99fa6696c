#pragma once
// The player's own past seasons ("我的榜单"): one row per season played,
// the last entry of the reply on top, odd seasons shaded; a reply without
// seasons shows the no-season picture instead.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/LifeToken.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {
class ladderHistoryScreen;
class UIControl;
}  // namespace orv::app

namespace orv::app::ladderHistory {

// One entry of MyRank, read with checked readers.
struct OwnSeason {
  int64_t seasonID = 0;
  std::optional<int64_t> lvlGroup, section, grade, rank, score;
};

// The entries of a MYRANK reply that read; none when the reply is refused
// whole (no list, or more than kMaxEntries). Unreadable entries are logged
// and left out.
std::optional<std::vector<OwnSeason>> readOwnSeasons(const nlohmann::json& reply);

// The result line of a season: "51-60组黄金II级第3名"; "—" when the
// season's group, grade or rank cannot be named.
std::string ownSeasonLine(const OwnSeason& entry);

// One past season, 570 x 40: "第" + id + "届战役" and the result line.
class eachSeason : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 570, kHeight = 40;
  static constexpr const char* kShade = "res/common/texture/background/bg_43.png";

  eachSeason();
  static std::shared_ptr<eachSeason> create();
  const char* typeName() const override { return "ladderHistorySeasonRow"; }

  void init();
  void setEachData(const OwnSeason& entry);

  int64_t seasonID() const { return seasonID_; }
  engine::ui::ImageView& bg() { return *bg_; }
  engine::ui::Text& seasonLab() { return *lab_[1]; }
  engine::ui::Text& desc() { return *desc_; }
  // "第5届战役" as shown.
  std::string seasonText() const;

 private:
  int64_t seasonID_ = 0;
  std::shared_ptr<engine::ui::ImageView> bg_;
  std::array<std::shared_ptr<engine::ui::Text>, 3> lab_{};
  std::shared_ptr<engine::ui::Text> desc_;
};

class myHistory {
 public:
  static constexpr size_t kMaxEntries = 1000;
  static constexpr const char* kNoSeason = "res/uitab/uiLadder/textures/no_season.png";

  myHistory();
  ~myHistory();
  myHistory(const myHistory&) = delete;
  myHistory& operator=(const myHistory&) = delete;

  // Keeps the screen, takes its own-seasons panel and list and registers
  // the reply on the hall's wrapper. The screen outlives this.
  void init(ladderHistoryScreen& parent);
  // Asks for the own seasons; sent each time the tab is chosen.
  void sendMsg();
  // The reply (what the registered handler runs).
  void onReply(const nlohmann::json& reply);

  int count() const { return count_; }
  int64_t num() const { return num_; }
  // The rows from the top of the list.
  std::vector<eachSeason*> rows() const;
  engine::ui::ImageView* noSeason() const { return noSeason_.get(); }

 private:
  void initEachSeason(const std::vector<OwnSeason>& seasons);
  void initData(const std::vector<OwnSeason>& seasons);
  void showNoSeason(bool on);

  ladderHistoryScreen* parent_ = nullptr;
  std::weak_ptr<UIControl> uiC_;
  std::weak_ptr<engine::ui::ListView> lst_;
  std::weak_ptr<engine::ui::Widget> panel_;
  int count_ = 1;
  int64_t num_ = 0;
  std::vector<std::shared_ptr<eachSeason>> eachSeason_;
  std::shared_ptr<engine::ui::ImageView> noSeason_;
  LifeToken alive_;
};

}  // namespace orv::app::ladderHistory
