/*
 * Builds a grid of cells inside one list item, a page at a time. start() prepares the containers
 * and the first page, and each scroll to the bottom calls nextPage(), which adds cells through
 * createItem() and then resizes the container. The number of cells built so far is the shared
 * position in the data: it gives the next index, the next grid place and the test for being
 * finished.
 */
#include "app/tools/ListViewDoAsyn.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace orv::app {

using namespace engine;

ListViewGrid::ListViewGrid(std::shared_ptr<ui::ListView> listView, size_t dataCount, Options options)
    : listView_(std::move(listView)), dataCount_(dataCount), o_(options) {
  // A grid needs at least one column and one row per page.
  o_.xNum = std::max(o_.xNum, 1);
  o_.yNum = std::max(o_.yNum, 1);
}

void ListViewGrid::clearRes() {
  // Frames go first, so that a texture held only by a dropped frame can be purged in the same
  // pass.
  spriteFrameCache().removeUnusedSpriteFrames();
  textureCache().removeUnusedTextures();
}

// Must run after construction, because the first page calls the virtual buildFor and keyFor.
// Cells, page count and extents are not reset here, so it is meant to run once per filler.
void ListViewGrid::start() {
  if (!listView_) listView_ = ui::ListView::create();
  listView_->removeAllItems();
  clearRes();
  listView_->setBounceEnabled(false);
  lstContain_ = ui::Layout::create();
  lstContain_->setContentSize(listView_->getContentSize());
  layout_ = ui::Layout::create();
  lstContain_->addChild(layout_);
  listView_->pushBackCustomItem(lstContain_);
  // Listening first: a first page that reaches past the data leaves the
  // listener removed.
  addEvent();
  nextPage();
}

// Needs n of at least 1. With 3 columns, cells of 100 by 80 and spacing of 10 and 5, cell 5 has
// col 1 and row 2, so it stands at x 110, y -165.
Vec2 ListViewGrid::cellPosition(size_t n, const Options& o) {
  // Repeated here because callers can pass options that never went through the constructor, and
  // zero columns would divide by zero.
  size_t cols = static_cast<size_t>(std::max(o.xNum, 1));
  size_t col = (n - 1) % cols;
  size_t row = (n + cols - 1) / cols;
  float x = static_cast<float>(col) * (o.itemW + o.spaceX);
  float y = -static_cast<float>(row) * o.itemH - static_cast<float>(row - 1) * o.spaceY;
  return {x, y};
}

void ListViewGrid::createItem() {
  size_t n = listItemArr_.size() + 1;
  size_t index = n - 1;
  Cell cell;
  cell.dataIndex = index;
  cell.itemUi = ui::Layout::create();
  cell.itemUi->setContentSize({o_.itemW, o_.itemH});
  layout_->addChild(cell.itemUi);
  cell.item = buildFor(index);
  if (cell.item) cell.itemUi->addChild(cell.item);
  std::string key = keyFor(index);
  auto& sameKey = itemArr_[key];
  // Tested before the index is added, so asynArr_ keeps only the first cell of a key, while
  // itemArr_ lists them all.
  if (sameKey.empty()) asynArr_[key] = index;
  sameKey.push_back(index);
  Vec2 at = cellPosition(n, o_);
  cell.itemUi->setPosition(at);
  // Rows run downwards, so height_ is zero or negative and its minimum is the lowest row.
  height_ = std::min(height_, at.y);
  width_ = std::max(width_, at.x + o_.itemW);
  listItemArr_.push_back(std::move(cell));
}

void ListViewGrid::nextPage() {
  // With no data this returns on the first page too, leaving init_ false and bouncing off.
  if (listItemArr_.size() >= dataCount_) return;
  ++pageNum_;
  size_t built = listItemArr_.size();
  // With 200 items in a 4 by 5 grid the pages end at cells 20, 70 and 200. With 30 items the
  // second page aims at 70 and stops at 31, removing the listener.
  size_t last = pageNum_ == 1   ? built + static_cast<size_t>(o_.xNum) * static_cast<size_t>(o_.yNum)
                : pageNum_ == 2 ? built + kSecondPageCells
                                : dataCount_;
  for (size_t i = built + 1; i <= last; ++i) {
    if (i > dataCount_) {  // the page reaches past the data: nothing more to come
      removeEvent();
      break;
    }
    createItem();
  }
  // With height_ at -165 the container is 165 high and the layer is lifted by 165: a first row at
  // -80 lands at 85 and the second at 0.
  lstContain_->setContentSize({listView_->getContentSize().width, -height_});
  layout_->setPosition(0, -height_);
  listView_->refreshView();
  if (listItemArr_.size() >= dataCount_) listView_->setBounceEnabled(true);
  init_ = true;
}

void ListViewGrid::addEvent() {
  listView_->addEventListener(guarded(token_, [this](ui::ScrollView&, ui::ScrollView::EventType type) {
    if (type == ui::ScrollView::EventType::ScrollToBottom) nextPage();
  }));
  listening_ = true;
}

void ListViewGrid::removeEvent() {
  listView_->addEventListener([](ui::ScrollView&, ui::ScrollView::EventType) {});
  listening_ = false;
}

}  // namespace orv::app
