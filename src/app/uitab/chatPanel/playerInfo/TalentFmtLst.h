#pragma once
// Another player's chosen talents ("上阵天赋") as a row of 500 by 40: the
// caption, then one small icon per chosen talent, centred, 10 apart; while an
// icon is pressed the talent's description shows above it (below it when it
// would pass the top of the screen). A fill without any talent hides the row.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/models/talentM.h"
#include "app/uitab/battleReadyNew/TalentIconSmall.h"
#include "app/uitab/battleReadyNew/TalentTipPopup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class TalentFmtLst : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 500, kHeight = 40;
  static constexpr float kGap = 10;
  static constexpr float kDefaultIconSize = 40;
  static constexpr float kCaptionGap = 20;
  static constexpr int kDescZ = 1000;
  static constexpr const char* kPressSound = "res/common/sounds/effect/button/panel_3_open.mp3";
  // The most talents one record is read for (the selection has a few slots).
  static constexpr size_t kMaxEntries = 16;

  using IconTouch = std::function<void(TalentTipPopup& desc, TalentIconSmall& icon)>;

  explicit TalentFmtLst(float iconSize = kDefaultIconSize);
  static std::shared_ptr<TalentFmtLst> create(float iconSize = kDefaultIconSize);
  const char* typeName() const override { return "TalentFmtLst"; }

  // The server's SelTltSkls: a list of {ID, Lvl}; ID 0 is an empty choice.
  void setData(const nlohmann::json& list);
  void setIconTouchEvent(IconTouch handler) { iconTouchEvent_ = std::move(handler); }
  void setNoTitle();

  engine::ui::Text& caption() { return *caption_; }
  TalentTipPopup& desc() { return *desc_; }
  engine::ui::Widget* iconLayer() const { return iconLayer_.get(); }
  const std::vector<TalentIconSmallPtr>& icons() const { return icons_; }
  // The talent record behind an icon (same order as icons()).
  const Talent& talentOf(size_t i) const { return *talents_.at(i); }
  float iconSize() const { return size_; }

 private:
  void onIconTouch(size_t index, engine::ui::TouchEventType phase);
  void showDesc(size_t index);

  float size_;
  bool noTitle_ = false;
  std::shared_ptr<engine::ui::Text> caption_;
  std::shared_ptr<TalentTipPopup> desc_;
  engine::ui::WidgetPtr iconLayer_;
  std::vector<TalentIconSmallPtr> icons_;
  std::vector<std::unique_ptr<Talent>> talents_;
  IconTouch iconTouchEvent_;
};

}  // namespace orv::app
