/*
 * Builds one line of a chat list: the channel tag, a paragraph of coloured pieces and the
 * message's age. createItem turns the record into a list of runs, lays the paragraph out from it,
 * sizes the item to the result and leaves the touch areas for names and replay link to timers. The
 * runs are kept because the paragraph may have to be laid out twice. resetTime later changes the
 * age in place, or builds the whole line again when the new age no longer fits.
 */
#include "app/uitab/chatPanel/ChatListViewItem.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/ChatScheduler.h"
#include "app/uitab/chatPanel/ChatReplayLink.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/common/text/CustomListLabel.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kChatItemYellow{255, 255, 0};
constexpr Color3B kChatItemGreen{0, 255, 0};
constexpr Color3B kChatItemLink{0, 116, 204};
constexpr Color3B kChatItemAge{162, 165, 194};
constexpr float kChatItemTextGap = 10;
constexpr float kChatItemPadY = 15;
// The paragraph may cut a run into several pieces; these ids are how the pieces are found again
// after the layout.
constexpr const char* kChatItemAgeId = "age";
constexpr const char* kChatItemLinkId = "link";

// The blanks of a channel label (ASCII and ideographic) removed.
std::string chatItemTag(std::string label) {
  // The search goes on from the same position after an erase, so neighbouring blanks are caught
  // too.
  for (const std::string_view blank : {std::string_view("\xE3\x80\x80"), std::string_view(" ")})
    for (size_t at = label.find(blank); at != std::string::npos; at = label.find(blank, at))
      label.erase(at, blank.size());
  return label;
}

RunAttr chatItemRun(Color3B color, float size = ChatListViewItem::kFontSize, std::optional<std::string> id = {}) {
  RunAttr attr;
  attr.id = std::move(id);
  attr.color = color;
  attr.fontSize = size;
  return attr;
}

// The record's colour parts are plain ints; clamping keeps 300 at 255 instead of letting it wrap
// to 44.
Color3B chatItemColor(const std::array<int, 3>& c) {
  return {static_cast<uint8_t>(std::clamp(c[0], 0, 255)), static_cast<uint8_t>(std::clamp(c[1], 0, 255)),
          static_cast<uint8_t>(std::clamp(c[2], 0, 255))};
}

std::string chatItemLinkText(const ReplayInfo& info) {
  // Both names are needed for the "A VS B" wording; if either is missing the link gets a general
  // text.
  if (info.CNickname.empty() || info.BNickname.empty()) return getLangTxt("【点击观看录像】");
  return langMarks("【") + getLangTxt("观看 ") + info.CNickname + getLangTxt(" VS ") + info.BNickname + langMarks("】");
}

// A transparent touch area over a piece, with an underline in its colour.
std::shared_ptr<ui::Layout> chatItemArea(Node& piece, Color3B color, float underline, float inset,
                                         std::function<void()> onTap) {
  auto area = ui::Layout::create();
  const Size size = piece.getContentSize();
  area->setContentSize(size);
  area->setTouchEnabled(true);
  area->addTouchEventListener([tap = std::move(onTap)](ui::Widget&, ui::TouchEventType phase) {
    if (phase == ui::TouchEventType::Ended) tap();
  });
  auto line = ui::Layout::create();
  line->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
  line->setBackGroundColor(color);
  // The inset is taken off at both ends: a piece 200 wide with an inset of 18 gets an underline of
  // 164. A piece narrower than its insets gets none.
  line->setContentSize({std::max(0.0f, size.width - 2 * inset), underline});
  line->setPosition({inset, 0});
  area->addChild(line);
  // As a child of the piece, the area moves with it and goes when the paragraph is replaced.
  piece.addChild(area, 10);
  return area;
}

}  // namespace

std::shared_ptr<ChatListViewItem> ChatListViewItem::create(const ChatLine& record, const Context& ctx) {
  auto item = make<ChatListViewItem>();
  item->createItem(record, ctx);
  return item;
}

// Ids are cancelled only in the scheduler generation they came from; in another one they could
// belong to someone else.
ChatListViewItem::~ChatListViewItem() {
  auto* s = Scheduler::current();
  if (!s || s->generation() != timerGeneration_) return;
  for (TimerId t : timers_) s->unschedule(t);
}

// Whole units are rounded down: 59 seconds is still "just now", 150 seconds give 2 minutes and
// 7300 seconds give 2 hours. A send time ahead of the server's clock gives a negative difference
// and also reads "just now".
std::string ChatListViewItem::getMsgSendTimeStr(int64_t now, int64_t sendT) {
  const int64_t d = now - sendT;
  std::string text;
  if (d < 60) text = getLangTxt("刚刚");
  else if (d < 3600) text = std::to_string(d / 60) + getLangTxt("分钟前");
  else if (d < 86400) text = std::to_string(d / 3600) + getLangTxt("小时前");
  else text = std::to_string(d / 86400) + getLangTxt("天前");
  return langMarks("（") + text + langMarks("）");
}

void ChatListViewItem::onPlayerNameTouch(int64_t playerId, const std::string& msg, bool skyFlag) {
  if (ChatScheduler) ChatScheduler->onPlayerNameTouch(playerId, msg, skyFlag);
}

// Can be called again on a finished item: it first drops the children and everything that pointed
// to them. An empty record leaves the item blank.
void ChatListViewItem::createItem(const ChatLine& record, const Context& ctx) {
  removeAllChildren();
  rich_.reset();
  tag_.reset();
  linkArea_.reset();
  data_ = record;
  ctx_ = ctx;
  waitingNames_.clear();
  nameAreas_.clear();
  if (!record) return;
  const int chnl = record->ChnlID;
  const Color3B tagColor = chnl == kChatChannelSystem  ? kChatItemYellow
                           : chnl == kChatChannelUnion ? kChatItemGreen
                                                       : Color3B::white();
  const Color3B textColor = chnl == kChatChannelUnion ? kChatItemYellow : Color3B::white();

  auto tag = BaseLabel::create(false);
  tag->setFontSize(kFontSize);
  // A channel number outside the known range gets an empty tag instead of reading past the labels.
  tag->setString(chnl >= 1 && chnl <= kChatChannelCount ? chatItemTag(ctx.labels[chnl - 1]) : std::string());
  tag->setColor(tagColor);
  tag->setAnchorPoint({0, 1});

  runs_.clear();
  shownText_.clear();
  linkText_.reset();
  replay_.reset();
  auto addRun = [&](const RunAttr& attr, const std::string& text) { runs_.push_back({attr, text}); };

  if (record->isSystem()) {
    int n = 0;
    for (const auto& run : record->runs) {
      // A system run becomes a touchable name only if it is underlined and carries a player id.
      // The counter gives each name its own id (name0, name1), so that two players in one line are
      // not mixed up.
      if (run.underline && run.playerID) {
        const std::string id = "name" + std::to_string(n++);
        addRun(chatItemRun(kChatItemGreen, kFontSize, id), run.str);
        waitingNames_.push_back({id, *run.playerID, std::string()});
      } else {
        addRun(chatItemRun(chatItemColor(run.color)), run.str);
      }
    }
    if (record->MvInfo) {
      replay_ = replayOfMvInfo(*record->MvInfo);
      // The link is added only when the replay info could be read, so there is no link without a
      // replay behind it.
      if (replay_) {
        linkText_ = getLangTxt("【点击观看录像】");
        addRun(chatItemRun(kChatItemLink, kFontSize, kChatItemLinkId), *linkText_);
      }
    }
  } else {
    shownText_ = record->MsgStr;
    if (record->MType == 1) {
      // Only a record that passes the share reader makes a link.
      if (auto share = parseReplayShare(record->MsgStr)) {
        replay_ = share->info;
        shownText_ = share->comment;
      } else if (const auto cut = record->MsgStr.find("}@"); cut != std::string::npos) {
        // A share that could not be read still shows the player's comment but gets no link. The 2
        // skips the mark itself: "{x}@hi" shows "hi".
        shownText_ = record->MsgStr.substr(cut + 2);
      }
    }
    const std::string name =
        record->Name && !record->Name->empty() ? *record->Name : "ID:" + std::to_string(record->PlayerID.value_or(0));
    addRun(chatItemRun(kChatItemGreen, kFontSize, "name0"), name);
    // A sender without an id keeps the green name but gets no touch area. The shown text goes
    // along for the tap, without the share's data.
    if (record->PlayerID) waitingNames_.push_back({"name0", *record->PlayerID, shownText_});
    addRun(chatItemRun(kChatItemGreen), langMarks("："));
    if (replay_) {
      linkText_ = chatItemLinkText(*replay_);
      addRun(chatItemRun(kChatItemLink, kFontSize, kChatItemLinkId), *linkText_);
    }
    addRun(chatItemRun(textColor), shownText_);
  }

  // Must be set before the layout, which reads it for the last piece.
  timeStr_ = getMsgSendTimeStr(ctx.serverCurTime, record->SendT);
  // The age follows the text where the last line has room for it whole,
  // else it stands on a line of its own: the paragraph's own cut decides,
  // as no estimate of the glyphs' widths can.
  layOutParagraph(false);
  if (ageIsCut()) layOutParagraph(true);

  // fitToParagraph uses both the tag's width and the tag, so they are set before it runs.
  tagW_ = tag->getWidth();
  addChild(tag);
  tag_ = tag;
  fitToParagraph();

  // By the time these run, the choice between the two layouts has been made, so the areas land on
  // the paragraph that stays.
  scheduleOnce(kNameAreaDelay, &ChatListViewItem::placeNameAreas);
  if (replay_) scheduleOnce(kLinkAreaDelay, &ChatListViewItem::placeLinkArea);
}

// Replaces any earlier paragraph with a new one made from the same runs; only the place of the age
// differs.
void ChatListViewItem::layOutParagraph(bool ageOnOwnLine) {
  if (rich_) rich_->removeFromParent();
  rich_ = CustomListLabel::create(kTextWidth, 0.0f, 0.0f);
  for (const auto& [attr, text] : runs_) rich_->addHorizontalItem(attr, std::nullopt, text);
  const RunAttr age = chatItemRun(kChatItemAge, kAgeFontSize, kChatItemAgeId);
  if (ageOnOwnLine) rich_->addVerticalItem(age, 0.0f, timeStr_);
  else rich_->addHorizontalItem(age, std::nullopt, timeStr_);
  addChild(rich_);
}

// An age that fits is a single piece. More than one piece with its id means that the paragraph
// broke it across lines.
bool ChatListViewItem::ageIsCut() const {
  if (!rich_) return false;
  return std::count_if(rich_->childs().begin(), rich_->childs().end(), [](const RichParagraph::Placed& p) {
           return p.id && *p.id == kChatItemAgeId;
         }) > 1;
}

// The tag and the paragraph both hang from the item's top edge. A paragraph of 60, if that is more
// than the least line height, makes an item 75 high.
void ChatListViewItem::fitToParagraph() {
  // The item is as tall as the lines its paragraph laid out, so that the
  // last of them (the age's, often) never reaches into the next item.
  const float h = std::max(rich_->getHeight(), kLineHeight) + kChatItemPadY;
  setContentSize({tagW_ + kTextWidth + kChatItemTextGap, h});
  if (tag_) tag_->setPosition({0, h});
  rich_->setPosition({tagW_, h});
}

// Without a scheduler nothing is queued, and the line then simply has no touch areas. The id and
// the generation are kept for the destructor.
void ChatListViewItem::scheduleOnce(double delay, void (ChatListViewItem::*fn)()) {
  auto* s = Scheduler::current();
  if (!s) return;
  timerGeneration_ = s->generation();
  timers_.push_back(s->scheduleOnce(guarded(alive_, [this, fn](float) { (this->*fn)(); }), delay));
}

void ChatListViewItem::placeNameAreas() {
  if (!rich_) return;
  const bool sky = data_ && data_->skyFlag;
  std::vector<NameRun> still;
  for (auto& name : waitingNames_) {
    bool placed = false;
    // A name broken across lines has several pieces with the same id, and each gets its own area.
    for (const auto& child : rich_->childs()) {
      if (child.id != name.id || !child.node) continue;
      placed = true;
      // The handler takes copies and calls a static method, so it does not depend on this item.
      const int64_t id = name.playerId;
      const std::string msg = name.msg;
      nameAreas_.push_back(chatItemArea(*child.node, kChatItemGreen, 1, 0,
                                        [id, msg, sky] { ChatListViewItem::onPlayerNameTouch(id, msg, sky); }));
    }
    // A name whose piece has no node yet stays on the list, and resetTime tries it again.
    if (!placed) still.push_back(std::move(name));
  }
  waitingNames_ = std::move(still);
}

void ChatListViewItem::placeLinkArea() {
  if (!rich_ || !replay_) return;
  for (const auto& child : rich_->childs()) {
    if (child.id != kChatItemLinkId || !child.node) continue;
    // Copied for the tap, which then needs nothing from the item. The area goes on the first piece
    // of the link that has a node.
    const ReplayInfo info = *replay_;
    linkArea_ = chatItemArea(*child.node, kChatItemLink, 2, 18, [info] { openChatReplay(info); });
    return;
  }
}

void ChatListViewItem::resetTime(int64_t now) {
  if (!data_ || !rich_) return;
  // Stands before the early return below, so that names still waiting get another try even when
  // the age reads the same.
  if (!waitingNames_.empty()) scheduleOnce(kNameAreaDelay, &ChatListViewItem::placeNameAreas);
  const std::string text = getMsgSendTimeStr(now, data_->SendT);
  if (text == timeStr_) return;
  timeStr_ = text;
  // Taken before the text changes, to tell afterwards whether the item has to be resized.
  const float height = rich_->getHeight();
  rich_->setChildText(kChatItemAgeId, text);
  if (ageIsCut()) {
    // The longer age no longer fits after the text: the line is laid out
    // anew (its touch areas with it) with the age on a line of its own.
    Context ctx = ctx_;
    // Works on a copy with the new time; the channel labels carry over from the last build.
    ctx.serverCurTime = now;
    createItem(data_, ctx);
  } else if (rich_->getHeight() != height) {
    fitToParagraph();
  }
}

}  // namespace orv::app
