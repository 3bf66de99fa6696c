/*
 * Draws one private conversation as a list of reused rows, each holding an own-side and a
 * partner-side message view of which one is visible. PrivateChatLst::setData() picks the partner
 * and either draws at once or asks for the messages first, in which case doPriChatRefrush() draws
 * them later. showMsgLst() merges new messages into the stored ones, decides which rows carry a
 * time stamp and hands each row its data. The row passes it to the matching view, which sizes the
 * bubble and lays a touchable link over a shared replay. Rows are hidden rather than destroyed
 * when there are fewer messages.
 */
#include "app/uitab/chatPanel/privateChat/PrivateChatLst.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/TimeEventM.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/ChatScheduler.h"
#include "app/models/Player.h"
#include "app/uitab/chatPanel/ChatReplayLink.h"
#include "app/uitab/common/recordPanel/headIcon.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Text.h"
#include "native/QzDateTime.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kPriSelfText{0, 0, 0};
constexpr Color3B kPriOtherText{130, 0, 0};
constexpr Color3B kPriStamp{196, 196, 196};
constexpr Color3B kPriLink{0, 116, 204};
constexpr Color3B kPriOtherLinkBg{221, 217, 179};
constexpr float kPriStampLeft = 60;
constexpr float kPriStampRise = 10;
constexpr float kPriBubblePad = 30;
constexpr float kPriLabelShift = 10;
constexpr float kPriLinkInset = 18;
constexpr const char* kPriListName = "ListView_pri_clist";
constexpr const char* kPriSelfName = "Panel_private_msg_item_self";
constexpr const char* kPriOtherName = "Panel_private_msg_item_other";

// The device's zone shift, in seconds.
int64_t priLocalShift() { return TimeEventM ? std::llround(TimeEventM->getLocalTimeZone() * 3600.0) : 0; }

}  // namespace

// ---- a message view ----

PrivateChatLstItemDetail::PrivateChatLstItemDetail(NodePtr panel, std::string kind)
    : panel_(std::move(panel)), kind_(std::move(kind)) {
  // A missing panel becomes an empty layout, so part() finds nothing and each piece below is
  // skipped without a null check on panel_.
  if (!panel_) panel_ = ui::Layout::create();
  const bool self = kind_ == "self";
  if (Node* holder = part("Panel_pri_msg_head")) {
    head_ = recordPanel::headIcon::create(self);
    head_->setHeadScale(holder->getContentSize().width > 0 ? holder->getContentSize().width
                                                           : recordPanel::headIcon::kSide);
    holder->addChild(head_);
  }
  if (Node* time = part("Panel_pri_msg_time")) time->setVisible(false);
  // The width from the template is the upper limit for the bubble. It has to be read here, because
  // setData() resizes this same image.
  if (Node* bg = part("Image_pri_msg_bg")) bubbleMaxWidth_ = bg->getContentSize().width;
  if (Node* msg = part("Panel_pri_msg_msg")) {
    msgX_ = msg->getPosition().x;
    LabelParams params;
    params.size = kFontSize;
    params.color = self ? kPriSelfText : kPriOtherText;
    label_ = specialLabel::create(params);
    label_->setMaxLineWidth(kMaxLineWidth);
    label_->setAnchorPoint({0.5f, 0.5f});
    msg->addChild(label_);
  }
}

// Both sides share base names and differ in the suffix: "Panel_pri_msg_time" becomes
// "Panel_pri_msg_time_self" or "Panel_pri_msg_time_other".
Node* PrivateChatLstItemDetail::part(const char* base) const {
  return panel_->seekByName(std::string(base) + "_" + kind_);
}

std::string PrivateChatLstItemDetail::shownText() const { return label_ ? label_->getString() : std::string(); }

float PrivateChatLstItemDetail::bubbleWidth() const {
  Node* bg = part("Image_pri_msg_bg");
  return bg ? bg->getContentSize().width : 0;
}

// Views are reused for other messages, so the old link layer and replay are dropped first;
// otherwise a plain text could keep the link of the message shown before it.
void PrivateChatLstItemDetail::setData(const PrivateRowData& row) {
  if (auto old = link_.lock()) old->removeFromParent();
  link_.reset();
  replay_.reset();
  linkText_.reset();
  if (head_) head_->setHead(recordPanel::headIcon::HeadParams{row.mid, row.lvl});
  std::string text = row.msg;
  if (row.MType == 1) {
    // Only a record that passes the share reader makes a link.
    if (auto share = parseReplayShare(row.msg); share && share->isPrivate) {
      replay_ = share->info;
      text = share->comment;
      linkText_ =
          share->info.CNickname.empty() || share->info.BNickname.empty()
              ? getLangTxt("【点击观看录像】")
              : langMarks("【") + getLangTxt("观看 ") + share->info.CNickname + getLangTxt(" VS ") + share->info.BNickname + langMarks("】");
      // The label draws the link words and the comment as one text, so the comment follows on
      // after the link; createMvTouchLayer() then covers the words at its start. The length limit
      // applies to both together.
      text = limitStrLen(*linkText_ + text, kMaxShownChars);
    }
  }
  if (!label_) return;
  label_->setString(text);
  Node* bg = part("Image_pri_msg_bg");
  Node* holder = part("Panel_pri_msg_msg");
  // msgX_ is the text panel's offset in the template. Its sign is turned for the own side, so -20
  // there and 20 on the other side both give a margin of 20.
  const float margin = kind_ == "self" ? -msgX_ : msgX_;
  float width = label_->getWidth() + kPriBubblePad + margin;
  // With a label 100 wide and a margin of 20 the width is 100 + 30 + 20 = 150. The minimum is
  // applied before the maximum, so the template's width wins if the two conflict.
  width = std::max(kMinBubble, width);
  if (bubbleMaxWidth_ > 0) width = std::min(width, bubbleMaxWidth_);
  if (bg) bg->setContentSize({width, bg->getContentSize().height});
  const float h = bg ? bg->getContentSize().height : label_->getHeight();
  label_->setPosition({width / 2 - kPriLabelShift, h / 2});
  (void)holder;
  if (replay_) createMvTouchLayer(*linkText_, *replay_);
  if (row.isNew) {
    if (Node* pop = part("Panel_pri_msg_dialog")) {
      // A reused view may still be running an earlier pop, which would go on changing the scale
      // beside the new one.
      pop->stopAllActions();
      pop->setScale(0);
      pop->runAction(Sequence::create(ScaleTo::create(0.2, 1.1f), ScaleTo::create(0.1, 1.0f)));
    }
  }
}

// Lays a filled layer with the link words over the start of the label, hiding the same words
// beneath it. Does nothing while the label has no parent to hold the layer.
void PrivateChatLstItemDetail::createMvTouchLayer(const std::string& linkText, const ReplayInfo& record) {
  if (!label_ || !label_->getParent()) return;
  auto layer = ui::Layout::create();
  layer->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
  layer->setBackGroundColor(kind_ == "self" ? Color3B::white() : kPriOtherLinkBg);
  auto text = ui::Text::create();
  text->setFontSize(kFontSize);
  text->setColor(kPriLink);
  text->setString(linkText);
  text->setAnchorPoint({0, 0});
  const Size size = text->getContentSize();
  layer->setContentSize(size);
  layer->addChild(text);
  auto underline = ui::Layout::create();
  underline->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
  underline->setBackGroundColor(kPriLink);
  underline->setContentSize({std::max(0.0f, size.width - 2 * kPriLinkInset), 2});
  underline->setPosition({kPriLinkInset, 0});
  layer->addChild(underline);
  layer->setAnchorPoint({0, 1});
  // The label's top-left, in its parent's space.
  const Vec2 at = label_->getPosition();
  const Size ls = label_->getContentSize();
  // Turns the label's anchor point into its top-left corner, where the layer's own anchor lies: a
  // 200 by 40 label centred at (115, 30) gives (15, 50).
  layer->setPosition(
      {at.x - ls.width * label_->getAnchorPoint().x, at.y + ls.height * (1 - label_->getAnchorPoint().y)});
  layer->setTouchEnabled(true);
  // The record is captured by value, so a touch does not depend on replay_, which a later
  // setData() clears.
  layer->addTouchEventListener([record](ui::Widget&, ui::TouchEventType phase) {
    if (phase == ui::TouchEventType::Ended) openChatReplay(record);
  });
  label_->getParent()->addChild(layer, 5);
  link_ = layer;
}

// ---- a row ----

PrivateChatLstItem::PrivateChatLstItem(NodePtr selfPanel, NodePtr otherPanel)
    : self_(std::move(selfPanel), "self"), other_(std::move(otherPanel), "other") {
  // The own-side panel gives the row its height without a stamp, for messages of either side.
  normal_ = self_.panel().getContentSize();
  addChild(self_.panel().ptr());
  addChild(other_.panel().ptr());
  self_.panel().setPosition({0, 0});
  other_.panel().setPosition({0, 0});
  doHide();
}

std::shared_ptr<PrivateChatLstItem> PrivateChatLstItem::create(NodePtr selfPanel, NodePtr otherPanel) {
  return make<PrivateChatLstItem>(std::move(selfPanel), std::move(otherPanel));
}

// Formats the time in the device's zone, as in "2024-03-05  09:07:01". The zone is given in hours
// and may be a fraction: 5.5 becomes a shift of 19800 seconds.
std::string PrivateChatLstItem::changeTimeToString(int64_t seconds) {
  const CQzDateTime t(seconds, priLocalShift());
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d  %02d:%02d:%02d", t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(),
                t.GetMinute(), t.GetSecond());
  return buf;
}

void PrivateChatLstItem::setData(const PrivateRowData& row) {
  // Stored before showTime(), which takes the stamp's time from row_.
  row_ = row;
  hidden_ = false;
  setVisible(true);
  const bool self = row.msgType == "self";
  self_.panel().setVisible(self);
  other_.panel().setVisible(!self);
  (self ? self_ : other_).setData(row);
  showTime(row.showTime);
}

// Makes the row taller by kStampExtra and puts the stamp above the message, whose panels stay at
// the bottom. Without a stamp the normal size is set again, which also undoes the zero height left
// by doHide().
void PrivateChatLstItem::showTime(bool visible) {
  if (auto old = stamp_.lock()) old->removeFromParent();
  stamp_.reset();
  if (!visible) {
    setContentSize(normal_);
    return;
  }
  setContentSize({normal_.width, normal_.height + kStampExtra});
  auto label = ui::Text::create();
  label->setFontSize(18);
  label->setColor(kPriStamp);
  label->setString(changeTimeToString(row_.time));
  label->setAnchorPoint({0.5f, 0});
  label->setPosition({normal_.width / 2 - kPriStampLeft, normal_.height + kPriStampRise});
  addChild(label);
  stamp_ = label;
}

std::optional<std::string> PrivateChatLstItem::stampText() const {
  auto s = stamp_.lock();
  auto* text = s ? dynamic_cast<ui::Text*>(s.get()) : nullptr;
  return text ? std::optional<std::string>(text->getString()) : std::nullopt;
}

void PrivateChatLstItem::doHide() {
  hidden_ = true;
  if (auto old = stamp_.lock()) old->removeFromParent();
  stamp_.reset();
  setVisible(false);
  // A hidden row stays in the list, so its height has to be 0 or it would leave a gap.
  setContentSize({10, 0});
}

// ---- the conversation ----

PrivateChatLst::PrivateChatLst(Node& panel) : panel_(panel.ptr()) {
  // Finds the list and clones both message panels, since each row needs its own pair. The first
  // rows are created ahead and are hidden until they get data.
  if (auto* lv = panel.seekByNameAs<ui::ListView>(kPriListName))
    lv_ = std::static_pointer_cast<ui::ListView>(lv->ptr());
  Node* self = panel.seekByName(kPriSelfName);
  Node* other = panel.seekByName(kPriOtherName);
  if (self) selfTemplate_ = self->clone();
  if (other) otherTemplate_ = other->clone();
  if (!lv_ || !selfTemplate_ || !otherTemplate_) {
    logError("PrivateChatLst: the private panel lacks its conversation list or message templates");
    return;
  }
  for (size_t i = 0; i < kFirstCreateNum; ++i) lv_->pushBackCustomItem(makeRow());
  lv_->refreshView();
  refreshEmptyNote();
}

std::shared_ptr<PrivateChatLstItem> PrivateChatLst::makeRow() {
  auto row = PrivateChatLstItem::create(selfTemplate_->clone(), otherTemplate_->clone());
  itemArr_.push_back(row);
  return row;
}

// Hides the previous partner's rows at once, so they do not stay on screen while the new partner's
// messages are fetched. No partner, or one without a record, leaves the list empty with its note.
void PrivateChatLst::setData(std::optional<int64_t> partnerId) {
  playerID_ = partnerId;
  if (!lv_) return;
  for (auto& row : itemArr_) row->doHide();
  lv_->refreshView();
  refreshEmptyNote();
  if (!partnerId || !ChatScheduler) return;
  auto* peer = ChatScheduler->privateChats().getPriFriendDataByID(*partnerId);
  if (!peer) return;
  if (peer->hasGetSevMsg != true) {
    // The drawing waits for the fetched messages (the service's refresh).
    ChatScheduler->privateChats().doReqPLayerPriMsg(*partnerId);
    return;
  }
  showMsgLst(*partnerId);
  lv_->jumpToBottom();
}

void PrivateChatLst::doPriChatRefrush() {
  if (playerID_) showMsgLst(*playerID_);
}

// Draws the partner's messages into the last rows of the list. Also runs on a refresh, so it
// scrolls down only when new messages were merged; otherwise the reader's place is not moved by
// that jump.
void PrivateChatLst::showMsgLst(int64_t partnerId) {
  if (!lv_ || !ChatScheduler) return;
  auto* peer = ChatScheduler->privateChats().getPriFriendDataByID(partnerId);
  if (!peer || (peer->msgArr.empty() && peer->newMsgArr.empty())) return;
  const bool popped = !peer->newMsgArr.empty();
  for (auto& msg : peer->newMsgArr) {
    msg.isNew = true;
    peer->msgArr.push_back(msg);
  }
  peer->newMsgArr.clear();
  while (peer->msgArr.size() > kAllItems) peer->msgArr.pop_front();

  // Worked out after the merge and the trimming, so the indexes match the messages drawn. The gap
  // runs from the last stamped message, not the one before: with a gap of 300 and times 1000, 1200
  // and 1400, the first and third get a stamp.
  std::vector<bool> stamps(peer->msgArr.size(), false);
  int64_t lastStamp = 0;
  for (size_t i = 0; i < peer->msgArr.size(); ++i) {
    if (peer->msgArr[i].SendT - lastStamp >= kStampGapSecs) {
      stamps[i] = true;
      lastStamp = peer->msgArr[i].SendT;
    }
  }
  const size_t count = peer->msgArr.size();
  // New rows go in at the front of both the vector and the list view, which keeps the two in the
  // same order.
  while (itemArr_.size() < count) {
    auto row = PrivateChatLstItem::create(selfTemplate_->clone(), otherTemplate_->clone());
    itemArr_.insert(itemArr_.begin(), row);
    lv_->insertCustomItem(row, 0);
  }
  // Messages fill the rows from the end: 10 rows and 3 messages give first = 7, so rows 7 to 9 are
  // filled and rows 0 to 6 are hidden below.
  const size_t first = itemArr_.size() - count;
  const int64_t own = Player ? Player->getID() : 0;
  const auto* ownData = Player ? Player->getData() : nullptr;
  for (size_t i = 0; i < count; ++i) {
    auto& msg = peer->msgArr[i];
    PrivateRowData row;
    // Any sender other than the partner is drawn as the player's own side.
    const bool other = msg.SendPID == partnerId;
    row.msgType = other ? "other" : "self";
    if (other) {
      row.flip = false;
      // An unreadable or out-of-range figure or level from the server falls back to 1.
      row.mid =
          platform::intValue(peer->PlayerIf.value("MID", nlohmann::json()), 1, (int64_t{1} << 53) - 1).value_or(1);
      row.lvl = platform::intValue(peer->PlayerIf.value("Lvl", nlohmann::json()), 0, 1000).value_or(1);
      row.nickName = peer->nickname();
      row.ID = partnerId;
    } else {
      row.flip = true;
      row.mid = ownData && ownData->mid ? *ownData->mid : 1;
      row.lvl = Player ? Player->getLvl() : 1;
      row.nickName = Player ? Player->getNickname() : std::string();
      row.ID = own;
    }
    row.msg = msg.Msg;
    row.MType = msg.MType;
    row.time = msg.SendT;
    row.showTime = stamps[i];
    row.isNew = msg.isNew;
    // Cleared once the row has its copy, so the next refresh does not play the pop again.
    msg.isNew = false;
    itemArr_[first + i]->setData(row);
  }
  for (size_t i = 0; i < first; ++i) itemArr_[i]->doHide();
  auto panel = panel_.lock();
  // With the panel present but hidden, the messages are drawn yet not marked as read. The mark
  // comes before checkHasNewPrivateChat(), so that the check runs on the updated state.
  if (!panel || panel->isVisible()) ChatScheduler->privateChats().setPriFriendNoNewMsg(partnerId);
  ChatScheduler->checkHasNewPrivateChat();
  lv_->refreshView();
  refreshEmptyNote();
  if (popped) lv_->jumpToBottom();
}

// Must run after rows are filled or hidden, since it looks at their hidden flags. With no rows at
// all all_of is true, so the note shows then too; its text depends on whether a partner is chosen.
void PrivateChatLst::refreshEmptyNote() {
  if (!lv_) return;
  const bool none = std::all_of(itemArr_.begin(), itemArr_.end(), [](const auto& row) { return row->hidden(); });
  empty_.setText(getLangTxt(playerID_ ? kNoMessageText : kNoPartnerText));
  empty_.show(*lv_, none);
}

}  // namespace orv::app
