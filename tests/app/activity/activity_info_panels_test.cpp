// The panels without reward rows: the recharge-back notice (its explanation
// in both languages, scrolling in its frame, its bottom bar before and after
// the start), the moon-night announcement (its drops, its challenge button
// that only logs, its tries line, a bottom bar that always counts to the
// end) and the sign panel hosting the sign-in view, with and without a
// player record; each registered under its type, and pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/TimeEventM.h"
#include "app/activity/ActivityLoopback.h"
#include "app/activity/ActivityPanelFixture.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityClassProp.h"
#include "app/models/activity/ActivityKinds.h"
#include "app/models/activity/ActivitySignKinds.h"
#include "app/models/sign/SignM.h"
#include "app/uitab/activity/ActivityPanels.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/rechargeback/ContentRechargeBack.h"
#include "app/uitab/activity/content/sign/ContentSign.h"
#include "app/uitab/activity/content/speInsMoonNight/ContentSpeInsMoonNight.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/text/CreateTextAreaLayout.h"
#include "app/uitab/signIn/uiSignInController.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/LogCapture.h"
#include "support/WorldBox.h"

namespace orv::app::activity_info_panels_test {
namespace {

using Json = nlohmann::json;
using activityUi::ContentRechargeBack;
using activityUi::ContentSign;
using activityUi::ContentSpeInsMoonNight;
using engine::Color3B;
constexpr int64_t kDay = 86400, kHour = 3600;

// Builds a row as the server sends it, with an empty EncInfo list unless `extra` says otherwise.
// ActID follows the type, so type 26 gets 66.
Json serverRow(int64_t type, int64_t start, int64_t end, Json extra = Json::object()) {
  Json j{{"ActID", 40 + type},
         {"Idx", 1},
         {"ShowOrder", 1},
         {"ActKind", 0},
         {"ActDays", 7},
         {"ActType", type},
         {"DailyFlag", 0},
         {"StartTime", start},
         {"EndTime", end},
         {"ActTitle", "Notice"},
         {"ActContent", "Read on."},
         {"EncIf", {{"EncInfo", Json::array()}}}};
  // Each key in `extra` replaces the whole default value and is not merged into it. An empty
  // object given for EncIf therefore really leaves the row without EncInfo, which the test of
  // broken drops relies on.
  for (auto& [k, v] : extra.items()) j[k] = v;
  return j;
}

// Every text under `node`, in drawing order, joined.
void collectTexts(const engine::Node* node, std::string& out) {
  // A node's own text comes before its children's, so searches in the joined string can rely on
  // the order of the tree.
  if (const auto* t = dynamic_cast<const engine::ui::Text*>(node)) out += t->getString();
  for (const auto& child : node->getChildren()) collectTexts(child.get(), out);
}
std::string textsOf(const engine::Node* node) {
  std::string out;
  collectTexts(node, out);
  return out;
}
// The same walk, but it keeps the labels themselves so that colours can be checked. The pointers
// are borrowed from the tree and hold only while the panel lives.
void collectLabels(const engine::Node* node, std::vector<const engine::ui::Text*>& out) {
  if (const auto* t = dynamic_cast<const engine::ui::Text*>(node)) out.push_back(t);
  for (const auto& child : node->getChildren()) collectLabels(child.get(), out);
}
// Counts `node` itself too, and derived classes with it, since dynamic_cast matches them: a count
// of 0 for Button also rules out subclasses of Button.
template <typename T>
size_t countOf(const engine::Node* node) {
  size_t n = dynamic_cast<const T*>(node) ? 1 : 0;
  for (const auto& child : node->getChildren()) n += countOf<T>(child.get());
  return n;
}
// Strips plain spaces only. A sentence may be split over several labels, with blanks lost or kept
// at the joints; comparing without them makes the split irrelevant.
std::string withoutBlanks(std::string s) {
  std::erase(s, ' ');
  return s;
}
// Alpha is ignored, because the palette colours carry none.
bool sameColour(engine::Color4B a, Color3B b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Base of the panel tests: rows() makes dated rows, counted() an object that has run its check,
// and panelOn() puts a panel on it. The player record set here is what lets the sign panel build
// its view; a test that needs no record has to clear it.
class InfoPanels : public activity_test::ActivityPanelFixture {
 protected:
  explicit InfoPanels(engine::HeadlessOptions options = {}) : ActivityPanelFixture(options) {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"Gold", 50}, {"VipLvl", 2}});
  }
  // startIn and endIn are seconds from the present, negative for the past. The n rows differ only
  // in Idx, which runs from 1 to n.
  static std::vector<ActivityDataRow> rows(int64_t type, int64_t startIn, int64_t endIn, Json extra = Json::object(),
                                           size_t n = 1) {
    std::vector<ActivityDataRow> out;
    for (size_t i = 0; i < n; ++i) {
      ServerFieldReader r("test row");
      auto d = readActivityRow(r, serverRow(type, stamp(startIn), stamp(endIn), extra));
      EXPECT_TRUE(d) << r.faults();
      // A row that cannot be read has already failed the expectation; skipping it keeps the empty
      // optional from being dereferenced.
      if (!d) continue;
      d->Idx = static_cast<int64_t>(i + 1);
      d->IdxDis = 0;
      out.push_back(*d);
    }
    return out;
  }
  // Runs the check before any panel sees the object. The panel is handed a raw pointer, so the
  // caller must keep the returned owner for as long as the panel is used.
  static std::unique_ptr<ActivityObjBase> counted(std::vector<ActivityDataRow> r) {
    auto obj = std::make_unique<ActivityObjBase>(std::move(r));
    obj->checkCanReceived();
    return obj;
  }
  static void press(engine::ui::Widget* w) {
    w->simulateTouch(engine::ui::TouchEventType::Began);
    w->simulateTouch(engine::ui::TouchEventType::Ended);
  }
  // A record signed last a day ago, with four entries in SignLst to match SignNum 4. It has to be
  // in place before the panel is built.
  static void signRecord() {
    signM->init(
        Json{{"LstSignT", stamp(-kDay)},
             {"SignNum", 4},
             {"ReSignNum", 0},
             {"ServerOpentTime", stamp(-30 * kDay)},
             {"SignLst", Json::array({{{"SiVipLvl", 0}}, {{"SiVipLvl", 0}}, {{"SiVipLvl", 0}}, {{"SiVipLvl", 0}}})},
             {"ShareT", 0}});
  }
  // Shifts the clock relative to its present value, so calls add up. The zone difference is taken
  // off first, as syncSevTime() is given the time without it. The assertion needs a void function
  // and, on failure, leaves only this helper, not the calling test.
  static void moveClock(int64_t secs) {
    ASSERT_TRUE(TimeEventM->syncSevTime(TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() + secs));
  }
};

TEST_F(InfoPanels, TheRechargeBackExplanationInBothLanguages) {
  struct Case {
    const char* language;
    std::vector<std::string> fragments;  // what the player must read, in order
  };
  const Case cases[] = {
      {"cn",
       {"活动详情:", "【活动说明】", "1、", "130%", "1000", "1300", "2、", "VIP", "3、", "4、", "首次充值",
        "【温馨提示】", "与本次测试相同"}},
      {"en",
       {"Details:", "[Howitworks]", "1.", "130%", "1000", "1300", "2.", "VIP", "3.", "4.", "firstrecharge",
        "[Tips]", "thesameasinthistest"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // Chosen before the panel is built, since the explanation is made along with it.
    useLanguage(c.language);
    auto obj = counted(rows(26, -kHour, kDay));
    auto panel = panelOn<ContentRechargeBack>(obj.get());
    ASSERT_NE(panel->textBlock(), nullptr);
    const std::string shown = withoutBlanks(textsOf(panel->infoLayout()));
    // `at` moves past each fragment found, so a fragment standing before its predecessor counts as
    // missing. After a miss it stays put, and one lost fragment does not make the later ones fail
    // too.
    size_t at = 0;
    for (const std::string& f : c.fragments) {
      const size_t found = shown.find(withoutBlanks(f), at);
      EXPECT_NE(found, std::string::npos) << f;
      if (found != std::string::npos) at = found + withoutBlanks(f).size();
    }
    // Four numbered paragraphs; the highlighted parts in cyan, the rest white.
    ASSERT_EQ(panel->textBlock()->indexLabels().size(), 4u);
    std::vector<const engine::ui::Text*> labels;
    collectLabels(panel->textBlock(), labels);
    bool cyanRate = false, whiteText = false;
    for (const auto* l : labels) {
      // The rate must be a label of its own reading exactly "130%"; were it part of a longer
      // label, cyanRate would stay false.
      if (l->getString() == "130%") cyanRate = sameColour(l->getTextColor(), activityUi::ActivityContentBase::kCyan);
      whiteText = whiteText || sameColour(l->getTextColor(), Color3B::white());
    }
    EXPECT_TRUE(cyanRate);
    EXPECT_TRUE(whiteText);
    // No Chinese is left in the English build's explanation but its brackets.
    if (std::string(c.language) == "en") {
      // In UTF-8 the characters from U+3000 on start with byte 0xE3 or higher, so any Chinese
      // character breaks the limit below. The brackets start with 0xE3 themselves and are cut out
      // first; typographic quotes start with 0xE2 and pass.
      std::string body = textsOf(panel->textBlock());
      for (const char* bracket : {"【", "】", "、"})
        for (size_t p; (p = body.find(bracket)) != std::string::npos;) body.erase(p, std::string(bracket).size());
      for (unsigned char ch : body) EXPECT_LT(ch, 0xE3) << body;
    }
    // Takes the panel off the screen before the next language puts up its own.
    panel->removeFromParent();
  }
}

TEST_F(InfoPanels, TheRechargeBackNoticeHasNoMarkerNoButtonAndScrolls) {
  auto obj = counted(rows(26, -kHour, kDay));
  EXPECT_FALSE(obj->checkCanReceived());
  EXPECT_FALSE(obj->getNeedMarker());
  // A notice with nothing to claim must not count as fully claimed either.
  EXPECT_FALSE(obj->checkActivityHasAllReceived());
  auto panel = panelOn<ContentRechargeBack>(obj.get());
  // The walk covers the whole panel, so a button anywhere in it fails the test.
  EXPECT_EQ(countOf<engine::ui::Button>(panel.get()), 0u);
  frame();
  // The explanation is far taller than its frame: the list scrolls.
  const auto* list = panel->textList();
  ASSERT_NE(list, nullptr);
  EXPECT_GT(list->getInnerContainerSize().height, list->getContentSize().height);
  EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, panel->textBlock()->getHeight());
  // The body area sits 20 in from each side, under the top block.
  const auto* info = panel->infoLayout();
  EXPECT_FLOAT_EQ(info->getPositionX(), 20);
  EXPECT_FLOAT_EQ(info->getContentSize().width, panel->contentUi()->getContentSize().width - 40);
  // Positions count from the bottom, so y plus height is the body's upper edge; it may touch the
  // top block but not reach into it.
  EXPECT_LE(info->getPositionY() + info->getContentSize().height,
            panel->contentUi()->getContentSize().height - panel->layoutTitle()->getContentSize().height);
  // Data set again keeps the one explanation.
  panel->setData(obj.get());
  // A second text area here would mean that setData() had added to the body instead of keeping
  // what was there.
  EXPECT_EQ(countOf<CreateTextAreaLayout>(panel.get()), 1u);
}

TEST_F(InfoPanels, BottomBarsBeforeDuringAndAfterTheRun) {
  struct Case {
    const char* what;
    int64_t type, startIn, endIn;
    const char* caption;
    const char* value;
    bool counting;
  };
  // 2 * kDay + 5 seconds read as 2 days, 0 hours, 0 minutes, 5 seconds, while one hour has no day
  // part: leading zero units are dropped and inner ones stay. Before the start, type 26 counts the
  // hour to its start, and type 20 the two days to its end. The recharge-back captions end in a
  // blank only while counting.
  const Case cases[] = {
      {"recharge-back running", 26, -kHour, 2 * kDay + 5, "剩余时间: ", "2天0小时0分5秒", true},
      {"recharge-back before its start", 26, kHour, 2 * kDay, "距离开始: ", "1小时0分0秒", true},
      {"recharge-back at its end", 26, -kHour, 0, "剩余时间:", "0秒", false},
      {"moon night running", 20, -kHour, 2 * kDay + 5, "剩余时间:", "2天0小时0分5秒", true},
      {"moon night before its start counts to its end", 20, kHour, 2 * kDay, "剩余时间:", "2天0小时0分0秒", true},
      {"moon night at its end", 20, -kHour, 0, "剩余时间:", "0秒", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto obj = counted(rows(c.type, c.startIn, c.endIn));
    std::shared_ptr<activityUi::ActivityContentBase> panel;
    const engine::ui::Text* caption = nullptr;
    // The two panels offer their caption through different methods, so the type is needed here;
    // value and countdown are then read through the common base.
    if (c.type == 26) {
      auto p = panelOn<ContentRechargeBack>(obj.get());
      caption = p->labBottomTitle();
      panel = p;
    } else {
      auto p = panelOn<ContentSpeInsMoonNight>(obj.get());
      caption = p->bottomCaption();
      panel = p;
    }
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), c.caption);
    EXPECT_EQ(panel->labBottom()->getString(), c.value);
    EXPECT_EQ(panel->needCountDown(), c.counting);
    panel->removeFromParent();
  }
}

TEST_F(InfoPanels, TheCountdownsStopForGoodAtTheEnd) {
  // Both runs end one second from now, so a single step of the clock brings them exactly to zero.
  auto back = counted(rows(26, -kHour, 1));
  auto moon = counted(rows(20, -kHour, 1));
  auto backPanel = panelOn<ContentRechargeBack>(back.get());
  auto moonPanel = panelOn<ContentSpeInsMoonNight>(moon.get());
  EXPECT_EQ(backPanel->labBottom()->getString(), "1秒");
  EXPECT_EQ(moonPanel->labBottom()->getString(), "1秒");
  moveClock(1);
  for (auto* p : {static_cast<activityUi::ActivityContentBase*>(backPanel.get()),
                  static_cast<activityUi::ActivityContentBase*>(moonPanel.get())}) {
    p->doSetCurSeconds(pushed());
    EXPECT_EQ(p->labBottom()->getString(), "0秒");
    EXPECT_FALSE(p->needCountDown());
  }
  // Ten seconds back would leave ten seconds to run again. The panels must still show zero,
  // because a countdown that has stopped does not start anew.
  moveClock(-10);
  backPanel->doSetCurSeconds(pushed());
  moonPanel->doSetCurSeconds(pushed());
  EXPECT_EQ(backPanel->labBottom()->getString(), "0秒");
  EXPECT_EQ(moonPanel->labBottom()->getString(), "0秒");
  // The shifts 1, -10 and 9 add up to zero, which leaves the clock where the test found it.
  moveClock(9);
}

TEST_F(InfoPanels, TheMoonNightDropsButtonAndTries) {
  const Json drops = Json::array({{{"ID", ERK_Coin}, {"Param1", 500}, {"Param2", 0}},
                                  {{"ID", ERK_Gold}, {"Param1", 20}, {"Param2", 0}},
                                  {{"ID", ERK_Item}, {"Param1", 2}, {"Param2", 10001}}});
  // The object gets two rows, both with the same drops; three icons must come out, not six. The
  // tries line checked at the end reads 2.
  auto obj = counted(rows(20, -kHour, kDay, {{"EncIf", {{"EncInfo", drops}}}}, 2));
  auto panel = panelOn<ContentSpeInsMoonNight>(obj.get());
  EXPECT_EQ(panel->dropCaption()->getString(), "副本掉落:");
  EXPECT_TRUE(sameColour(panel->dropCaption()->getTextColor(), ContentSpeInsMoonNight::kGrey));
  // Three icons after the caption, 40 high, 10 apart, without counts.
  const auto& icons = panel->dropIcons();
  ASSERT_EQ(icons.size(), 3u);
  // The expected place of each icon is built up from the one before. With a caption 100 wide and
  // icons 40 wide the places are 110, 160 and 210. The width is multiplied by the scale because
  // getContentSize() gives the unscaled size.
  float x = panel->dropCaption()->getContentSize().width + 10;
  for (const auto& icon : icons) {
    EXPECT_EQ(icon->getParent(), panel->layoutSub());
    EXPECT_NEAR(icon->getContentSize().height * icon->getScaleY(), 40, 0.01);
    EXPECT_NEAR(icon->getPositionX(), x, 0.01);
    x += icon->getContentSize().width * icon->getScaleX() + 10;
    // Either form will do: no count label at all, or one that is hidden.
    EXPECT_TRUE(icon->countLabel() == nullptr || !icon->countLabel()->isVisibleFlagSet());
  }
  // Pressing one shows its information card.
  icons[0]->simulateTouch(engine::ui::TouchEventType::Began);
  // The card has to be there while the touch is still held, so it is checked before Ended is sent.
  EXPECT_NE(icons[0]->bubble(), nullptr);
  icons[0]->simulateTouch(engine::ui::TouchEventType::Ended);
  // The strip stands right under the top block, 20 in from each side.
  const float stripTop = panel->contentUi()->getContentSize().height - panel->layoutTitle()->getContentSize().height;
  EXPECT_FLOAT_EQ(panel->layoutSub()->getPositionY(), stripTop);
  EXPECT_FLOAT_EQ(panel->layoutSub()->getPositionX(), 20);
  EXPECT_FLOAT_EQ(panel->layoutBg()->getContentSize().height, stripTop - 60);

  auto* btn = panel->challengeBtn();
  ASSERT_NE(btn, nullptr);
  EXPECT_FLOAT_EQ(btn->getContentSize().width, 160);
  EXPECT_FLOAT_EQ(btn->getContentSize().height, 70);
  EXPECT_FLOAT_EQ(btn->getPositionX(), panel->layoutBg()->getContentSize().width / 2);
  EXPECT_NE(textsOf(btn).find("点击挑战"), std::string::npos);
  // "每日可以挑战2次" with the 2 in green.
  ASSERT_EQ(panel->triesLabels().size(), 3u);
  // Compares everything from the first word to the end of the background's text, so a text drawn
  // after the tries line would fail this too.
  EXPECT_EQ(textsOf(panel->layoutBg()).substr(textsOf(panel->layoutBg()).find("每日")), "每日可以挑战2次");
  EXPECT_TRUE(sameColour(panel->triesLabels()[1]->getTextColor(), activityUi::ActivityContentBase::kGreen));
  EXPECT_TRUE(sameColour(panel->triesLabels()[0]->getTextColor(), Color3B::white()));
}

TEST_F(InfoPanels, AMoonNightWithoutDropsShowsTheCaptionAlone) {
  // In turn: an empty list, no EncInfo at all, a string where the list belongs, and a list whose
  // entries are not objects. Each must end in a panel with its caption and no icons.
  const Json broken[] = {Json{{"EncInfo", Json::array()}}, Json::object(), Json{{"EncInfo", "three"}},
                         Json{{"EncInfo", Json::array({"not a reward", 7})}}};
  for (const Json& encIf : broken) {
    SCOPED_TRACE(encIf.dump());
    auto obj = counted(rows(20, -kHour, kDay, {{"EncIf", encIf}}));
    auto panel = panelOn<ContentSpeInsMoonNight>(obj.get());
    EXPECT_EQ(panel->dropCaption()->getString(), "副本掉落:");
    EXPECT_TRUE(panel->dropIcons().empty());
    panel->removeFromParent();
  }
  // An object without rows: the frame, no strip content, no crash.
  ActivityObjBase empty(std::vector<ActivityDataRow>{});
  auto panel = panelOn<ContentSpeInsMoonNight>(&empty);
  // The tick matters as well: with no row there is no end time to count to, and the update has to
  // cope with that.
  panel->doSetCurSeconds(pushed() + 1);
  EXPECT_TRUE(panel->dropIcons().empty());
}

// The same panels with a live loopback connection. Without one, a button that sends a request
// could not be told from one that stays silent, as there would be no peer whose frames could be
// counted.
class InfoPanelsOnline : public InfoPanels {
 protected:
  InfoPanelsOnline() {
    EXPECT_TRUE(net.start([this](auto& peer, auto& pump) { return connectTo(peer, pump); }));
  }
  activity_test::ActivityLoopback net;
};

TEST_F(InfoPanelsOnline, TheChallengeButtonOnlyLogs) {
  auto obj = counted(rows(20, -kHour, kDay));
  auto panel = panelOn<ContentSpeInsMoonNight>(obj.get());
  // Lets everything sent while connecting and building arrive first, so that it falls into the
  // count taken next.
  net.pumpRounds();
  const size_t framesBefore = net.peer.frames().size();
  const size_t childrenBefore = panel->layoutBg()->getChildren().size();
  const std::string bottomBefore = panel->labBottom()->getString();
  // Capturing starts right before the press, so the single line expected belongs to the press and
  // not to the building of the panel.
  orv::test::LogCapture log;
  press(panel->challengeBtn());
  // Gives a frame sent by the press time to reach the peer; comparing at once could miss it.
  net.pumpRounds();
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("moon night"));
  EXPECT_EQ(net.peer.frames().size(), framesBefore);
  EXPECT_EQ(panel->layoutBg()->getChildren().size(), childrenBefore);
  EXPECT_EQ(panel->labBottom()->getString(), bottomBefore);
  EXPECT_TRUE(screen->warnings.empty());
}

// Adds nothing to the setup; it only gathers the sign-in tests under a suite name of their own.
class SignPanels : public InfoPanels {};

TEST_F(SignPanels, WithAPlayerRecordTheSignInViewFillsTheBody) {
  signRecord();
  ActivityObjSign obj(rows(19, -kHour, 10 * kDay));
  obj.checkCanReceived();
  auto panel = panelOn<ContentSign>(&obj);
  // The row's title is "Notice"; the panel puts a blank on either side.
  EXPECT_EQ(panel->labTitle()->getString(), " Notice ");
  ASSERT_NE(panel->signGroup(), nullptr);
  EXPECT_EQ(panel->signGroup()->getParent(), panel->contentUi());
  EXPECT_EQ(panel->signGroup()->getContentSize(), panel->contentUi()->getContentSize());
  ASSERT_NE(panel->signView(), nullptr);
  EXPECT_FALSE(panel->signView()->cells().empty());
  EXPECT_FALSE(panel->signGroup()->getChildren().empty());
  // No countdown line of its own.
  EXPECT_EQ(panel->labBottom(), nullptr);
  // There is no bottom label to write to, so the tick must pass without touching one.
  panel->doSetCurSeconds(pushed() + 1);
  // Data set again keeps the one view.
  uiSignInController* view = panel->signView();
  panel->setData(&obj);
  EXPECT_EQ(panel->signView(), view);
  // Leaving the screen ends the view with the panel.
  panel->removeFromParent();
  EXPECT_TRUE(view->exited());
}

// The month's grid lies inside the panel's body, so under the panel's title
// band, and under the month's own title: no reward's count or VIP badge is
// drawn under either title, in either language.
TEST_F(SignPanels, TheMonthsGridLiesUnderBothTitlesInsideTheBody) {
  signRecord();
  ActivityObjSign obj(rows(19, -kHour, 10 * kDay));
  obj.checkCanReceived();
  for (const char* language : {"cn", "en"}) {
    SCOPED_TRACE(language);
    useLanguage(language);
    auto panel = panelOn<ContentSign>(&obj);
    ASSERT_NE(panel->signView(), nullptr);
    const engine::Node* view = panel->signGroup()->seekByName("SignInView");
    ASSERT_NE(view, nullptr);
    const engine::ui::Text* month = nullptr;
    // Looks at direct children only, so the texts inside the cells are not mistaken for the
    // month's title. With several direct texts the last one counts.
    for (const auto& child : view->getChildren())
      if (auto* t = dynamic_cast<const engine::ui::Text*>(child.get())) month = t;
    ASSERT_NE(month, nullptr);
    // Body, title and cells have different parents, so they are compared by their boxes in world
    // coordinates.
    const engine::Rect body = orv::test::worldBox(*panel->contentUi());
    const engine::Rect title = orv::test::worldBox(*month);
    EXPECT_LE(title.maxY(), body.maxY());
    const auto& cells = panel->signView()->cells();
    // No month has fewer than 28 days; this also keeps the loop below from passing on an empty
    // grid.
    ASSERT_GE(cells.size(), 28u);
    for (const auto& c : cells) {
      SCOPED_TRACE(c.n);
      const engine::Rect cell = orv::test::worldBox(*panel->signView()->cellWidget(c.n));
      // Y grows upwards: the cell's upper edge may touch the title's lower edge but not pass it.
      EXPECT_LE(cell.maxY(), title.minY());
      EXPECT_GE(cell.minY(), body.minY());
      EXPECT_GE(cell.minX(), body.minX());
      EXPECT_LE(cell.maxX(), body.maxX());
    }
    panel->removeFromParent();
  }
}

TEST_F(SignPanels, WithoutAPlayerRecordOnlyTheTitleShows) {
  // Wipes the record set by the fixture, which brings the ID from 9001 down to 0; the panel then
  // builds neither the group nor the view.
  Player->init(Json::object());
  ASSERT_EQ(Player->getID(), 0);
  ActivityObjSign obj(rows(19, -kHour, 10 * kDay));
  obj.checkCanReceived();
  auto panel = panelOn<ContentSign>(&obj);
  EXPECT_EQ(panel->labTitle()->getString(), " Notice ");
  EXPECT_EQ(panel->signView(), nullptr);
  EXPECT_EQ(panel->signGroup(), nullptr);
  EXPECT_TRUE(panel->contentUi()->getChildren().empty());
  // A marker update can arrive while no view exists, and must not reach for one.
  panel->doUpdateMarker(Json::object());
  panel->removeFromParent();
}

// signRecord() is not called, yet the fixture's player has an ID: the view depends on the player
// record, not on sign-in data. Refreshing, ticking and leaving must all work in that state.
TEST_F(SignPanels, APlayerWithoutASignInRecordGetsTheViewWithoutData) {
  ActivityObjSign obj(rows(19, -kHour, 10 * kDay));
  obj.checkCanReceived();
  auto panel = panelOn<ContentSign>(&obj);
  ASSERT_NE(panel->signView(), nullptr);
  panel->signView()->refresh();
  panel->doSetCurSeconds(pushed() + 1);
  uiSignInController* view = panel->signView();
  panel->removeFromParent();
  EXPECT_TRUE(view->exited());
}

TEST_F(InfoPanels, EveryPanelClassIsRegisteredUnderItsType) {
  ActivityClassProp classes;
  // Data kinds and panel classes go into the same table under the same type number, so the loop
  // can make the object and then its panel from that number alone.
  registerActivityKinds(classes);
  activityUi::registerActivityPanels(classes);
  struct Case {
    int64_t type;
    const char* name;
  };
  for (const Case& c : {Case{26, "ContentRechargeBack"}, Case{20, "ContentSpeInsMoonNight"}, Case{19, "ContentSign"}}) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(classes.getActivityCClass(c.type), c.name);
    auto obj = classes.makeDataObj(c.type, rows(c.type, -kHour, kDay));
    obj->checkCanReceived();
    auto panel = activityUi::makeActivityPanel(classes, {uiC, templateCopy(), obj.get(), c.type});
    ASSERT_NE(panel, nullptr);
    // The name looked up by type and the name the finished panel reports must agree, which catches
    // a panel registered under the wrong type.
    EXPECT_STREQ(panel->typeName(), c.name);
  }
}

// The notices drawn with real text.
class InfoPanelShot : public InfoPanels {
 protected:
  InfoPanelShot() : InfoPanels(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  // Cuts the picture to the panel's own place and size, so the rest of the screen cannot help it
  // past the limit of 20.
  void keep(const activityUi::ActivityContentBase& panel, const char* name) {
    frame();
    frame();
    ShotKeeper shots{*director, "activity-info-shots"};
    const engine::Vec2 at = panel.convertToWorldSpace({0, 0});
    const engine::Size size = panel.getContentSize();
    EXPECT_GT(shots.keep(name, engine::Rect(at.x, at.y, size.width, size.height)), 20u);
  }
};

TEST_F(InfoPanelShot, TheRechargeBackNotice) {
  auto obj = counted(rows(26, -kHour, 3 * kDay + 5 * kHour));
  // The temporary panel handle lives until the whole statement ends, so the reference stays good
  // throughout keep().
  keep(*panelOn<ContentRechargeBack>(obj.get()), "activity_recharge_back.png");
}

TEST_F(InfoPanelShot, TheRechargeBackNoticeInEnglish) {
  useLanguage("en");
  auto obj = counted(rows(26, -kHour, 3 * kDay + 5 * kHour));
  keep(*panelOn<ContentRechargeBack>(obj.get()), "activity_recharge_back_en.png");
}

TEST_F(InfoPanelShot, TheMoonNightAnnouncement) {
  const Json drops = Json::array(
      {{{"ID", ERK_Coin}, {"Param1", 500}, {"Param2", 0}}, {{"ID", ERK_Gold}, {"Param1", 20}, {"Param2", 0}}});
  // The start is still an hour off, so this picture shows the bar counting to the end before the
  // run has begun.
  auto obj = counted(rows(20, kHour, 2 * kDay, {{"EncIf", {{"EncInfo", drops}}}}));
  keep(*panelOn<ContentSpeInsMoonNight>(obj.get()), "activity_moon_night.png");
}

TEST_F(InfoPanelShot, TheMonthlySignInInBothLanguages) {
  signRecord();
  ActivityObjSign obj(rows(19, -kHour, 10 * kDay));
  obj.checkCanReceived();
  for (const char* language : {"cn", "en"}) {
    useLanguage(language);
    auto panel = panelOn<ContentSign>(&obj);
    // Gives activity_sign_cn.png and activity_sign_en.png; the joined string lives until the call
    // returns, so its c_str() stays valid inside keep().
    keep(*panel, (std::string("activity_sign_") + language + ".png").c_str());
    panel->removeFromParent();
  }
}

}  // namespace
}  // namespace orv::app::activity_info_panels_test
