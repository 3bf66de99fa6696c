/*
 * Draws one stage of an invasion on a copy of the panel's template and answers the presses on it.
 * init takes its own copy of the stage, derives the status from it and fills those parts that the
 * template has. Status and hasWar together choose between the enter button, the waiting text and
 * the taker with his result. A drawn item is not updated in place: the panel throws its items away
 * and makes new ones on a refresh. The query methods at the end read the finished widgets back,
 * and pressEnter relies on one of them.
 */
#include "app/uitab/evil/EvilInsItem.h"

#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/Player.h"
#include "app/models/instance/InsObj.h"
#include "app/uitab/battleReadyNew/UIEvilBattleReadyController.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/common/recordPanel/headIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"

namespace orv::app::evilUi {

using namespace engine;

namespace {

constexpr Color3B kInsTitleYellow{255, 255, 0};
constexpr Color3B kInsSelfGreen{54, 255, 0};
constexpr Color3B kInsKillCyan{31, 255, 231};
constexpr Color3B kInsWaitGrey{190, 190, 190};
constexpr float kInsHeadSide = 84;
constexpr int kInsPlayerInfoAlpha = 180;

}  // namespace

std::shared_ptr<EvilInsItem> EvilInsItem::create() { return make<EvilInsItem>(); }

// SealPID decides first: 0 is a free stage whatever SealF says. With a taker, SealF 1 means sealed
// and any other value means still at it.
EvilInsItem::Status EvilInsItem::statusOf(const EvilStage& stage) {
  if (stage.SealPID != 0) return stage.SealF == 1 ? Status::Sealed : Status::Sealing;
  return Status::Free;
}

// The pictures are ordered free, sealed, sealing; a free stage leaves the switch and takes the
// first.
const char* EvilInsItem::sealPicOf(Status status) {
  switch (status) {
    case Status::Sealed: return kSealPics[1];
    case Status::Sealing: return kSealPics[2];
    case Status::Free: break;
  }
  return kSealPics[0];
}

// Meant for one call on a fresh item, as it adds children without removing earlier ones.
void EvilInsItem::init(const ui::Widget& tmpl, const EvilStage& stage, bool hasWar, const std::string& background,
                       const EvilInIf& invasion, std::weak_ptr<UIControl> uiC) {
  stage_ = stage;
  hasWar_ = hasWar;
  triPID_ = invasion.TriPID;
  uiC_ = std::move(uiC);
  status_ = statusOf(stage);
  sealPic_ = sealPicOf(status_);
  auto copy = std::dynamic_pointer_cast<ui::Widget>(tmpl.clone());
  // The stage, its status and its picture name are already set here, so they can be read even if
  // nothing is drawn.
  if (!copy) {
    logError("EvilInsItem: the stage template does not copy; the stage is not drawn");
    return;
  }
  copy->setName("EvilInsItem_body");
  // The panel hides its template, so the copy is made visible explicitly.
  copy->setVisible(true);
  copy->setAnchorPoint({0, 0});
  copy->setPosition(0, 0);
  setContentSize(copy->getContentSize());
  addChild(copy);
  root_ = copy.get();

  // Here and below a part missing from the template is skipped and the rest is still drawn.
  if (auto* seal = root_->seekByNameAs<ui::ImageView>("Image_seal")) seal->loadTexture(sealPic_);

  if (auto* cen = root_->seekByName("Panel_cenImg")) {
    auto scene = ui::ImageView::create(background);
    scene->setScale9Enabled(true);
    scene->setContentSize(cen->getContentSize());
    scene->setAnchorPoint({0, 0});
    scene->setPosition(0, 0);
    cen->addChild(scene);
  }

  // The title: the stage's name from the instance table; no row, no title.
  if (hasInstance(stage_)) title_ = insObjOf(stage_.InsID, stage_.InsSID).name();
  // The second line is added even when the stage has no title, and it hangs 14 below the foot of
  // the title's background.
  if (auto* word = root_->seekByName("Image_type_word_bg")) {
    const Size ws = word->getContentSize();
    if (!title_.empty()) {
      auto t = MyLabel::newOutline(title_, config().isEnglish() ? 24 : 28, kInsTitleYellow);
      t->setName("Text_title");
      t->setPosition(ws.width / 2, ws.height / 2 + 4);
      word->addChild(t, 2);
    }
    auto sub = MyLabel::create("  " + getLangTxt("堕落者"), 20, Color3B::white());
    sub->setName("Text_sub");
    sub->setPosition(ws.width / 2, -14);
    word->addChild(sub, 2);
  }

  if (auto* mem = root_->seekByName("Image_mem_bg")) {
    const Size ms = mem->getContentSize();
    if (status_ == Status::Free) {
      // A free stage shows this bar only to a player who already holds a stage and so cannot enter
      // another; otherwise the bar gives way to the enter button.
      mem->setVisible(hasWar_);
      if (hasWar_) {
        wait_ = MyLabel::create(getLangTxt("等待支援"), 30, kInsWaitGrey);
        wait_->setName("Text_wait");
        wait_->setPosition(ms.width / 2, ms.height / 2);
        mem->addChild(wait_, 2);
      }
    } else {
      // A taken stage can come without player details; it is then drawn from SealPID with an empty
      // name, so the head and the result still appear.
      const EvilStagePlayer who = stage_.PlayerIf.value_or(EvilStagePlayer{stage_.SealPID, "", 1, 0});
      const bool self = Player && who.PlayerID == Player->getID();
      const Color3B nameColor = self ? kInsSelfGreen : Color3B::white();
      auto head = recordPanel::headIcon::create();
      // A MID of 0 or less is replaced by 1, so that a head can be looked up for a taker without
      // one.
      head->setHead(recordPanel::headIcon::HeadParams{getPlayerMID(who.MID > 0 ? who.MID : 1), who.Lvl});
      head->setHeadScale(kInsHeadSide);
      head->setAnchorPoint({0, 0.5f});
      head->setPosition(8, ms.height / 2);
      head->setName("Image_head");
      head->setTouchEnabled(true);
      head->addTouchEventListener(
          ui::Widget::TouchEventListener(guarded(alive_, [this](ui::Widget&, ui::TouchEventType t) {
            if (t == ui::TouchEventType::Ended) pressTaker();
          })));
      mem->addChild(head, 2);
      taker_ = head;
      // The invasion carries its discoverer's id as TriPID, so the ribbon goes to the one taker
      // with that id.
      if (who.PlayerID == triPID_) {
        auto disc = ui::ImageView::create(kDiscRibbon);
        disc->setName("Image_disc");
        disc->setAnchorPoint({0.5f, 0.5f});
        disc->setScale(0.7f);
        disc->setPosition(kInsHeadSide - 10, kInsHeadSide - 10);
        head->addChild(disc, 5);
        // The word lies along the foot of the head, within it: slanted over
        // the corner it stood out past the head and over the finder's name.
        auto word = MyLabel::newOutline(getLangTxt("发现者"), 16, Color3B::white());
        word->setName(kDiscWordName);
        const float wide = word->getContentSize().width;
        // Long translations are shrunk to 84 - 4 = 80: a word 100 wide gets 0.8, while one of 60
        // keeps its size.
        if (wide > kInsHeadSide - 4) word->setScale((kInsHeadSide - 4) / wide);
        word->setPosition(kInsHeadSide / 2, 12);
        head->addChild(word, 6);
        ribbon_ = disc;
      }
      // The text starts at 8 + 84 + 10 = 102, right of the head; the name stands 18 above the
      // bar's middle and the result 18 below it.
      const float textX = 8 + kInsHeadSide + 10;
      auto nick = MyLabel::create(who.Nickname, 20, nameColor);
      nick->setName("Text_nick");
      nick->setAnchorPoint({0, 0.5f});
      nick->setPosition(textX, ms.height / 2 + 18);
      mem->addChild(nick, 2);
      auto killTitle = MyLabel::create(getLangTxt("封印数") + ": ", 20, kInsKillCyan);
      killTitle->setAnchorPoint({0, 0.5f});
      killTitle->setPosition(textX, ms.height / 2 - 18);
      mem->addChild(killTitle, 2);
      // KillNum is shown only for a sealed stage; while the taker is still at it, a progress text
      // stands in its place.
      const std::string kills =
          status_ == Status::Sealed ? std::to_string(stage_.KillNum) : getLangTxt("封印中") + "..";
      kills_ = MyLabel::create(kills, 20, nameColor);
      kills_->setName("Text_kills");
      kills_->setAnchorPoint({0, 0.5f});
      kills_->setPosition(textX + killTitle->getContentSize().width, ms.height / 2 - 18);
      mem->addChild(kills_, 2);
    }
  }

  enter_ = root_->seekByNameAs<ui::Button>("Button_into");
  if (enter_) {
    // A stage the server named no instance for cannot be fought.
    const bool shown = status_ == Status::Free && !hasWar_ && hasInstance(stage_);
    // Visibility and touch go together, so a hidden button cannot be pressed. A free stage with an
    // instance shows it until the player holds a stage of this invasion.
    enter_->setVisible(shown);
    enter_->setTouchEnabled(shown);
    if (auto t = MyLabel::newOutline(getLangTxt("进入封印"), 26)) {
      t->setName("Text_into");
      const Size bs = enter_->getContentSize();
      t->setPosition(bs.width / 2, bs.height / 2);
      enter_->addChild(t, 2);
    }
    enter_->addTouchEventListener(
        ui::Widget::TouchEventListener(guarded(alive_, [this](ui::Widget&, ui::TouchEventType t) {
          if (t == ui::TouchEventType::Ended) pressEnter();
        })));
  }

  if (auto* stars = root_->seekByName("Panel_stars")) {
    const int64_t score = stage_.Score;
    stars->setVisible(score > 0);
    // Each row says which of the three stars are lit: a score of 1 lights the middle one, 2 the
    // outer two and 3 all of them.
    const bool on[4][3] = {{false, false, false}, {false, true, false}, {true, false, true}, {true, true, true}};
    // The clamp keeps the row inside the table: 7 reads as 3 and a negative score as 0, for which
    // the whole star panel is hidden anyway.
    const int row = static_cast<int>(std::min<int64_t>(std::max<int64_t>(score, 0), 3));
    for (int i = 1; i <= 3; ++i)
      if (auto* s = stars->seekByName("Image_" + std::to_string(i))) s->setVisible(on[row][i - 1]);
  }
}

bool EvilInsItem::enterShown() const { return enter_ && enter_->isVisible(); }
// Asks the bar as well as the label, because it is the bar that init shows or hides.
bool EvilInsItem::waitShown() const {
  return wait_ && wait_->isVisible() && wait_->getParent() && wait_->getParent()->isVisible();
}
bool EvilInsItem::takerShown() const { return taker_ != nullptr; }
bool EvilInsItem::ribbonShown() const { return ribbon_ != nullptr; }
std::string EvilInsItem::killText() const { return kills_ ? kills_->getString() : std::string(); }

// Counts from 1, like the images' names. A hidden star panel answers false for every star.
bool EvilInsItem::starShown(int i) const {
  auto* stars = root_ ? root_->seekByName("Panel_stars") : nullptr;
  if (!stars || !stars->isVisible()) return false;
  auto* s = stars->seekByName("Image_" + std::to_string(i));
  return s && s->isVisible();
}

// Goes by the button's state and not by the status alone, so a direct call meets the same
// conditions as a touch.
void EvilInsItem::pressEnter() {
  if (!enterShown()) return;
  UIEvilBattleReadyController::open(stage_.InsID, stage_.InsSID, triPID_);
}

void EvilInsItem::pressTaker() {
  if (!taker_) return;
  // Falls back on SealPID just as init does, so a taker drawn without details can still be looked
  // up; an id of 0 or less opens nothing.
  const int64_t who = stage_.PlayerIf ? stage_.PlayerIf->PlayerID : stage_.SealPID;
  if (who <= 0) return;
  PlayerInfoParams p(who, kInsPlayerInfoAlpha);
  p.uiC = uiC_;
  PanelShowPlayerInfo::open(p);
}

}  // namespace orv::app::evilUi
