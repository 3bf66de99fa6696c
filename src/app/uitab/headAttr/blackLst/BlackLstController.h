#pragma once
// The blacklist panel of the profile: the players on the blacklist, two to
// a line, each with its head, name and a remove button; the count out of
// 20. A removal is shown only once the server agreed.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "app/UIControl.h"
#include "app/models/blackLst/BlackLstM.h"
#include "app/uitab/common/EmptyListNote.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class BlackLstController : public std::enable_shared_from_this<BlackLstController> {
 public:
  static constexpr const char* kLayout = "res/uitab/uiBlackLst/uiBlackLst.json";
  static constexpr int kMax = 20;
  static constexpr const char* kEmptyText = "黑名单里还没有人";
  // Opens the panel on the wrapper's dialog layer; nothing without one. The
  // caller keeps the controller; the panel's handlers hold it weakly.
  static std::shared_ptr<BlackLstController> create(std::weak_ptr<UIControl> wrapper);
  ~BlackLstController();

  void showList(const std::map<int64_t, BlackPlayer>& players);
  void close();

  // What the panel shows, for tests.
  std::string countText() const { return memberLab_ ? memberLab_->getString() : std::string(); }
  std::vector<int64_t> rowIds() const { return rowIds_; }
  size_t lines() const { return lv_ ? lv_->getItems().size() : 0; }
  engine::ui::ListView* listView() const { return lv_; }
  engine::ui::Button* removeButton(int64_t playerId) const;
  engine::ui::Button* closeButton() const { return closeBtn_; }
  bool isOpen() const { return uiWidget_ != nullptr; }
  const EmptyListNote& emptyNote() const { return empty_; }

 private:
  BlackLstController() = default;
  bool build(std::weak_ptr<UIControl> wrapper);
  engine::ui::WidgetPtr creatItem(const BlackPlayer& player);
  void remove(int64_t playerId);

  std::weak_ptr<UIControl> wrapper_;
  engine::NodePtr bg_;
  engine::ui::WidgetPtr uiWidget_;
  engine::ui::ListView* lv_ = nullptr;
  engine::ui::Widget* itemLay_ = nullptr;
  engine::ui::Button* closeBtn_ = nullptr;
  std::shared_ptr<engine::ui::Text> memberLab_;
  std::vector<int64_t> rowIds_;
  std::map<int64_t, engine::ui::Button*> removeBtns_;
  EmptyListNote empty_;
  bool closing_ = false;
};

}  // namespace orv::app
