/*
 * Draws one mail as a row with its title, sender, date, read state and attachment icons, and keeps
 * it in step with the mail's events. create() builds the row, fills it from the mail and then
 * subscribes to the read and attachment-removal events. A tap darkens the row and passes the mail
 * to the opener, together with a function that lifts the darkening again. The row holds its mail
 * weakly, so each refresh locks it first and does nothing if it is gone. Subscriptions are dropped
 * on exit, on rebinding and on destruction.
 */
#include "app/uitab/mail/MailItemUI.h"

#include <cstdlib>

#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/props/core/LangPair.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/text/MyLabel.h"
#include "native/QzDateTime.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kTextColumnX = 130;
constexpr uint8_t kOverlayOpacity = 180;

// The image is stretched as a nine-part plate to the full row size. With its anchor in the lower
// left corner it covers the row without needing a position.
std::shared_ptr<ui::ImageView> rowPlate(const char* path) {
  auto plate = ui::ImageView::create(path);
  plate->setScale9Enabled(true);
  plate->setContentSize({MailItemUI::kWidth, MailItemUI::kHeight});
  plate->setAnchorPoint({0, 0});
  return plate;
}

// atoi ignores leading zeros and gives 0 for text without a number, so "05" becomes 5 and matches
// the plain integers of the other date source.
int dateField(const std::string& text) { return std::atoi(text.c_str()); }

}  // namespace

// A null mail is accepted: the id becomes 0 and fill() returns early, leaving a row without texts.
// Subscribing is left to create(), because shared_from_this() cannot be used during construction.
MailItemUI::MailItemUI(std::shared_ptr<Mail> mail, OpenFn onOpen)
    : model_(mail), mailId_(mail ? mail->getMailID() : 0), callback_(std::move(onOpen)) {
  setContentSize({kWidth, kHeight});
  bg_ = rowPlate(kUnreadBg);
  addChild(bg_, 0);
  icon_ = ui::ImageView::create(kUnreadIcon);
  icon_->setAnchorPoint({0.5f, 0.5f});  // the envelope is centred left of the text column
  icon_->setPosition(65, kHeight / 2);
  addChild(icon_, 1);
  // A black plate at opacity 180 of 255, about 70 percent, at depth 100 so that it lies over the
  // texts, icons and read stamp. It is hidden until openMail().
  overlay_ = rowPlate(kReadBg);
  overlay_->setColor({0, 0, 0});
  overlay_->setOpacity(kOverlayOpacity);
  overlay_->setVisible(false);
  addChild(overlay_, 100);

  setTouchEnabled(true);
  addTouchEventListener([this](ui::Widget&, ui::TouchEventType type) {
    if (type == ui::TouchEventType::Ended) tap();
  });
  fill();
}

MailItemUI::~MailItemUI() { removeListen(); }

std::shared_ptr<MailItemUI> MailItemUI::create(std::shared_ptr<Mail> mail, OpenFn onOpen) {
  auto row = make<MailItemUI>(std::move(mail), std::move(onOpen));
  row->listen();
  return row;
}

void MailItemUI::fill() {
  auto mail = model_.lock();
  if (!mail) return;
  setTitle(mail->getTitle());
  setSender(mail->getSender());
  setSendTime(mail->getSendTime());
  setReadState(mail->getReadState());
  if (!attachGone_) setAttach(mail->getEncLst());
}

// The row darkens before the opener runs. Without a callback it stays dark until closeMail() is
// called; if the mail has expired, the darkening is taken back at once.
void MailItemUI::tap() {
  openMail();
  if (!callback_) return;
  auto mail = model_.lock();
  if (!mail) {
    closeMail();
    return;
  }
  // The opener may keep the closing function longer than the row lives, so it holds the row
  // weakly.
  std::weak_ptr<MailItemUI> self = std::static_pointer_cast<MailItemUI>(shared_from_this());
  callback_(mail, *this, [self] {
    if (auto row = self.lock()) row->closeMail();
  });
}

// Dropping the old subscription first makes repeated calls harmless: create() followed by
// setCallBack() still leaves one pair of listeners, not two.
void MailItemUI::listen() {
  removeListen();
  auto mail = model_.lock();
  if (!mail) return;
  std::weak_ptr<MailItemUI> self = std::static_pointer_cast<MailItemUI>(shared_from_this());
  auto onRead = mail->addEventListener(Mail::READ_EVENT, [self](const nlohmann::json&) {
    if (auto row = self.lock()) row->readChange();
  });
  auto onEnc = mail->addEventListener(Mail::DEL_ALL_ENC_EVENT, [self](const nlohmann::json&) {
    if (auto row = self.lock()) row->delAttach();
  });
  listening_ = std::make_pair(onRead, onEnc);
  // Remembered apart from model_, so that removal goes to the mail that was actually subscribed
  // to.
  listenedTo_ = mail;
}

// May be called repeatedly, as onExit() and then the destructor do. If the mail no longer exists
// there is nothing to unsubscribe from, and just the row's own record is cleared.
void MailItemUI::removeListen() {
  if (!listening_) return;
  if (auto mail = listenedTo_.lock()) {
    mail->removeEventListener(listening_->first);
    mail->removeEventListener(listening_->second);
  }
  listening_.reset();
  listenedTo_.reset();
}

void MailItemUI::onExit() {
  removeListen();
  ui::Layout::onExit();
}

// Also subscribes again, which brings a row that lost its listeners in onExit() back up to date
// with later events.
void MailItemUI::setCallBack(OpenFn onOpen) {
  callback_ = std::move(onOpen);
  setTouchEnabled(true);
  listen();
}

void MailItemUI::rebind(std::shared_ptr<Mail> mail) {
  if (!mail) return;
  // Has to be read before removeListen(), which clears the state. A row that was not listening
  // stays that way after the rebind.
  const bool wasListening = isListening();
  removeListen();
  model_ = mail;
  mailId_ = mail->getMailID();
  fill();
  if (wasListening) listen();
}

void MailItemUI::readChange() {
  if (auto mail = model_.lock()) setReadState(mail->getReadState());
}

// The flag is set even when no strip exists, so a later fill() does not build one.
void MailItemUI::delAttach() {
  attachGone_ = true;
  if (!attach_) return;
  attach_->removeFromParent();
  attach_.reset();
}

// As with the sender and the date, the label is created on first use and later calls just replace
// its text.
void MailItemUI::setTitle(const std::string& text) {
  if (!title_) {
    LabelParams p;
    p.size = 22;
    title_ = MyLabel::newOutline(p);
    title_->setAnchorPoint({0, 0.5f});
    title_->setPosition(kTextColumnX, 92);
    addChild(title_, 2);
  }
  title_->setString(text);
}

void MailItemUI::setSender(const std::string& name) {
  if (!sender_) {
    LabelParams p;
    p.size = 20;
    sender_ = MyLabel::create(p);
    sender_->setAnchorPoint({0, 0.5f});
    sender_->setPosition(kTextColumnX, 60);
    addChild(sender_, 2);
  }
  sender_->setString(getLangTxt("发件人") + langMarks("：") + name);
}

// Uses the game clock's calendar when there is one and CQzDateTime otherwise. Month and day are
// not padded: the fifth of March 2020 reads "2020-3-5" in English and "2020年3月5日" otherwise.
std::string MailItemUI::dateText(int64_t serverSecs, bool english) {
  int year = 0, month = 0, day = 0;
  if (const TimeEvent* clock = TimeEventM.tryGet()) {
    year = dateField(clock->getYearByTimes(serverSecs));
    month = dateField(clock->getMonthByTimes(serverSecs));
    day = dateField(clock->getDayByTimes(serverSecs));
  } else {
    const CQzDateTime at(serverSecs);
    year = at.GetYear();
    month = at.GetMonth();
    day = at.GetDay();
  }
  auto n = [](int v) { return std::to_string(v); };
  if (english) return n(year) + "-" + n(month) + "-" + n(day);
  return n(year) + "年" + n(month) + "月" + n(day) + "日";
}

void MailItemUI::setSendTime(int64_t serverSecs) {
  sendTime_ = serverSecs;
  if (!date_) {
    LabelParams p;
    p.size = MyLabel::kDefaultSize;
    date_ = MyLabel::create(p);
    date_->setAnchorPoint({0, 0.5f});
    date_->setPosition(kTextColumnX, 28);
    addChild(date_, 2);
  }
  date_->setString(dateText(serverSecs, props::languageIsEnglish()));
}

// A state of 1 means read; other values count as unread. The stamp is created the first time it is
// needed and afterwards hidden or shown, so the row can switch both ways.
void MailItemUI::setReadState(int state) {
  read_ = state == 1;
  bg_->loadTexture(read_ ? kReadBg : kUnreadBg);
  // Set again after the texture change, so the plate fills the row whatever the size of the new
  // image.
  bg_->setContentSize({kWidth, kHeight});
  icon_->loadTexture(read_ ? kReadIcon : kUnreadIcon);
  if (read_ && !stamp_) {
    stamp_ = ui::ImageView::create(kReadStamp);
    stamp_->setAnchorPoint({1, 0.5f});
    stamp_->setPosition(kWidth - 20, kHeight / 2);
    addChild(stamp_, 3);
  }
  if (stamp_) stamp_->setVisible(read_);
}

// Rebuilds the strip from nothing, with at most kShownAttachments icons; further attachments are
// not drawn.
void MailItemUI::setAttach(const std::vector<MailEnc>& attachments) {
  if (attach_) attach_->removeFromParent();
  attach_ = ui::Layout::create();
  attach_->setAnchorPoint({1, 0});
  float x = 0;
  for (size_t i = 0; i < attachments.size() && i < kShownAttachments; ++i) {
    const MailEnc& enc = attachments[i];
    EncRecord record;
    record.ID = enc.ERK_ID;
    record.Param2 = enc.item_ID;
    auto icon = EncImg::create(record, false);
    const float w = icon->getContentSize().width;
    // Scales each icon to the same width: an image twice as wide as kAttachWidth gets 0.5. A width
    // of 0 keeps scale 1 and avoids a division by zero.
    const float scale = w > 0 ? kAttachWidth / w : 1;
    icon->setScale(scale);
    icon->setAnchorPoint({0, 0});
    icon->setPosition(x, 0);
    attach_->addChild(icon);
    x += kAttachWidth + kAttachSpacing;
  }
  // x has one spacing too many after the last icon, so three icons measure three widths and two
  // spacings. An empty list gives 0, not a negative width. The size matters because the strip is
  // anchored at its right edge.
  attach_->setContentSize({x > 0 ? x - kAttachSpacing : 0, kAttachWidth});
  attach_->setPosition(kWidth - 10, 8);
  addChild(attach_, 2);
}

size_t MailItemUI::attachIconCount() const { return attach_ ? attach_->getChildren().size() : 0; }

void MailItemUI::openMail() { overlay_->setVisible(true); }
void MailItemUI::closeMail() { overlay_->setVisible(false); }

}  // namespace orv::app
