#pragma once
// The result panels of a growth step: rows of values before and after the
// step joined by an arrow, under a title turning on its light. UpgradePanel
// grows with its rows (the team level-up); UpgradePanel2 is a fixed plate
// with a content area and a confirm button (star-up, VIP level-up and the
// quality-up panel).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class Hero;

// A shown value: a number or a text.
struct RowValue {
  std::string text;
  RowValue() = default;
  RowValue(int64_t n) : text(std::to_string(n)) {}  // NOLINT: numbers convert
  RowValue(int n) : text(std::to_string(n)) {}      // NOLINT
  RowValue(std::string s) : text(std::move(s)) {}  // NOLINT
  RowValue(const char* s) : text(s) {}             // NOLINT
  bool operator==(int64_t n) const { return text == std::to_string(n); }
  bool operator==(const RowValue&) const = default;
};

struct UpgradeRow {
  static constexpr const char* HERO_STAR = "HERO_STAR";
  static constexpr const char* HERO_EVOLVE = "HERO_EVOLVE";
  static constexpr const char* SKILL_INFO = "SKILL_INFO";

  std::string label;
  RowValue orign, curr;
  std::optional<std::string> info;
  std::string custom;  // "" for a value row, else one of the kinds above
  // Hero rows: the records before and after; skill rows: key and name.
  const Hero* orignHero = nullptr;
  const Hero* currHero = nullptr;
  std::string skill, title;

  // A value row.
  static UpgradeRow value(std::string label, RowValue orign, RowValue curr,
                          std::optional<std::string> info = std::nullopt) {
    UpgradeRow r;
    r.label = std::move(label);
    r.orign = std::move(orign);
    r.curr = std::move(curr);
    r.info = std::move(info);
    return r;
  }
};

namespace upgrade {
inline constexpr const char* kArrow = "res/common/texture/up_yellow.png";
inline constexpr const char* kStrip = "res/common/texture/background/bg_19.png";
inline constexpr const char* kActiveFrame = "res/common/texture/color/goods/4.png";
inline constexpr const char* kOtherFrame = "res/common/texture/color/goods/0.png";
// The frame of a skill key ("<unit>_<index>"): the active frame for a row
// with IsPassive 0, the other frame for any other row or none.
std::string skillFrameOf(const std::string& skillKey);
// A value row `width` wide; `shift` moves every column but the name right.
engine::NodePtr valueRow(float width, float shift, const UpgradeRow& row, bool withStrip);
}  // namespace upgrade

class UpgradePanel : public engine::ui::Layout {
 public:
  static constexpr float kDefaultWidth = 350;
  explicit UpgradePanel(std::optional<float> width = std::nullopt);
  const char* typeName() const override { return "UpgradePanel"; }

  void setData(const std::vector<UpgradeRow>& rows);
  engine::NodePtr createItem(const UpgradeRow& row, bool withStrip) const;
  engine::NodePtr createHeroInfoItem(const Hero* orign, const Hero* curr) const;
  engine::NodePtr createSkillItem(const std::string& skillKey, const std::string& title, const std::string& info,
                                  bool withStrip) const;
  float getWidth() const { return width_; }
  float getHeight() const { return height_; }
  // The rows as built, top first, and whether each carries its strip.
  const std::vector<engine::NodePtr>& rowNodes() const { return rowNodes_; }
  const std::vector<bool>& rowStrips() const { return rowStrips_; }
  engine::Node* title() const { return title_.get(); }

 protected:
  void build();
  std::string effect_title_path, effect_bg_path;

 private:
  float width_;
  float height_ = 0;
  std::vector<engine::NodePtr> rowNodes_;
  std::vector<bool> rowStrips_;
  engine::NodePtr title_;
};

class UpgradePanel2 : public engine::ui::Layout {
 public:
  static constexpr const char* kPlate = "res/uitab/uiSpeIns/textures/bg_1.png";
  static constexpr engine::Size kPlateSize{600, 540};
  UpgradePanel2(float width, std::string titlePath, std::string lightPath);
  const char* typeName() const override { return "UpgradePanel2"; }

  void setConfirmEvent(std::function<void()> fn) { confirmEvent_ = std::move(fn); }
  // What the confirm button's release does: the event when one is set.
  void runConfirm() {
    if (auto fn = confirmEvent_) fn();
  }
  // As UpgradePanel's, every column but the name 30 further right in English.
  engine::NodePtr createItem(const UpgradeRow& row, bool withStrip) const;
  engine::NodePtr createSkillItem(const std::string& skillKey, const std::string& title,
                                  const std::string& info) const;
  float width() const { return width_; }
  engine::ui::Layout& contentLayout() { return *contentLayout_; }
  NineEnabledButton& confirmBtn() { return *confirmBtn_; }
  engine::ui::ImageView& plate() { return *plate_; }

 private:
  void createUI(const std::string& titlePath, const std::string& lightPath);

  float width_;
  std::shared_ptr<engine::ui::ImageView> plate_;
  std::shared_ptr<engine::ui::Layout> contentLayout_;
  std::shared_ptr<NineEnabledButton> confirmBtn_;
  std::function<void()> confirmEvent_;
};

// The team level-up: level, stamina, stamina cap and hero level cap.
class TeamUpgradePanel : public UpgradePanel {
 public:
  // `teamLevel` is the level the hero cap rule reads: the player's level
  // when absent. The player record passes the new level, since the panel is
  // built before the record takes it.
  TeamUpgradePanel(std::vector<UpgradeRow> rows, std::optional<float> width, std::optional<int> teamLevel);
  static std::shared_ptr<TeamUpgradePanel> create(std::vector<UpgradeRow> rows,
                                                  std::optional<float> width = std::nullopt,
                                                  std::optional<int> teamLevel = std::nullopt) {
    return engine::make<TeamUpgradePanel>(std::move(rows), width, teamLevel);
  }
  const char* typeName() const override { return "TeamUpgradePanel"; }
  const std::vector<UpgradeRow>& rows() const { return rows_; }

 private:
  std::vector<UpgradeRow> rows_;
};

// The hero star-up (or awakening) result: the hero's cards before and after
// and the growth rows.
class StarUpgradePanel : public UpgradePanel2 {
 public:
  StarUpgradePanel(const Hero& hero, std::vector<UpgradeRow> rows, float width, bool isAwaken);
  ~StarUpgradePanel() override;
  static std::shared_ptr<StarUpgradePanel> create(const Hero& hero, std::vector<UpgradeRow> rows, float width = 420,
                                                  bool isAwaken = false) {
    return engine::make<StarUpgradePanel>(hero, std::move(rows), width, isAwaken);
  }
  const char* typeName() const override { return "StarUpgradePanel"; }
  const Hero* before() const { return before_.get(); }
  engine::Node* beforeCard() const { return cards_[0].get(); }
  engine::Node* afterCard() const { return cards_[1].get(); }

 private:
  std::unique_ptr<Hero> before_;
  engine::NodePtr cards_[2];
};

// The VIP level-up result.
class VipUpgradePanel : public UpgradePanel2 {
 public:
  // The privilege view of a level belongs to the VIP screens; until they
  // exist it is an empty node.
  static std::function<engine::NodePtr(int vipLvl, const std::string& mode)>& privilegeView();
  VipUpgradePanel(int vipLvl, float width);
  static std::shared_ptr<VipUpgradePanel> create(int vipLvl, float width = 420) {
    return engine::make<VipUpgradePanel>(vipLvl, width);
  }
  const char* typeName() const override { return "VipUpgradePanel"; }
  int vipLvl() const { return vipLvl_; }
  // The player's confirmation (the confirm button's release).
  void confirm();

 private:
  int vipLvl_;
};

}  // namespace orv::app
