#pragma once
// Two rows of the result screens. The player row shows, on one line, the
// level, the experience gained (or the cap text), rank and score changes
// and the coins won; the item grid shows the items won, seven to a row,
// each popping in turn, and reports touches to the screen that owns its
// tooltip.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/battleSettlement/BonusVO.h"
#include "app/uitab/common/ListUI.h"
#include "app/uitab/common/PropUI.h"
#include "app/uitab/common/effect/AppearBases.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

struct SettlePlayerRecord {
  std::optional<int> lvl;
  std::optional<int64_t> exp;  // -1 at the level cap
  std::optional<int64_t> hgold, rank, score;
};

class SettlePlayerInfo : public BaseUI_CCS {
 public:
  static constexpr const char* kLvlIcon = "res/common/texture/lv_2.png";
  static constexpr const char* kExpIcon = "res/common/texture/exp.png";
  static constexpr const char* kCoinIcon = "res/common/texture/coin.png";
  static constexpr const char* kDownMark = "res/common/texture/decorate/superscript_3.png";
  static constexpr const char* kUpMark = "res/common/texture/decorate/superscript_2.png";
  static constexpr float kGap = 8;

  // `coinIcon` is the currency's icon (the coin unless a mode pays another).
  explicit SettlePlayerInfo(const SettlePlayerRecord& record, const std::string& coinIcon = kCoinIcon);
  static std::shared_ptr<SettlePlayerInfo> create(const SettlePlayerRecord& record,
                                                  const std::string& coinIcon = kCoinIcon);
  const char* typeName() const override { return "PlayerInfo"; }
  float getHeight() const;

  // The texts of the row, left to right (the tests read them).
  const std::vector<std::shared_ptr<engine::ui::Text>>& texts() const { return texts_; }
  const std::vector<std::shared_ptr<engine::ui::ImageView>>& icons() const { return icons_; }

 private:
  void addIcon(const std::string& path);
  void addText(const std::string& text, float size, engine::Color3B color = {255, 255, 255});
  void addChange(const std::string& title, int64_t value);

  float x_ = 0;
  std::vector<std::shared_ptr<engine::ui::Text>> texts_;
  std::vector<std::shared_ptr<engine::ui::ImageView>> icons_;
};

// What a touched item hands to the screen: its id and where the touch began;
// none when the touch ended.
struct SettlePropTouch {
  int64_t id = 0;
  engine::Vec2 point;
  engine::Node* item = nullptr;
};

class SettlePropList : public ListUI {
 public:
  static constexpr int kPerRow = 7;
  static constexpr float kSpace = 10;
  using ShowFn = std::function<void(const std::optional<SettlePropTouch>& info, bool show)>;

  explicit SettlePropList(const std::vector<BonusItem>& items);
  static std::shared_ptr<SettlePropList> create(const std::vector<BonusItem>& items);
  const char* typeName() const override { return "PropList"; }

  // The screen's tooltip step; without one a touch does nothing.
  void setController(ShowFn show) { *show_ = std::move(show); }
  float getHeight() const { return h_; }
  float getWidth() const { return w_; }
  const std::vector<std::shared_ptr<PropUI>>& icons() const { return icons_; }

 private:
  std::vector<std::shared_ptr<PropUI>> icons_;
  // Shared with the icons' touch steps, which hold it weakly.
  std::shared_ptr<ShowFn> show_ = std::make_shared<ShowFn>();
  float w_ = 0, h_ = 0;
};

}  // namespace orv::app
