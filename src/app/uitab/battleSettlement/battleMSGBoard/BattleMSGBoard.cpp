/*
 * Shows a pop-up where a note is picked or typed, and sends that note at most once per board.
 * build attaches the board, draws it, registers for the server's answer and leaves it hidden with
 * a random preset; showPanel reveals it, confirm only hides it, and doReqServer does the sending.
 * The answer then runs doClose. Preset and typed text share text_, with isPreset_ telling them
 * apart, while active_ keeps showing, editing and sending off before build and once closing has
 * begun.
 */
#include "app/uitab/battleSettlement/battleMSGBoard/BattleMSGBoard.h"

#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/config/BuildConfig.h"
#include "app/network/MsgID.h"
#include "app/props/core/LangPair.h"
#include "app/props/sysnotemsg.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/button/ButtonStyles.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Tweens.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;
using engine::ui::TouchEventType;

namespace {
constexpr const char* kBoardPlate = "res/common/texture/background/bg_29.png";
constexpr const char* kBoardField = "res/common/texture/background/bg_name_3.png";
constexpr const char* kBoardRandom = "res/common/texture/button/random_btn.png";
constexpr const char* kBoardSounds = "res/common/sounds/effect/button/";
constexpr float kBoardW = 560, kBoardH = 300, kInfoH = 60;

std::shared_ptr<ui::Text> boardLabel(const std::string& text, float size, Color3B color = {255, 255, 255}) {
  auto t = ui::Text::create(text, config().FONT_NAME, size);
  t->setColor(color);
  t->setAnchorPoint({0.5f, 0.5f});
  return t;
}
}  // namespace

std::shared_ptr<BattleMSGBoard> BattleMSGBoard::create(std::optional<BattleMSGBoardOptions> options) {
  auto board = make<BattleMSGBoard>();
  if (options) board->build(*options);
  return board;
}

void BattleMSGBoard::build(const BattleMSGBoardOptions& o) {
  active_ = true;
  pvpType_ = o.PvpType;
  showType_ = o.showType;
  for (const props::SysNoteMsgRow* row : props::sysnotemsg().presets(o.showType != 2))
    presets_.emplace_back(row->ID, row->Msg.pick());

  // Attach: to the parent given, or to a layer of its own above the screens.
  if (auto par = o.parUI.lock()) {
    // shared_from_this needs a shared_ptr that already owns the board, so build has to run after
    // make and cannot move into the constructor.
    par->addChild(shared_from_this());
    parent_ = par;
  } else if (Scene* scene = runningScene()) {
    auto layer = Layer::create();
    scene->addChild(layer, kLayerDepth);
    layer->addChild(shared_from_this());
    // Remembering the layer lets removeBoard take it away together with the board. With neither a
    // parent nor a running scene the board is still built but hangs on nothing.
    ownLayer_ = layer;
  }

  // The backdrop takes every touch while the board shows.
  const Size screen = screenSize();
  setContentSize(screen);
  setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
  setBackGroundColor(o.bgColor);
  setBackGroundColorOpacity(o.bgAlpha);
  setTouchEnabled(true);
  setSwallowTouches(true);

  auto popup = Node::create();
  popup->setPosition(screen.width / 2, screen.height / 2);
  // doClose fades popup_ alone, so its opacity has to pass down to the plates and texts inside it.
  popup->setCascadeOpacityEnabled(true);
  addChild(popup);
  popup_ = popup;

  NineSliceParams plate;
  plate.path = kBoardPlate;
  plate.x = 20;
  plate.y = 20;
  plate.width = kBoardW;
  plate.height = kBoardH;
  auto board = NineEnabledImageView::create(plate);
  // Taken as centres, y = 30 makes the 300-high plate span -120 to 180, and -158 makes the 60-high
  // info strip span -188 to -128, which leaves a gap of 8 between them.
  board->setPosition(0, kInfoH / 2);
  popup->addChild(board);
  NineSliceParams infoPlate = plate;
  infoPlate.height = kInfoH;
  auto info = NineEnabledImageView::create(infoPlate);
  info->setPosition(0, -kBoardH / 2 - 8);
  popup->addChild(info);
  auto infoText = boardLabel(getLangTxt("战后留言不能超过24个字"), 22);
  infoText->setPosition(kBoardW / 2, kInfoH / 2);
  info->addChild(infoText);

  auto line1 = boardLabel(getLangTxt("经过一场剧烈的运动") + "....", 24);
  line1->setPosition(kBoardW / 2, kBoardH - 40);
  board->addChild(line1);
  auto line2 = boardLabel(getLangTxt("有什么想直接对这次的对手留言呢") + langMarks("？"), 24);
  line2->setPosition(kBoardW / 2, kBoardH - 80);
  board->addChild(line2);

  edit_ = ui::EditBox::create({380, 50}, kBoardField);
  edit_->setFontName(config().FONT_NAME);
  edit_->setFontSize(22);
  // This limit is looser than the 24 of limitInputNum; the real cut happens in onTextChanged.
  edit_->setMaxLength(kMaxTyped);
  edit_->setAnchorPoint({0.5f, 0.5f});
  edit_->setPosition(kBoardW / 2 - 30, kBoardH - 135);
  board->addChild(edit_);
  // The field belongs to this board and dies with it.
  edit_->addEventListener([this](ui::TextField& f, ui::TextField::EventType t) {
    if (t == ui::TextField::EventType::Changed) onTextChanged(f.getText());
  });
  auto random = ui::Button::create(kBoardRandom);
  random->setPosition(kBoardW / 2 + 200, kBoardH - 135);
  random->addTouchEventListener([this](ui::Widget&, TouchEventType t) {
    if (t == TouchEventType::Ended) nextPreset();
  });
  board->addChild(random);
  auto hint = boardLabel(getLangTxt("对方可以在战斗记录中查看到留言"), 20, {150, 150, 150});
  hint->setPosition(kBoardW / 2, kBoardH - 185);
  board->addChild(hint);
  auto sure = NineEnabledButton::create(kit::kDialogButton, getLangTxt("确定"));
  sure->setEvent({nullptr, nullptr, [this](ui::Widget&, TouchEventType) { confirm(); }});
  sure->setPosition(kBoardW / 2, 45);
  board->addChild(sure);

  // The answer removes the board, whatever screen is open by then.
  if (NetworkM) {
    // The answer waited for must match the request doReqServer picks, and both choices hang on
    // whether pvpType_ is set.
    const int answer = pvpType_ ? MsgID::msgid_P_LVMSG_ACK : MsgID::msgid_P_LVCHLGMSG_ACK;
    // The handler holds the board weakly, so the registration alone does not keep a removed board
    // alive.
    std::weak_ptr<BattleMSGBoard> self = std::static_pointer_cast<BattleMSGBoard>(shared_from_this());
    NetworkM->registerMsg(
        answer,
        [self, answer](int32_t, uint32_t, int32_t, MsgData&) {
          auto b = self.lock();
          if (!b) return;
          // The registration ends before the board closes; the local b keeps the board alive until
          // doClose has returned.
          if (NetworkM) NetworkM->unregisterMsg(answer, b.get());
          b->doClose();
        },
        this, true);
  }
  // Without presets text_ stays empty, so confirm and doReqServer show the toast until the player
  // types something.
  if (!presets_.empty())
    showPreset(static_cast<size_t>(orv::rng().below(static_cast<int64_t>(presets_.size()))), false);
  setVisible(false);
}

void BattleMSGBoard::showPreset(size_t index, bool sound) {
  if (presets_.empty()) return;
  // The remainder wraps the list: with 5 presets, nextPreset on index 4 passes 5, and 5 % 5 gives
  // 0. The empty check above also keeps this from dividing by zero.
  index_ = index % presets_.size();
  if (sound && Audio) Audio->playSound(std::string(kBoardSounds) + "bag_push_panel.mp3", this);
  text_ = presets_[index_].second;
  isPreset_ = true;
  if (edit_) edit_->setText(text_);
}

void BattleMSGBoard::nextPreset() {
  if (!active_) return;
  showPreset(index_ + 1, true);
}

std::optional<int> BattleMSGBoard::presetId() const {
  if (!isPreset_ || presets_.empty()) return std::nullopt;
  return presets_[index_].first;
}

void BattleMSGBoard::onTextChanged(const std::string& text) {
  if (!active_) return;
  // Any edit turns the note into a typed one, even if the text ends up equal to a preset; presetId
  // then returns nothing.
  isPreset_ = false;
  text_ = limitStrLen(text, limitInputNum);
  // The field is written back only when the cut changed something, so text within the limit is
  // left alone.
  if (edit_ && edit_->getText() != text_) edit_->setText(text_);
}

void BattleMSGBoard::toast() {
  auto panel = InfoPanel::create();
  panel->setText(getLangTxt("留言内容不能为空") + langMarks("！"));
  // The toast gets the node the board hangs on, not the board itself, which may already be hidden
  // when doReqServer finds the text empty.
  Node* where = ownLayer_.lock() ? ownLayer_.lock().get() : parent_.lock().get();
  panel->fadeInOut(std::nullopt, std::nullopt, where);
}

void BattleMSGBoard::confirm() {
  if (!active_) return;
  if (text_.empty()) {
    toast();
    return;
  }
  setVisible(false);
}

void BattleMSGBoard::showPanel() {
  if (!active_) return;
  if (Audio) Audio->playSound(std::string(kBoardSounds) + "panel_1_open.mp3", this);
  setVisible(true);
}

void BattleMSGBoard::doReqServer() {
  if (!active_ || sent_) return;
  if (text_.empty()) {
    toast();
    return;
  }
  if (!NetworkM) return;
  // Set only after the checks for empty text and a missing NetworkM, so a call that stopped there
  // can be repeated. Nothing resets it afterwards.
  sent_ = true;
  // Three forms go out. Without a battle kind only the text is sent, even for a preset. With one,
  // an untouched preset goes as its id and an empty text, so preset 7 gives NoteType 7; a typed
  // note goes as NoteType 0 with its text.
  if (!pvpType_) {
    NetworkM->sendMsg(MsgID::msgid_P_LVCHLGMSG_REQ, MsgData{{"ChlgMsg", limitStrLen(text_, limitInputNum)}}, false);
  } else if (auto id = presetId()) {
    NetworkM->sendMsg(MsgID::msgid_P_LVMSG_REQ, MsgData{{"PvpType", *pvpType_}, {"NoteType", *id}, {"ChlgMsg", ""}},
                      false);
  } else {
    NetworkM->sendMsg(MsgID::msgid_P_LVMSG_REQ,
                      MsgData{{"PvpType", *pvpType_}, {"NoteType", 0}, {"ChlgMsg", limitStrLen(text_, limitInputNum)}},
                      false);
  }
}

void BattleMSGBoard::removeBoard() {
  // A layer made by build goes as a whole and takes the board with it; a parent that was passed in
  // stays and loses only the board.
  if (auto layer = ownLayer_.lock()) {
    layer->removeFromParent();
    return;
  }
  removeFromParent();
}

void BattleMSGBoard::doClose() {
  if (!active_) {
    removeFromParent();
    return;
  }
  // Cleared before the animation, so a tap on the buttons during the closing changes and sends
  // nothing.
  active_ = false;
  // A hidden board, as confirm leaves it, has nothing to animate and goes at once.
  if (!isVisible() || !popup_) {
    removeBoard();
    return;
  }
  if (Audio) Audio->playSound(std::string(kBoardSounds) + "panel_close.mp3", this);
  popup_->runAction(Spawn::create(ScaleTo::create(kCloseSeconds, 0.0f), FadeOut::create(kCloseSeconds)));
  // The wait equals the pop-up's shrink and fade, so removal comes when they end. It runs on the
  // board itself, which is why the callback can use this.
  runAction(Sequence::create(DelayTime::create(kCloseSeconds), CallFunc::create([this] { removeBoard(); })));
}

}  // namespace orv::app
