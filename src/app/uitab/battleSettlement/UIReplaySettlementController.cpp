/*
 * Shows the outcome of a played-back battle and lets the viewer leave or watch again. The
 * constructor takes both nicknames from the data, showContent() builds the sentence and then the
 * replay button beside the next button. The two ways out, replay() and onNext(), share leaving_,
 * so only the first of them takes effect.
 */
#include "app/uitab/battleSettlement/UIReplaySettlementController.h"

#include "app/BattleLogReplay.h"
#include "app/BattleM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/ServerFields.h"
#include "app/models/sky/skyM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/uitab/battleSettlement/pieces/SettleLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kReplayGap = 14;
constexpr float kReplayCaptionSize = 20;

// Gives a single blank when the data is no object, the key is missing or the value is no string.
// The type is checked first because get<std::string>() throws on another type.
std::string replayNick(const nlohmann::json& data, const char* key) {
  if (!data.is_object()) return " ";
  auto it = data.find(key);
  return it != data.end() && it->is_string() ? it->get<std::string>() : std::string(" ");
}

}  // namespace

// The nicknames are read from the base's data_, which is filled before these members; the
// parameter data has been moved from by then.
UIReplaySettlementController::UIReplaySettlementController(nlohmann::json data, std::shared_ptr<const LineUp> lineUp)
    : UIClimbTowerSettlementController(std::move(data), std::move(lineUp)),
      nickname1_(replayNick(data_, "nickname1")),
      nickname2_(replayNick(data_, "nickname2")) {}

// A record without a usable star counts as 3, while a stored 0 stays 0.
std::optional<int> UIReplaySettlementController::getBattleOverData() const {
  if (!data_.is_object() || !data_.contains("star")) return 3;
  ServerFieldReader r("replay result");
  auto star = r.whole(data_, "star", 0, 100);
  r.logFaults();
  return star.present() ? static_cast<int>(*star.value) : 3;
}

float UIReplaySettlementController::msgLabelSize() const { return static_cast<float>(config().FONT_SIZE_2); }

void UIReplaySettlementController::showContent() {
  auto* node = root();
  if (!node) return;
  const Size s = screenSize();
  // content_ has to exist before showMsg(), which adds the sentence and both dividers to it. The
  // replay button goes on the root instead.
  content_ = ui::Layout::create();
  content_->setPosition(s.width / 2 + kSentenceOffsetX, s.height / 2);
  node->addChild(content_, 4);
  showMsg();
  showReplayButton();
}

void UIReplaySettlementController::showMsg() {
  using namespace settleColors;
  const bool won = battle::isWin(static_cast<int>(bRet().value_or(0)));
  std::vector<SettleMsgSegment> segs;
  // Chinese names both players, as in "A 挑战 B 胜利"; other languages name only the first, as in "A
  // Won". The outcome is told from the first player's side in both.
  if (config().ORVANE_LANGUAGE == "cn") {
    segs = {{nickname1_, kGreen},
            {getLangTxt(" 挑战 "), kGrey},
            {nickname2_ + " ", kGreen},
            {getLangTxt(won ? "胜利" : "失败"), kWhite}};
  } else {
    segs = {{nickname1_, kGreen}, {won ? " Won" : " Lose", kWhite}};
  }
  sentence_ = createMsgInfoLayout(segs);
  const Size ls = sentence_->getContentSize();
  // Anchored at its left middle on the layout's origin, between two lines.
  addLine(sentence_, 0, -ls.height / 2);
  content_->setContentSize(ls);
  // The dividers sit half the sentence's height above and below the origin: a height of 40 puts
  // them at 20 and -20. The sign of y decides which one becomes line1_.
  for (float y : {ls.height / 2, -ls.height / 2}) {
    auto img = ui::ImageView::create(kWhiteLine);
    img->setMissingSkin(SkinKind::Divider);
    // A width below 1 means the picture brought no size of its own, so the divider is stretched to
    // a fixed one.
    if (img->getContentSize().width < 1) {
      img->setScale9Enabled(true);
      img->setContentSize({560, 4});
    }
    img->setAnchorPoint({0.5f, 0});
    img->setPosition(ls.width / 2, y);
    content_->addChild(img);
    (y > 0 ? line1_ : line2_) = img;
  }
}

void UIReplaySettlementController::showReplayButton() {
  auto* node = root();
  auto* next = nextButton();
  // The plate is placed relative to the next button, so nothing is built without it; a second call
  // leaves the existing plate alone.
  if (!node || !next || replayButtonBG_) return;
  replayButtonBG_ = ui::ImageView::create(kReplayPlate);
  replayButtonBG_->setMissingSkin(SkinKind::Button);
  if (replayButtonBG_->getContentSize().width < 1) replayButtonBG_->setContentSize({96, 96});
  const Size bs = replayButtonBG_->getContentSize();
  replayButtonBG_->setAnchorPoint({0.5f, 0.5f});
  // Leaves kReplayGap between the edges of two centred buttons: next at x 1000 and 100 wide, with
  // a 96 wide plate, gives 1000 - 50 - 14 - 48 = 888.
  replayButtonBG_->setPosition(next->getPosition().x - next->getContentSize().width / 2 - kReplayGap - bs.width / 2,
                               next->getPosition().y);
  replayButtonBG_->setName("replayBtn");
  replayButton_ = ui::ImageView::create(kReplayIcon);
  replayButton_->setMissingSkin(SkinKind::Plain);
  replayButton_->setAnchorPoint({0.5f, 0.5f});
  replayButton_->setPosition(bs.width / 2, bs.height * 0.6f);
  replayButtonBG_->addChild(replayButton_);
  // "重播" under the icon inside the plate; " 返回 " under the next button.
  auto caption = [](Node& on, const std::string& text, float y) {
    auto label = MyLabel::create(settleLabelParams(text, kReplayCaptionSize));
    label->setAnchorPoint({0.5f, 1});
    label->setPosition(on.getContentSize().width / 2, y);
    on.addChild(label);
  };
  caption(*replayButtonBG_, getLangTxt("重播"), bs.height * 0.3f);
  // The label hangs from its top edge, so -2 starts the text just below the button.
  caption(*next, getLangTxt(" 返回 "), -2);
  replayButtonBG_->setTouchEnabled(true);
  // The listener belongs to a widget this screen holds; a strong pointer here would form a cycle
  // and keep the screen alive.
  std::weak_ptr<UIController> weak = weak_from_this();
  replayButtonBG_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType phase) {
    if (phase != ui::TouchEventType::Ended) return;
    // The locked pointer also keeps the object alive until replay() returns, although replay()
    // closes the screen on its way.
    if (auto self = std::static_pointer_cast<UIReplaySettlementController>(weak.lock())) self->replay();
  });
  node->addChild(replayButtonBG_, 10);
}

void UIReplaySettlementController::replay() {
  if (leaving_) return;
  // Never reset: once the screen starts to leave, further touches do nothing.
  leaving_ = true;
  // Closing the battle screen destroys this screen too: keep what plays next.
  const std::optional<ReplayExtra> extra = replayInfo().extra;
  std::string battleName;
  if (auto battleScreen = screenGlobals().BATTLEUIC.lock())
    if (auto* c = battleScreen->uiC()) battleName = c->getRealName();
  if (ScenesM) {
    // Closing the battle screen takes this one along, so this screen is closed by itself only when
    // no battle screen name was found.
    if (!battleName.empty()) ScenesM->destroyCCSUI(battleName);
    else if (auto c = uiCPtr()) ScenesM->destroyCCSUI(c->getRealName());
  }
  if (extra) {
    // A missing field is passed on as 0.
    auto field = [&extra](const char* key) {
      auto it = extra->fields.find(key);
      return it == extra->fields.end() ? int64_t{0} : it->second;
    };
    if (extra->type == "wushuang" && wushuangM) wushuangM->watchBattle(field("BSID"), field("EnemyID"));
    else if (extra->type == "sky" && skyM) skyM->watchBattle(field("BSID"), field("EnemyID"));
    else logError("UIReplaySettlementController: a replay of kind \"%s\" cannot be played again", extra->type.c_str());
    // A replay with extra data never falls through to the kept log, not even when its kind is
    // unknown or its model is absent.
    return;
  }
  if (BattleM && !BattleM->logReplay().replayLog())
    logError("UIReplaySettlementController: no replay is kept to play again");
}

void UIReplaySettlementController::onNext() {
  if (leaving_) return;
  leaving_ = true;
  // Closes just this screen, unlike replay(), which closes the battle screen when there is one.
  if (auto c = uiCPtr(); c && ScenesM) ScenesM->destroyCCSUI(c->getRealName());
}

}  // namespace orv::app
