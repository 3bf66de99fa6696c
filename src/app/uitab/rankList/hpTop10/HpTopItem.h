#pragma once
// The row base of the leaderboards: one player's row, 700 x 110, with the
// rank number, the head (avatar with level) and VIP badge under it, the
// nickname and the key value on the upper line and the union on the lower
// one. A completed tap opens the player-info popup; touches pass on to the
// list so that it scrolls under a finger landing on a row.
//
// A derived row replaces some of the steps below (all virtual) and may
// re-title powerTitleLab and reuse powerLab for its value:
// - _initIcon: the head (a hero icon, a union logo);
// - _initRankLab: the labels (call the base's, then re-title);
// - setRankData: fill the row from a row record (call the base's for the
//   player rows, or fill its own parts);
// - setRankKeyLab: the key value (the base shows Power);
// - addEvent: the tap (the base opens the player-info popup with the
//   source record below);
// - rowHeight: the height by which the list stacks rows (110).
// bgShow is shared by every row.
//
// Rows are made through create<Row>(uiC): the constructor only keeps the
// screen's wrapper; init builds the parts.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app {

class ActorIcon;
class UIControl;

class HpTopItem : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 700, kHeight = 110;
  static constexpr float kBgW = 685, kBgH = 100;
  static constexpr const char* kRankFont = "res/common/fonts/rank_number.fnt";
  static constexpr const char* kVipBg = "res/common/texture/background/bg_name_4_1.png";
  static constexpr const char* kVip = "res/common/texture/VIP.png";

  explicit HpTopItem(std::weak_ptr<UIControl> uiC);
  ~HpTopItem() override;
  template <class Row = HpTopItem>
  static std::shared_ptr<Row> create(std::weak_ptr<UIControl> uiC) {
    return std::make_shared<Row>(std::move(uiC));
  }
  const char* typeName() const override { return "HpTopItem"; }

  // Builds the background, head, rank number, labels and the tap, in that order.
  virtual void init();
  // Fills the row from a row record carrying Rank (its position from 1).
  // A record whose PlayerIf does not read shows what could be read, logged.
  virtual void setRankData(const nlohmann::json& row);
  // The height by which the list stacks rows; known from construction on.
  virtual float rowHeight() const { return kHeight; }

  // The background of a rank: its own plates for 1, 2 and 3, one for the rest.
  void bgShow(int64_t rank);
  static const char* bgOfRank(int64_t rank);

  // What the tap passes to the player-info popup (none for the plain rows).
  std::optional<nlohmann::json> sourceRecord() const;

  // ---- parts (none before init) ----
  engine::ui::ImageView* bg() const { return bg_.get(); }
  const std::string& bgTexture() const { return bgTexture_; }
  engine::ui::TextBMFont* rankLab() const { return rankLab_.get(); }
  ActorIcon* icon() const { return icon_.get(); }
  engine::ui::ImageView* vipBg() const { return vipBg_.get(); }
  engine::ui::Text* vipLab() const { return vipLab_.get(); }
  engine::ui::Text* name() const { return name_.get(); }
  engine::ui::Text* powerTitleLab() const { return powerTitleLab_.get(); }
  engine::ui::Text* powerLab() const { return powerLab_.get(); }
  engine::ui::Text* unionTitleLab() const { return unionTitleLab_.get(); }
  engine::ui::Text* unionLab() const { return unionLab_.get(); }
  // The player shown; none until a row record named one.
  const std::optional<int64_t>& playerID() const { return playerID_; }

  // Set by the invasion row ("evil" and its kill count) and by the union
  // damage row (the row record with MaxDmg and HeroInfo).
  std::string itemType;
  std::optional<int64_t> KillNum;
  std::optional<nlohmann::json> itemData;

 protected:
  virtual void setBg();
  virtual void _initIcon();
  virtual void _initFontLab();
  virtual void _initRankLab();
  virtual void setRankKeyLab(const nlohmann::json& row);
  virtual void addEvent();
  // Opens the player-info popup for playerID with sourceRecord.
  void openPlayerInfo() const;
  // Places a caption and its value on one line: the caption ends where the
  // value begins.
  static void layCaption(engine::ui::Text& caption, engine::ui::Text& value);

  std::weak_ptr<UIControl> uiC_;
  std::shared_ptr<engine::ui::ImageView> bg_;
  std::string bgTexture_;
  std::shared_ptr<engine::ui::TextBMFont> rankLab_;
  std::shared_ptr<ActorIcon> icon_;
  std::shared_ptr<engine::ui::ImageView> vipBg_, vipImg_;
  std::shared_ptr<engine::ui::Text> vipLab_;
  std::shared_ptr<engine::ui::Text> name_, powerTitleLab_, powerLab_, unionTitleLab_, unionLab_;
  std::optional<int64_t> playerID_;
};

using HpTopItemPtr = std::shared_ptr<HpTopItem>;

}  // namespace orv::app
