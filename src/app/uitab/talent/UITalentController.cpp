/*
 * Draws the talent model as a header and a list of one kind's talents, both rebuilt in full by
 * refresh(). onEnter must build the widgets first, then listen, then call showKind, which marks
 * the tab and does the first fill. Model events, resuming and the reset's reply lead back to
 * refresh(). Header texts and rows are composed into members before a widget is touched, so the
 * getters answer even when the layout lacks a label. Callbacks hold the screen weakly and do
 * nothing once it has gone.
 */
#include "app/uitab/talent/UITalentController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/common/events/TalentEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/talentM.h"
#include "app/network/MsgID.h"
#include "app/props/core/TextTemplate.h"
#include "app/props/talentskillprop.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/costDialongBox/skill/costSkillDB.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr const char* kTltButton = "res/common/texture/button/btn_1.png";
constexpr const char* kTltButtonPressed = "res/common/texture/button/btn_2.png";
constexpr const char* kTltClose = "res/common/texture/button/close_btn.png";
constexpr const char* kTltClosePressed = "res/common/texture/button/close_btn_2.png";
constexpr const char* kTltSoundDir = "res/common/sounds/effect/button/";
const Color3B kTltLearned{255, 214, 90};
const Color3B kTltLocked{140, 140, 160};
const Color3B kTltBody{172, 176, 206};
const Color3B kTltGreen{0, 255, 0};
// Indexed by kind minus 1, so the order must follow kAttack, kDefence, kCommon.
const char* const kTltKindTitles[3] = {"攻击天赋", "防御天赋", "通用天赋"};

// Id 0 never counts as selected, even if the selection list holds a 0.
bool tltSelected(int id) {
  if (!talentM) return false;
  const auto& sel = talentM->getSeltal();
  return id != 0 && std::find(sel.begin(), sel.end(), id) != sel.end();
}

// Missing and negative values both read as 0.
std::string tltPoints(std::optional<int64_t> v) { return std::to_string(std::max<int64_t>(0, v.value_or(0))); }

// Works in two passes, because labels are placed from the top down and the row's height is known
// only once all are made. With labels 26 and 22 high the height is 8 + 30 + 26 + 4 = 68; the first
// label's top is at 60, the second's at 30, and 8 stays free below.
ui::WidgetPtr tltRowWidget(const TalentRowText& t, float width) {
  auto row = ui::Layout::create();
  row->setName("TalentRow_" + std::to_string(t.id));
  struct Line {
    const std::string* text;
    float size;
    Color3B color;
  };
  const Line lines[] = {{&t.title, 22, t.learned ? kTltLearned : kTltLocked},
                        {&t.effect, 19, t.learned ? kTltGreen : kTltBody},
                        {&t.growth, 18, kTltBody},
                        {&t.range, 17, kTltLocked}};
  std::vector<std::shared_ptr<CustomLabel>> labels;
  float height = 8;
  for (const Line& l : lines) {
    // An empty text takes no line and no gap, as for a talent without a range.
    if (l.text->empty()) continue;
    LabelParams p;
    p.text = *l.text;
    p.size = l.size;
    p.color = l.color;
    // Leaves 15 on each side, matching the x position given below.
    p.fix = width - 30;
    auto label = MyLabel::newCustom(p);
    height += label->getHeight() + 4;
    labels.push_back(std::move(label));
  }
  height += 4;
  row->setContentSize({width, height});
  row->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
  row->setBackGroundColor(t.learned ? Color3B{44, 40, 72} : Color3B{32, 30, 50});
  float y = height - 8;
  for (auto& label : labels) {
    label->setAnchorPoint({0, 1});
    label->setPosition(15, y);
    y -= label->getHeight() + 4;
    row->addChild(label);
  }
  return row;
}

ui::Button* tltTextButton(const std::string& title, Size size, Vec2 at, Node& parent, const std::string& name) {
  auto b = ui::Button::create(kTltButton, kTltButtonPressed);
  b->setName(name);
  b->setScale9Enabled(true);
  b->setContentSize(size);
  b->setAnchorPoint({0.5f, 0.5f});
  b->setPosition(at.x, at.y);
  LabelParams lp;
  lp.text = title;
  lp.size = 22;
  auto label = MyLabel::newOutline(lp);
  label->setPosition(size.width / 2, size.height / 2);
  b->addChild(label);
  // The parent keeps the button alive; the raw pointer returned is good only while the button
  // stays its child.
  parent.addChild(b, 5);
  return b.get();
}

}  // namespace

std::optional<TalentRowText> talentRowText(int id) {
  const props::TalentSkillRow* row = props::talentskillprop().getProp(id);
  // Needs the model as well as the table row, so without a model every id gives nothing and the
  // list stays empty.
  if (!row || !talentM) return std::nullopt;
  std::shared_ptr<Talent> talent = talentM->getTalentObjByIdx(id);
  const TalentInfo& info = talent->getInfo();
  TalentRowText t;
  t.id = id;
  t.learned = info.open;
  // A talent in the selection list that is not open is not marked as in battle.
  t.selected = info.open && tltSelected(id);
  t.title = info.name + " " + info.lvl;
  if (t.selected) t.title += "  [" + getLangTxt("出战中") + "]";
  const std::string cur = props::segmentsText(info.cur);
  // The same field serves both cases: for an open talent it is shown as the effect, for a locked
  // one as the unlock condition.
  t.effect = info.open ? cur : getLangTxt("解锁条件") + ": " + cur;
  const int lvl = info.open ? talent->getLvl().value_or(0) : 0;
  // Tests open as well, because a locked talent has level 0 here and would read as full if UpLvl
  // were 0. An open talent at level 5 of 5 is full; at 4 it shows the next level's gain.
  if (info.open && lvl >= info.UpLvl) {
    t.growth = getLangTxt("已满级");
  } else {
    t.growth = props::segmentsText(info.each) + "  (" + getLangTxt("每级消耗1天赋点") + ")";
  }
  if (!info.rang.empty()) t.range = getLangTxt("适用") + ": " + info.rang;
  return t;
}

std::shared_ptr<UITalentController> UITalentController::fromRouterArgs(const nlohmann::json& args) {
  const nlohmann::json* params = args.is_array() && !args.empty() ? &args[0] : nullptr;
  bool goDonate = false;
  if (params && params->is_object()) {
    auto it = params->find("goDonate");
    // Only a real boolean true counts; a number 1, a missing key or empty arguments all give
    // false.
    goDonate = it != params->end() && it->is_boolean() && it->get<bool>();
  }
  return std::make_shared<UITalentController>(goDonate);
}

void UITalentController::onEnter() {
  build();
  listen();
  showKind(kind_);
}

void UITalentController::listen() {
  std::weak_ptr<UIController> weak = weak_from_this();
  auto self = [weak]() -> UITalentController* {
    auto p = weak.lock();
    return p ? static_cast<UITalentController*>(p.get()) : nullptr;
  };
  // The listeners are bound to the root widget and to a key; onExit removes them by that same key.
  if (ObjNotificationM && uiWidget()) {
    for (std::string_view e : {TALENT_UP_SKILL, TALENT_CHANGE})
      ObjNotificationM->addEventListener(
          e,
          [self](EventData*) {
            if (auto* me = self()) me->refresh();
          },
          ListenerKey(kListenerKey), uiWidget());
    listening_ = true;
  }
  // Registered apart from the events above, so the reset's reply is heard even without the
  // notification manager.
  if (NetworkM && uiC())
    NetworkM->registerMsg(
        MsgID::msgid_P_RESETTLT_ACK,
        [self](int32_t, uint32_t, int32_t, MsgData& d) {
          if (auto* me = self()) me->onResetReply(d);
        },
        uiC());
}

void UITalentController::onExit() {
  // listening_ pairs the removal with a registration that took place, so a second exit does
  // nothing.
  if (listening_ && ObjNotificationM)
    for (std::string_view e : {TALENT_UP_SKILL, TALENT_CHANGE})
      ObjNotificationM->removeEventListener(e, ListenerKey(kListenerKey));
  listening_ = false;
}

void UITalentController::build() {
  auto* root = uiWidget();
  if (!root) return;
  auto* panel = root->seekByName("Panel");
  title_ = root->seekByNameAs<ui::Text>("Label_title");
  points_ = root->seekByNameAs<ui::Text>("Label_points");
  reputation_ = root->seekByNameAs<ui::Text>("Label_reputation");
  invested_ = root->seekByNameAs<ui::Text>("Label_invested");
  list_ = root->seekByNameAs<ui::ListView>("ListView_talent");
  // Stops before the tabs, reset and close buttons are made, so their pointers stay null; showKind
  // and fillRows test for null for this reason. The header labels were looked up above and are
  // still filled.
  if (!panel || !list_) {
    logError("UITalentController: the talent layout lacks its panel or its list");
    return;
  }
  std::weak_ptr<UIController> weak = weak_from_this();
  auto self = [weak]() -> UITalentController* {
    auto p = weak.lock();
    return p ? static_cast<UITalentController*>(p.get()) : nullptr;
  };
  if (title_) title_->setString(getLangTxt("天赋"));
  auto* top = panel->seekByName("Panel_Top");
  // The tabs go on the top panel when the layout has one, otherwise on the main panel.
  Node& tabParent = top ? *top : *panel;
  for (int k = kAttack; k <= kCommon; ++k) {
    // Kinds count from 1 and the array from 0. The tabs are centred at x 500, 636 and 772, which
    // at 130 wide leaves a gap of 6 between them.
    tabs_[k - 1] = tltTextButton(getLangTxt(kTltKindTitles[k - 1]), {130, 40}, {500.0f + (k - 1) * 136.0f, 70},
                                 tabParent, "Button_kind_" + std::to_string(k));
    tabs_[k - 1]->addClickEventListener([self, k](ui::Widget&) {
      if (auto* me = self()) me->showKind(k);
    });
  }
  reset_ = tltTextButton(getLangTxt("重置天赋"), {160, 48}, {790, 40}, *panel, "Button_reset");
  reset_->addClickEventListener([self](ui::Widget&) {
    if (auto* me = self()) me->askReset();
  });
  auto close = ui::Button::create(kTltClose, kTltClosePressed);
  close->setName("Button_close");
  close->setAnchorPoint({0.5f, 0.5f});  // centred on the panel's corner
  close->setPosition(panel->getContentSize().width, panel->getContentSize().height);
  close->addClickEventListener([self](ui::Widget&) {
    if (auto* me = self()) me->close();
  });
  // Drawn above the text buttons, which are added at order 5.
  panel->addChild(close, 10);
  close_ = close.get();
}

void UITalentController::showKind(int kind) {
  // A kind out of range goes to the nearest valid one: 7 shows kCommon, 0 shows kAttack.
  const int k = std::clamp(kind, kAttack, kCommon);
  // Compared before kind_ changes, so the sound plays only on a real switch; onEnter passes the
  // current kind and stays silent.
  if (k != kind_ && Audio) Audio->playSound(std::string(kTltSoundDir) + "panel_2_open.mp3", this);
  kind_ = k;
  for (int t = kAttack; t <= kCommon; ++t)
    if (auto* b = tabs_[t - 1]) {
      b->setHighlighted(t == kind_);
      // The current tab cannot be tapped, which spares a rebuild of the same list.
      b->setTouchEnabled(t != kind_);
    }
  refresh();
}

void UITalentController::refresh() {
  ++refreshes_;
  fillHeader();
  fillRows();
}

void UITalentController::fillHeader() {
  // Without a model the header is still drawn, with zeros.
  const TalentModel* m = talentM.tryGet();
  pointsText_ = getLangTxt("天赋点") + ": " + tltPoints(m ? m->getTalPoint() : std::nullopt);
  investedText_ = getLangTxt("已投入") + ": " + getLangTxt(kTltKindTitles[0]) + " " +
                  tltPoints(m ? m->getAtkTalPoint() : std::nullopt) + "   " + getLangTxt(kTltKindTitles[1]) + " " +
                  tltPoints(m ? m->getDefTalPoint() : std::nullopt) + "   " + getLangTxt(kTltKindTitles[2]) + " " +
                  tltPoints(m ? m->getAllTalPoint() : std::nullopt);
  reputationText_ = getLangTxt("声望等级") + " " + std::to_string(m ? m->getReptLv().value_or(0) : 0) + "   " +
                    getLangTxt("声望") + " " + tltPoints(m ? m->getReptVal() : std::nullopt);
  // The target is added only when it is above zero: 120 of 500 reads 120/500, while with no next
  // level's need it reads just 120.
  if (m && m->nextLvlNeedVal() > 0) reputationText_ += "/" + std::to_string(m->nextLvlNeedVal());
  if (points_) points_->setString(pointsText_);
  if (invested_) invested_->setString(investedText_);
  if (reputation_) reputation_->setString(reputationText_);
}

void UITalentController::fillRows() {
  // Points into the table's own rows, so it must not outlive this call or a change of the table.
  std::vector<const props::TalentSkillRow*> kindRows;
  for (const auto& row : props::talentskillprop().rows())
    if (row.SubKind == kind_) kindRows.push_back(&row);
  std::stable_sort(kindRows.begin(), kindRows.end(), [](const auto* a, const auto* b) {
    // Sorted by layer, then by id: ids 12 and 11 on layer 1 and id 10 on layer 2 come out as 11,
    // 12, 10.
    return a->Layer != b->Layer ? a->Layer < b->Layer : a->ID < b->ID;
  });
  rows_.clear();
  for (const auto* row : kindRows)
    if (auto t = talentRowText(row->ID)) rows_.push_back(std::move(*t));
  if (!list_) return;
  list_->removeAllItems();
  const float w = list_->getContentSize().width;
  for (const auto& t : rows_) list_->pushBackCustomItem(tltRowWidget(t, w));
  list_->refreshView();
  // Every refresh returns the list to its top, so the player's scroll position is not kept.
  list_->jumpToTop();
}

void UITalentController::askReset() {
  // One talent above level 0 is enough. A missing model counts as nothing to reset and gives the
  // same toast.
  const bool anyLevel = talentM && std::any_of(talentM->getTalentList().begin(), talentM->getTalentList().end(),
                                               [](const auto& e) { return e.second->getLvl().value_or(0) > 0; });
  if (!anyLevel) {
    showToast(getLangTxt("没有可重置的天赋"), uiC());
    return;
  }
  auto screen = uiCPtr();
  auto layer = screen ? screen->getLayer() : nullptr;
  // Without a layer to hold the dialog, the tap has no effect.
  if (!layer) return;
  if (auto dialog = costTalentDB::create(nullptr, nullptr, screen)) layer->addChild(dialog, costTalentDB::kZ);
}

void UITalentController::onResetReply(const nlohmann::json& ack) {
  ServerFieldReader r("talent reset reply");
  auto coin = r.whole(ack, "CurCoin", 0, PlayerRecord::kMaxAmount);
  const nlohmann::json* record = r.object(ack, "TalentIf");
  // An absent record is noted as a fault by hand here, so that it appears in the log written next.
  if (!record && !r.has(ack, "TalentIf")) r.fault("TalentIf", "absent");
  r.logFaults();
  // Without the record the talents shown would no longer be the server's:
  // leave the model as it was rather than guess.
  if (!record) return;
  // Reached only when the record is there, so a reply without one changes neither coins nor
  // talents. A missing coin value leaves the coins alone, and the talents are still reset.
  if (Player && coin.present()) Player->setCoin(*coin.value);
  if (talentM) {
    talentM->resetTalent(*record);
    talentM->skillRedLightTest();
  }
  // Runs after resetTalent, since the rows and points are read from the model.
  refresh();
  showToast(getLangTxt("天赋已重置"), uiC());
}

void UITalentController::close() {
  if (Audio) Audio->playSound(std::string(kTltSoundDir) + "panel_close.mp3", this);
  // Comes last because the screen may end with this call; nothing after it uses a member.
  if (auto* wrapper = uiC(); wrapper && ScenesM) ScenesM->destroyCCSUI(wrapper->getRealName());
}

}  // namespace orv::app
