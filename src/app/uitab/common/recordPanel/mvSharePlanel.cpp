/*
 * Shows a modal dialog that shares one replay to the world chat, the union chat or a friend.
 * create builds the parts in order and selects the world channel; from then on chnlID_ holds the
 * target, and an empty one means a private message. The comment lives in the label msgLab_, which
 * typing updates and both send paths read. Send and close share the done_ flag, so the dialog acts
 * once and then removes itself.
 */
#include "app/uitab/common/recordPanel/mvSharePlanel.h"

#include "app/Audio.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/config/BuildConfig.h"
#include "app/models/ChatScheduler.h"
#include "app/models/friend/FriendM.h"
#include "app/models/union/UnionM.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitHooks.h"
#include "app/uitab/common/button/ButtonStyles.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;
using engine::ui::TouchEventType;

namespace {

// Parts of the panel are placed in its own coordinates, so the x of 350 that keeps returning is
// half of kPanelW.
constexpr float kLayerW = 1136, kLayerH = 640, kPanelW = 700, kPanelH = 335;
constexpr const char* kNamePlate = "res/common/texture/background/bg_name.png";

// Anchored at the middle, so callers give the plate's centre as its position, not a corner.
std::shared_ptr<NineEnabledImageView> plate(const char* path, float x, float y, float w, float h) {
  NineSliceParams p;
  p.path = path;
  p.x = x;
  p.y = y;
  p.width = w;
  p.height = h;
  auto v = NineEnabledImageView::create(p);
  v->setAnchorPoint({0.5f, 0.5f});
  return v;
}

}  // namespace

mvSharePlanel::mvSharePlanel(std::optional<ScreenRef> uiC, ReplayInfo replayInfo)
    : uiC_(std::move(uiC)), replayInfo_(std::move(replayInfo)) {
  setAnchorPoint({0, 0});
  setContentSize({kLayerW, kLayerH});
  setBackGroundColor({0, 0, 0});
  setBackGroundColorOpacity(180);
  // Nothing behind the dialog can be touched while it is open.
  setTouchEnabled(true);
  setSwallowTouches(true);
}

// The order is fixed: initUI makes bg_, bg2_ and the choices, initButton and initLabel add to
// them, and setSelcetBox ignores an id whose choice is not yet there.
std::shared_ptr<mvSharePlanel> mvSharePlanel::create(std::optional<ScreenRef> uiC, ReplayInfo replayInfo) {
  auto d = make<mvSharePlanel>(std::move(uiC), std::move(replayInfo));
  d->playSound(kOpenSound);
  d->initUI();
  d->initButton();
  d->initLabel();
  d->setSelcetBox(kWorld);
  return d;
}

void mvSharePlanel::playSound(const char* file) const {
  if (Audio) Audio->playSound(file, soundOwnerOf(maincityOwner()), false);
}

void mvSharePlanel::initUI() {
  bg_ = plate("res/common/texture/background/bg_6.png", 20, 20, kPanelW, kPanelH);
  bg_->setPosition(kLayerW / 2, kLayerH / 2);
  bg_->setTouchEnabled(true);  // a touch on the panel stays on the panel
  addChild(bg_);

  auto divider = ui::ImageView::create("res/common/texture/division.png");
  divider->setAnchorPoint({0.5f, 0.5f});
  divider->setPosition(350, 290);
  bg_->addChild(divider);
  LabelParams tp;
  tp.text = getLangTxt("战斗视频分享");
  tp.size = 30;
  auto title = MyLabel::newOutline(tp);
  title->setAnchorPoint({0.5f, 0});
  title->setPosition(350, 290);
  bg_->addChild(title, 1);

  addChoice(kWorld, "分享世界聊天频道", {20, 220});
  addChoice(kUnion, "分享公会聊天频道", {340, 220});
  addChoice(kFriend, "分享好友私聊", {20, 155});

  // Starts the name field to the right of the friend choice, whose width depends on the translated
  // label, so addChoice must have run. A choice 250 wide gives 20 + 250 + 30 = 300, and the centre
  // of the 200 wide plate lies at 400.
  const float nameLeft = 20 + checkBoxLst_[kFriend]->getContentSize().width + 30;
  bg1_ = plate(kNamePlate, 20, 10, 200, 31);
  bg1_->setPosition(nameLeft + 100, 176);
  bg_->addChild(bg1_);
  nameBox_ = ui::EditBox::create({200, 31}, kNamePlate);
  nameBox_->setBackgroundCapInsets(nineSliceCentre(bg1_->getContentSize(), 20, 10));
  nameBox_->setFontName(config().FONT_NAME);
  nameBox_->setFontSize(20);
  nameBox_->setPlaceHolder(getLangTxt("点击输入玩家名称..."));
  nameBox_->setAnchorPoint({0, 0});
  bg1_->addChild(nameBox_);
  nameBox_->addEventListener([](ui::TextField& box, ui::TextField::EventType t) {
    if (t == ui::TextField::EventType::Changed) limitImputLen(box, kNameLimit);
  });

  bg2_ = plate(kNamePlate, 20, 10, 640, 70);
  bg2_->setPosition(350, 105);
  bg_->addChild(bg2_);
  msgBox_ = ui::EditBox::create({640, 70}, kNamePlate);
  msgBox_->setFontName(config().FONT_NAME);
  msgBox_->setFontSize(25);
  msgBox_->setAnchorPoint({0, 0});
  bg2_->addChild(msgBox_);
  msgBox_->addEventListener([this](ui::TextField&, ui::TextField::EventType t) {
    if (t == ui::TextField::EventType::Changed) onMsgTyped();
  });
}

// Makes one tappable row of box, label and hidden tick, and files it under its id, by which
// setSelcetBox finds both the row and the tick.
void mvSharePlanel::addChoice(int id, const std::string& text, Vec2 at) {
  auto choice = ui::Layout::create();
  choice->setAnchorPoint({0, 0});
  choice->setPosition(at);
  auto box = ui::ImageView::create("res/common/texture/Button_Small_Close_!.png");
  box->setAnchorPoint({0, 0});
  choice->addChild(box);
  const Size b = box->getContentSize();
  LabelParams lp;
  lp.text = getLangTxt(text);
  lp.size = 25;
  lp.color = Color3B{0, 0, 0};
  auto label = MyLabel::create(lp);
  label->setAnchorPoint({0, 0.5f});
  label->setPosition(b.width, b.height / 2);
  choice->addChild(label);
  auto tick = ui::ImageView::create("res/common/texture/tick_green_1.png");
  tick->setAnchorPoint({0, 0});
  tick->setPosition(0, 2);
  tick->setVisible(false);
  choice->addChild(tick, 1);
  // The row is sized to box plus label, so a tap on the text counts as well: 40 and 200 give 240.
  choice->setContentSize({b.width + label->getContentSize().width, b.height});
  choice->setTouchEnabled(true);
  choice->addTouchEventListener([this, id](ui::Widget&, TouchEventType t) {
    if (t != TouchEventType::Ended) return;
    setSelcetBox(id);
    playSound(kChoiceSound);
  });
  bg_->addChild(choice, 1);
  checkBoxLst_[id] = choice;
  ticks_[id] = tick;
}

void mvSharePlanel::initButton() {
  closeBtn_ = makeButton(kit::kCloseButton);
  closeBtn_->setPosition(kPanelW - 10, kPanelH - 10);
  closeBtn_->addTouchEventListener([this](ui::Widget&, TouchEventType t) {
    if (t == TouchEventType::Ended) closeEvent();
  });
  bg_->addChild(closeBtn_, 2);

  NineEnabledButton::Events ev;
  ev.ended = [this](ui::Widget&, TouchEventType) { sendEvent(); };
  sendBtn_ = NineEnabledButton::create(kit::kShareSendButton, getLangTxt("发 送"), ev);
  sendBtn_->setPosition(350, 30);
  bg_->addChild(sendBtn_, 2);
}

void mvSharePlanel::initLabel() {
  LabelParams lp;
  lp.text = getLangTxt(defaultShareComment(replayInfo_));
  lp.size = 25;
  msgLab_ = specialLabel::create(lp);
  msgLab_->setAnchorPoint({0, 1});
  // The label hangs from its top edge at kCommentRoom above the plate's bottom, so a text no
  // taller than kCommentRoom stays on the plate.
  msgLab_->setPosition(10, kCommentRoom);
  bg2_->addChild(msgLab_, 1);
  showComment(lp.text);
}

void mvSharePlanel::showComment(const std::string& text) {
  // The plate holds two lines; a longer comment (the English build's limit
  // is long, and a player's Chinese in it wraps into many lines) is drawn
  // smaller, its lines as wide as the plate, until it stands on the plate
  // instead of over the send button.
  for (float scale = 1;; scale -= 0.05f) {
    // Each round measures afresh at scale 1. The wrap width grows as the scale shrinks, at 0.8 to
    // 1.25 times kCommentLineWidth, so the drawn lines keep the same width.
    msgLab_->setScale(1);
    msgLab_->setString(text);
    msgLab_->setMaxLineWidth(kCommentLineWidth / scale);
    if (config().isEnglish()) msgLab_->setNewline();
    msgLab_->setScale(scale);
    // The height is compared as drawn. At the smallest scale the loop ends even if the text is
    // still too tall, otherwise it would run on towards zero.
    if (msgLab_->getContentSize().height * scale <= kCommentRoom || scale <= kCommentSmallest) break;
  }
}

void mvSharePlanel::limitImputLen(ui::TextField& box, int limit) {
  const std::string cut = limitStrLen(box.getText(), limit);
  // Written back only when something was cut, so text within the limit is left alone in the box.
  if (cut != box.getText()) box.setText(cut);
}

void mvSharePlanel::onMsgTyped() {
  // The label shows the last text typed; the box itself stays empty.
  limitImputLen(*msgBox_, config().isEnglish() ? kCommentLimitEn : kCommentLimit);
  // The text must reach the label before the box is emptied, as the label is then its only holder.
  // Each new input therefore replaces the whole comment instead of adding to it.
  showComment(msgBox_->getText());
  msgBox_->setText("");
}

void mvSharePlanel::setSelcetBox(int id) {
  // An unknown id leaves the selection, the ticks and the channel as they were.
  if (!checkBoxLst_.count(id)) return;
  selected_ = id;
  for (auto& [i, tick] : ticks_) tick->setVisible(i == id);
  // The way chosen is no choice left to make: only the others take a tap.
  for (auto& [i, choice] : checkBoxLst_) choice->setTouchEnabled(i != id);
  // The friend choice clears the channel, which is how sendEvent knows to send privately.
  if (id == kWorld) chnlID_ = luaDefine::CHNLID_WORD_CHAT;
  else if (id == kUnion) chnlID_ = luaDefine::CHNLID_UNION_CHAT;
  else chnlID_.reset();
}

void mvSharePlanel::toastOn(const std::optional<ScreenRef>& screen, const std::string& text) const {
  auto toast = InfoPanel::create();
  toast->setText(getLangTxt(text));
  toast->fadeInOut(screen);
}

// Returns true once the message is handed to the scheduler. The caller closes the dialog either
// way, so a reason for failure is shown on the screen below, not in the dialog.
bool mvSharePlanel::sendChatMsg() {
  if (!ChatScheduler || !chnlID_) return false;
  ChatMsg msg;
  msg.MType = 1;
  msg.Msg = channelShareText(replayInfo_, msgLab_->getString());
  msg.ChnlID = *chnlID_;
  if (selected_ == kUnion) {
    // Checked before the message is sent: a player without a union gets a toast and nothing goes
    // out.
    if (!UnionM || UnionM->getPerUnionID() == 0) {
      toastOn(uiC_, "还未加入公会");
      return false;
    }
    // Union and world chat count their messages apart, so the index must come from the chosen
    // channel.
    msg.MsgIdx = ChatScheduler->unionLastMsgID;
  } else {
    msg.MsgIdx = ChatScheduler->lastMsgID;
  }
  ChatScheduler->sendChatMsg(msg);
  return true;
}

bool mvSharePlanel::sendPrivateChatMsg() {
  const std::string& name = nameBox_->getText();
  const std::vector<FriendData>* friends = friendM ? friendM->getFriendLst() : nullptr;
  const FriendData* found = nullptr;
  if (friends)
    for (const auto& f : *friends)
      if (f.nickname == name) {
        found = &f;
        break;
      }
  // A friend list that is not there and a missing scheduler end in the same toast as an unknown
  // name.
  if (!found || !ChatScheduler) {
    toastOn(uiC_, "无此好友，请重新搜索");
    return false;
  }
  ChatScheduler->sendPrivateChatMsg(found->id, privateShareText(replayInfo_, msgLab_->getString()), 1);
  return true;
}

void mvSharePlanel::sendEvent() {
  if (done_) return;
  // Set before sending, so a second tap cannot share twice. It is not reset on failure, since the
  // dialog closes then too and another try needs a new one.
  done_ = true;
  auto keep = std::static_pointer_cast<mvSharePlanel>(shared_from_this());  // closing drops the last handle
  const bool sent = chnlID_ ? sendChatMsg() : sendPrivateChatMsg();
  if (sent) toastOn(kitCurrentScreen(), "分享成功");
  closeSelf();
}

void mvSharePlanel::closeEvent() {
  if (done_) return;
  done_ = true;
  // Keeps the dialog alive until this method returns, as in sendEvent, because removeFromParent
  // may release the last other handle while the button's callback is still running.
  auto keep = std::static_pointer_cast<mvSharePlanel>(shared_from_this());
  closeSelf();
}

void mvSharePlanel::closeSelf() {
  playSound(kCloseSound);
  removeFromParent();
}

}  // namespace orv::app
