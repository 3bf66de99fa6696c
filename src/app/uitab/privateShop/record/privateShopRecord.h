#pragma once
// The shop's fight records over the shop screen: the public fights of the
// current merchant ("当 前") and the player's own ("自 己"), newest first, in
// pages of five rows as the list is scrolled to its bottom.
//
// Each list is asked for once per opening; switching tabs shows the kept
// copy. Showing the player's own list remembers, under "SHOPRECORDIDX" in the
// player's settings file, the newest fight in which the player defended
// (over the whole list, as the shop screen's marker compares it) and hides
// the screen's marker through the hook it gave.
//
// The panel owns its reply handlers; closing unregisters them, and every
// handler and the scroll listener hold the panel by an owner token, so a
// reply after the panel closed changes nothing.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/MsgOwner.h"
#include "app/UIControl.h"
#include "app/models/privateShop/PriShopReplies.h"
#include "app/uitab/common/ScrollPager.h"
#include "app/uitab/privateShop/record/privateShopRecordItem.h"
#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app::priShop {

class privateShopRecord : public engine::ui::Layout, public MsgOwner {
 public:
  static constexpr int kZ = 999;
  static constexpr std::size_t kPubFirstRows = 5, kPerFirstRows = 4, kPageRows = 5;
  static constexpr float kListW = 700, kListH = 455;
  static constexpr const char* kSavedKey = "SHOPRECORDIDX";
  static constexpr const char* kCurrentTab = "current";
  static constexpr const char* kOneselfTab = "oneself";

  // `hideMarker` hides the shop screen's new-record marker; the screen gives
  // it holding itself weakly.
  privateShopRecord(std::weak_ptr<UIControl> uiC, std::function<void()> hideMarker);
  ~privateShopRecord() override;
  // The panel, built, its public list asked for; the caller adds it to the
  // screen's layer at kZ.
  static std::shared_ptr<privateShopRecord> create(std::weak_ptr<UIControl> uiC, std::function<void()> hideMarker);
  const char* typeName() const override { return "privateShopRecord"; }

  void registerMsg(int msgID) override { ownMsgs_.push_back(msgID); }

  void onGetShopPubLog();
  void onGetShopPerLog();
  void showPubLog();
  void showPerLog();
  // The next five rows; true once the list is exhausted.
  bool nextPage();
  void setSelButton(const std::string& name);
  // Unregisters the replies and leaves the screen (the close button, at its touch).
  void close();
  // Leaving the scene with the shop screen drops the replies too.
  void onExit() override;

  // The replies (what the registered handlers run).
  void onPubLogReply(const nlohmann::json& ack);
  void onPerLogReply(const nlohmann::json& ack);

  // ---- state ----
  const std::optional<std::vector<ShopLogEntry>>& pubLogLst() const { return pubLogLst_; }
  const std::optional<std::vector<ShopLogEntry>>& perLogLst() const { return perLogLst_; }
  ShopLogKind logType() const { return logType_; }
  std::size_t idx() const { return idx_; }
  bool finishLoad() const { return finishLoad_; }
  bool closed() const { return closed_; }
  const std::string& selected() const { return selected_; }
  std::string title() const;
  engine::ui::ListView* list() const { return list_.get(); }
  engine::ui::Button* tab(const std::string& name) const;
  engine::ui::Button* closeButton() const { return closeBtn_.get(); }
  const std::vector<std::shared_ptr<privateShopRecordItem>>& rows() const { return rows_; }

 private:
  void build();
  void buttonClickEvent(const std::string& name);
  void showList(ShopLogKind kind);
  // Appends the row of entry i of the shown list; false when it gets none.
  bool asyncLoadItem(std::size_t i);
  void saveNewestDefence(const std::vector<ShopLogEntry>& logs);
  bool replyFailed(const nlohmann::json& ack);
  void unregisterAll();

  std::weak_ptr<UIControl> uiC_;
  std::function<void()> hideMarker_;
  std::optional<std::vector<ShopLogEntry>> pubLogLst_, perLogLst_;
  bool pubPending_ = false, perPending_ = false;
  const std::vector<ShopLogEntry>* curLogLst_ = nullptr;
  ShopLogKind logType_ = ShopLogKind::Public;
  std::size_t idx_ = 0;
  bool finishLoad_ = false;
  bool closed_ = false;
  std::string selected_;
  std::shared_ptr<engine::ui::Layout> panel_;
  std::shared_ptr<engine::ui::Text> title_;
  std::shared_ptr<engine::ui::Button> closeBtn_, currentBtn_, oneselfBtn_;
  std::shared_ptr<engine::ui::ListView> list_;
  std::vector<std::shared_ptr<privateShopRecordItem>> rows_;
  std::vector<int> ownMsgs_;
  ScrollPager pager_;
  LifeToken alive_;
};

}  // namespace orv::app::priShop
