/*
 * Builds the quiz start view in a panel that already exists: the body is split into an upper part
 * for the VIP header and a lower part for the buttons, and the bottom bar gets the time labels.
 * The status is read once, in the constructor, and decides the main button, its note and the
 * one-key button, so a changed status needs a new page. setVipData and setLastTimeStr refresh
 * their labels in place.
 */
#include "app/uitab/activity/content/question/QuestionStartPage.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/common/VipQuizConstants.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityLottoQuiz.h"
#include "app/props/viplevelprop.h"
#include "app/uitab/activity/content/question/ContentQuestion.h"
#include "app/uitab/activity/content/question/QuestionWidgets.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app::activityUi {

using namespace engine;

QuestionStartPage::QuestionStartPage(ContentQuestion& panel) : panel_(panel) {
  ActivityObjQuestion* quiz = panel_.quiz();
  // Without a quiz object the page takes the not-started look; the one-key button stays hidden,
  // since buildLower checks the quiz pointer.
  status_ = quiz ? quiz->checkTodayAnsStatus() : ActivityObjQuestion::kQuizNotStarted;
  if (quiz && status_ == ActivityObjQuestion::kQuizNotStarted) quiz->resetReceivedData();
  ui::Layout* body = panel_.getLayoutBody();
  // Without a body nothing is built, the bottom bar included; the label pointers stay null, and
  // setVipData and setLastTimeStr return at once.
  if (!body) return;
  const Size size = body->getContentSize();
  // The lower part takes its height first: a body 500 high gives 200 and 300, one 150 high gives
  // 150 and 0, so the upper height is never negative.
  const float lowerH = std::min(kLowerH, size.height);
  auto lower = parts_.add(body, ActivityContentBase::createBlankLayout(size.width, lowerH));
  lower->setPosition({0, 0});
  auto upper = parts_.add(body, ActivityContentBase::createBlankLayout(size.width, size.height - lowerH));
  upper->setPosition({0, lowerH});
  buildHead(upper.get(), upper->getContentSize());
  setVipData();
  buildLower(lower.get(), lower->getContentSize());
  buildBottom();
}

void QuestionStartPage::buildHead(Node* area, Size size) {
  head_ = ui::loadLayout(kHeadLayout);
  if (!head_) {
    logError("quiz panel: %s did not load; an empty header stands in", kHeadLayout);
    auto stand = ui::Layout::create();
    stand->setContentSize({size.width, size.height});
    head_ = stand;
  }
  // Centred at the top of the area.
  head_->setAnchorPoint({0.5f, 1});
  head_->setPosition({size.width / 2, size.height});
  area->addChild(head_);

  ui::Widget* title = quizPart(head_.get(), "Panel_head_cur_vip_title");
  labVipTitle_ = MyLabel::newOutline(getLangTxt("当前等级"), kFont, ActivityContentBase::kCyan);
  labVipTitle_->setAnchorPoint({0, 0.5f});
  labVipTitle_->setPosition({0, title->getContentSize().height / 2});
  title->addChild(labVipTitle_);

  ui::Widget* vipHost = quizPart(head_.get(), "Image_head_cur_vip_lvl");
  if (auto* vip = dynamic_cast<ui::ImageView*>(vipHost)) vip->loadTexture(kVipPic);
  labVipLvl_ = MyLabel::newOutline("0", kFont + 4, ActivityContentBase::kYellow);
  labVipLvl_->setAnchorPoint({0, 0.5f});
  const Size vipSize = vipHost->getContentSize();
  labVipLvl_->setPosition({vipSize.width + 4, vipSize.height / 2});
  vipHost->addChild(labVipLvl_);

  rechargeArea_ = quizPart(head_.get(), "Panel_question_head_info");

  ui::Widget* progress = quizPart(head_.get(), "Panel_head_vipprogress");
  // The layout's own bar picture only marks where the bar goes.
  ui::Widget* own = quizPart(progress, "Image_head_vipprogress_progress");
  own->setVisible(false);
  bar_ = ui::LoadingBar::create(kBarPic, 0);
  bar_->setScale9Enabled(true);
  bar_->setContentSize(own->getContentSize());
  bar_->setAnchorPoint(own->getAnchorPoint());
  bar_->setPosition(own->getPosition());
  progress->addChild(bar_, own->getLocalZOrder() + 1);

  ui::Widget* progressTitle = quizPart(head_.get(), "Panel_head_vipprogress_title");
  labProgress_ = MyLabel::newOutline("", kFont, Color3B::white());
  const Size pt = progressTitle->getContentSize();
  labProgress_->setPosition({pt.width / 2, pt.height / 2});
  progressTitle->addChild(labProgress_);
}

void QuestionStartPage::setVipData() {
  if (!labVipLvl_) return;
  const bool loggedIn = Player && Player->getID() != 0;
  const int64_t level = loggedIn ? Player->getVipLvl() : 0;
  const int64_t exp = loggedIn ? std::max<int64_t>(Player->getVipExp(), 0) : 0;
  const auto& table = props::viplevelprop();
  labVipLvl_->setString(std::to_string(level));
  clearRechargeLine();
  // The top level has no level + 1 to look up, so the text sets the experience against the current
  // level's own need and the bar is full.
  if (level >= luaDefine::MAX_VIP_LEVEL) {
    labProgress_->setString(std::to_string(exp) + "/" + std::to_string(table.getVipLvlNeedRcGold(level)));
    addRechargePiece(MyLabel::newOutline(getLangTxt("您的VIP等级已升至最高等级"), kFont, ActivityContentBase::kYellow));
    bar_->setPercent(100);
    return;
  }
  // With level 3, experience 250 and a need of 1000 for level 4, the line asks for 750 more, the
  // bar stands at 25 and the text reads 250/1000.
  const int64_t next = table.getVipLvlNeedRcGold(level + 1);
  // Experience past the next level's need (a reply not yet come) owes nothing.
  const int64_t owed = std::max<int64_t>(next - exp, 0);
  addRechargePiece(MyLabel::newOutline(getLangTxt("再充值") + " ", kFont, Color3B::white()));
  addRechargePiece(MyLabel::newOutline(std::to_string(owed) + " ", kFont, ActivityContentBase::kYellow));
  addRechargePiece(ui::ImageView::create(kGoldPic));
  addRechargePiece(MyLabel::newOutline(" " + getLangTxt("即可成为"), kFont, Color3B::white()));
  addRechargePiece(ui::ImageView::create(kVipPic));
  addRechargePiece(MyLabel::newOutline(" " + std::to_string(level + 1), kFont, ActivityContentBase::kYellow));
  // Both are totals since the first recharge.
  const double share = next > 0 ? static_cast<double>(std::min(exp, next)) * 100.0 / static_cast<double>(next) : 100.0;
  bar_->setPercent(static_cast<float>(share));
  labProgress_->setString(std::to_string(exp) + "/" + std::to_string(next));
}

void QuestionStartPage::clearRechargeLine() {
  // Detach first: emptying the list alone would leave the old pieces attached to rechargeArea_.
  for (auto& piece : rechargeLine_) piece->removeFromParent();
  rechargeLine_.clear();
}

// Pieces stand in the order they are added. The whole line is laid out again after each one,
// because a new piece can change the common scale.
void QuestionStartPage::addRechargePiece(std::shared_ptr<Node> piece) {
  if (!rechargeArea_ || !piece) return;
  piece->setAnchorPoint({0, 0.5f});
  rechargeArea_->addChild(piece);
  rechargeLine_.push_back(std::move(piece));
  layOutRechargeLine();
}

void QuestionStartPage::layOutRechargeLine() {
  // Side by side at their own size; a line longer or taller than its box
  // (English words, a large sum) is drawn smaller as a whole, so that its
  // last number stays inside and the pictures keep their place among words.
  float width = 0, height = 0;
  for (const auto& piece : rechargeLine_) {
    width += piece->getContentSize().width;
    height = std::max(height, piece->getContentSize().height);
  }
  const Size room = rechargeArea_->getContentSize();
  float scale = 1;
  if (width > room.width) scale = room.width / width;
  // This test starts from the scale already reduced for width and can only lower it. Pieces 300
  // wide and 40 high in a 240 by 30 box: width gives 0.8, 40 * 0.8 = 32 is still too high, so 30 /
  // 40 = 0.75 is used and the line is 225 wide.
  if (height * scale > room.height && height > 0) scale = room.height / height;
  float x = 0;
  for (const auto& piece : rechargeLine_) {
    piece->setScale(scale);
    piece->setPosition({x, room.height / 2});
    x += piece->getContentSize().width * scale;
  }
}

std::string QuestionStartPage::rechargeText() const {
  std::string out;
  // With untranslated texts and 750 owed for level 4 this gives "再充值 750 [gold] 即可成为[VIP] 4". A
  // picture other than kVipPic reads as gold.
  for (const auto& piece : rechargeLine_) {
    if (auto* text = dynamic_cast<const ui::Text*>(piece.get())) out += text->getString();
    else if (auto* pic = dynamic_cast<const ui::ImageView*>(piece.get()))
      out += pic->getTexture().name == kVipPic ? "[VIP]" : "[gold]";
  }
  return out;
}

void QuestionStartPage::buildLower(Node* area, Size size) {
  auto bg = ui::ImageView::create(kLowerBg);
  bg->setScale9Enabled(true);
  bg->setContentSize(size);
  bg->setAnchorPoint({0, 0});
  bg->setPosition({0, 0});
  area->addChild(bg);

  // The click handlers hold the panel weakly, so a button that outlives it does nothing.
  // weak_from_this needs a panel already owned by a shared_ptr; a page built in the panel's
  // constructor would get an empty pointer and dead buttons.
  std::weak_ptr<Node> weak = panel_.weak_from_this();
  auto onPanel = [weak](void (ContentQuestion::*fn)()) {
    return [weak, fn](ui::Button&, ui::TouchEventType) {
      if (auto p = std::static_pointer_cast<ContentQuestion>(weak.lock())) ((*p).*fn)();
    };
  };
  const bool done = status_ == ActivityObjQuestion::kQuizDone;
  ActivityButtonParams main;
  main.textureNormal = done ? kBtnGrey : kBtnStart;
  main.width = kMainBtnW;
  main.height = kMainBtnH;
  main.clickFun = onPanel(&ContentQuestion::doStartAnswer);
  btnMain_ = panel_.createButton(main);
  const Vec2 mainAt{size.width / 2, size.height * 0.42f};
  btnMain_->setAnchorPoint({0.5f, 0.5f});
  btnMain_->setPosition(mainAt);
  area->addChild(btnMain_);
  const char* title = done ? "今日已答" : status_ == ActivityObjQuestion::kQuizUnderway ? "继续答题" : "开始答题";
  labMain_ = ActivityContentBase::setBtnTitle(*btnMain_, getLangTxt(title), kBtnFont);

  const ActivityObjQuestion* quiz = panel_.quiz();
  // Underway with 4 questions left gives "(剩余4题)"; a finished quiz leaves the note empty, which
  // hides the label.
  std::string note;
  if (status_ == ActivityObjQuestion::kQuizNotStarted) note = "(" + getLangTxt("每日一次") + ")";
  else if (status_ == ActivityObjQuestion::kQuizUnderway && quiz)
    note = getLangTxt("(剩余") + std::to_string(quiz->getLastNum()) + getLangTxt("题)");
  labNote_ = MyLabel::newOutline(note, kFont, ActivityContentBase::kYellow);
  labNote_->setAnchorPoint({0.5f, 0});
  // The note's foot sits 6 above the button's top edge: in an area 200 high the button is centred
  // at 84, so 84 + 35 + 6 = 125.
  labNote_->setPosition({mainAt.x, mainAt.y + kMainBtnH / 2 + 6});
  labNote_->setVisible(!note.empty());
  area->addChild(labNote_);

  ActivityButtonParams oneKey;
  oneKey.textureNormal = kBtnOneKey;
  oneKey.width = kOneKeyW;
  oneKey.height = kOneKeyH;
  oneKey.title = getLangTxt("一键答题");
  oneKey.fontSize = kOneKeyFont;
  oneKey.clickFun = onPanel(&ContentQuestion::doOnekeyAnswer);
  btnOneKey_ = panel_.createButton(oneKey);
  btnOneKey_->setAnchorPoint({1, 0.5f});
  btnOneKey_->setPosition({size.width - 30, mainAt.y});
  // Shown before and during the quiz alike, provided getHRightNum equals MAX_VIPQUESTION_NUM
  // exactly.
  btnOneKey_->setVisible(quiz && !done && quiz->getHRightNum() == MAX_VIPQUESTION_NUM);
  area->addChild(btnOneKey_);
}

void QuestionStartPage::buildBottom() {
  ui::Widget* bar = panel_.getLayoutBottom();
  if (!bar) return;
  const float mid = bar->getContentSize().height / 2;
  labTimeTitle_ = parts_.add(bar, MyLabel::create(getLangTxt("剩余时间") + ": ", kFont, ActivityContentBase::kCyan));
  labTimeTitle_->setAnchorPoint({0, 0.5f});
  labTimeTitle_->setPosition({kBottomLeft, mid});
  // This label gets no x or y here: setLastTimeStr places it, once the title's width is known.
  labTime_ = parts_.add(bar, MyLabel::create("", kFont, ActivityContentBase::kGreen));
  labTime_->setAnchorPoint({0, 0.5f});
  btnVip_ = parts_.keep(panel_.createVipLvlBtn());
}

void QuestionStartPage::setLastTimeStr() {
  if (!labTimeTitle_ || !labTime_) return;
  const ActivityObjBase* obj = panel_.actDataObj();
  if (panel_.isReadyActive()) {
    setQuizLabel(*labTimeTitle_, getLangTxt("距离开始") + ": ", ActivityContentBase::kRed);
    labTime_->setString(panel_.chageReadyActiveTimeToString());
  } else {
    setQuizLabel(*labTimeTitle_, getLangTxt("剩余时间") + ": ", ActivityContentBase::kCyan);
    std::string left;
    if (obj && obj->getActivityKind() == luaDefine::KIND_FOREVER) left = getLangTxt("永久");
    else left = panel_.changeTimeToString();
    labTime_->setString(left.empty() ? "0" + getLangTxt("秒") : left);
  }
  // The two titles can differ in width, so the value is moved to the title's right edge on each
  // call.
  labTime_->setPosition(
      {labTimeTitle_->getPositionX() + labTimeTitle_->getContentSize().width, labTimeTitle_->getPositionY()});
}

void QuestionStartPage::doClear() {
  clearRechargeLine();
  // Removing the two body halves takes the header and the buttons off with them, as their
  // children; the time labels and the VIP button leave the bar one by one.
  parts_.clear();
  head_.reset();
  bar_.reset();
  btnMain_.reset();
  btnOneKey_.reset();
  btnVip_.reset();
}

}  // namespace orv::app::activityUi
