#pragma once
// Fills a list view with a grid of cells page by page: a screenful when it is
// made, 50 more at the first scroll to the bottom and the rest at the next,
// so that a list of hundreds of items opens at once. Pages only grow.
//
// The list view holds a single item, `lstContain`, with the grid layer
// `layout` inside it; cell n (from 1) stands at
//   x = ((n - 1) mod cols) * (cellW + spaceX),
//   y = -r * cellH - (r - 1) * spaceY, with r = n / cols rounded up,
// and `layout` is lifted by the grid's height so that its first row is at
// the top.
//
// The scroll listener holds the filler by an owner token: once the filler
// is gone, scrolling builds nothing.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/LifeToken.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app {

// The paging and the grid, for data given by its count.
class ListViewGrid {
 public:
  struct Cell {
    std::shared_ptr<engine::ui::Layout> itemUi;  // the cell layout
    engine::NodePtr item;                         // what the builder returned
    size_t dataIndex = 0;                         // from 0
  };
  struct Options {
    float itemW = 10, itemH = 10;
    int xNum = 1, yNum = 1;
    float spaceX = 10, spaceY = 10;
  };
  static constexpr size_t kSecondPageCells = 50;

  virtual ~ListViewGrid() = default;

  // Builds the next page (nothing once every item has a cell).
  void nextPage();
  // The scroll listener: nextPage() at each scroll to the bottom.
  void addEvent();
  // Replaces the scroll listener by one that does nothing.
  void removeEvent();
  // Purges the sprite frames, then the textures, that nothing uses.
  static void clearRes();

  size_t hasShowItemNum() const { return listItemArr_.size(); }
  int pageNum() const { return pageNum_; }
  bool isInit() const { return init_; }
  bool isListening() const { return listening_; }
  float height() const { return height_; }
  float width() const { return width_; }
  const std::vector<Cell>& listItemArr() const { return listItemArr_; }
  engine::ui::ListView& listView() const { return *listView_; }
  engine::ui::Layout& lstContain() const { return *lstContain_; }
  engine::ui::Layout& layout() const { return *layout_; }
  // The cells filed under a key, and the first cell of each key.
  const std::map<std::string, std::vector<size_t>>& itemArr() const { return itemArr_; }
  const std::map<std::string, size_t>& asynArr() const { return asynArr_; }

  // Where cell n (from 1) stands in the grid layer.
  static engine::Vec2 cellPosition(size_t n, const Options& o);

 protected:
  ListViewGrid(std::shared_ptr<engine::ui::ListView> listView, size_t dataCount, Options options);
  // Empties the list view, purges unused pictures, puts the grid in, listens
  // to scrolls and builds the first page.
  void start();
  virtual engine::NodePtr buildFor(size_t dataIndex) = 0;
  virtual std::string keyFor(size_t dataIndex) = 0;

 private:
  void createItem();

  std::shared_ptr<engine::ui::ListView> listView_;
  size_t dataCount_;
  Options o_;
  std::shared_ptr<engine::ui::Layout> lstContain_, layout_;
  std::vector<Cell> listItemArr_;
  std::map<std::string, std::vector<size_t>> itemArr_;
  std::map<std::string, size_t> asynArr_;
  int pageNum_ = 0;
  float height_ = 0, width_ = 0;
  bool init_ = false;
  bool listening_ = false;
  LifeToken token_;
};

// The filler over the caller's data: `keyFn` files each cell (the key of its
// picture), `pathFn` names the picture and `buildFn` makes the cell's
// content (nothing for an empty cell). Pictures are loaded as the cells are
// built; `pathFn` is kept for callers that load ahead.
template <class T>
class ListViewDoAsyn : public ListViewGrid {
 public:
  using KeyFn = std::function<std::string(const T&)>;
  using PathFn = std::function<std::string(const T&)>;
  using BuildFn = std::function<engine::NodePtr(const T&)>;

  static std::unique_ptr<ListViewDoAsyn> create(std::shared_ptr<engine::ui::ListView> listView, std::vector<T> data,
                                                KeyFn keyFn, PathFn pathFn, BuildFn buildFn, Options options = {}) {
    std::unique_ptr<ListViewDoAsyn> l(new ListViewDoAsyn(std::move(listView), std::move(data), std::move(keyFn),
                                                         std::move(pathFn), std::move(buildFn), options));
    l->start();
    return l;
  }

  const std::vector<T>& listData() const { return data_; }
  const T& dataOf(const Cell& cell) const { return data_[cell.dataIndex]; }

 protected:
  engine::NodePtr buildFor(size_t i) override { return buildFn_ ? buildFn_(data_[i]) : nullptr; }
  std::string keyFor(size_t i) override { return keyFn_ ? keyFn_(data_[i]) : std::string(); }

 private:
  ListViewDoAsyn(std::shared_ptr<engine::ui::ListView> listView, std::vector<T> data, KeyFn keyFn, PathFn pathFn,
                 BuildFn buildFn, Options options)
      : ListViewGrid(std::move(listView), data.size(), options),
        data_(std::move(data)),
        keyFn_(std::move(keyFn)),
        pathFn_(std::move(pathFn)),
        buildFn_(std::move(buildFn)) {}

  std::vector<T> data_;
  KeyFn keyFn_;
  PathFn pathFn_;
  BuildFn buildFn_;
};

}  // namespace orv::app
