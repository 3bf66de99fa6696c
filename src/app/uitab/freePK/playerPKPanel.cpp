/*
 * Shows one player's duel details on a board that pops in over a full-screen touch layer and
 * shrinks away when dismissed. The _init steps load the layout and hang empty widgets on its named
 * parts; setData later fills them and starts the opening animation. Enabled state and closing_
 * together say whether the popup is open, closing or closed. Both animations run on bgImg_, so
 * each start first stops the one before it.
 */
#include "app/uitab/freePK/playerPKPanel.h"

#include <algorithm>

#include "app/common/GlobalHelpers.h"
#include "app/common/LadderTierLook.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/models/ladder/ladderPlayer.h"
#include "app/uitab/chatPanel/playerInfo/partnerFmtIcon.h"
#include "app/uitab/common/recordPanel/headIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kNameColor{0, 255, 255};
constexpr Color3B kLineColor{255, 255, 255};
constexpr Color3B kScoreColor{0, 255, 0};
constexpr Color3B kPowerColor{120, 80, 30};
constexpr float kLvlSize = 20;
constexpr float kLineStep = 34;
// The player block's text column starts right of the head.
constexpr float kTextLeft = 140;

std::shared_ptr<ui::Text> shadowLabel(float size, Color3B color) {
  LabelParams p;
  p.size = size;
  p.color = color;
  auto t = MyLabel::newShadow(p);
  t->setAnchorPoint({0, 0.5f});
  return t;
}

}  // namespace

// init cannot move into the constructor: _resEvent takes a weak pointer to the panel, which needs
// a shared owner, and virtual steps called from a constructor would not reach a subclass's
// overrides.
std::shared_ptr<playerPKPanel> playerPKPanel::create() {
  auto p = make<playerPKPanel>();
  p->init();
  return p;
}

// The panel covers the design area, or 1136 by 640 without a director, and swallows touches so
// that they do not pass through to the screen below. It starts disabled until open or setData.
playerPKPanel::playerPKPanel() {
  auto* d = Director::current();
  setContentSize(d ? d->getDesignSize() : Size(1136, 640));
  setTouchEnabled(true);
  setSwallowTouches(true);
  setEnabled(false);
}

playerPKPanel::~playerPKPanel() = default;

// The order matters: _initBgImg finds the parts the later steps attach their widgets to, and sets
// the basePanel_ that _resEvent dereferences.
void playerPKPanel::init() {
  _initBgImg();
  _initIcon();
  _initLab();
  _initGrade();
  _initPower();
  _resEvent();
}

void playerPKPanel::_initBgImg() {
  basePanel_ = ui::loadLayout(kLayout);
  if (!basePanel_) {
    logError("playerPKPanel: the layout %s is missing", kLayout);
    // An empty layout stands in for a missing one, so basePanel_ is never null here; the named
    // parts are then not found, and the code below checks them for null.
    basePanel_ = ui::Layout::create();
  }
  addChild(basePanel_);
  bgImg_ = basePanel_->seekByName("Image_bg");
  playerBg_ = basePanel_->seekByName("Image_player_info");
  powerBg_ = basePanel_->seekByName("Image_power");
  iconBg_ = basePanel_->seekByName("Image_team_list");
  if (auto* rob = basePanel_->seekByName("Button_rob")) rob->setVisible(false);
  if (bgImg_) bgImg_->setScale(0);
}

void playerPKPanel::_initIcon() {
  icon_ = recordPanel::headIcon::create();
  icon_->setHead(recordPanel::headIcon::HeadParams{1, 1});
  icon_->setHeadScale(kHeadWidth);
  icon_->lv().setFontSize(kLvlSize);
  if (playerBg_) {
    icon_->setPosition(20 + kHeadWidth / 2, playerBg_->getContentSize().height / 2);
    playerBg_->addChild(icon_, 1);
  }
}

void playerPKPanel::_initLab() {
  // The captions are written by setData: the derived popups draw their own lines.
  const float top = playerBg_ ? playerBg_->getContentSize().height / 2 + kLineStep : 0;
  // The three lines stand 34 apart around the middle of the block: with a height of 160 the name
  // is at 114, the tier at 80 and the score at 46.
  auto place = [this](const std::shared_ptr<ui::Text>& t, float y) {
    t->setPosition(kTextLeft, y);
    if (playerBg_) playerBg_->addChild(t, 1);
  };
  name_ = shadowLabel(kLabelSize, kNameColor);
  place(name_, top);
  desc2_ = shadowLabel(kLabelSize, kLineColor);
  place(desc2_, top - kLineStep);
  tier_ = shadowLabel(kLabelSize, kLineColor);
  place(tier_, top - kLineStep);
  scoreCap_ = shadowLabel(kLabelSize, kLineColor);
  place(scoreCap_, top - 2 * kLineStep);
  score_ = shadowLabel(kLabelSize, kScoreColor);
  place(score_, top - 2 * kLineStep);
}

void playerPKPanel::_initGrade() {
  gradeImg_ = MyArm::newArm();
  if (playerBg_) {
    gradeImg_->setPosition(playerBg_->getContentSize().width - 60, playerBg_->getContentSize().height / 2);
    playerBg_->addChild(gradeImg_, 1);
  }
}

void playerPKPanel::_initPower() {
  LabelParams p;
  p.size = kLabelSize;
  p.color = kPowerColor;
  power_ = MyLabel::create(p);
  if (powerBg_) {
    power_->setPosition(powerBg_->getContentSize().width / 2, powerBg_->getContentSize().height / 2);
    powerBg_->addChild(power_, 1);
  }
}

// The panel itself and the close button share one handler. It holds the panel weakly, as the panel
// owns the listener and a strong pointer would keep it alive for good.
void playerPKPanel::_resEvent() {
  std::weak_ptr<Node> self = weak_from_this();
  auto close = [self](ui::Widget&) {
    if (auto n = self.lock()) static_cast<playerPKPanel&>(*n).closeAc();
  };
  addClickEventListener(close);
  if (auto* b = basePanel_->seekByNameAs<ui::Button>("Button_close")) b->addClickEventListener(close);
}

// Pops the board in without touching its content: up to 1.2 in 0.2 seconds, then back to full size
// in 0.1.
void playerPKPanel::open() {
  closing_ = false;
  setEnabled(true);
  if (bgImg_) {
    bgImg_->stopAllActions();
    bgImg_->runAction(Sequence::create(ScaleTo::create(0.2, 1.2f), ScaleTo::create(0.1, 1.0f)));
  }
}

// A board that is still shrinking already counts as not shown, although the panel stays enabled
// until the shrink ends.
bool playerPKPanel::shown() const { return isEnabled() && !closing_; }

void playerPKPanel::setData(const ladderPlayer& record) {
  if (!record.hasData()) {
    logInfo("playerPKPanel: a player without data is not shown");
    return;
  }
  const LadderPlayerData& d = record.getData();
  // This also covers a call during the shrink: the flag is cleared here, and stopping the board's
  // actions below drops the pending callback that would disable the panel again.
  closing_ = false;
  setEnabled(true);
  if (bgImg_) {
    // A second player while open replaces the content and pops again.
    bgImg_->stopAllActions();
    bgImg_->setScale(0);
    bgImg_->runAction(Sequence::create(ScaleTo::create(kOpenSecs, 1.1f), ScaleTo::create(kOpenSecs, 1.0f)));
  }
  if (name_) name_->setString(d.nickname.empty() ? std::to_string(d.id) : d.nickname);
  // Each value starts right after its caption.
  if (desc2_ && tier_) {
    desc2_->setString(getLangTxt("段位: "));
    // Measured after the caption is set, because its width depends on the translated text.
    tier_->setPosition(desc2_->getPosition().x + desc2_->getContentSize().width, desc2_->getPosition().y);
  }
  if (scoreCap_ && score_) {
    scoreCap_->setString(getLangTxt("积分: "));
    score_->setPosition(scoreCap_->getPosition().x + scoreCap_->getContentSize().width, scoreCap_->getPosition().y);
  }
  const auto look = ladderTierLookOf(d.ladScore, d.ladRank);
  tierName_ = look ? look->tier->FieldName.pick() : std::string();
  if (tier_) {
    tier_->setString(tierName_);
    if (look) tier_->setTextColor(Color4B{look->color.r, look->color.g, look->color.b, 255});
  }
  // A missing score stays blank, which keeps it apart from a real score of 0.
  if (score_) score_->setString(d.ladScore ? std::to_string(*d.ladScore) : std::string());
  if (icon_) {
    // A head id below 1 is raised to 1 before the lookup.
    icon_->setHead(recordPanel::headIcon::HeadParams{getPlayerMID(std::max<int64_t>(d.mid, 1)), d.lvl});
    icon_->setHeadScale(kHeadWidth);
  }
  if (power_) power_->setString(getLangTxt("PK上阵战斗力: ") + std::to_string(d.power));
  if (gradeImg_) {
    if (look) {
      gradeName_ = look->animation;
      gradeImg_->setVisible(true);
      gradeImg_->create(look->animation, kGradeDir);
      gradeImg_->play(look->animation, 1);
    } else {
      // The last player's grade animation must not remain for one without a tier, so it is hidden
      // and its name forgotten.
      gradeName_.reset();
      gradeImg_->setVisible(false);
    }
  }
  // The remaining steps draw the line-up row, which needs the strip as its parent.
  if (!iconBg_) return;
  if (!FmtIcon_) {
    FmtIcon_ = partnerFmtIcon::create();
    FmtIcon_->setAnchorPoint({0.5f, 0.5f});
    iconBg_->addChild(FmtIcon_, 1);
  }
  // The level is held within 0 to 1000 before the cast, so a huge 64-bit value cannot wrap to a
  // wrong int.
  FmtIcon_->setBgHide(static_cast<int>(std::clamp<int64_t>(d.lvl, 0, 1000)));
  nlohmann::json heroes = nlohmann::json::array();
  if (d.heroFmt.is_object())
    if (auto it = d.heroFmt.find("HeroLst"); it != d.heroFmt.end() && it->is_array()) heroes = *it;
  // A line-up without a HeroLst array is passed as an empty list, which replaces the heroes of the
  // player before.
  FmtIcon_->setFmt(heroes);
  const Size strip = iconBg_->getContentSize();
  const Size row = FmtIcon_->getContentSize();
  // Scales the row to the strip's height less 6: a strip 90 high and a row 120 high give 84 / 120
  // = 0.7. The row is measured after setFmt, and a height of 0 keeps scale 1 instead of dividing
  // by it.
  FmtIcon_->setScale(row.height > 0 ? (strip.height - 6) / row.height : 1.0f);
  FmtIcon_->setPosition(strip.width / 2, strip.height / 2);
}

void playerPKPanel::closeAc() {
  // A second tap during the shrink would otherwise restart the animation and put off its end.
  if (!isEnabled() || closing_) return;
  if (!bgImg_) {
    setEnabled(false);
    return;
  }
  // Hidden once the board has shrunk away; taps meanwhile do nothing more.
  closing_ = true;
  std::weak_ptr<Node> self = weak_from_this();
  bgImg_->stopAllActions();
  bgImg_->runAction(Sequence::create(ScaleTo::create(kCloseSecs, 0.0f), CallFunc::create([self] {
                                       if (auto n = self.lock()) {
                                         auto& me = static_cast<playerPKPanel&>(*n);
                                         me.closing_ = false;
                                         me.setEnabled(false);
                                       }
                                     })));
}

}  // namespace orv::app
