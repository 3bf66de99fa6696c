/*
 * Builds one ranking-list row and fills it from JSON entries. A row starts with no mode; init or
 * initRank picks one for good and creates its nodes, and the fill calls of the other mode are
 * logged and ignored. A ladder row goes through setData, which also keeps the entry so that
 * openCard can hand it to the owner's detail card on a tap. An arena row goes through setRankData,
 * which keeps the parsed challenger for its own tap. The nodes exist only after the build call, so
 * the accessors that dereference them must not be used earlier.
 */
#include "app/uitab/ladder/playerRank.h"

#include <algorithm>
#include <cmath>

#include "app/common/GlobalHelpers.h"
#include "app/common/LadderTierLook.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/MyArm.h"
#include "app/models/ServerFields.h"
#include "app/models/ladder/ladderPlayer.h"
#include "app/props/arenanpcprop.h"
#include "app/props/arenarankenc.h"
#include "app/uitab/arena/icon/playerIcon.h"
#include "app/uitab/arena/myArena/challengeEnemyItem.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/ladder/ladderText.h"
#include "app/uitab/ladder/playerDetail.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kRankLightGreen{150, 255, 120};
constexpr Color3B kRankRed{255, 0, 0};
constexpr Size kRankLadderPlate{700, 100}, kRankArenaPlate{685, 100}, kRankFirstPlate{550, 100};
constexpr float kRankPlateY = 5;
constexpr float kRankVipW = 90, kRankVipH = 25;
constexpr float kRankIconX = 115, kRankIconY = 10, kRankIconLen = 90;
// The order coin, gold, medal must match the values array in setRankData and the scales below,
// since one index runs through them.
constexpr const char* kRankMoneyIcons[3] = {"res/common/texture/coin.png", "res/common/texture/gold.png",
                                            "res/common/texture/TqMedal.png"};
constexpr float kRankMoneyIconScale[3] = {0.6f, 0.6f, 0.5f};

void rankPaint(ui::Text& t, Color3B c) { t.setTextColor({c.r, c.g, c.b, 255}); }

std::shared_ptr<ui::Text> rankTextAt(Node& host, float size, Color3B color, Vec2 at, Vec2 anchor = {0, 0.5f}) {
  auto t = MyLabel::create("", size, color);
  t->setAnchorPoint(anchor);
  t->setPosition(at);
  host.addChild(t, 3);
  return t;
}

}  // namespace

playerRank::playerRank() {
  setAnchorPoint({0, 0});
  setContentSize({kWidth, kHeight});
  // Touches pass on, so the list under the rows still scrolls.
  setTouchEnabled(true);
  setSwallowTouches(false);
  // The phrases are looked up once per row here, so setRankData shows them in the language in
  // force at construction, while streakPhrase looks them up on each call.
  rankDesc();
}

std::shared_ptr<playerRank> playerRank::create() { return make<playerRank>(); }

const char* playerRank::bgOfPlace(int64_t place) {
  switch (place) {
    case 1: return "res/common/texture/background/bg_32.png";
    case 2: return "res/common/texture/background/bg_33.png";
    case 3: return "res/common/texture/background/bg_34.png";
    default: return "res/common/texture/background/bg_35.png";
  }
}

namespace {

// The phrase of streak k (1 to 10) in the build's language.
RankStreakPhrase rankPhraseOf(size_t k) {
  static constexpr const char* kRankPhrases[playerRank::kMaxStreakPhrase] = {
      " 拿下了第一滴血!!", " 拿下了一次双杀!!", " 瞬间完成三杀!!",   " 开始主宰比赛!!",   " 完美完成五杀!!",
      " 已经无人能挡!!",   " 开始极限杀戮!!",   " 犹如恶魔般杀戮!!", " 正在神一般杀戮!!", " 已经超神了!!",
  };
  // k must lie within 1 to 10, for the array is indexed with k - 1 unchecked: 3 takes entry 2, the
  // triple kill.
  return {getLangTxt("该战队在竞技场连胜 "), getLangTxt(" 场,"), getLangTxt(kRankPhrases[k - 1]), ""};
}

}  // namespace

void playerRank::rankDesc() {
  for (size_t i = 0; i < desc_.size(); ++i) desc_[i] = rankPhraseOf(i + 1);
}

std::optional<RankStreakPhrase> playerRank::streakPhrase(int64_t streak) {
  if (streak <= 0) return std::nullopt;
  // A streak of 13 gives the phrase of 10. The cap runs in 64 bits before the cast, so a huge
  // streak can't wrap to a small one.
  return rankPhraseOf(static_cast<size_t>(std::min<int64_t>(streak, kMaxStreakPhrase)));
}

void playerRank::init() {
  // A second build would add another set of child nodes over the first, so any mode other than
  // None refuses it, including a switch from arena to ladder.
  if (mode_ != Mode::None) {
    logError("playerRank: built once; the row keeps its mode");
    return;
  }
  mode_ = Mode::Ladder;
  addLadderEvent();
  setBg();
  _initIcon();
  _initLab();
  _initGrade();
}

void playerRank::initRank() {
  if (mode_ != Mode::None) {
    logError("playerRank: built once; the row keeps its mode");
    return;
  }
  mode_ = Mode::Arena;
  addArenaEvent();
  setBg();
  // setBg leaves the first-place plate size, so the arena size has to come after it; a derived
  // setBg must leave bg_ set for this line. Later fills pass no plate and keep this size.
  bg_->setContentSize(kRankArenaPlate);
  _initIcon();
  _initRankLab();
}

void playerRank::setBg() {
  bg_ = ui::ImageView::create(bgOfPlace(1));
  bg_->setScale9Enabled(true);
  bg_->setCapInsets(Rect(30, 1, 57, 96));
  bg_->setContentSize(kRankFirstPlate);
  bg_->setAnchorPoint({0, 0});
  bg_->setPosition(0, kRankPlateY);
  addChild(bg_, 0);
}

void playerRank::_initIcon() {
  LabelParams p;
  p.text = "1";
  p.font = kRankFont;
  rankLab_ = MyLabel::newBMFont(p).first;
  rankLab_->setPosition(60, kHeight / 2);
  addChild(rankLab_, 2);

  icon_ = arenaIcon::playerIcon::create(1);
  icon_->setLen(kRankIconLen);
  icon_->setPosition(kRankIconX, kRankIconY);
  addChild(icon_, 2);

  vipBg_ = ui::ImageView::create(kVipBg);
  vipBg_->setScale9Enabled(true);
  vipBg_->setContentSize({kRankVipW, kRankVipH});
  vipBg_->setScale(0.9f);
  // The VIP tag rides on the portrait's foot: beside the name it lay under
  // the player's name.
  vipBg_->setAnchorPoint({0.5f, 0});
  vipBg_->setPosition(kRankIconX + kRankIconLen / 2, kRankIconY + 2);
  vipBg_->setVisible(false);
  addChild(vipBg_, 3);
  vipImg_ = ui::ImageView::create(kVip);
  const float vh = vipImg_->getContentSize().height;
  // Fits the picture into the 25-high tag with 4 free above and below: a 34-high picture gets
  // scale 17 / 34 = 0.5. A picture of no height keeps its scale, as the division would have no
  // finite result.
  if (vh > 0) vipImg_->setScale((kRankVipH - 8) / vh);
  vipImg_->setAnchorPoint({0, 0.5f});
  vipImg_->setPosition(6, kRankVipH / 2);
  vipBg_->addChild(vipImg_);
  vipLab_ = rankTextAt(*vipBg_, 18, Color3B::white(), {62, kRankVipH / 2});
  vipLab_->setString("0");
}

void playerRank::_initLab() {
  label_[0] = rankTextAt(*this, 22, Color3B::white(), {225, 72});
  label_[1] = rankTextAt(*this, 22, Color3B::white(), {225, 36});
  label_[2] = rankTextAt(*this, 22, kRankLightGreen, {380, 36});
  label_[3] = rankTextAt(*this, 22, Color3B::white(), {kWidth - 20, kHeight / 2}, {1, 0.5f});
}

void playerRank::_initGrade() {
  gradeImg_ = MyArm::newArm();
  gradeImg_->setPosition(560, kHeight / 2);
  gradeImg_->setVisible(false);
  addChild(gradeImg_, 2);
}

void playerRank::_initRankLab() {
  LabelParams p;
  p.size = 22;
  name_ = MyLabel::newShadow(p);
  name_->setAnchorPoint({0, 0.5f});
  name_->setPosition(225, 80);
  addChild(name_, 3);

  powerCap_ = rankTextAt(*this, 20, Color3B::white(), {225, 50});
  powerCap_->setString(getLangTxt("战力") + langMarks("："));
  // The number starts where the caption ends, so the caption needs its text before its width is
  // read; a translated caption 60 wide puts the number at 285.
  power_ = rankTextAt(*this, 20, Color3B::white(), {225 + powerCap_->getContentSize().width, 50});

  moneyCap_ = rankTextAt(*this, 20, Color3B::white(), {380, 80});
  moneyCap_->setString(getLangTxt("排名奖励："));
  moneyBg_ = ui::ImageView::create(kMoneyBg);
  moneyBg_->setScale9Enabled(true);
  moneyBg_->setContentSize({300, 24});
  moneyBg_->setAnchorPoint({0, 0.5f});
  moneyBg_->setPosition(380, 50);
  addChild(moneyBg_, 2);
  for (size_t i = 0; i < money_.size(); ++i) {
    const float x = 10 + static_cast<float>(i) * 100;
    moneyIcon_[i] = ui::ImageView::create(kRankMoneyIcons[i]);
    moneyIcon_[i]->setScale(kRankMoneyIconScale[i]);
    moneyIcon_[i]->setAnchorPoint({0, 0.5f});
    moneyIcon_[i]->setPosition(x, 12);
    moneyBg_->addChild(moneyIcon_[i]);
    money_[i] = rankTextAt(*moneyBg_, 18, Color3B::white(), {x + 34, 12});
  }

  for (size_t i = 0; i < streak_.size(); ++i) {
    const bool count = i == 1, phrase = i == 3;
    if (count || phrase) {
      LabelParams sp;
      sp.size = 20;
      sp.color = phrase ? kRankRed : Color3B::white();
      streak_[i] = MyLabel::newShadow(sp);
      streak_[i]->setAnchorPoint({0, 0.5f});
      addChild(streak_[i], 3);
    } else {
      streak_[i] = rankTextAt(*this, 18, Color3B::black(), {0, 0});
    }
    streak_[i]->setPosition(225, 20);
  }
}

void playerRank::showPlace(int64_t place, std::optional<Size> plate) {
  rankLab_->setString(std::to_string(place));
  bg_->loadTexture(bgOfPlace(place));
  if (plate) bg_->setContentSize(*plate);
}

void playerRank::setData(const nlohmann::json& entry, std::optional<int64_t> place) {
  if (mode_ != Mode::Ladder) {
    logError("playerRank: a ladder entry for a row not in the ladder mode; ignored");
    return;
  }
  // The entry is parsed before anything in the row changes, so one that fails leaves the old
  // contents and the old data_ in step.
  auto player = ladderPlayer::create(entry);
  if (!player) return;  // the reader logged why
  const LadderPlayerData& d = player->getData();
  data_ = entry;
  // Turns the background's stretching and position back from the empty-list notice; showPlace then
  // restores its texture and size.
  if (noPlayer_) {
    bg_->setScale9Enabled(true);
    bg_->setPosition(0, kRankPlateY);
    noPlayer_ = false;
  }
  setTouchEnabled(true);
  icon_->setVisible(true);
  icon_->init(getPlayerMID(d.mid));

  const int64_t shown = place.value_or(d.ladRank);
  showPlace(shown, kRankLadderPlate);

  label_[0]->setString(ladderShownName(d.nickname, d.id));
  label_[2]->setString(d.ladScore && *d.ladScore >= 0 ? getLangTxt("积分: ") + std::to_string(*d.ladScore)
                                                      : std::string());
  label_[3]->setString("");
  // A score below every tier shows no tier name and no animation.
  const auto look = ladderTierLookOf(d.ladScore, shown);
  label_[1]->setString(look ? look->tier->FieldName.pick() : std::string());
  if (look) rankPaint(*label_[1], look->color);
  gradeName_ = look ? std::optional<std::string>(look->animation) : std::nullopt;
  if (gradeName_) {
    gradeImg_->create(*gradeName_, kLadderGradeDir);
    gradeImg_->play(*gradeName_, 1);
  }
  gradeImg_->setVisible(gradeName_.has_value());
  vipBg_->setVisible(false);  // a ladder entry carries no VIP level
}

void playerRank::setNoPlayer() {
  if (mode_ != Mode::Ladder) {
    logError("playerRank: the empty-list notice is a ladder row's; ignored");
    return;
  }
  noPlayer_ = true;
  setTouchEnabled(false);
  icon_->setVisible(false);
  gradeImg_->setVisible(false);
  bg_->setScale9Enabled(false);
  bg_->loadTexture(kNoPlayer);
  // The size has to follow the loaded picture before its height is read: an 80-high picture lands
  // at 5 + 100 - 80 = 25.
  bg_->ignoreContentAdaptWithSize(true);
  // The picture sits in the row, its top at the plate's top.
  bg_->setPosition(0, kRankPlateY + kRankLadderPlate.height - bg_->getContentSize().height);
  rankLab_->setString("");
  for (int i = 0; i < 3; ++i) label_[static_cast<size_t>(i)]->setString("");
}

void playerRank::setRankData(const nlohmann::json& entry) {
  if (mode_ != Mode::Arena) {
    logError("playerRank: an arena entry for a row not in the arena mode; ignored");
    return;
  }
  auto c = challenger::fromEntry(entry);
  if (!c) {
    logError("playerRank: an arena entry without a player or a rank; the row stays as it was");
    return;
  }
  // The model id is resolved before the copy into chlgObj_, so the icon and the kept challenger
  // agree. The reference d points into the local c, not into the kept copy.
  c->data.mid = getPlayerMID(c->data.mid);
  chlgObj_ = c;
  const ChallengerData& d = c->data;
  icon_->init(d.mid, d.lvl);

  ServerFieldReader r("arena rank entry");
  int64_t vip = 0;
  if (const auto* p = r.object(entry, "PlayerIf"))
    if (const auto* base = r.object(*p, "BaseIf")) vip = r.whole(*base, "VipLvl", 0, 1000).valueOr(0);
  r.logFaults();
  vipLab_->setString(std::to_string(vip));
  vipBg_->setVisible(vip > 0);

  showPlace(d.rank, std::nullopt);
  name_->setString(ladderShownName(d.nickName, d.id));

  int64_t power = d.power;
  if (c->isNpc()) power = myArena::scaledNpcPower(power, props::arenanpcprop().getAddAttrTimes(d.rank));
  power_->setString(std::to_string(power));

  // A half goes up to the next whole number.
  const auto reward = props::arenarankenc().getEncProp(d.rank);
  const double values[3] = {reward ? reward->EncCoin : 0, reward ? reward->EncGold : 0, reward ? reward->EncMedal : 0};
  for (size_t i = 0; i < money_.size(); ++i) {
    // 12.5 becomes 13. A rank without a reward clears the text and hides the icon, so a reused row
    // shows no amount of an earlier entry.
    money_[i]->setString(reward ? std::to_string(static_cast<int64_t>(std::floor(values[i] + 0.5))) : "");
    moneyIcon_[i]->setVisible(reward.has_value());
  }

  const int64_t streak = d.curWs.value_or(0);
  const std::optional<RankStreakPhrase> phrase =
      streak > 0
          ? std::optional<RankStreakPhrase>(desc_[static_cast<size_t>(std::min<int64_t>(streak, kMaxStreakPhrase) - 1)])
          : std::nullopt;
  streak_[0]->setString(phrase ? phrase->opening : "");
  // The count is the real streak while the phrase is capped: 13 shows 13 with the phrase of 10. A
  // phrase exists only for a streak above 0, which means curWs has a value here.
  streak_[1]->setString(phrase ? std::to_string(*d.curWs) : "");
  streak_[2]->setString(phrase ? phrase->separator : "");
  streak_[3]->setString(phrase ? phrase->phrase : "");
  streak_[4]->setString(phrase ? phrase->closing : "");
  layStreakLine();
}

// Chains the parts left to right from the first one's x, so it has to run after the texts are set,
// as the widths come from them. With widths 120 and 20 the first three parts stand at 225, 345 and
// 365.
void playerRank::layStreakLine() {
  float x = streak_[0]->getPositionX();
  for (auto& part : streak_) {
    setPosX(*part, x);
    x += part->getContentSize().width;
  }
}

void playerRank::setIntro(std::shared_ptr<ladderCard::playerDetail> card, std::weak_ptr<Node> panel,
                          RankRowOwner owner) {
  // Held weakly, so a row neither keeps the card, the panel or the list alive nor forms a cycle
  // with an owner that holds the row.
  intro_ = card;
  panel_ = std::move(panel);
  owner_ = std::move(owner);
}

void playerRank::addLadderEvent() {
  addTouchEventListener([this](ui::Widget&, ui::TouchEventType type) {
    if (type == ui::TouchEventType::Ended) openCard();
  });
}

void playerRank::openCard() {
  auto card = intro_.lock();
  // The card is gone once its owner dropped it, and a notice row has no player to show; both end
  // the tap with no effect.
  if (!card || noPlayer_) return;
  card->setLadderData(data_);
  card->setVisible(true);
  if (Node* parent = card->getParent()) {
    const Size screen = screenSize();
    // A child's position counts in its parent's space, so the screen's centre is converted first;
    // a card without a parent stays where it is.
    card->setPosition(parent->convertToNodeSpace({screen.width / 2, screen.height / 2}));
  }
  if (auto lv = owner_.rankLv.lock()) lv->setTouchEnabled(false);
  if (auto layer = owner_.rankLayer.lock()) layer->setTouchEnabled(true);
  // A pop still running from an earlier tap is stopped and the scale reset, so each opening grows
  // from 1.0 to 1.2 in 0.2 s and settles back in 0.1 s.
  card->stopAllActions();
  card->setScale(1.0f);
  card->runAction(Sequence::create(ScaleTo::create(0.2, 1.2f), ScaleTo::create(0.1, 1.0f)));
}

void playerRank::addArenaEvent() {
  addTouchEventListener([this](ui::Widget&, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended || !chlgObj_) return;
    PanelShowPlayerInfo::open(PlayerInfoParams(chlgObj_->data.id, 0));
  });
}

}  // namespace orv::app
