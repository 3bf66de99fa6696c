/*
 * Joins the partner list to the conversation with the chosen partner. Both halves are made on the
 * first show, and until then the refresh calls do nothing. A choice in the list comes back through
 * onSelectedFriend, which keeps the id, rewrites the title line and passes the id on to the
 * conversation. An empty list makes no choice, so the paths that can empty it clear the title, the
 * conversation and the id themselves.
 */
#include "app/uitab/chatPanel/privateChat/PrivateChatMain.h"

#include "app/MenuM.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/models/ChatScheduler.h"
#include "app/models/Player.h"
#include "app/uitab/chatPanel/PlayerInfoCard.h"
#include "app/uitab/chatPanel/privateChat/PrivateChatLst.h"
#include "app/uitab/chatPanel/privateChat/PrivateFriendLst.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

namespace orv::app {

using namespace engine;

PrivateChatMain::PrivateChatMain(Node& panel, std::weak_ptr<UIControl> screen)
    : panel_(panel.ptr()), screen_(std::move(screen)) {
  panel.setVisible(false);
  if (auto* tmpl = panel.seekByName("Panel_private_friend_item")) {
    rowTemplate_ = tmpl->clone();
    tmpl->setVisible(false);
  }
  for (const char* name : {"Panel_private_msg_item_self", "Panel_private_msg_item_other"})
    if (auto* t = panel.seekByName(name)) t->setVisible(false);
  if (auto* info = panel.seekByNameAs<ui::Button>("Button_pri_info")) {
    LabelParams p;
    p.text = getLangTxt("查看");
    p.size = 22;
    p.color = Color3B{255, 255, 255};
    auto title = MyLabel::newOutline(p);
    title->setPosition(info->getContentSize().width / 2, info->getContentSize().height / 2);
    info->addChild(title);
    info->addClickEventListener(guarded(alive_, [this](ui::Widget&) { showPlayerInfo(); }));
  }
  if (auto* add = panel.seekByNameAs<ui::Button>("Button_pri_add"))
    add->addClickEventListener(guarded(alive_, [this](ui::Widget&) { onAddBtn(); }));
}

// Defaulted here, where both list types are complete: the header only declares them, and
// unique_ptr needs the full type to delete.
PrivateChatMain::~PrivateChatMain() = default;

void PrivateChatMain::build() {
  auto panel = panel_.lock();
  if (!panel) return;
  auto* lv = panel->seekByNameAs<ui::ListView>("ListView_pri_flist");
  friendLst_ = std::make_unique<PrivateFriendLst>(
      lv ? std::static_pointer_cast<ui::ListView>(lv->ptr()) : nullptr, rowTemplate_,
      guarded(alive_, [this](int64_t id) { onSelectedFriend(id); }));
  // The conversation must exist before createFriendLst runs: that call selects the first partner
  // at once, and onSelectedFriend would find no chatLst_ to fill.
  chatLst_ = std::make_unique<PrivateChatLst>(*panel);
  friendLst_->createFriendLst();
}

void PrivateChatMain::setVisible(bool visible) {
  auto panel = panel_.lock();
  if (!panel) return;
  panel->setVisible(visible);
  // friendLst_ doubles as the mark that the panel is built, so hiding and showing again keeps the
  // rows and the selection.
  if (visible && !friendLst_) build();
}

bool PrivateChatMain::isVisible() const {
  auto panel = panel_.lock();
  return panel && panel->isVisible();
}

void PrivateChatMain::setIsActivity() {
  if (!friendLst_ || !ChatScheduler) return;
  auto& pri = ChatScheduler->privateChats();
  if (auto jump = pri.getJumpToPrivateChatPlayerID()) {
    // The request is cleared before it is tried, so a partner without a row is not sought again at
    // each refresh. True means the selection has already drawn the conversation; false, also the
    // answer for the partner already selected, leads to a redraw.
    pri.setJumpToPrivateChatPlayerID(std::nullopt);
    if (friendLst_->checkExistJumpPlayer(*jump)) return;
  }
  doPriChatRefrush();
}

void PrivateChatMain::onSelectedFriend(int64_t playerId) {
  selectedFriendID_ = playerId;
  for (auto& l : titleLabels_) l->removeFromParent();
  titleLabels_.clear();
  if (auto panel = panel_.lock()) {
    if (auto* holder = panel->seekByName("Panel_pri_name_title")) {
      const std::string nick = ChatScheduler ? ChatScheduler->privateChats().getPriNickNameByID(playerId) : "";
      const Color3B green{0, 255, 0}, white{255, 255, 255};
      struct Part {
        std::string text;
        Color3B color;
      };
      const Part parts[] = {{getLangTxt("与") + " ", green},
                            {nick, white},
                            {" " + getLangTxt("对话中") + "...", green}};
      // x is the left edge of the next part, as each label is anchored at its left: with the first
      // two 30 and 80 wide, the three start at 0, 30 and 110.
      float x = 0;
      for (const auto& part : parts) {
        LabelParams p;
        p.text = part.text;
        p.size = kTitleSize;
        p.color = part.color;
        auto label = MyLabel::create(p);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(x, holder->getContentSize().height / 2);
        x += label->getContentSize().width;
        holder->addChild(label);
        titleLabels_.push_back(label);
      }
    }
  }
  if (chatLst_) chatLst_->setData(playerId);
}

void PrivateChatMain::checkHasNewPrivateChat() {
  if (friendLst_) friendLst_->checkHasNewPrivateChat();
}

void PrivateChatMain::doPriChatRefrush() {
  if (chatLst_) chatLst_->doPriChatRefrush();
}

void PrivateChatMain::doPriFriRefrush() {
  if (!friendLst_) return;
  friendLst_->doPriFriRefrush();
  // With rows left, the rebuild has already selected the top one and rewritten the title through
  // onSelectedFriend. An empty list leaves the old partner standing, and resetting the id also
  // makes the view button do nothing.
  if (friendLst_->getItemsNum() == 0) {
    for (auto& l : titleLabels_) l->removeFromParent();
    titleLabels_.clear();
    if (chatLst_) chatLst_->setData(std::nullopt);
    selectedFriendID_.reset();
  }
}

void PrivateChatMain::showPlayerInfo() {
  if (!selectedFriendID_ || (Player && *selectedFriendID_ == Player->getID())) return;
  PlayerInfoParams params;
  params.PlayerID = *selectedFriendID_;
  params.bgAlpha = 190;
  const int flag = ChatScheduler ? ChatScheduler->privateChats().getPriFriendTypeByID(*selectedFriendID_) : 0;
  params.fromTarData = nlohmann::json{{"type", "private_chat"}, {"FriendFlag", flag}};
  params.uiC = screen_;
  if (auto s = screen_.lock()) params.parUI = s->getLayer();
  auto card = PlayerInfoCard::open(params);
  if (!card) return;
  // The function is handed to the card, so it holds the card weakly: a shared pointer kept inside
  // the card would keep it alive. If the card is gone, moveToBlack gets null and skips closing it.
  std::weak_ptr<PlayerInfoCard> weakCard = card;
  card->setMoveToBlackFunc(guarded(alive_, [this, weakCard](const nlohmann::json& record) {
    moveToBlack(weakCard.lock().get(), record, true);
  }));
}

void PrivateChatMain::onAddBtn() {
  if (!MenuM) return;
  auto s = screen_.lock();
  MenuM->clickFriend(nlohmann::json{{"startType", "search"}}, s.get());
}

// The card closes even when the record has no whole-number PlayerID; in that case, or without the
// service, the lists stay as they are.
void PrivateChatMain::moveToBlack(PlayerInfoCard* card, const nlohmann::json& playerRecord, bool closeCard) {
  if (closeCard && card) card->removeNow();
  auto it = playerRecord.find("PlayerID");
  if (it == playerRecord.end() || !it->is_number_integer() || !ChatScheduler) return;
  // The service asks the registered chat screen to rebuild the partner list.
  ChatScheduler->privateChats().onMoveToBlack(it->get<int64_t>());
  if (friendLst_ && friendLst_->getItemsNum() == 0) {
    for (auto& l : titleLabels_) l->removeFromParent();
    titleLabels_.clear();
    if (chatLst_) chatLst_->setData(std::nullopt);
    selectedFriendID_.reset();
  }
}

std::vector<std::string> PrivateChatMain::titleTexts() const {
  std::vector<std::string> out;
  for (const auto& l : titleLabels_) out.push_back(l->getString());
  return out;
}

}  // namespace orv::app
