/*
 * Runs the chat button of the bar, its red mark and the ticker line beside it. Entering finds the
 * button and hooks up its events; resuming and pausing join and leave the chat service, which
 * hands over new lines while the bar is registered. Each new line first sends the old ones out,
 * then is built as a child of the button and slides up into place. The button, the mark and the
 * lines are held weakly, so every use locks them first and copes with their being gone.
 */
#include "app/uitab/chat/UIChatMenuController.h"

#include <algorithm>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/guide/GuideM.h"
#include "app/uitab/common/MenuButtons.h"
#include "app/uitab/common/effect/FadeEffect.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kTickerYellow{255, 255, 0};
constexpr Color3B kTickerGreen{0, 255, 0};
constexpr Vec2 kMarkPos{70, 55};
constexpr float kMarkScale = 0.7f;
constexpr int kMarkZ = 100;
constexpr int kLineZ = -10;
constexpr float kLineRise = 15;
constexpr float kBgPad = 3;

// The channel label without its blanks (ASCII and ideographic spaces).
std::string tickerLabel(std::string label) {
  // The position is not moved on after an erase, because the next character has slid into it; two
  // blanks in a row therefore both go.
  for (const std::string_view blank : {std::string_view("\xE3\x80\x80"), std::string_view(" ")}) {
    for (size_t at = label.find(blank); at != std::string::npos; at = label.find(blank, at)) label.erase(at, blank.size());
  }
  return label;
}

void postChatMenu() {
  if (ObjNotificationM)
    ObjNotificationM->postEvent(Menu::kMenuEvent, EventData{{"name", UIChatMenuController::kButtonName}});
}

}  // namespace

// Without a chat service the index stays 0.
UIChatMenuController::UIChatMenuController() {
  if (ChatScheduler) chatMenuIndex_ = ChatScheduler->getChatMenuIndex();
}

// The pointer counts as an owner of the whole controller but points at its consumer base. The
// controller must already be held by a shared pointer, so this cannot be called from the
// constructor.
std::shared_ptr<ChatConsumer> UIChatMenuController::asConsumer() {
  // Shares the controller's ownership; the service keeps it only weakly.
  return std::shared_ptr<ChatConsumer>(shared_from_this(), static_cast<ChatConsumer*>(this));
}

void UIChatMenuController::onEnter() {
  auto* layout = uiWidget();
  if (!layout) return;
  // The layout's own name is tried first. The button is renamed below, so a second entry on the
  // same layout finds it under the other name.
  Node* button = layout->seekByName(kLayoutButtonName);
  if (!button) button = layout->seekByName(kButtonName);
  if (!button) {
    logError("UIChatMenuController: the chat bar has no chat button");
    return;
  }
  button->setName(kButtonName);
  button_ = button->ptr();
  // The button's title in the player's language (the layout's is a stand-in).
  if (auto* titled = dynamic_cast<ui::Button*>(button)) titled->setTitleText(getLangTxt("聊天"));
  // Kept for onGetMsg, which places the line and its plate by the button's width.
  buttonSize_ = button->getContentSize();
  setMark();
  if (ObjNotificationM) {
    // The listener is tied to the layout, not to the controller, so it holds the controller weakly
    // and does nothing once that is gone.
    std::weak_ptr<UIController> self = weak_from_this();
    ObjNotificationM->addEventListener(
        PRIVATE_CHAT_REFRESH_EVENT,
        [self](EventData*) {
          if (auto me = self.lock()) static_cast<UIChatMenuController&>(*me).setMark();
        },
        std::nullopt, layout);
  }
  bindMenuButtons(*layout);
  if (GuideM)
    GuideM->regGuidNodeClickEvent(button->ptr(), kButtonName, [](Node&, ui::TouchEventType phase, int) {
      // Only the end of a touch opens the chat; the other phases pass without an event.
      if (phase == ui::TouchEventType::Ended) postChatMenu();
      return true;
    });
  // A bar added to a layer that is already the active one is not resumed
  // until the stack chooses again: it joins the service now.
  if (auto* ui = uiC(); ui && ScenesM && ScenesM->activityLayer() == ui->getLayer()) onResume();
}

// The mark is read again because it may have changed while the bar was out of the service.
void UIChatMenuController::onResume() {
  if (ChatScheduler) ChatScheduler->regDealMsg(asConsumer());
  setMark();
}

void UIChatMenuController::onPause() {
  if (ChatScheduler) ChatScheduler->unregDealMsg(this);
}

void UIChatMenuController::onExit() {
  // The event subscription ends with the layout.
  if (ChatScheduler) ChatScheduler->unregDealMsg(this);
}

// The mark is made the first time something is unread and from then on only shown or hidden. If
// its node has gone, the next unread message makes a new one.
void UIChatMenuController::setMark() {
  auto button = button_.lock();
  if (!button) return;
  const bool on = ChatScheduler && (ChatScheduler->getHasNewPrivateChat() || ChatScheduler->getUnionChatMarker());
  auto mark = mark_.lock();
  if (!mark) {
    if (!on) return;
    auto image = ui::ImageView::create(kMarkPath);
    image->setPosition(kMarkPos);
    image->setScale(kMarkScale);
    button->addChild(image, kMarkZ);
    mark_ = image;
    mark = image;
  }
  mark->setVisible(on);
}

std::vector<NodePtr> UIChatMenuController::lineWidgets() {
  std::vector<NodePtr> out;
  // Lines that have been destroyed or have removed themselves from the button are dropped here, so
  // the list cannot grow with old entries. The rest keep their order, and the locks below succeed
  // because a parent still holds each node.
  std::erase_if(msgArr_, [](const std::weak_ptr<Node>& w) {
    auto n = w.lock();
    return !n || !n->getParent();
  });
  for (const auto& w : msgArr_) out.push_back(w.lock());
  return out;
}

// Tag 1 marks a line that is on its way out. When messages come faster than the 0.5 s exit, this
// keeps a leaving line from getting a second fade and a second move.
void UIChatMenuController::slideOut() {
  for (const auto& node : lineWidgets()) {
    if (node->getTag() == 1) continue;  // already leaving
    node->setTag(1);
    FadeEffect().doObjFadeInOut({node.get(), kShowHideSecs, "fadeOut"});
    node->runAction(Sequence::create(MoveBy::create(kShowHideSecs, {0, kSlideOutBy}), RemoveSelf::create()));
  }
}

void UIChatMenuController::onGetMsg(const ChatChannelMsg& line) {
  // The service may hand over a line that is already the last one shown; it must not slide in
  // again. The line is remembered even when there is no button to show it on.
  if (msgData_ && msgData_->MsgIdx == line.MsgIdx) return;
  msgData_ = line;
  auto button = button_.lock();
  if (!button) return;
  slideOut();

  auto text = CustomListLabel::create(kLineWidth, 0.0f, 0.0f);
  auto bg = ui::ImageView::create(kLineBgPath);
  bg->setScale9Enabled(true);
  bg->setAnchorPoint({0, 1});
  // As a child below the text, the plate moves and leaves together with it.
  text->addChild(bg, -1);

  auto run = [](Color3B color) {
    RunAttr attr;
    attr.color = color;
    attr.fontSize = kFontSize;
    return attr;
  };
  const std::string label = ChatScheduler ? tickerLabel(ChatScheduler->channelLabel(line.ChnlID)) : std::string();
  text->addHorizontalItem(run(line.isSystem() ? kTickerYellow : Color3B::white()), std::nullopt, label);
  if (line.isSystem()) {
    // Colour parts are clamped before they are narrowed to a byte; otherwise 256 would wrap round
    // to 0.
    for (const auto& piece : line.runs)
      text->addHorizontalItem(run(Color3B{static_cast<uint8_t>(std::clamp(piece.color[0], 0, 255)),
                                          static_cast<uint8_t>(std::clamp(piece.color[1], 0, 255)),
                                          static_cast<uint8_t>(std::clamp(piece.color[2], 0, 255))}),
                              std::nullopt, piece.str);
  } else {
    // A replay share is not shown here: the old line has gone and none comes in.
    if (line.MType == 1) return;
    // An empty name counts as a missing one, and a sender without an id reads "ID_0".
    const std::string sender = line.Name && !line.Name->empty()
                                   ? *line.Name
                                   : "ID_" + std::to_string(line.PlayerID.value_or(0));
    text->addHorizontalItem(run(kTickerGreen), std::nullopt, sender + langMarks("："));
    text->addHorizontalItem(run(Color3B::white()), std::nullopt, limitMsgStr(line.MsgStr));
  }

  // Measured only now, since the height depends on all the pieces added above.
  const float h = text->getHeight();
  const float w = buttonSize_.width;
  const float x = w + kLineGap;
  button->addChild(text, kLineZ);
  // The line starts below its resting place and rises: one 24 high goes from -39 to 39.
  text->setPosition({x, -(h + kLineRise)});
  // The plate still starts under the button's middle.
  const Size own = bg->getContentSize();
  // With 700 of the 1000 width left over and a button 100 wide, the plate is 300 + 3 + 50 + 6 =
  // 359 wide. It starts 56 left of the text, which itself begins at 106, and so at 50, the
  // button's middle.
  bg->setContentSize({kLineWidth - text->roomLeft() + kBgPad + w / 2 + kLineGap, h + 2 * kBgPad});
  bg->setPosition({-(w / 2 + kLineGap), kBgPad});
  // The insets use the picture's own size, read before the plate was resized. A 20 by 20 picture
  // keeps a 14 by 14 stretchable centre; one smaller than 6 gets 0 instead of a negative size.
  bg->setCapInsets(Rect(kBgPad, kBgPad, std::max(0.0f, own.width - 2 * kBgPad), std::max(0.0f, own.height - 2 * kBgPad)));
  text->runAction(MoveTo::create(kShowHideSecs, {x, h + kLineRise}));
  msgArr_.push_back(text);
}

// Steps through the text one character at a time, so a cut never falls inside a well-formed one.
// Seventy three-byte characters (210 bytes) are cut after byte 180 and get the dots; exactly sixty
// come back unchanged. A stray continuation byte counts as one character, and a sequence broken
// off at the end cannot carry the position past the text.
std::string UIChatMenuController::limitMsgStr(const std::string& text) {
  size_t at = 0;
  size_t chars = 0;
  while (at < text.size() && chars < kMaxShownChars) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t len = 1;
    if (lead < 127) len = 1;
    else if (lead >= 240) len = 4;
    else if (lead >= 224) len = 3;
    else if (lead >= 192) len = 2;
    at = std::min(text.size(), at + len);
    ++chars;
  }
  if (at >= text.size()) return text;
  return text.substr(0, at) + "...";
}

}  // namespace orv::app
