/*
 * Runs the leaderboard screen: it turns the chosen key and class into a board kind, shows that
 * board and writes the player's own standing in the bottom line. A key or class press updates id_
 * and classId_, openClass looks up the kind, and showBase either makes a board and sends its
 * request or shows the one kept in allLst_. A reply comes back through onBoardReply, which reads
 * RankM into a RankBottomEntry and lays out the line from it. curRankLst_ points into allLst_
 * without owning, so the two must be changed together. Once exiting_ is set, presses and replies
 * are ignored.
 */
#include "app/uitab/rankList/UIRankListController.h"

#include "app/Audio.h"
#include "app/ScenesM.h"
#include "app/ScreenResources.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/Player.h"
#include "app/models/rank/RankM.h"
#include "app/props/heroprop.h"
#include "app/uitab/common/CustomRadioButton.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/FaceFit.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/rankList/KeyList.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kRankBotValueRight = 30;
constexpr float kRankBotLeft = 20;
constexpr float kRankBotHeroGap = 20;
constexpr float kRankFlowerGap = 10;
constexpr int kRankFrontZ = 50;

// The class table: the board of each key and class, by mode.
std::optional<RankBoardKind> rankKindOf(bool fromUnion, int rtype, int key, int cls) {
  using K = RankBoardKind;
  // Tested before the mode, so the union key means the damage board in either mode, and a screen
  // opened from the union has no other board.
  if (fromUnion || key == UIRankListController::kUnionKey) {
    if (key == UIRankListController::kUnionKey && cls == 1) return K::Dmg;
    return std::nullopt;
  }
  if (rtype == UIRankListController::kRecharge) {
    if (cls != 1) return std::nullopt;
    switch (key) {
      case 1: return K::UnionLjrg;
      case 2: return K::UnionPlayerLjrg;
      case 3: return K::PlayerLjrg;
      default: return std::nullopt;
    }
  }
  // These classes must stay in step with the rows of the text table, since the button of row j
  // opens class j + 1. Key 2, class 2 is the best hero board here and the second row of key 2
  // there.
  switch (key) {
    case 1: {
      constexpr K arena[] = {K::Arena, K::WushuangRank, K::WushuangIntegral, K::Sky};
      // The range check guards the index: class 4 reads arena[3], while class 0 or 5 gives no
      // kind.
      return cls >= 1 && cls <= 4 ? std::optional<K>(arena[cls - 1]) : std::nullopt;
    }
    case 2: return cls == 1 ? std::optional<K>(K::AllHp) : cls == 2 ? std::optional<K>(K::Best) : std::nullopt;
    case 3: return cls == 1 ? std::optional<K>(K::PrivateShop) : std::nullopt;
    case 4: return cls == 1 ? std::optional<K>(K::Union) : std::nullopt;
    case 5: return cls == 1 ? std::optional<K>(K::Evil) : std::nullopt;
    case 6: return cls == 1 ? std::optional<K>(K::WorldBoss) : std::nullopt;
    default: return std::nullopt;
  }
}

// The boards whose title and rank caption change at once, before the reply.
bool rankTitlesAtOnce(RankBoardKind k) {
  using K = RankBoardKind;
  return k == K::Dmg || k == K::PlayerLjrg || k == K::UnionPlayerLjrg || k == K::UnionLjrg || k == K::WushuangRank ||
         k == K::WushuangIntegral || k == K::Sky;
}

// Keeps a missing number apart from zero: 0 becomes "0" and is shown, while no value makes the
// bottom line hide its value and caption.
std::optional<std::string> rankNum(const std::optional<int64_t>& v) {
  return v ? std::optional<std::string>(std::to_string(*v)) : std::nullopt;
}

// Returns an owning pointer to a named part of the layout. A missing part is logged and comes back
// null, so code that uses a part has to check it.
ui::WidgetPtr rankPart(ui::Widget* root, const char* name) {
  ui::Widget* w = root ? root->seekByNameAs<ui::Widget>(name) : nullptr;
  if (!w) logError("UIRankListController: the layout lacks %s", name);
  return w ? std::static_pointer_cast<ui::Widget>(w->ptr()) : nullptr;
}

// The anchor decides which way the text grows: x anchor 0 keeps the left end at the given point, x
// anchor 1 keeps the right end there.
std::shared_ptr<ui::Text> rankBotLabel(Node& host, Vec2 anchor, Vec2 at, Color3B color = Color3B::white()) {
  auto t = MyLabel::newOutline("", 22, color);
  t->setAnchorPoint(anchor);
  t->setPosition(at);
  host.addChild(t, 3);
  return t;
}

float rankTextW(const ui::Text& t) { return t.getContentSize().width; }

}  // namespace

// A mode other than recharge falls back to the categories. The text table is chosen with rtype_,
// not the raw argument, so rtype_ must be declared before rankTextProp_ in the class. Passing
// boards or texts replaces the shared registry or the built-in table; boards is read again
// whenever a new board is made, so it has to stay alive until then.
UIRankListController::UIRankListController(bool isFromUnion, std::optional<int64_t> chapterID, int rtype,
                                           const RankBoardRegistry* boards, const RankTextTable* texts)
    : isFromUnion_(isFromUnion),
      chapterID_(chapterID),
      rtype_(rtype == kRecharge ? kRecharge : kCategories),
      boards_(boards),
      rankTextProp_(texts ? *texts : rankTextProp::getProp(rtype_)) {
  if (rtype != kCategories && rtype != kRecharge)
    logError("UIRankListController: mode %d is not a mode; the categories open", rtype);
}

UIRankListController::~UIRankListController() = default;

void UIRankListController::onEnter() {
  if (Audio) Audio->playSound(kOpenSound, this);
  // Comes before initWidget, which reads RankM for the recharge key and opens the first board.
  if (RankM) RankM->init();
  initWidget();
}

const RankTextEntry* UIRankListController::entryOf(int key, int cls) const {
  // Keys and classes count from 1 and the table from 0: key 2, class 2 is element [1][1]. Zero and
  // negative numbers are turned away before the casts, and callers treat null as having no texts.
  if (key < 1 || static_cast<size_t>(key) > rankTextProp_.size()) return nullptr;
  const auto& classes = rankTextProp_[static_cast<size_t>(key) - 1];
  if (cls < 1 || static_cast<size_t>(cls) > classes.size()) return nullptr;
  return &classes[static_cast<size_t>(cls) - 1];
}

std::optional<RankBoardKind> UIRankListController::kindOf(int key, int cls) const {
  return rankKindOf(isFromUnion_, rtype_, key, cls);
}

// Finds only a board that was already opened and makes none; ownership stays with allLst_.
RankBoard* UIRankListController::board(int key, int cls) const {
  auto it = allLst_.find({key, cls});
  return it == allLst_.end() ? nullptr : it->second.get();
}

// ---- building ----

void UIRankListController::initWidget() {
  ui::Widget* root = uiWidget();
  if (!root) return;
  centre_ = rankPart(root, "Panel_cen");
  keyPanel_ = rankPart(root, "Panel_Key");
  bgImage_ = rankPart(root, "Image_bg");
  titleImage_ = rankPart(root, "Image_title");
  titleWord_ = rankPart(root, "Image_word");
  flowerL_ = rankPart(root, "Image_5_0");
  flowerR_ = rankPart(root, "Image_5");
  keyTitle_ = rankPart(root, "Image_title_2");
  bottomPanel_ = rankPart(root, "Panel_bottom");
  contentPanel_ = rankPart(root, "Panel_content");
  radioPanel_ = rankPart(root, "Panel_Radio");
  if (!contentPanel_) {
    // The boards still show, over the whole screen.
    auto p = ui::Layout::create();
    p->setContentSize(root->getContentSize());
    root->addChild(p);
    contentPanel_ = p;
  }
  // The labels must exist before setClassButton below, because opening the first board already
  // writes the title and the bottom line.
  initTitle_();
  initBottom_();

  // The back button holds the screen weakly, so its listener can't keep the screen alive.
  // shared_from_this needs a shared_ptr that already owns the controller, which rules out doing
  // this in the constructor.
  std::weak_ptr<UIRankListController> self = std::static_pointer_cast<UIRankListController>(shared_from_this());
  backBtn_ = PanelBackButton::create(root, [self](ui::Widget&, ui::TouchEventType) {
    if (auto me = self.lock()) me->doExit();
  });
  allLst_.clear();
  // Clearing allLst_ destroys the boards, so the plain pointer into it has to be dropped as well.
  curRankLst_ = nullptr;
  if (isFromUnion_) {
    id_ = kUnionKey;
    if (keyPanel_) keyPanel_->setVisible(false);
    if (keyTitle_) keyTitle_->setVisible(false);
  } else {
    id_ = 1;
    if (keyPanel_) {
      keyPanel_->setLocalZOrder(kRankFrontZ);
      // What counts is that a total is present, not its size: a total of 0 still shows the members
      // key.
      const bool unionRecharge = RankM && RankM->getUnionLJRecGoldInfo().lJRecGold.has_value();
      keyList_ = std::make_unique<rankList::KeyList>(keyPanel_, guarded(alive_, [this](int key) { onKey(key); }),
                                                     rtype_, unionRecharge);
      // Only lights the key, as select makes no callback; the board itself is opened by
      // setClassButton below.
      keyList_->select(1);
    }
  }
  setClassButton();
}

void UIRankListController::initTitle_() {
  if (titleWord_) titleWord_->setVisible(false);
  // The label is made even if the title image is missing, so setTitleNow can still write to it and
  // titleText can read it.
  titleLab_ = MyLabel::newOutline("", 28, Color3B::white());
  titleLab_->setAnchorPoint({0.5f, 0.5f});
  if (titleImage_) {
    const Size s = titleImage_->getContentSize();
    titleLab_->setPosition(s.width / 2, s.height / 2);
    titleImage_->addChild(titleLab_, 3);
  }
  classTitleLab_ = MyLabel::newOutline(getLangTxt("分类"), 30, Color3B::white());
  classTitleLab_->setAnchorPoint({0.5f, 0.5f});
  if (keyTitle_) {
    const Size s = keyTitle_->getContentSize();
    classTitleLab_->setPosition(s.width / 2, s.height / 2);
    keyTitle_->addChild(classTitleLab_, 3);
  }
  setTitleFlower();
}

// Builds every label and strip of the bottom line once; later calls only change text, place and
// visibility. Without a bottom panel the line gets a size of 715 by 50 and stays unattached, so
// the code that fills it works unchanged. It starts hidden, and the first _setBottomInfo shows it.
void UIRankListController::initBottom_() {
  uiBot_ = ui::Layout::create();
  const Size s = bottomPanel_ ? bottomPanel_->getContentSize() : Size{715, 50};
  uiBot_->setContentSize(s);
  uiBot_->setVisible(false);
  if (bottomPanel_) bottomPanel_->addChild(uiBot_, 2);
  const float y = s.height / 2;
  // The value side is laid out leftwards from this edge: a width of 715 gives 685.
  const float right = s.width - kRankBotValueRight;
  rankTitleLab_ = rankBotLabel(*uiBot_, {0, 0.5f}, {kRankBotLeft, y});
  rankTitleLab_->setString(getLangTxt("我的排行") + ": ");
  // Starts where the caption ends, so the caption's text has to be set before its width is taken.
  rankLab_ = rankBotLabel(*uiBot_, {0, 0.5f}, {kRankBotLeft + rankTextW(*rankTitleLab_), y}, {255, 247, 2});
  rankLab_->setString(getLangTxt("未上榜"));
  powerLab_ = rankBotLabel(*uiBot_, {1, 0.5f}, {right, y}, {255, 247, 2});
  powerTitleLab_ = rankBotLabel(*uiBot_, {1, 0.5f}, {right, y});
  powerTitleLab_->setString(getLangTxt("我的战力") + ": ");
  heroNameLab_ = rankBotLabel(*uiBot_, {1, 0.5f}, {right, y});
  heroNameTitle_ = rankBotLabel(*uiBot_, {1, 0.5f}, {right, y});
  heroNameTitle_->setString(getLangTxt("我的最强英雄") + ": ");

  auto strip = [&](float w) {
    auto bg = ui::ImageView::create(kStripBg);
    bg->setScale9Enabled(true);
    bg->setContentSize({w, 24});
    bg->setAnchorPoint({1, 0.5f});
    bg->setPosition(right, y);
    bg->setVisible(false);
    uiBot_->addChild(bg, 2);
    return bg;
  };
  // Puts an icon on a strip with its number 34 to the right of the icon's left edge: the coin icon
  // at 8 has its number at 42, the gold icon at 124 has its number at 158. The height of 12 is the
  // middle of a strip 24 high.
  auto iconOn = [](ui::ImageView& bg, const char* file, float scale, float x) {
    auto icon = ui::ImageView::create(file);
    icon->setScale(scale);
    icon->setAnchorPoint({0, 0.5f});
    icon->setPosition(x, 12);
    bg.addChild(icon);
    auto lab = MyLabel::create("", 18, Color3B::white());
    lab->setAnchorPoint({0, 0.5f});
    lab->setPosition(x + 34, 12);
    bg.addChild(lab, 2);
    return lab;
  };
  awardBg_ = strip(240);
  money_[0] = iconOn(*awardBg_, kCoin, 0.6f, 8);
  money_[1] = iconOn(*awardBg_, kGold, 0.6f, 124);
  awardBg1_ = strip(150);
  awardLab_ = iconOn(*awardBg1_, kWushuang, 0.45f, 8);
  // Must stay last: it uses the labels and both strips without checking each of them.
  _setBottomEmpty();
}

// ---- keys and classes ----

void UIRankListController::onKey(int id) {
  if (exiting_ || id == id_) return;
  // Hidden here because showBase stops the old board and removes its rows but does not hide it.
  if (curRankLst_) curRankLst_->setVisible(false);
  if (Audio) Audio->playSound(kOpenSound, this);
  // Stored before setClassButton, which takes both the board and the class texts from id_.
  id_ = id;
  if (keyList_) keyList_->select(id);
  setClassButton();
}

// Switches the class within the current key. The button group stays as it is; only a change of key
// rebuilds it.
void UIRankListController::onClass(int classId) {
  if (exiting_ || classId == classId_) return;
  if (curRankLst_) curRankLst_->setVisible(false);
  classId_ = classId;
  openClass();
}

// Opens class 1 of the current key, then replaces the group of class buttons. classOfButton_ is
// rebuilt along with the group, because a class closed by level gets no button and button numbers
// may differ from class numbers: with class 2 closed, buttons 1 and 2 would stand for classes 1
// and 3.
void UIRankListController::setClassButton() {
  classId_ = 1;
  openClass();
  if (classGroup_) {
    classGroup_->removeFromParent();
    classGroup_.reset();
  }
  classOfButton_.clear();
  if (id_ < 1 || static_cast<size_t>(id_) > rankTextProp_.size()) return;
  const auto& classes = rankTextProp_[static_cast<size_t>(id_) - 1];
  classGroup_ = CustomRadioButtonGroup::create(std::string("vertical"), 5.0f);
  // Without player data the level counts as 0, so a class with an opening level above 0 gets no
  // button.
  const int64_t lvl = Player && Player->getData() ? Player->getData()->lvl : 0;
  for (size_t j = 0; j < classes.size(); ++j) {
    if (classes[j].openLvl && *classes[j].openLvl > lvl) continue;
    auto btn = CustomRadioButton::create(kRadioOff, kRadioOn);
    auto label = MyLabel::newOutline(getLangTxt(classes[j].title_4), 20, Color3B::white());
    label->setAnchorPoint({0.5f, 0.5f});
    const Size s = btn->getContentSize();
    label->setPosition(s.width / 2, s.height / 2);
    fitToFace(*label, *btn);
    btn->addChild(label, 2);
    classGroup_->addButton(btn);
    classOfButton_.push_back(static_cast<int>(j) + 1);
  }
  // Selected before the callback is attached, so this first selection can't reach onClass; class 1
  // is open already.
  classGroup_->setSelectedButton(1);
  classGroup_->setButtonSelectedCallback(guarded(alive_, [this](CustomRadioButton& b) {
    const int i = b.getIndex();
    // The button's index counts from 1, hence the step down by one; an index outside the list is
    // ignored.
    if (i >= 1 && static_cast<size_t>(i) <= classOfButton_.size()) onClass(classOfButton_[static_cast<size_t>(i) - 1]);
  }));
  if (radioPanel_) {
    const Size s = radioPanel_->getContentSize();
    // Centres the group across the panel and puts it at the top edge: a group 120 wide in a panel
    // 200 wide starts at 40.
    classGroup_->setPosition((s.width - classGroup_->getContentSize().width) / 2, s.height);
    radioPanel_->addChild(classGroup_, 2);
  }
}

void UIRankListController::openClass() {
  const auto kind = kindOf(id_, classId_);
  if (!kind) {
    logError("UIRankListController: key %d has no class %d", id_, classId_);
    return;
  }
  showBase(*kind);
}

// ---- boards ----

void UIRankListController::clearRes() { purgeUnusedTextures(); }

// Leaves the current board, then shows the board of the current key and class. A board opened
// before rebuilds its rows from its last reply and the bottom line from RankM, with no new
// request; a first opening makes the board, blanks the line and asks the server. id_ and classId_
// must be set already, as they form the key in allLst_ and pick the texts.
void UIRankListController::showBase(RankBoardKind kind) {
  clearRes();
  if (curRankLst_) {
    // Step loading is stopped before the rows go, so that scrolling can't add rows to a list being
    // emptied.
    curRankLst_->onExit();
    curRankLst_->removeAllItems();
  }
  curKind_ = kind;
  const std::pair<int, int> at{id_, classId_};
  auto it = allLst_.find(at);
  RankBoard* board = nullptr;
  if (it != allLst_.end()) {
    board = it->second.get();
    board->setPanelData();
    _setBottomInfo(bottomEntry(kind));
  } else {
    const RankBoardRegistry& boards = boards_ ? *boards_ : rankBoardRegistry();
    std::unique_ptr<RankBoard> made = boards.make(kind);
    // Until its reply the board leaves nothing of the board before.
    _setBottomEmpty();
    if (!made) {
      logError("UIRankListController: no board for %s; it shows empty", std::string(rankBoardKindName(kind)).c_str());
      // Forgetting the board just left keeps the next switch from closing it again, and keeps its
      // late reply from passing the check in onBoardReply.
      curRankLst_ = nullptr;
      return;
    }
    board = made.get();
    // Only ownership moves into the map, so the plain pointer taken above stays valid.
    allLst_[at] = std::move(made);
    board->init(*this, guarded(alive_, [this](RankBoard& b) { onBoardReply(b); }));
    board->sendMsg(chapterID_);
  }
  if (rankTitlesAtOnce(kind)) setTitleNow();
  curRankLst_ = board;
  board->setVisible(true);
}

// The reply's data does not come with the call: b only tells which board answered, and the figures
// are read from RankM.
void UIRankListController::onBoardReply(RankBoard& b) {
  // A late reply of a board no longer shown leaves the bottom line alone.
  if (&b != curRankLst_ || !curKind_ || exiting_) return;
  _setBottomInfo(bottomEntry(*curKind_));
}

// Brings the differing RankM records into one shape. The optional fields filled here decide which
// layout _setBottomInfo picks, so a new kind needs its own case, or its line shows no rank and no
// value. Without RankM the entry stays empty, with the same result.
RankBottomEntry UIRankListController::bottomEntry(RankBoardKind kind) {
  RankBottomEntry e;
  if (!RankM) return e;
  using K = RankBoardKind;
  auto power = [&](const RankPowerInfo& i) {
    e.rank = i.rank;
    e.value = rankNum(i.power);
  };
  auto gold = [&](const RankRecGoldInfo& i) {
    e.rank = i.rank;
    e.value = rankNum(i.lJRecGold);
  };
  switch (kind) {
    case K::Arena: power(RankM->getArenaInfo()); break;
    case K::AllHp: power(RankM->getAllHpInfo()); break;
    case K::HpTop: power(RankM->getHpTopInfo()); break;
    case K::WushuangIntegral: power(RankM->getWushuangIntegralRank()); break;
    case K::WushuangRank: {
      const auto& i = RankM->getWushuangRank();
      e.rank = i.rank;
      // This board has no plain number; its text goes to the reward strip instead.
      e.wushuangRankEnc = i.wushuangRankEnc;
      break;
    }
    case K::Sky: {
      const auto& i = RankM->getSkyRank();
      e.rank = i.rank;
      e.value = i.contribution;
      break;
    }
    case K::Best: {
      const auto& i = RankM->getBestHeroInfo();
      e.rank = i.rank;
      e.value = rankNum(i.power);
      // The id and tint are passed on only with hero details. Without them the power is shown like
      // an ordinary value with its caption.
      if (i.heroInfo) {
        e.heroId = i.id;
        e.heroRgb = Color3B{i.heroInfo->rgb.r, i.heroInfo->rgb.g, i.heroInfo->rgb.b};
      }
      break;
    }
    case K::PrivateShop: {
      const auto& i = RankM->getShopWeekRankInfo();
      e.rank = i.rank;
      // The money strip needs both amounts; with one missing, the line shows no value.
      e.LJCoin = i.LJCoin;
      e.LJGold = i.LJGold;
      break;
    }
    case K::Union: {
      const auto& i = RankM->getUnionInfo();
      e.rank = i.rank;
      e.value = rankNum(i.weLiveness);
      break;
    }
    case K::Evil: {
      const auto& i = RankM->getEvilInfo();
      e.rank = i.rank;
      e.value = rankNum(i.killNum);
      break;
    }
    case K::WorldBoss: {
      const auto& i = RankM->getWorldboss();
      e.rank = i.rank;
      e.value = rankNum(i.LJDmg);
      break;
    }
    case K::Dmg: {
      const auto& i = RankM->getDmgInfo();
      e.rank = i.rank;
      e.value = rankNum(i.dmg);
      break;
    }
    case K::UnionLjrg: gold(RankM->getUnionLJRecGoldInfo()); break;
    case K::UnionPlayerLjrg: gold(RankM->getUnionPlayerLJRecGoldInfo()); break;
    case K::PlayerLjrg: gold(RankM->getPlayerLJRecGoldInfo()); break;
  }
  return e;
}

// ---- the bottom line ----

void UIRankListController::_setBottomEmpty() {
  // uiBot_ is the first part initBottom_ makes, and the others are complete before this is first
  // called, so this one check covers them all. The line's own visibility is left alone: hidden
  // before the first standing, shown with an unranked text after it.
  if (!uiBot_) return;
  rankLab_->setString(getLangTxt("未上榜"));
  for (auto* t : {powerTitleLab_.get(), powerLab_.get(), heroNameTitle_.get(), heroNameLab_.get()}) {
    t->setString("");
    t->setVisible(false);
  }
  awardBg_->setVisible(false);
  awardBg1_->setVisible(false);
  setTitleNow();
}

// Fills the line from one entry, working from the right edge towards the left. The labels are
// shared by all boards, so what an earlier layout left behind is reset before a new one is chosen.
void UIRankListController::_setBottomInfo(const RankBottomEntry& entry) {
  if (!uiBot_) return;
  uiBot_->setVisible(true);
  awardBg_->setVisible(false);
  awardBg1_->setVisible(false);
  // A rank of 0 means the same as no rank: 12 is shown as "12", 0 as unranked.
  rankLab_->setString(entry.rank && *entry.rank != 0 ? std::to_string(*entry.rank) : getLangTxt("未上榜"));
  const RankTextEntry* texts = entryOf(id_, classId_);
  const std::string valueCaption = texts ? getLangTxt(texts->title_3) + ": " : std::string();
  const float right = uiBot_->getContentSize().width - kRankBotValueRight;
  powerLab_->setPosition(right, powerLab_->getPositionY());
  heroNameTitle_->setVisible(false);
  heroNameLab_->setVisible(false);
  heroNameLab_->setString("");
  powerTitleLab_->setVisible(true);
  powerLab_->setVisible(true);

  // Sets a caption so that its right end is at x, where the value or strip begins.
  auto captionBefore = [&](ui::Text& caption, float x) {
    caption.setAnchorPoint({1, 0.5f});
    caption.setPosition(x, caption.getPositionY());
  };
  // Tested first because a best hero's entry carries a value too and would otherwise end up in the
  // plain layout.
  if (entry.heroRgb) {
    // The best hero: its name in its tint, and its power in brackets.
    const props::HeroRow* row = entry.heroId ? props::heroprop().getProp(static_cast<int>(*entry.heroId)) : nullptr;
    heroNameTitle_->setVisible(true);
    heroNameLab_->setVisible(true);
    powerTitleLab_->setVisible(false);
    // A hero id without a row leaves the name empty, as cleared above, and blanks the power, while
    // the caption stays.
    if (row) {
      heroNameLab_->setString(row->Name.pick());
      heroNameLab_->setTextColor({entry.heroRgb->r, entry.heroRgb->g, entry.heroRgb->b, 255});
      powerLab_->setString(langMarks("（") + getLangTxt("战力") + ": " + entry.value.value_or("0") + langMarks("）"));
    } else {
      powerLab_->setString("");
    }
    // Measured after the texts are set. With the right edge at 685, a power text 100 wide begins
    // at 585, the name ends at 565, and with a name 80 wide the caption ends at 485.
    const float valueLeft = right - rankTextW(*powerLab_);
    heroNameLab_->setPosition(valueLeft - kRankBotHeroGap, heroNameLab_->getPositionY());
    captionBefore(*heroNameTitle_, valueLeft - kRankBotHeroGap - rankTextW(*heroNameLab_));
  } else if (entry.LJCoin && entry.LJGold) {
    awardBg_->setVisible(true);
    money_[0]->setString(std::to_string(*entry.LJCoin));
    money_[1]->setString(std::to_string(*entry.LJGold));
    powerLab_->setString("");
    powerTitleLab_->setString(valueCaption);
    // The caption ends at the strip's left edge: 685 - 240 = 445.
    captionBefore(*powerTitleLab_, right - awardBg_->getContentSize().width);
  } else if (entry.wushuangRankEnc) {
    awardBg1_->setVisible(true);
    awardLab_->setString(*entry.wushuangRankEnc);
    powerLab_->setString("");
    powerTitleLab_->setString(valueCaption);
    captionBefore(*powerTitleLab_, right - awardBg1_->getContentSize().width);
  } else if (entry.value) {
    // The text is set before its width is read: a value 60 wide with the right edge at 685 makes
    // the caption end at 625.
    powerLab_->setString(*entry.value);
    powerTitleLab_->setString(valueCaption);
    captionBefore(*powerTitleLab_, right - rankTextW(*powerLab_));
  } else {
    powerLab_->setString("");
    powerTitleLab_->setString("");
    powerLab_->setVisible(false);
    powerTitleLab_->setVisible(false);
  }
  setTitleNow();
}

// Writes the board title and rank caption of the current key and class. Without a table entry the
// title is blank and the caption falls back to a general one.
void UIRankListController::setTitleNow() {
  const RankTextEntry* texts = entryOf(id_, classId_);
  if (titleLab_) titleLab_->setString(texts ? getLangTxt(texts->title_1) : std::string());
  if (rankTitleLab_) {
    rankTitleLab_->setString((texts ? getLangTxt(texts->title_2) : getLangTxt("我的排行")) + ": ");
    // Captions differ in width, so the rank is moved to the new end of its caption each time.
    rankLab_->setPosition(rankTitleLab_->getPositionX() + rankTextW(*rankTitleLab_), rankLab_->getPositionY());
  }
  setTitleFlower();
}

// Moves the two flowers to either side of the title, so it has to run after each change of the
// title's text. In an image 400 wide, with a title 120 wide and flowers 40 wide at scale 1, they
// are placed at 200 - 60 - 20 - 10 = 110 and at 290.
void UIRankListController::setTitleFlower() {
  if (!titleImage_ || !titleLab_) return;
  const float mid = titleImage_->getContentSize().width / 2;
  const float half = rankTextW(*titleLab_) / 2;
  if (flowerL_)
    flowerL_->setPosition(mid - half - flowerL_->getContentSize().width * flowerL_->getScaleX() / 2 - kRankFlowerGap,
                          flowerL_->getPositionY());
  if (flowerR_)
    flowerR_->setPosition(mid + half + flowerR_->getContentSize().width * flowerR_->getScaleX() / 2 + kRankFlowerGap,
                          flowerR_->getPositionY());
}

// ---- closing ----

void UIRankListController::doExit() {
  if (exiting_) return;
  // Set before anything is closed, so a second press of the back button returns at once.
  exiting_ = true;
  // Boards opened earlier are still kept in allLst_, so each is told to stop, not just the one on
  // show.
  for (auto& [at, b] : allLst_) b->onExit();
  // Comes last, as it takes down the screen's own interface; no member is used after it.
  if (auto* ui = uiC(); ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
}

// ---- what tests and the benchmark read ----

std::string UIRankListController::titleText() const { return titleLab_ ? titleLab_->getString() : std::string(); }
bool UIRankListController::bottomVisible() const { return uiBot_ && uiBot_->isVisible(); }
std::string UIRankListController::rankCaption() const {
  return rankTitleLab_ ? rankTitleLab_->getString() : std::string();
}
std::string UIRankListController::rankText() const { return rankLab_ ? rankLab_->getString() : std::string(); }
// A hidden caption reads as empty even if text is still stored in the label, as happens while the
// best hero layout is shown.
std::string UIRankListController::powerCaption() const {
  return powerTitleLab_ && powerTitleLab_->isVisible() ? powerTitleLab_->getString() : std::string();
}
std::string UIRankListController::powerText() const {
  return powerLab_ && powerLab_->isVisible() ? powerLab_->getString() : std::string();
}
std::string UIRankListController::heroNameText() const {
  return heroNameLab_ && heroNameLab_->isVisible() ? heroNameLab_->getString() : std::string();
}
// No colour means that the name is hidden; the alpha of the text colour is dropped.
std::optional<Color3B> UIRankListController::heroNameColor() const {
  if (!heroNameLab_ || !heroNameLab_->isVisible()) return std::nullopt;
  const Color4B c = heroNameLab_->getTextColor();
  return Color3B{c.r, c.g, c.b};
}
bool UIRankListController::heroCaptionVisible() const { return heroNameTitle_ && heroNameTitle_->isVisible(); }
// The coin amount comes first, then gold; no pair means that the strip is not on show.
std::optional<std::pair<std::string, std::string>> UIRankListController::moneyStrip() const {
  if (!awardBg_ || !awardBg_->isVisible()) return std::nullopt;
  return std::pair{money_[0]->getString(), money_[1]->getString()};
}
std::optional<std::string> UIRankListController::rewardStrip() const {
  if (!awardBg1_ || !awardBg1_->isVisible()) return std::nullopt;
  return awardLab_->getString();
}
// Side 0 is the left flower and any other number the right one; null if the layout has none.
ui::Widget* UIRankListController::titleFlower(int side) const { return side == 0 ? flowerL_.get() : flowerR_.get(); }

}  // namespace orv::app
