#pragma once
// The panel of every activity type without a panel of its own, and of the
// text-only activities: the activity's two descriptions as scrolling text
// in a framed box under a "tips" caption. A second description that is a
// web address becomes a link row and brings the bottom-bar button that opens
// it; the reward list of the template stays empty.
#include <memory>
#include <string>
#include <vector>

#include "app/uitab/activity/content/base/ActivityContentTemplateOne.h"
#include "app/uitab/common/EmptyListNote.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {
class specialLabel;
}

namespace orv::app::activityUi {

class ContentCommon : public ActivityContentTemplateOne {
 public:
  static constexpr const char* kBoxPath = "res/common/texture/background/bg_50.png";
  static constexpr float kBoxW = 510, kBoxH = 320;
  static constexpr float kListW = 470, kListH = 275;
  static constexpr float kLabFont = 20;
  static constexpr float kLabLeft = 8, kLabWrapLess = 10;
  static constexpr float kCaptionFont = 20, kCaptionGap = 6;
  static constexpr engine::Color3B kLinkCyan{0, 255, 255};
  // What the tips box says for an activity that gives no description.
  static constexpr const char* kNoTipsText = "这个活动没有更多提示";

  using ActivityContentTemplateOne::ActivityContentTemplateOne;
  const char* typeName() const override { return "ContentCommon"; }

  void setData(ActivityObjBase* dataObj) override;
  // A text row: green, shadowed, wrapped to the list.
  void addLab(const std::string& text);
  // The same row in cyan with an underline; a release on it opens the
  // second description.
  void addLinkLab(const std::string& text);
  // Whether the second description opens as a web page: only an http or
  // https address does; any other text stays a plain row.
  static bool isLinkText(const std::string& desc2);

  engine::ui::Text* labCaption() const { return labCaption_.get(); }
  engine::ui::ImageView* box() const { return box_.get(); }
  engine::ui::ListView* labList() const { return labList_.get(); }
  engine::ui::Button* goBtn() const { return goBtn_.get(); }
  // The rows of labList in order, and which of them are links.
  const std::vector<std::shared_ptr<specialLabel>>& rowLabels() const { return rowLabels_; }
  const std::vector<bool>& rowIsLink() const { return rowIsLink_; }
  const EmptyListNote& noTipsNote() const { return noTips_; }

 protected:
  void doInit() override;
  void doCountDonw() override;
  void initLab();
  void initUI();
  void initListView();
  // Caption and box under the top block, whose height setData fixes.
  void placeBox();
  void openDesc2() const;
  // The descriptions as rows of the tips box.
  void showDescriptions(const ActivityObjBase& obj);

 private:
  std::shared_ptr<engine::ui::Layout> addRow(const std::string& text, engine::Color3B color);

  engine::ui::TextPtr labCaption_;
  std::shared_ptr<engine::ui::ImageView> box_;
  std::shared_ptr<engine::ui::ListView> labList_;
  engine::ui::ButtonPtr goBtn_;
  std::vector<std::shared_ptr<specialLabel>> rowLabels_;
  std::vector<bool> rowIsLink_;
  EmptyListNote noTips_;
  bool descShown_ = false;
};

}  // namespace orv::app::activityUi
