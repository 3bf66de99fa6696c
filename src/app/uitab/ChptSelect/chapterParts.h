#pragma once
// The small pieces around a chapter page: the page picture, the dot index of
// the pages, the chapter title on the title plate and the bobbing arrow over
// the next stage to fight.
#include <array>
#include <memory>
#include <vector>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app {

class chapterInstView;

// A chapter's page picture: a 900 x 460 layout with the chapter's picture at
// its lower left corner, and a road image that stays empty.
class chapterView : public engine::ui::Layout {
 public:
  static constexpr const char* kBgDir = "res/uitab/uiChptSelect/textures/bg_road/";
  static constexpr float kWidth = 900, kHeight = 460;

  chapterView();
  static std::shared_ptr<chapterView> create();
  const char* typeName() const override { return "chapterView"; }
  static std::string bgFile(int chapter);

  void setBg(int chapter);
  void setRoad(int) {}
  void setRoadPos(engine::Vec2 position);
  engine::ui::ImageView* bg() const { return bg_.get(); }

 private:
  std::shared_ptr<engine::ui::ImageView> bg_, road_;
};

// A 900 x 50 strip of dots, one per page, the current one marked.
class chapterIndex : public engine::ui::Layout {
 public:
  static constexpr const char* kDot = "res/uitab/uiChptSelect/textures/index_bg.png";
  static constexpr const char* kSel = "res/uitab/uiChptSelect/textures/index_sel.png";
  static constexpr float kGap = 20, kY = 30, kCentre = 460;

  chapterIndex();
  static std::shared_ptr<chapterIndex> create();
  const char* typeName() const override { return "chapterIndex"; }

  void initIndex(int n);
  // Dot i (from 1) shows its mark, the others none.
  void setSelIndex(int i);
  void removeIndex();
  int dotCount() const { return static_cast<int>(dots_.size()); }
  // The dot whose mark shows, 0 for none.
  int selected() const;
  engine::Vec2 dotPosition(int i) const;

 private:
  std::vector<std::shared_ptr<engine::ui::ImageView>> dots_, sels_;
};

// The chapter's number and name side by side about the title's origin: the
// number in the gold number font, the name the chapter table's text in the
// player's language, shrunk to stay on the title's plate.
class chapterTitle : public engine::ui::Layout {
 public:
  static constexpr const char* kNumberFont = "res/common/fonts/rank_number.fnt";
  static constexpr float kGap = 5, kNameSize = 30;
  // The plate's part right of the title's origin, less the gap and its rim.
  static constexpr float kNameFitWidth = 215;
  static constexpr double kInTime = 1.0, kFadeOut = 0.7, kFadeIn = 0.5;

  chapterTitle();
  static std::shared_ptr<chapterTitle> create();
  const char* typeName() const override { return "chapterTitle"; }

  void setTitle(int chapter);
  int chapter() const { return chapter_; }
  // Both parts from transparent to opaque over 1 s.
  void aciton();
  void outAction();
  void inAction();
  engine::ui::TextBMFont* num() const { return num_.get(); }
  engine::ui::Text* nameText() const { return nameText_.get(); }

 private:
  void place();
  // What fades in and out: the number and the name.
  std::array<engine::Node*, 2> parts() const;
  std::shared_ptr<engine::ui::TextBMFont> num_;
  std::shared_ptr<engine::ui::Text> nameText_;
  int chapter_ = 0;
};

// The arrow over the next stage's node, jumping in place for ever.
class chapterArrow : public engine::ui::ImageView {
 public:
  static constexpr const char* kPicture = "res/common/texture/arrow_select.png";
  static constexpr float kJump = 10;

  chapterArrow();
  static std::shared_ptr<chapterArrow> create();
  const char* typeName() const override { return "chapterArrow"; }

  // Stands the arrow on the node, raised by the node's height; nothing for
  // no node. The node may lie on any page: the arrow is placed where the
  // node shows while its page is the current one of its page view.
  void setPos(const chapterInstView* node);
  // The node it was last put on (0, 0 for none).
  std::pair<int, int> target() const { return target_; }

 private:
  std::pair<int, int> target_{0, 0};
};

}  // namespace orv::app
