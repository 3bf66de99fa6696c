/*
 * Lays the chat screen over its layout and turns taps, typed text and the chat service's calls
 * into tab switches, sends and list redraws. The shown channel and the channel lists live in
 * ChatScheduler, so most methods read that shared state first and do nothing without the service.
 * Entering builds the private panel and the widgets, resuming registers for the service's calls,
 * and pausing or exiting unregisters. Each tab switch goes through selectChannel, which checks
 * access, stores the channel and ends in resetItems; the service's refresh enters at resetItems
 * directly. Callbacks given to widgets and listeners hold the controller weakly and lock it before
 * use.
 */
#include "app/uitab/chatPanel/UIChatController.h"

#include "app/Audio.h"
#include "app/GameDataM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/config/BuildConfig.h"
#include "app/models/Player.h"
#include "app/models/chat/PrivateChats.h"
#include "app/models/sky/skyM.h"
#include "app/models/union/UnionM.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/arena/skyPlayerInfo.h"
#include "app/uitab/chatPanel/ChatListView.h"
#include "app/uitab/chatPanel/PlayerInfoCard.h"
#include "app/uitab/chatPanel/privateChat/PrivateChatMain.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace orv::app {

using namespace engine;

namespace {

// Entry i - 1 belongs to channel i, as initWidget looks the nodes up by channel number, so the
// order here has to follow the channel constants.
const char* const kChatTabNodes[kChatChannelCount] = {"Button_all",    "Button_world", "Button_union",
                                                      "Button_friend", "Button_team",  "Button_system"};

// A tab label without its brackets; `noBlanks` drops the blanks too.
std::string chatTabText(const std::string& bracketed, bool noBlanks) {
  // Each find starts again at the front and each erase takes the mark's whole byte length, since a
  // bracket is several bytes in UTF-8. "【A B】" gives "A B", or "AB" with noBlanks.
  std::string s = bracketed;
  for (const std::string& b : {langMarks("【"), langMarks("】")})
    for (size_t p; (p = s.find(b)) != std::string::npos;) s.erase(p, b.size());
  // Only the plain ASCII blank goes; a full-width blank is several bytes and stays.
  if (noBlanks) s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

// A key without an open level counts as 0, so the feature is open to a player of any level from 0
// up.
int openLevelOf(int key) { return props::buildopenprop().openLevel(key).value_or(0); }

}  // namespace

// Null params, or a chatType that is missing, not a string or not "private", leave the stored
// channel alone, so the screen opens on the tab shown last. The choice is made here because
// initWidget reads showChannelIndex later, on entering.
UIChatController::UIChatController(const nlohmann::json& params) {
  if (!ChatScheduler) return;
  if (params.is_object()) {
    auto it = params.find("chatType");
    if (it != params.end() && it->is_string() && it->get<std::string>() == "private")
      ChatScheduler->showChannelIndex = privateChatId;
  }
  ChatScheduler->createLoop(ChatSchedulerModel::kLoopChatPanel);
}

UIChatController::~UIChatController() = default;

// Uses shared_ptr's aliasing constructor: the result points at the ChatConsumer base but counts on
// the controller's own control block. A shared_ptr made from the bare pointer would start a second
// count and delete the controller twice.
std::shared_ptr<ChatConsumer> UIChatController::asConsumer() {
  // Shares the controller's ownership; the service keeps it only weakly.
  return std::shared_ptr<ChatConsumer>(shared_from_this(), static_cast<ChatConsumer*>(this));
}

// Needs the controller to be held by a shared_ptr already, so it cannot be used from the
// constructor.
std::weak_ptr<UIChatController> UIChatController::weakSelf() {
  return std::static_pointer_cast<UIChatController>(shared_from_this());
}

// The order matters: the private panel has to exist before initWidget, whose closing selectChannel
// may show it through resetItems, and the markers come last because they hang on tabs that
// initWidget fills in.
void UIChatController::onEnter() {
  auto self = weakSelf();
  syncLoadResMenuChat(*this, true, std::nullopt, false, [](UIController& screen) { switchOffTopUpAndSignIn(screen); });
  if (auto* panel = uiWidget() ? uiWidget()->seekByName("Panel_private_chat") : nullptr)
    private_ = std::make_unique<PrivateChatMain>(*panel, uiCPtr());
  initWidget();
  if (ObjNotificationM && uiWidget()) {
    ObjNotificationM->addEventListener(
        PRIVATE_CHAT_REFRESH_EVENT,
        [self](EventData*) {
          if (auto me = self.lock()) me->doPriChatRefrush();
        },
        ListenerKey(kListenerKey), uiWidget());
    // Records that the listener was really added, so onExit takes off only what this visit put on.
    listening_ = true;
  }
  checkHasNewPrivateChat();
}

void UIChatController::onResume() {
  if (ChatScheduler) ChatScheduler->regDealMsg(asConsumer());
}

void UIChatController::onPause() {
  if (ChatScheduler) ChatScheduler->unregDealMsg(this);
}

// Puts the service back on the menu's poll loop, undoing the constructor's choice. Unregistering
// here as well covers an exit that had no pause before it.
void UIChatController::onExit() {
  if (listening_ && ObjNotificationM) ObjNotificationM->removeEventListener(PRIVATE_CHAT_REFRESH_EVENT, ListenerKey(kListenerKey));
  listening_ = false;
  if (!ChatScheduler) return;
  ChatScheduler->createLoop(ChatSchedulerModel::kLoopChatMenu);
  ChatScheduler->unregDealMsg(this);
  // The lists leave with their lines and wait for the next visit.
  for (auto& kept : ChatScheduler->ChatListViewArr)
    if (auto lv = std::dynamic_pointer_cast<ChatListView>(kept))
      if (auto* view = lv->getListView()) view->removeFromParent();
  private_.reset();
}

void UIChatController::initWidget() {
  auto* root = uiWidget();
  if (!root) return;
  // The background is stretched to the root's size and added at order -10, so it is drawn behind
  // the layout's own children at order 0 and above.
  auto bg = ui::ImageView::create(kBackground);
  bg->setAnchorPoint({0, 0});
  bg->setContentSize(root->getContentSize());
  bg->setScale9Enabled(true);
  root->addChild(bg, -10);
  if (auto* close = root->seekByName("Button_close")) close->setVisible(false);
  auto self = weakSelf();
  if (auto ui = uiCPtr(); ui && ui->getLayer()) {
    back_ = PanelBackButton::create(ui->getLayer().get(), [self](ui::Widget&, ui::TouchEventType) {
      if (auto me = self.lock()) me->onBackBtnClick();
    });
  }
  inputBg_ = root->seekByName("Image_bottom_input");
  if (inputBg_) {
    edit_ = ui::EditBox::create(inputBg_->getContentSize(), kInputBg);
    edit_->setBackgroundCapInsets(ui::CapInsets(15, 15, 10, 10));
    edit_->setFontName(config().FONT_NAME);
    edit_->setFontSize(24);
    edit_->setPlaceHolder(getLangTxt("点击输入想说的话") + "...");
    edit_->setPlaceHolderFontSize(20);
    edit_->setAnchorPoint({0, 0});
    edit_->setName("chat_input");
    edit_->addEventListener([self](ui::TextField&, ui::TextField::EventType e) {
      if (auto me = self.lock()) me->onEditBoxEventHandle(e);
    });
    inputBg_->addChild(edit_);
  }
  // Tabs: the five shown ones one step apart from the first, the team tab hidden.
  float step = 130, firstX = 0, tabY = 0;
  // tabY is the first tab's top edge, worked out from its anchor: at y 50, height 45 and anchor
  // 0.5 it is 50 + 45 * 0.5 = 72.5. If either of the first two tabs is missing, the defaults set
  // above remain.
  if (auto* a = root->seekByName(kChatTabNodes[0]), *b = root->seekByName(kChatTabNodes[1]); a && b) {
    step = b->getPositionX() - a->getPositionX();
    firstX = a->getPositionX();
    tabY = a->getPositionY() + a->getContentSize().height * (1 - a->getAnchorPoint().y);
  }
  // Counts placed tabs, not channels, so a hidden or missing tab leaves no gap. With the first tab
  // at x 100 and a step of 130, the shown ones stand at 100, 230, 360, 490 and 620.
  int slot = 0;
  for (int i = 1; i <= kChatChannelCount; ++i) {
    auto* node = root->seekByNameAs<ui::Button>(kChatTabNodes[i - 1]);
    if (!node) {
      logError("UIChatController: the layout lacks the tab %s", kChatTabNodes[i - 1]);
      continue;
    }
    auto btn = std::static_pointer_cast<ui::Button>(node->ptr());
    tabs_[i - 1] = btn;
    // The team tab is kept in tabs_ but gets no label and no click handler; selectChannel passes
    // over it for the same reason.
    if (i == kChatChannelTeam) {
      btn->setVisible(false);
      continue;
    }
    btn->setAnchorPoint({0.5f, 1.0f});  // the top edge stays, so the label keeps its distance from it
    btn->setPosition(firstX + step * slot++, tabY);
    LabelParams p;
    p.text = chatTabText(ChatScheduler ? ChatScheduler->channelLabel(i) : std::string(), false);
    p.size = 22;
    auto label = MyLabel::newOutline(p);
    label->setPosition(kTabW / 2, kTabH / 2);
    btn->addChild(label, 2);
    tabLabels_[i - 1] = label;
    // The channel number is captured by value, as the loop variable is gone by the time of a tap.
    btn->addClickEventListener([self, i](ui::Widget&) {
      if (auto me = self.lock()) me->selectChannel(i);
    });
  }
  send_ = root->seekByNameAs<ui::Button>("Button_send");
  if (send_) {
    LabelParams p;
    p.text = getLangTxt("发 送");
    p.size = 25;
    p.color = Color3B{255, 220, 0};
    auto label = MyLabel::newOutline(p);
    label->setPosition(send_->getContentSize().width / 2, send_->getContentSize().height / 2);
    send_->addChild(label);
    send_->addClickEventListener([self](ui::Widget&) {
      if (auto me = self.lock()) me->onSendBtnClick();
    });
  }
  if (auto* show = root->seekByNameAs<ui::Widget>("Button_showChannel")) {
    // It names where a message goes, which the tab chooses: a plate to
    // read, not a control, so it takes no touch that would do nothing.
    show->setTouchEnabled(false);
    LabelParams p;
    p.size = 22;
    p.color = Color3B{255, 255, 255};
    indicator_ = MyLabel::newOutline(p);
    indicator_->setPosition(show->getContentSize().width / 2, show->getContentSize().height / 2);
    show->addChild(indicator_);
  }
  if (ChatScheduler && ChatScheduler->ChatListViewArr.empty()) createChatListView();
  else retainListView();
  // The layout's list only gives the channels' lists their place; shown, it
  // would stand empty under them.
  if (auto* tmpl = root->seekByNameAs<ui::ListView>("ListView_content")) tmpl->setVisible(false);
  // Comes last because it dresses the tabs, shows or hides the input and fills the list, all of
  // which have to be in place by now.
  selectChannel(ChatScheduler ? ChatScheduler->showChannelIndex : kChatChannelAll);
}

// Makes one list for each channel, the hidden team channel included, with the geometry and margin
// of the layout's list. The lists go into the service's array, and a non-empty array is what sends
// the next visit to retainListView instead.
void UIChatController::createChatListView() {
  auto* tmpl = uiWidget() ? uiWidget()->seekByNameAs<ui::ListView>("ListView_content") : nullptr;
  if (!tmpl || !tmpl->getParent() || !ChatScheduler) {
    logError("UIChatController: the layout lacks its list template");
    return;
  }
  for (int i = 1; i <= kChatChannelCount; ++i) {
    auto view = ui::ListView::create();
    view->setDirection(ui::ScrollView::Direction::Vertical);
    view->setBounceEnabled(true);
    view->setContentSize(tmpl->getContentSize());
    view->setAnchorPoint(tmpl->getAnchorPoint());
    view->setPosition(tmpl->getPosition());
    view->setItemsMargin(tmpl->getItemsMargin());
    tmpl->getParent()->addChild(view);
    auto list = std::make_shared<ChatListView>();
    // The channel number becomes the list's index, by which list() and resetItems find it again;
    // the position in the array is not used for that.
    list->doInit(view, i);
    ChatScheduler->ChatListViewArr.push_back(list);
  }
}

// Hangs the lists of an earlier visit into the new layout. A view still under a parent is taken
// off first, and the position is copied again from the new template; size, anchor and margin stay
// as they were made.
void UIChatController::retainListView() {
  auto* tmpl = uiWidget() ? uiWidget()->seekByNameAs<ui::ListView>("ListView_content") : nullptr;
  if (!tmpl || !tmpl->getParent() || !ChatScheduler) return;
  for (auto& kept : ChatScheduler->ChatListViewArr) {
    auto lv = std::dynamic_pointer_cast<ChatListView>(kept);
    auto* view = lv ? lv->getListView() : nullptr;
    if (!view) continue;
    if (view->getParent()) view->removeFromParent();
    view->setPosition(tmpl->getPosition());
    tmpl->getParent()->addChild(view->ptr());
  }
}

// The pointer is borrowed from the service's array. Null means no service, no list with that
// index, or a kept entry of another type.
ChatListView* UIChatController::list(int index) const {
  if (!ChatScheduler) return nullptr;
  for (auto& kept : ChatScheduler->ChatListViewArr)
    if (kept && kept->getIndex() == index) return dynamic_cast<ChatListView*>(kept.get());
  return nullptr;
}

int UIChatController::shownIndex() const { return ChatScheduler ? ChatScheduler->showChannelIndex : kChatChannelAll; }

// Gives an empty string for a number out of range and for a tab without a label, such as the team
// tab.
std::string UIChatController::tabLabel(int index) const {
  return validTab(index) && tabLabels_[index - 1] ? tabLabels_[index - 1]->getString() : std::string();
}

bool UIChatController::inputShown() const { return inputBg_ && inputBg_->isVisible() && send_ && send_->isVisible(); }

void UIChatController::toast(const std::string& text) {
  logInfo("toast: %s", text.c_str());
  auto t = InfoPanel::create();
  t->setText(text);
  t->fadeInOut(screenRefOf(uiCPtr().get()));
}

// An index out of range falls back to the all tab. The union checks run before anything is
// changed, so a refused switch shows a toast and leaves the current tab, its look and the stored
// channel as they were.
void UIChatController::selectChannel(int index) {
  if (!validTab(index) || !ChatScheduler) index = kChatChannelAll;
  if (!ChatScheduler) return;
  const bool en = config().isEnglish();
  if (index == kChatChannelUnion) {
    // Three conditions in turn: team level, union data loaded, and a union joined, where id 0
    // means none. With a needed level of 20, a player at 19 is refused and one at 20 goes on.
    const int need = openLevelOf(SHOP_UNION_OPEN);
    if (Player && Player->getLvl() < need)
      return toast(en ? "Level reach " + std::to_string(need) + " unlock Guild"
                      : std::to_string(need) + "战队等级开放公会");
    if (!UnionM || UnionM->getIsInited() != UnionModel::kInitedYes) return toast(getLangTxt("公会数据初始化未完成，请稍候再试"));
    if (UnionM->getPerUnionID() == 0) return toast(getLangTxt("您尚未加入任何公会"));
  }
  const bool system = index == kChatChannelSystem;
  if (send_) send_->setVisible(!system);
  if (inputBg_) inputBg_->setVisible(!system);
  if (Audio) Audio->playSound(kTabSound, uiCPtr().get());
  for (int i = 1; i <= kChatChannelCount; ++i) {
    auto& b = tabs_[i - 1];
    if (!b || i == kChatChannelTeam) continue;
    // The stored look is empty on a new screen, so the first call dresses each shown tab once.
    // After that only the tab being left and the one being entered differ from it.
    const bool sel = i == index;
    // Only the tabs whose look changes are dressed again.
    if (tabLook_[i - 1] == std::optional<bool>(sel)) continue;
    tabLook_[i - 1] = sel;
    b->loadTextureNormal(sel ? kTabSelected : kTabNormal);
    b->setScale9Enabled(true);
    b->setContentSize({kTabW, sel ? kTabSelectedH : kTabH});
    // The selected tab takes no touch, so tapping it again does not replay the sound or rebuild
    // the list.
    b->setTouchEnabled(!sel);
    if (auto& l = tabLabels_[i - 1]) {
      l->setTextColor(sel ? Color4B{255, 220, 0, 255} : Color4B{255, 255, 255, 255});
      // Keeps the label's centre 22.5 below the top edge in both looks: 45 - 22.5 = 22.5 for a
      // normal tab and 58 - 22.5 = 35.5 for the taller selected one.
      l->setPosition(kTabW / 2, (sel ? kTabSelectedH : kTabH) - kTabH / 2);
    }
  }
  setBtnShowChannelLabel(index);
  // Has to be stored before resetItems below, which takes the channel to show from here and not
  // from an argument.
  ChatScheduler->showChannelIndex = index;
  if (index == kChatChannelUnion) {
    // The newest union message id is stored as read only while the unread marker is set. Clearing
    // the marker first would make this test fail and lose the read mark.
    if (ChatScheduler->getUnionChatMarker() && UnionM)
      ChatScheduler->storeUnionReadMark(UnionM->getPerUnionID(), ChatScheduler->unionLastMsgID);
    ChatScheduler->setUnionChatMarker(false);
  }
  if (auto* l = list(index)) l->scrollToBottom();
  resetItems();
}

// Takes the channel as an argument because selectChannel calls it before showChannelIndex is
// updated.
void UIChatController::setBtnShowChannelLabel(int index) {
  if (!indicator_ || !ChatScheduler) return;
  const int shown = index == privateChatId ? privateChatId : kChatChannelWorld;
  indicator_->setString(chatTabText(ChatScheduler->channelLabel(shown), true));
}

// Refills and shows only the list of the stored channel and hides the others. The private panel is
// hidden up front and comes back only when the private list is the one shown.
void UIChatController::resetItems(std::optional<int> channelIdx) {
  if (!ChatScheduler || ChatScheduler->ChatListViewArr.empty()) return;
  if (private_) private_->setVisible(false);
  const int shown = ChatScheduler->showChannelIndex;
  for (auto& kept : ChatScheduler->ChatListViewArr) {
    auto* lv = dynamic_cast<ChatListView*>(kept.get());
    if (!lv) continue;
    if (lv->getIndex() != shown) {
      lv->setVisible(false);
      continue;
    }
    lv->resetItems();
    if (!lv->getIsVisible()) lv->setVisible(true);
    if (shown == privateChatId && private_) {
      private_->setVisible(true);
      private_->setIsActivity();
    }
    // Without a channel the scroll position is left alone. With one, the list jumps to its end if
    // that channel is on screen; a world message also counts while the all tab is shown, but a
    // union message does not.
    if (channelIdx && (*channelIdx == shown || (*channelIdx == kChatChannelWorld && shown == kChatChannelAll)))
      lv->scrollToBottom();
  }
}

// Each refusal returns before the input is cleared, so the player keeps the typed text. Once a
// message is handed to the service the input is emptied at once, without waiting for the reply.
void UIChatController::onSendBtnClick() {
  if (!ChatScheduler || !edit_) return;
  const int shown = ChatScheduler->showChannelIndex;
  const std::string text = edit_->getText();
  const bool en = config().isEnglish();
  if (shown == privateChatId) {
    if (!private_ || !private_->getSelectedFriendID()) return toast(getLangTxt("请先选择一个私聊好友"));
  } else {
    // This level applies to every tab but the private one, so a union message needs it too.
    const int need = openLevelOf(CHATWORLD_OPEN);
    if (Player && Player->getLvl() < need)
      return toast(en ? "Reach Lv." + std::to_string(need) + " to use world chat"
                      : "战队" + std::to_string(need) + "级时才可以世界聊天");
  }
  if (text.empty()) return toast(getLangTxt("请输入想说的话"));
  // Private text goes to the chosen friend by a path of its own and returns here, without a
  // ChatMsg and without the send sound. The friend is known to be set from the check above.
  if (shown == privateChatId) {
    ChatScheduler->sendPrivateChatMsg(*private_->getSelectedFriendID(), text);
    edit_->setText("");
    return;
  }
  ChatMsg msg;
  msg.MType = 0;
  msg.Msg = text;
  if (shown == kChatChannelUnion) {
    if (!UnionM || UnionM->getPerUnionID() == 0) return toast(getLangTxt("还未加入公会"));
    msg.ChnlID = kChatChannelUnion;
    msg.MsgIdx = ChatScheduler->unionLastMsgID;
  } else if (shown == kChatChannelSystem) {
    return;  // the system tab has no input
  } else {
    // Text typed on the all tab goes to the world channel as well. MsgIdx carries the last id
    // known for the target channel, and world and union each have their own counter.
    msg.ChnlID = kChatChannelWorld;
    msg.MsgIdx = ChatScheduler->lastMsgID;
  }
  if (Audio) Audio->playSound(kSendSound, uiCPtr().get());
  ChatScheduler->sendChatMsg(msg);
  edit_->setText("");
}

// Runs on each change of the text. The private tab has its own limit, other channels use
// kMaxChannelChars, and the text is written back only when it was really cut.
void UIChatController::limitImputLen() {
  if (!edit_ || !ChatScheduler) return;
  const int limit = ChatScheduler->showChannelIndex == privateChatId
                        ? static_cast<int>(PrivateChats::MAX_PRIVATE_MAG_LEN)
                        : kMaxChannelChars;
  const std::string cut = limitStrLen(edit_->getText(), limit);
  if (cut != edit_->getText()) edit_->setText(cut);
}

void UIChatController::onEditBoxEventHandle(ui::TextField::EventType event) {
  using E = ui::TextField::EventType;
  // Typing locks the back button, a change only trims the text, and both ways of finishing go on
  // to the delayed unlock below. If both arrive for one input, each takes a new number and only
  // the later timer unlocks.
  switch (event) {
    case E::Began:
      enableBackButtonTouch(false);
      return;
    case E::Changed:
      limitImputLen();
      return;
    case E::Ended:
    case E::Return:
      doRestoreWidgetPos();
      break;
  }
  // The back button takes touches again a moment later, so the tap that
  // ended the typing does not also leave the screen.
  const uint64_t gen = ++backGen_;
  auto self = weakSelf();
  if (auto* root = uiWidget())
    root->runAction(Sequence::create(DelayTime::create(kBackTouchDelay), CallFunc::create([self, gen] {
                                       auto me = self.lock();
                                       if (me && me->backGen_ == gen) me->enableBackButtonTouch(true);
                                     })));
}

// Locking also moves the counter on, which cancels an unlock still waiting. From 0, starting to
// type makes it 1 and ending makes it 2; typing again within 0.2 seconds makes it 3, so the timer
// holding 2 does nothing.
void UIChatController::enableBackButtonTouch(bool enabled) {
  if (!enabled) ++backGen_;
  if (back_) back_->setTouchEnabled(enabled);
}

void UIChatController::doRestoreWidgetPos() {
  if (auto res = uiResMenu.lock())
    if (auto* w = res->getWidget()) w->setVisible(true);
  if (back_) back_->setVisible(true);
}

void UIChatController::onBackBtnClick() {
  auto ui = uiCPtr();
  if (ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
}

// Copies the service's unread flags onto the tabs; it runs on entering, on the private chat event
// and whenever the service calls it.
void UIChatController::checkHasNewPrivateChat() {
  if (!ChatScheduler) return;
  setPrivateChatBtnMarker(ChatScheduler->getHasNewPrivateChat());
  setUnionChatBtnMarker(ChatScheduler->getUnionChatMarker());
  if (private_) private_->checkHasNewPrivateChat();
}

// The image is made the first time it has to be seen and is then only shown or hidden, so hiding a
// marker that was never made does nothing. At (115 - 6, 45 - 6) = (109, 39) it sits by the upper
// right corner of a normal tab.
void UIChatController::setPrivateChatBtnMarker(bool visible) {
  auto& m = markers_[0];
  if (!m && tabs_[privateChatId - 1] && visible) {
    m = ui::ImageView::create(kMarker);
    m->setScale(0.7f);
    m->setPosition(kTabW - 6, kTabH - 6);
    tabs_[privateChatId - 1]->addChild(m, 10);
  }
  if (m) m->setVisible(visible);
}

void UIChatController::setUnionChatBtnMarker(bool visible) {
  auto& m = markers_[1];
  if (!m && tabs_[kChatChannelUnion - 1] && visible) {
    m = ui::ImageView::create(kMarker);
    m->setScale(0.7f);
    m->setPosition(kTabW - 6, kTabH - 6);
    tabs_[kChatChannelUnion - 1]->addChild(m, 10);
  }
  if (m) m->setVisible(visible);
}

// The panel is refreshed only while it is visible, but the markers are updated on any tab, since
// they tell of messages the player is not looking at.
void UIChatController::doPriChatRefrush() {
  if (private_ && private_->isVisible()) private_->doPriChatRefrush();
  checkHasNewPrivateChat();
}

void UIChatController::doPriFriRefrush() {
  if (private_) private_->doPriFriRefrush();
}

// The player id is not used: this opens the private tab and selects no partner.
void UIChatController::jumpToPrivateChat(int64_t) { selectChannel(privateChatId); }

// With skyFlag the arena panel opens instead of the card, with its challenge button hidden, and
// the message text is not passed on.
void UIChatController::showPlayerInfo(int64_t playerId, const std::string& text, bool skyFlag) {
  auto ui = uiCPtr();
  auto layer = ui ? ui->getLayer() : nullptr;
  if (skyFlag) {
    if (skyM) skyM->setPIdx(std::nullopt);
    auto panel = skyPlayerInfo::create();
    panel->setData(playerId);
    panel->setChallengeButtonVisiable(false);
    if (layer) layer->addChild(panel, 100);
    return;
  }
  PlayerInfoParams params;
  params.PlayerID = playerId;
  params.bgAlpha = 190;
  // An empty text leaves Msg unset, so the card can tell "no message" from a message.
  if (!text.empty()) params.Msg = text;
  params.uiC = ui;
  params.parUI = layer;
  auto card = PlayerInfoCard::open(params);
  if (!card) return;
  std::weak_ptr<PlayerInfoCard> weakCard = card;
  std::weak_ptr<UIChatController> self = weakSelf();
  // The card stores this function, so it captures the card weakly; a shared pointer would make the
  // card own itself and never be freed.
  card->setMoveToBlackFunc([self, weakCard](const nlohmann::json& record) {
    auto me = self.lock();
    if (me && me->private_) me->private_->moveToBlack(weakCard.lock().get(), record, false);
    else if (ChatScheduler) {
      // Reached when the chat screen or its private panel is gone while the card is still open.
      // The service then gets the id directly, and a record without an integer PlayerID is
      // ignored.
      auto it = record.find("PlayerID");
      if (it != record.end() && it->is_number_integer()) ChatScheduler->privateChats().onMoveToBlack(it->get<int64_t>());
    }
  });
}

}  // namespace orv::app
