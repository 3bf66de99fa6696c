/*
 * Assembles the shared parts of a result panel and keeps its value runs aligned when their texts
 * change. A derived constructor adds the lines and the confirm button; its setters then rewrite
 * single runs, found by the ids remembered in addChangeLine and addGoldLine. Since a new text has
 * a new width, everything to its right is placed again from left to right. The change and gold
 * setters therefore need their line to have been added first.
 */
#include "app/uitab/common/pvp/PvpResultPanel.h"

#include <cstdlib>

#include "app/uitab/common/PlateWord.h"
#include "app/uitab/common/button/ButtonStyles.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

PvpResultPanel::PvpResultPanel(Size size, const char* titlePicture, const char* glowPicture)
    : glowPicture_(glowPicture), size_(size) {
  setContentSize(size);
  setAnchorPoint({0.5f, 0.5f});
  NineSliceParams p;
  p.path = kPlate;
  p.width = size.width;
  p.height = size.height;
  bg_ = NineEnabledImageView::create(p);
  bg_->setPosition(size.width / 2, size.height / 2);
  addChild(bg_, 0);
  effectLayout_ = Node::create();
  effectLayout_->setPosition(size.width / 2, size.height);
  addChild(effectLayout_, 1);
  auto title = ui::ImageView::create(titlePicture);
  title->setAnchorPoint({0.5f, 0.5f});
  title->setPosition(size.width / 2, size.height);
  writePlateWord(*title, titlePicture);
  addChild(title, 6);
  lines_ = ListLabel::create();
  addChild(lines_, 4);
}

// The glow stays at the origin of effectLayout_, which already stands at the title's centre. Each
// call adds another glow.
void PvpResultPanel::createEffect() {
  auto glow = ui::ImageView::create(glowPicture_);
  glow->setAnchorPoint({0.5f, 0.5f});
  glow->setScale(kGlowScale);
  glow->runAction(RepeatForever::create(RotateBy::create(2, 180)));
  effectLayout_->addChild(glow);
}

void PvpResultPanel::setBtnTitle(const BtnTitleParams& params) {
  if (!params.obj) return;
  LabelParams p;
  p.text = params.title;
  p.size = params.fontSize.value_or(kDefaultBtnTitleSize);
  auto label = MyLabel::newOutline(p);
  Size s = params.obj->getContentSize();
  label->setPosition(s.width / 2, s.height / 2);
  params.obj->addChild(label, 1);
}

RunAttr PvpResultPanel::runOf(const char* id, Color3B color, float size) const {
  RunAttr a;
  if (id) a.id = id;
  a.color = color;
  a.fontSize = size;
  return a;
}

// An unknown id ends the program, so callers can use the reference without a check.
BaseLabel& PvpResultPanel::run(const std::string& id) const {
  BaseLabel* label = lines_->getChildById(id);
  if (!label) {  // every id asked for is added by the constructor
    logError("PvpResultPanel: no run %s", id.c_str());
    std::abort();
  }
  return *label;
}

// Runs are anchored at their centre in the lines.
void PvpResultPanel::placeAfter(BaseLabel& label, float left) { label.setPosition(left + label.getWidth() / 2, label.getPositionY()); }
// A label 40 wide at x = 100 has its right edge at 120; placeAfter with left = 130 then centres a
// label 20 wide at x = 140.
float PvpResultPanel::rightOf(const BaseLabel& label) { return label.getPositionX() + label.getWidth() / 2; }

void PvpResultPanel::addChangeLine(const std::string& title, const char* titleId, const char* valueId,
                                   const char* changeId, const std::string& value, const std::string& change,
                                   bool firstLine) {
  if (firstLine) lines_->addHorizontalItem(runOf(titleId, kTitleColor), 0, title);
  else lines_->addVerticalItem(runOf(titleId, kTitleColor), kLineGap, title);
  lines_->addHorizontalItem(runOf(valueId, kValueColor), kValueGap, value);
  // The mark is a plain child of the list and not a run, so it is positioned by hand below. The
  // change run gets the mark's scaled width as its gap, which leaves room for it.
  superImg_ = ui::ImageView::create(kRiseMark);
  superImg_->setAnchorPoint({0, 0.5f});
  superImg_->setScale(kMarkScale);
  lines_->addChild(superImg_);
  lines_->addHorizontalItem(runOf(changeId, kValueColor), superImg_->getContentSize().width * kMarkScale, change);
  changeTitleId_ = titleId;
  valueId_ = valueId;
  changeId_ = changeId;
  BaseLabel& v = run(valueId_);
  superImg_->setPosition(rightOf(v), v.getPositionY());
}

// Run this before setChange: it stores the number that a change of 0 writes again, and writes the
// opening bracket that any other change relies on.
void PvpResultPanel::setChangeValue(int64_t value) {
  value_ = value;
  BaseLabel& v = run(valueId_);
  v.setString(std::to_string(value) + "  (");
  placeAfter(v, rightOf(run(changeTitleId_)) + kValueGap);
  superImg_->setPosition(rightOf(v), v.getPositionY());
  placeAfter(run(changeId_), superImg_->getPositionX() + superImg_->getContentSize().width * kMarkScale);
}

// With a value of 57, a change of -12 gives "57  (", the fall mark and "12)", while 0 gives "57  "
// alone. The 0 case drops the bracket, and only setChangeValue writes it again.
void PvpResultPanel::setChange(int64_t change) {
  BaseLabel& v = run(valueId_);
  BaseLabel& c = run(changeId_);
  if (change == 0) {
    v.setString(std::to_string(value_) + "  ");
    placeAfter(v, rightOf(run(changeTitleId_)) + kValueGap);
    superImg_->setVisible(false);
    c.setVisible(false);
    return;
  }
  // The picture is loaded before its width is read, as the change's place depends on the width of
  // the mark now shown.
  superImg_->loadTexture(change > 0 ? kRiseMark : kFallMark);
  superImg_->setVisible(true);
  c.setVisible(true);
  c.setString(std::to_string(change > 0 ? change : -change) + ")");
  superImg_->setPosition(rightOf(v), v.getPositionY());
  placeAfter(c, superImg_->getPositionX() + superImg_->getContentSize().width * kMarkScale);
}

void PvpResultPanel::addGoldLine(const std::string& title, const char* titleId, const char* goldId) {
  lines_->addVerticalItem(runOf(titleId, kTitleColor), kLineGap, title);
  goldImg_ = ui::ImageView::create(kGoldPicture);
  // Anchored at its left edge, so its x plus its scaled width is where the amount begins.
  goldImg_->setAnchorPoint({0, 0.5f});
  goldImg_->setScale(kGoldScale);
  lines_->addChild(goldImg_);
  float goldW = goldImg_->getContentSize().width * kGoldScale;
  lines_->addHorizontalItem(runOf(goldId, kGoldColor), kValueGap + goldW, "888");
  goldTitleId_ = titleId;
  goldId_ = goldId;
  BaseLabel& t = run(goldTitleId_);
  goldImg_->setPosition(rightOf(t) + kValueGap, t.getPositionY());
}

// If the title ends at x = 100 and the picture is 50 wide, the picture starts at 110 and the
// amount at 110 + 50 * 0.6 = 140.
void PvpResultPanel::setGoldAmount(int64_t amount) {
  goldNum_ = amount;
  BaseLabel& g = run(goldId_);
  g.setString(std::to_string(amount));
  BaseLabel& t = run(goldTitleId_);
  goldImg_->setPosition(rightOf(t) + kValueGap, t.getPositionY());
  placeAfter(g, goldImg_->getPositionX() + goldImg_->getContentSize().width * kGoldScale);
}

void PvpResultPanel::addConfirm(std::function<void(int)> onConfirm, const std::string& title) {
  button_ = CustomButton::create("", 1, std::move(onConfirm));
  ui::Button* b = button_->getTarget();
  // The style sets the button's size, so it comes before setBtnTitle, which centres the title by
  // that size.
  applyButtonStyle(*b, kit::kResultConfirmButton.withSize({kButtonWidth, kButtonHeight}));
  setBtnTitle({b, title, kButtonTitleSize});
  // The centre lies at 20 + 51 / 2 = 45.5, which puts the lower edge 20 above the panel's bottom.
  button_->setPosition(size_.width / 2, kButtonBottom + kButtonHeight / 2);
  addChild(button_, 3);
}

}  // namespace orv::app
