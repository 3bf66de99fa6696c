#pragma once
// Fills a list view with the item icons of the tabs chosen on a bag-like
// screen, and rebuilds it whenever the bag changes. It hears the tab choice
// (BAG_TOP_CHECKBOX {rig, top}), the bag's changes (BAG_ADD_GOODS, BAG_SELL)
// and the end of its screen (BAG_EXIT {type}: every delegate stops its
// loader's scrolling, the one whose sort type is `type` stops listening).
// Icons come in pages (20, 50, then the rest) through ListViewDoAsyn; a tap
// on an icon posts BAG_GOODS_ICON_CLICK {obj: goods id}.
//
// The icon class is given as an adapter (iconClassOf<T>() for a class with
// create(id), getGoodsObj(), getId() and selectAction(cb)), so the bag's icon
// and the break-down screen's icon share the delegate.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/models/BagM.h"
#include "app/tools/ListViewDoAsyn.h"
#include "app/uitab/common/EmptyListNote.h"
#include "base/LifeToken.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace orv::app {

class Goods;
class listViewBaseDelegate;

struct BagIconClass {
  std::function<std::shared_ptr<engine::ui::Widget>(int64_t goodsId)> make;
  std::function<int64_t(engine::ui::Widget&)> idOf;
  std::function<void(engine::ui::Widget&, std::function<void()>)> selectAction;
  // Optional: hands the icon its delegate.
  std::function<void(engine::ui::Widget&, listViewBaseDelegate&)> setListViewDelegate;
};

template <class T>
BagIconClass iconClassOf() {
  BagIconClass c;
  c.make = [](int64_t id) -> std::shared_ptr<engine::ui::Widget> { return T::create(id); };
  c.idOf = [](engine::ui::Widget& w) { return static_cast<T&>(w).getId(); };
  c.selectAction = [](engine::ui::Widget& w, std::function<void()> cb) { static_cast<T&>(w).selectAction(std::move(cb)); };
  return c;
}

class listViewBaseDelegate : public std::enable_shared_from_this<listViewBaseDelegate> {
 public:
  using IconEvent = std::function<void(engine::ui::Widget& icon)>;
  static constexpr float kCell = 80, kGap = 12;
  static constexpr int kColumns = 4, kFirstRows = 5;
  static constexpr float kIconInset = 20;
  static constexpr const char* kGuideName = "quartermaster_jx";
  static constexpr const char* kEmptyPicture = EmptyListNote::kPicture;

  explicit listViewBaseDelegate(int sortType);
  virtual ~listViewBaseDelegate();
  listViewBaseDelegate(const listViewBaseDelegate&) = delete;
  listViewBaseDelegate& operator=(const listViewBaseDelegate&) = delete;

  // Starts listening; call once the delegate is shared.
  void listenBaseNotification();
  virtual void rmListen();

  void setViewDelegate(std::shared_ptr<engine::ui::ListView> listView) { view_ = listView; }
  void setIconDelegate(BagIconClass iconClass) { iconClass_ = std::move(iconClass); }
  void setNewIconEvent(IconEvent fn) { newIcon_ = std::move(fn); }
  void setIconTouchEndEvent(IconEvent fn) { clickIcon_ = std::move(fn); }
  // The space between two cells, across and down (kGap unless set): icons
  // that draw past their cell need more of it to keep off their neighbours.
  void setGap(float gap) { gap_ = gap; }
  float gap() const { return gap_; }
  // The line (looked up) that an empty build shows over the list with the
  // empty-list picture; none set: an empty build shows nothing.
  void setEmptyText(std::string text) {
    emptyNote_.setText(std::move(text));
    hasEmptyText_ = true;
  }

  void refreshLstView(int rig, int top);
  void refreshLstViewItem(std::vector<BagEntry> list);
  std::shared_ptr<engine::ui::Widget> createItemUI(const BagEntry& entry);
  void doAnsyn(std::vector<BagEntry> list);
  // One list-sized item with the empty-list picture.
  void pushNilLayout();

  int sortType() const { return sortType_; }
  int rigType() const { return rigType_; }
  int topType() const { return topType_; }
  bool listening() const { return listening_; }
  // The icons of the current build by goods id (only those built so far).
  const std::map<int64_t, std::weak_ptr<engine::ui::Widget>>& iconMap() const { return iconMap_; }
  engine::ui::Widget* icon(int64_t goodsId) const;
  ListViewDoAsyn<BagEntry>* asyn() const { return asyn_.get(); }
  engine::ui::Widget* firstIcon() const { return firstIcon_.lock().get(); }
  // The goods ids of the current build, in list order (built or not).
  std::vector<int64_t> listedIds() const;
  // The empty build's line, once one was shown (its holder hides it again).
  engine::ui::Text* emptyLine() const { return emptyNote_.line(); }

 protected:
  // Listens to `name` under the delegate's key, rebuilding with the current tabs.
  void listenRebuild(std::string_view name);
  std::string key() const;

 private:
  void onExitEvent(int type);
  void showEmptyLine(bool empty);

  int sortType_;
  float gap_ = kGap;
  int rigType_ = 0, topType_ = 0;
  std::weak_ptr<engine::ui::ListView> view_;
  BagIconClass iconClass_;
  IconEvent newIcon_, clickIcon_;
  std::map<int64_t, std::weak_ptr<engine::ui::Widget>> iconMap_;
  std::unique_ptr<ListViewDoAsyn<BagEntry>> asyn_;
  std::weak_ptr<engine::ui::Widget> firstIcon_;
  EmptyListNote emptyNote_;
  bool hasEmptyText_ = false;
  bool guideRegistered_ = false;
  bool listening_ = false;
  std::vector<std::string> events_;
  LifeToken life_;
};

}  // namespace orv::app
