/*
 * Counts quick touches on two plates of the player card and, past the limit, opens an entry box
 * whose confirm sends a server request. Touches go through press(), which either shows the presses
 * left and starts a timed reset or opens the box; the confirm calls sendMute() or sendWords(), and
 * the server's reply closes the box and shows the result. The tools count separately but share one
 * box, one presses line and one message line. The scene tree owns those nodes; the members only
 * watch them through weak pointers.
 */
#include "app/uitab/chatPanel/playerInfo/ModeratorTools.h"

#ifdef ORVANE_DEV_TOOLS

#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/common/LangFill.h"
#include "app/config/BuildConfig.h"
#include "app/config/LocalSecrets.h"
#include "app/models/ServerFields.h"
#include "app/network/MsgID.h"
#include "app/uitab/chatPanel/PlayerInfoCard.h"
#include "app/uitab/login/internalUpdataTest/InternalUpdataTest.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using nlohmann::json;
using namespace engine;

namespace {

struct ModeratorPhrases {
  std::optional<std::string> mute, unmute;
};

ModeratorPhrases moderatorPhrases() {
  const auto& s = localSecrets();
  return {s.get(secret_key::ModeratorMutePhrase), s.get(secret_key::ModeratorUnmutePhrase)};
}

// The flag of a tool reply, 1 when it cannot be read (the usual case).
int64_t replyFlag(const json& data, const char* key) {
  ServerFieldReader r("moderator reply");
  auto v = r.whole(data, key, 0, 1).valueOr(1);
  r.logFaults();
  return v;
}

}  // namespace

// The listeners hold weak pointers, so the caller must keep the returned one: once it is dropped,
// touches do nothing. The card is kept as a raw pointer and must outlive the tools. A plate the
// card lacks is skipped.
std::shared_ptr<ModeratorTools> ModeratorTools::arm(PlayerInfoCard& card) {
  auto tools = std::make_shared<ModeratorTools>(card);
  std::weak_ptr<ModeratorTools> weak = tools;
  if (auto* head = card.headPlate()) {
    head->setTouchEnabled(true);
    head->setSwallowTouches(false);
    head->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType t) {
      if (auto me = weak.lock(); me && t == ui::TouchEventType::Began) me->press(Tool::Mute);
    });
  }
  // The word list's trigger is the power line, a picture with its words on
  // it: a clear area of its own would stand over a blank spot of the plate
  // and swallow a finger there with nothing shown to press.
  if (auto* power = card.powerPlate()) {
    power->setTouchEnabled(true);
    power->setSwallowTouches(false);
    power->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType t) {
      if (auto me = weak.lock(); me && t == ui::TouchEventType::Began) me->press(Tool::Words);
    });
  }
  return tools;
}

void ModeratorTools::press(Tool tool) {
  int& num = tool == Tool::Mute ? muteNum_ : wordNum_;
  uint64_t& gen = tool == Tool::Mute ? muteGen_ : wordGen_;
  ++gen;  // a pending reset no longer counts
  // Counts first and compares after: the 20th press gives 20 > 20, which is false, and the 21st
  // opens the box. The count then starts from 0 for the next round.
  if (++num > kPressLimit) {
    num = 0;
    dropPressesLine();
    openBoxFor(tool);
    return;
  }
  showPressesLeft(tool);
  scheduleReset(tool);
}

std::shared_ptr<ui::Text> ModeratorTools::cardLine(const std::string& text, Vec2 at, const char* name) {
  auto* root = card_->layoutRoot();
  if (!root) return nullptr;
  LabelParams p;
  p.text = text;
  p.size = static_cast<float>(config().FONT_SIZE_3);
  p.color = Color3B{255, 255, 255};
  auto label = MyLabel::create(p);
  label->setPosition(at);
  label->setName(name);
  root->addChild(label, kTopZ + 1);
  return label;
}

void ModeratorTools::showPressesLeft(Tool tool) {
  // The press just made is already counted: after the first this is 20 + 1 - 1 = 20, after the
  // 20th it is 1.
  const int left = kPressLimit + 1 - presses(tool);
  const std::string text =
      getLangTxtFilled(tool == Tool::Mute ? kMutePressesTxt : kWordsPressesTxt, std::to_string(left));
  // Both tools write to the same label, so the text of the tool pressed last replaces the other's.
  if (auto* shown = dynamic_cast<ui::Text*>(pressesLine_.lock().get())) {
    shown->setString(text);
    return;
  }
  auto label = cardLine(text, {kPressesX, kPressesY}, "moderator_presses");
  if (!label) return;
  pressesLine_ = label;
}

void ModeratorTools::dropPressesLine() {
  if (auto line = pressesLine_.lock()) line->removeFromParent();
  pressesLine_.reset();
}

std::optional<std::string> ModeratorTools::pressesLine() const {
  auto* t = dynamic_cast<ui::Text*>(pressesLine_.lock().get());
  if (!t) return std::nullopt;
  return t->getString();
}

// Each press that does not open the box starts its own timer, and the generation it captured tells
// whether it is still the latest. With presses at 0 and 0.6 seconds, the timer due at 1.0 finds a
// newer generation and returns, and the one due at 1.6 clears the count. The object must be owned
// by a shared_ptr, as arm() makes it, or the weak pointer here is empty.
void ModeratorTools::scheduleReset(Tool tool) {
  std::weak_ptr<ModeratorTools> weak = weak_from_this();
  const uint64_t gen = tool == Tool::Mute ? muteGen_ : wordGen_;
  card_->runAction(Sequence::create(DelayTime::create(kResetSecs), CallFunc::create([weak, tool, gen] {
                                      auto me = weak.lock();
                                      if (!me) return;
                                      const bool current = (tool == Tool::Mute ? me->muteGen_ : me->wordGen_) == gen;
                                      if (!current) return;
                                      (tool == Tool::Mute ? me->muteNum_ : me->wordNum_) = 0;
                                      // Another count still running keeps the line.
                                      if (me->presses(tool == Tool::Mute ? Tool::Words : Tool::Mute) == 0)
                                        me->dropPressesLine();
                                    })));
}

InternalUpdataTestEditBox* ModeratorTools::openBox() const { return box_.lock().get(); }

// Replaces a box that is still open, whichever tool it served. Confirming does not close the new
// one: it stays until the acknowledgement comes, so an entry that sent nothing can be typed again.
void ModeratorTools::openBoxFor(Tool tool) {
  if (auto old = box_.lock()) old->removeFromParent();
  auto box = InternalUpdataTestEditBox::create();
  box->editBox().setPlaceHolder("");
  if (tool == Tool::Words) {
    box->editBox().setText(card_->msg().value_or(""));
  }
  std::weak_ptr<ModeratorTools> weak = weak_from_this();
  // The box keeps this handler, so a strong pointer to the box inside it would form a cycle and
  // the box would never be freed.
  std::weak_ptr<InternalUpdataTestEditBox> weakBox = box;
  box->setSureEvent([weak, weakBox, tool] {
    auto me = weak.lock();
    auto b = weakBox.lock();
    if (!me || !b) return;
    if (tool == Tool::Mute) me->sendMute(b->editBox().getText());
    else me->sendWords(b->editBox().getText());
  });
  if (auto* root = card_->layoutRoot()) root->addChild(box, kTopZ);
  box_ = box;
  openTool_ = tool;
  if (!NetworkM) return;
  const int ack = tool == Tool::Mute ? MsgID::msgid_P_SILENCE_ACK : MsgID::msgid_P_ADWORD_FILTER_ACK;
  NetworkM->registerMsg(
      ack,
      [weak, tool, ack](int32_t, uint32_t, int32_t, MsgData& data) {
        auto me = weak.lock();
        if (!me) return;
        if (NetworkM) NetworkM->unregisterMsg(ack, me->card_);
        if (auto b = me->box_.lock()) b->removeFromParent();
        me->openTool_.reset();
        if (tool == Tool::Mute)
          me->showMessage(replyFlag(data, "SilFlag") == 0 ? "解除禁言 成功" : "禁言 成功");
        else
          me->showMessage(replyFlag(data, "OpFlag") == 0 ? "删除敏感词 成功" : "添加敏感词 成功");
      },
      card_);
}

// Sends only when the profile is there, both phrases are configured, the entry equals one of them
// and the player's ID can be read. A wrong entry ends without any message.
void ModeratorTools::sendMute(const std::string& entry) {
  const json* base = card_->baseIf();
  if (!base) {
    logInfo("moderator tools: the player's profile has not come yet");
    return;
  }
  const auto phrases = moderatorPhrases();
  if (!phrases.mute || !phrases.unmute) {
    static bool told = false;
    if (!told) logError("moderator tools not configured");
    told = true;
    return;
  }
  // Both comparisons always run, so the time says nothing of the entry.
  const bool mute = secretEquals(entry, *phrases.mute);
  const bool unmute = secretEquals(entry, *phrases.unmute);
  if (!mute && !unmute) return;
  ServerFieldReader r("moderator target");
  // The upper bound, 2^53 - 1, ends the range in which a double holds each integer exactly, so an
  // ID that may have been rounded to another one is refused.
  const auto id = r.whole(*base, "PlayerID", 1, (int64_t{1} << 53) - 1);
  if (!id.value) return;
  showMessage(mute ? "已经发送 禁言 请求" : "已经发送 解除禁言 请求");
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_SILENCE_REQ, json{{"PlayerID", *id.value}, {"SilFlag", mute ? 1 : 0}});
}

void ModeratorTools::sendWords(const std::string& entry) {
  // The first "@d" marks a removal, and it and all that follows are cut off: "abc@d" removes "abc"
  // with OpFlag 0, plain "abc" is added with OpFlag 1. "@d" alone leaves an empty word.
  const auto cut = entry.find("@d");
  const bool remove = cut != std::string::npos;
  const std::string word = remove ? entry.substr(0, cut) : entry;
  // An empty word would only reach the server's list as noise.
  if (word.empty()) {
    showMessage("请输入敏感词");
    return;
  }
  showMessage(remove ? "已经发送 删除敏感词 请求" : "已经发送 添加敏感词 请求");
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_ADWORD_FILTER_REQ, json{{"Msg", word}, {"OpFlag", remove ? 0 : 1}});
}

std::optional<std::string> ModeratorTools::message() const {
  auto n = message_.lock();
  auto* t = dynamic_cast<ui::Text*>(n.get());
  if (!t) return std::nullopt;
  return t->getString();
}

// A new message takes the place of the old one. The label removes itself after 2 + 0.5 seconds,
// and the weak pointer to it then makes message() report none.
void ModeratorTools::showMessage(const std::string& text) {
  if (auto old = message_.lock()) old->removeFromParent();
  auto label = cardLine(text, {480, 320}, "moderator_message");
  if (!label) return;
  label->runAction(Sequence::create(DelayTime::create(kMessageHoldSecs), FadeOut::create(kMessageFadeSecs),
                                    RemoveSelf::create()));
  message_ = label;
}

}  // namespace orv::app

#endif
