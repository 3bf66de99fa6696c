/*
 * Builds the picture, dot strip, title and arrow that a chapter page is put together from. Each
 * piece makes its child nodes in its constructor, apart from the dot strip, which starts empty and
 * gets its dots from initIndex. The pieces don't call one another: their owner feeds them a
 * chapter number, a dot number or a stage node. The title and arrow stop their running actions
 * before starting new ones, so repeated calls don't pile up animations.
 */
#include "app/uitab/ChptSelect/chapterParts.h"

#include <string>

#include "app/props/instancechapterprop.h"
#include "app/uitab/ChptSelect/chapterInstView.h"
#include "app/uitab/common/text/MyLabel.h"
#include "engine/actions/Actions.h"
#include "engine/ui/PageView.h"

namespace orv::app {

using namespace engine;

// ---- chapterView ----

chapterView::chapterView() {
  setContentSize({kWidth, kHeight});
  bg_ = ui::ImageView::create();
  bg_->setAnchorPoint({0, 0});
  addChild(bg_);
  road_ = ui::ImageView::create();
  road_->setScale(2);
  addChild(road_, 1);
}

std::shared_ptr<chapterView> chapterView::create() { return make<chapterView>(); }

// Chapter 3 gives kBgDir followed by "3_bg.png".
std::string chapterView::bgFile(int chapter) { return std::string(kBgDir) + std::to_string(chapter) + "_bg.png"; }

void chapterView::setBg(int chapter) { bg_->loadTexture(bgFile(chapter)); }

void chapterView::setRoadPos(Vec2 position) { road_->setPosition(position); }

// ---- chapterIndex ----

chapterIndex::chapterIndex() { setContentSize({900, 50}); }

std::shared_ptr<chapterIndex> chapterIndex::create() { return make<chapterIndex>(); }

Vec2 chapterIndex::dotPosition(int i) const {
  // Odd counts put the middle dot on the centre; even ones dot n/2 10 left of it.
  const int n = dotCount();
  // The row is n - 1 gaps wide and starts half of that left of kCentre: 3 dots stand at 440, 460,
  // 480 and 4 dots at 430, 450, 470, 490.
  const float first = kCentre - kGap * static_cast<float>(n - 1) / 2;
  return {first + kGap * static_cast<float>(i - 1), kY};
}

// Replaces any earlier dots. All marks start hidden, so selected() gives 0 until setSelIndex is
// called.
void chapterIndex::initIndex(int n) {
  removeIndex();
  for (int i = 1; i <= n; ++i) {
    auto dot = ui::ImageView::create(kDot);
    auto sel = ui::ImageView::create(kSel);
    sel->setVisible(false);
    addChild(dot);
    addChild(sel, 1);
    dots_.push_back(dot);
    sels_.push_back(sel);
  }
  // Positions wait for this second loop because dotPosition counts the dots already stored, so the
  // whole row must exist first.
  for (int i = 1; i <= n; ++i) {
    dots_[static_cast<size_t>(i - 1)]->setPosition(dotPosition(i));
    sels_[static_cast<size_t>(i - 1)]->setPosition(dotPosition(i));
  }
}

// A number outside 1 to dotCount(), such as 0, hides every mark.
void chapterIndex::setSelIndex(int i) {
  for (size_t k = 0; k < sels_.size(); ++k) sels_[k]->setVisible(static_cast<int>(k) + 1 == i);
}

int chapterIndex::selected() const {
  for (size_t k = 0; k < sels_.size(); ++k)
    if (sels_[k]->isVisibleFlagSet()) return static_cast<int>(k) + 1;
  return 0;
}

void chapterIndex::removeIndex() {
  for (auto& d : dots_) d->removeFromParent();
  for (auto& s : sels_) s->removeFromParent();
  dots_.clear();
  sels_.clear();
}

// ---- chapterTitle ----

chapterTitle::chapterTitle() {
  num_ = ui::TextBMFont::create("", kNumberFont);
  // Anchored at its right edge, while the name is anchored at its left, so both grow away from the
  // gap however long their texts are.
  num_->setAnchorPoint({1, 0.5f});
  LabelParams p;
  p.size = kNameSize;
  p.color = engine::Color3B{255, 236, 170};
  nameText_ = MyLabel::newOutline(p);
  nameText_->setAnchorPoint({0, 0.5f});
  nameText_->setFitWidth(kNameFitWidth);
  addChild(num_);
  addChild(nameText_);
  place();
}

std::shared_ptr<chapterTitle> chapterTitle::create() { return make<chapterTitle>(); }

std::array<engine::Node*, 2> chapterTitle::parts() const { return {num_.get(), nameText_.get()}; }

void chapterTitle::place() {
  num_->setPosition({-kGap, 0});
  nameText_->setPosition({kGap, 0});
}

void chapterTitle::setTitle(int chapter) {
  chapter_ = chapter;
  num_->setString(std::to_string(chapter));
  const props::InstanceChapterRow* row = props::instancechapterprop().getProp(chapter);
  // A chapter without a table row still shows its number, with an empty name.
  nameText_->setString(row ? row->Name.pick() : std::string());
  place();
}

void chapterTitle::aciton() {
  for (engine::Node* img : parts()) {
    img->stopAllActions();
    // Starts from transparent even if the title is showing; inAction leaves the opacity as it
    // finds it.
    img->setOpacity(0);
    img->runAction(FadeIn::create(kInTime));
  }
}

void chapterTitle::outAction() {
  for (engine::Node* img : parts()) {
    // Ends a fade still under way, which would otherwise go on changing the same opacity.
    img->stopAllActions();
    img->runAction(FadeOut::create(kFadeOut));
  }
}

void chapterTitle::inAction() {
  for (engine::Node* img : parts()) {
    img->stopAllActions();
    img->runAction(FadeIn::create(kFadeIn));
  }
}

// ---- chapterArrow ----

chapterArrow::chapterArrow() {
  loadTexture(kPicture);
  setAnchorPoint({0.38f, 0});
  runAction(RepeatForever::create(JumpBy::create(1.0, Vec2{0, 0}, kJump, 1)));
}

std::shared_ptr<chapterArrow> chapterArrow::create() { return make<chapterArrow>(); }

void chapterArrow::setPos(const chapterInstView* node) {
  if (!node) return;
  target_ = {node->id(), node->sid()};
  // Find the node's page and page view: the position is taken as the page
  // shows when it is the view's current page, whatever page shows now.
  const ui::PageView* view = nullptr;
  for (const Node* n = node->getParent(); n && !view; n = n->getParent()) view = dynamic_cast<const ui::PageView*>(n);
  const Node* page = nullptr;
  if (view)
    for (const auto& p : view->getPages())
      for (const Node* n = node; n && !page; n = n->getParent())
        if (n == p.get()) page = n;
  Vec2 world = node->convertToWorldSpace({0, 0});
  // Takes the node's place within its page and reads it as a place within the view, which cancels
  // the page's scroll offset. A node 300 into a page scrolled 910 to the right still gives 300 in
  // the view.
  if (view && page) world = view->convertToWorldSpace(page->convertToNodeSpace(world));
  Vec2 at = getParent() ? getParent()->convertToNodeSpace(world) : world;
  at.y += node->getHeight();
  // The old jump must end before the move, since it works from the position it started at and
  // would pull the arrow back there.
  stopAllActions();
  setPosition(at);
  runAction(RepeatForever::create(JumpBy::create(1.0, Vec2{0, 0}, kJump, 1)));
}

}  // namespace orv::app
