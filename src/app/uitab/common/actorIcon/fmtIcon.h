#pragma once
// A line-up at a glance: a row of five slot frames 100 apart, slot 1 at the
// right end, each holding a hero icon scaled to the frame. As many frames
// show as the mode allows heroes at the player's level (at most five),
// packed at the left. Own heroes are drawn from the roster, another
// player's hero from the slot when it carries the hero in full, a hired one
// from the union's (or the tower run's) copy of its record, marked as hired.
// With health bars the row reads each hero's health from the climb tower
// run, or for a mine robbery from the mine's record of the robbery.
//
// An own slot whose hero is not in the roster keeps its frame empty (logged).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/models/FmtM.h"
#include "app/uitab/common/actorIcon/superActorIcon.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

struct FmtIconParams {
  bool showHP = false;
  std::optional<int> fmtType;  // the line-up type that sets the places shown
};

// One place of a line-up as the row takes it.
struct FmtIconSlot {
  int64_t PlayerID = 0;  // the owner: the player, or the member who lent the hero
  int64_t HeroID = 0;
  // Set together only when the slot describes another player's hero in full.
  std::optional<int64_t> Color, Star, Lvl;
  static FmtIconSlot of(const SlotRecord& r) { return {r.PlayerID, r.HeroID, {}, {}, {}}; }
};

class fmtIcon : public engine::ui::Layout {
 public:
  static constexpr int kSlots = 5;
  static constexpr float kStep = 100, kFirstX = 45, kY = 52;
  static constexpr float kIconScale = 100.0f / 110.0f;
  static constexpr const char* kFrame = "res/uitab/arena/icon_bg_blue.png";

  explicit fmtIcon(FmtIconParams params = {});
  explicit fmtIcon(int fmtType) : fmtIcon(FmtIconParams{false, fmtType}) {}
  static std::shared_ptr<fmtIcon> create(FmtIconParams params = {});
  static std::shared_ptr<fmtIcon> create(int fmtType);
  const char* typeName() const override { return "fmtIcon"; }

  // Fills the row from a line-up's places without gaps (at most five are
  // shown), then packs the frames (setBgHide).
  void setFmt(const std::vector<FmtIconSlot>& slots);
  // The same for formation records; `places`, when given, is the number of
  // frames shown instead of the one the level allows.
  void setFmt(const std::vector<SlotRecord>& heroes, std::optional<int> places = std::nullopt);
  // Shows as many frames as the player's level allows for the line-up type
  // and packs them at the left; call again when the player levels up.
  void setBgHide();
  // 100 per frame shown by 100.
  void setSelfContentSize();

  bool showHP() const { return showHP_; }
  std::optional<int> fmtType() const { return fmtType_; }
  int showNum() const { return showNum_; }
  // Frame and icon of slot k (1 to 5), and where the frame stands.
  engine::ui::ImageView& bg(int k) { return *bg_.at(static_cast<size_t>(k - 1)); }
  myActorIcon& icon(int k) { return *icon_.at(static_cast<size_t>(k - 1)); }
  engine::Vec2 pos(int k) const { return pos_.at(static_cast<size_t>(k - 1)); }
  // Whether hero k can be seen: its icon is shown in a shown frame.
  bool heroShown(int k) const;
  // The icons holding a hero after the last setFmt, in slot order.
  const std::vector<std::shared_ptr<myActorIcon>>& icons() const { return filled_; }
  // The width of the frames shown.
  float usedWidth() const { return kStep * static_cast<float>(showNum_); }

  // The icon record of a place: an own hero from the roster (none when it is
  // not there), a foreign hero in full from the slot, a hired one from the
  // union's or the tower run's record (the head and the marker alone when
  // neither holds it).
  static std::optional<HeroIconParams> heroOf(const FmtIconSlot& slot, std::optional<int> mode);
  // The older look-up of the line-up lists: none for a hired hero that no
  // record holds.
  static std::optional<HeroIconParams> paramsOf(const SlotRecord& slot, int mode = 0);
  // The health bars of a resolved hero: from the tower run (own heroes; the
  // fixed mercenary's last fight for another's), for a mine robbery from the
  // mine's record instead; full health and no energy without a record.
  static void addHealth(HeroIconParams& shown, const FmtIconSlot& slot, std::optional<int> mode);

 protected:
  // Shows frames 1 to n (at most five) packed at the left, hides the rest
  // with their icons, and sets the size.
  void packFrames(int n);
  std::vector<std::shared_ptr<engine::ui::ImageView>> bg_;
  std::vector<std::shared_ptr<myActorIcon>> icon_;
  std::vector<engine::Vec2> pos_;
  std::vector<std::shared_ptr<myActorIcon>> filled_;
  int showNum_ = kSlots;

 private:
  bool showHP_;
  std::optional<int> fmtType_;
  std::optional<int> places_;
};

using fmtIconPtr = std::shared_ptr<fmtIcon>;

}  // namespace orv::app
