/*
 * Builds the stage panel of one invasion, keeps it in step with the model while it is open and
 * sends the requests for help. create fills the members and the shared reply state, then build
 * makes the widgets, and a panel whose layout loaded goes on to register its event listeners and
 * reply handlers. A press on a help button checks locally and sends a request or opens the name
 * box. The answer returns through the shared state, to the panel while it lives and otherwise to
 * the free code that needs no panel. Invasion events redraw the stages and the countdown or end in
 * doExit.
 */
#include "app/uitab/evil/EvilIns.h"

#include <algorithm>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/EvilEvents.h"
#include "app/effects/MyShaderM.h"
#include "app/models/Player.h"
#include "app/models/friend/FriendM.h"
#include "app/models/union/UnionM.h"
#include "app/network/MsgID.h"
#include "app/uitab/battleReadyNew/UIEvilBattleReadyController.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/evil/AppointEditBox.h"
#include "app/uitab/evil/EvilInsItem.h"
#include "app/uitab/privateShop/shopTime.h"
#include "base/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "platform/JsonFields.h"

namespace orv::app::evilUi {

using namespace engine;

// What the two help replies need. It outlives the panel, since the replies
// stay registered under the screen's wrapper: the name box and the name it
// sent, the kind of the last help request, and the panel while it lives.
struct EvilInsReplies {
  // Kept apart from the panel's own arguments so that a help reply can still reach the right
  // invasion in the model once the panel is gone.
  int64_t triPID = 0;
  std::weak_ptr<UIControl> uiC;
  std::weak_ptr<AppointEditBox> box;
  std::string name;
  // 1 for the union, 2 for the friends, 0 until the first request; the reply's handler picks its
  // toast and its button by it.
  int reqID = 0;
  // Weak on purpose: the reply handlers hold this struct, so a strong hold here would keep a
  // closed panel alive as long as they stay registered.
  std::weak_ptr<EvilIns> panel;
};

namespace {

constexpr Color3B kInsOwnOrange{255, 125, 0};
constexpr Color3B kInsFinderGreen{54, 255, 0};
constexpr Color3B kInsIntroGrey{170, 170, 170};
constexpr float kInsIconHeight = 60;
constexpr float kInsIconGap = 5;
// At 60 high with a gap of 5 the list is 4.5 * 65 = 292.5 wide, so with square icons the fifth is
// cut in half at the edge.
constexpr float kInsIconsShown = 4.5f;
constexpr const char* kInsScenePrefix = "res/uitab/uiEvil/textures/scene_";
// doExit unhooks by this list, so it has to name the same events that listen() hooks.
constexpr std::string_view kInsEvents[] = {EVIL_TIME_OUT, EVIL_REMOVE, EVIL_TIME_UPDATA, EVIL_REFRESH};

// The TriPID an invasion event names, when it names one.
std::optional<int64_t> evilInsEventTri(EventData* p) {
  // An empty result compares unequal to any number, so an event without a TriPID neither closes
  // nor redraws a panel.
  if (!p || !p->is_object() || !p->contains("TriPID")) return std::nullopt;
  return platform::readInt(*p, "TriPID", 0, INT64_MAX, "EvilIns event").value;
}

void evilInsToast(const std::weak_ptr<UIControl>& uiC, const std::string& text) {
  auto screen = uiC.lock();
  showToast(text, screen.get());
}

// Works on the shared state alone, so it serves an open panel and a name box that outlived its
// panel alike.
void evilInsAppointReply(EvilInsReplies& st, const nlohmann::json& body) {
  const auto code = platform::readInt(body, "ErrCode", INT32_MIN, INT32_MAX, "EvilIns appoint reply");
  if (!code.present()) logError("EvilIns: an appoint reply without a readable ErrCode reads as code 37");
  // An unreadable code must not turn into 0, which would close the box as if the appointment had
  // gone through.
  const int err = code.present() ? static_cast<int>(*code.value) : AppointEditBox::kOtherError;
  evilInsToast(st.uiC, AppointEditBox::replyText(err, st.name));
  if (err != 0) return;  // the box stays open for another try
  if (auto box = st.box.lock()) box->close(false);
  st.box.reset();
}

// The name box's confirm: the typed name, trimmed; an empty one is refused
// here as the server would refuse it.
void evilInsSendAppoint(EvilInsReplies& st, AppointEditBox& box) {
  std::string name = box.name();
  const auto first = name.find_first_not_of(" \t");
  // Cuts spaces and tabs at both ends: "  Bob " has its first letter at 2 and its last at 4, so 4
  // - 2 + 1 = 3 characters are kept. A blank name is caught first, since substr would throw on
  // npos.
  name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(" \t") - first + 1);
  if (name.empty()) {
    evilInsToast(st.uiC, AppointEditBox::replyText(351, name));
    return;
  }
  // Remembered before sending, because the reply's text is made with this name and not with one
  // read from the reply.
  st.name = name;
  if (Network* net = NetworkM.tryGet()) net->sendMsg(MsgID::msgid_P_APPOINT_ONE_HP_REQ, MsgData{{"Name", name}}, true);
}

}  // namespace

// The arguments must be in place before build, which reads them to choose the buttons. When the
// layout fails, the panel is still returned, with a back button but without listeners or reply
// handlers, and doExit works on it as usual.
std::shared_ptr<EvilIns> EvilIns::create(std::weak_ptr<UIControl> uiC, EvilInsArgs args,
                                         std::function<void()> onClose) {
  auto me = make<EvilIns>();
  me->uiC_ = std::move(uiC);
  me->args_ = args;
  me->onClose_ = std::move(onClose);
  me->replies_ = std::make_shared<EvilInsReplies>();
  me->replies_->triPID = args.triPID;
  me->replies_->uiC = me->uiC_;
  me->replies_->panel = me;
  if (EvilM) EvilM->setCurSelTriP(args.triPID);
  if (me->build()) {
    me->listen();
    me->listenReplies();
  }
  return me;
}

EvilIns::~EvilIns() = default;

bool EvilIns::build() {
  const Size screen = screenSize();
  setContentSize(screen);
  setTouchEnabled(true);  // the list beneath takes no touches while the panel is up
  auto layout = ui::loadLayout(kLayout);
  if (!layout) {
    logError("EvilIns: %s does not load; the panel is empty", kLayout);
    // The empty panel still covers the screen and takes its touches, so it needs a way out. The
    // watch tells the callback whether the panel behind the captured pointer still lives.
    PanelBackButton::create(this, [w = alive_.watch(), this](ui::Widget&, ui::TouchEventType) {
      if (!w.expired()) doExit();
    });
    return false;
  }
  addChild(layout);
  // root_, strip_ and template_ are plain pointers into the widget tree; the tree owns them, and
  // they hold as long as the layout stays attached.
  root_ = layout.get();
  strip_ = root_->seekByNameAs<ui::Widget>("Panel_Ins");
  template_ = root_->seekByNameAs<ui::Widget>("Panel_InsItem");
  // The template is a pattern that each stage item copies; it is not shown itself.
  if (template_) template_->setVisible(false);
  if (!strip_ || !template_) logError("EvilIns: %s lacks its stage strip or stage template", kLayout);

  // refreshStages has to run before initIntro, which names the discoverer found among the stages,
  // and updateTime below needs the label that initTime makes.
  initBottom();
  refreshStages();
  initIntro();
  initRewards();
  initTime();
  PanelBackButton::create(this, [w = alive_.watch(), this](ui::Widget&, ui::TouchEventType) {
    if (!w.expired()) doExit();
  });
  updateTime();
  return true;
}

// ---- bottom buttons ----

void EvilIns::initBottom() {
  static constexpr const char* kNames[] = {"Button_point", "Button_toUnion", "Button_toFriend"};
  static constexpr const char* kTitles[] = {"指定", "求助公会", "求助好友"};
  // The names, the titles and the Help enum share one order, and the cast to Help below relies on
  // it: index 1 is Button_toUnion and Union.
  for (int i = 0; i < 3; ++i) {
    HelpButton& h = help_[i];
    h.btn = root_->seekByNameAs<ui::Button>(kNames[i]);
    if (!h.btn) continue;
    // On another player's invasion the button is hidden and gets no labels, which is why later
    // code tests titleLab and coldLab for null.
    if (!isOwn()) {
      h.btn->setVisible(false);
      h.btn->setTouchEnabled(false);
      continue;
    }
    const Size bs = h.btn->getContentSize();
    h.titleLab = MyLabel::newOutline(getLangTxt(kTitles[i]), 22, Color3B::white());
    h.titleLab->setPosition(bs.width / 2, bs.height / 2);
    h.btn->addChild(h.titleLab, 2);
    // Beside the button, not on it, so the button's grey leaves it white.
    h.coldLab = MyLabel::newOutline("", 22, Color3B::white());
    h.coldLab->setPosition(h.btn->getPosition());
    h.coldLab->setVisible(false);
    if (h.btn->getParent()) h.btn->getParent()->addChild(h.coldLab, h.btn->getLocalZOrder() + 1);
    const Help which = static_cast<Help>(i);
    h.btn->addTouchEventListener(
        ui::Widget::TouchEventListener(guarded(alive_, [this, which](ui::Widget&, ui::TouchEventType t) {
          if (t != ui::TouchEventType::Ended) return;
          if (which == Point) pressPoint();
          else if (which == Union) pressUnion();
          else pressFriend();
        })));
  }
  if (!isOwn()) return;
  // The model keeps the cooldowns, so a panel opened again within one takes it up here: with 40
  // left the button starts at "40s" instead of looking ready.
  refreshLook();
  for (Help w : {Union, Friend})
    if (const int64_t left = coolLeft(w); left > 0) enterCooldown(w, left);
}

// Sets the grey look from hasWar alone. Buttons in a cooldown are passed over, as enterCooldown
// has greyed them; endCooldown calls back here to settle their look afterwards.
void EvilIns::refreshLook() {
  for (HelpButton& h : help_) {
    if (!h.btn || h.colding || !isOwn()) continue;
    // Greyed buttons still take touches: they say why they do nothing.
    h.grey = !args_.hasWar;
    // The grey flag is already recorded at this point, so buttonGrey answers the same with or
    // without the shaders.
    if (!MyShaderM) continue;
    if (h.grey) MyShaderM->setEffect(h.btn, SHADERE_GRAY);
    else MyShaderM->resetDefault(h.btn);
  }
}

// Anything but Union is answered with the friends' time, so Point has no meaning here. Without a
// model the answer is 0, which counts as no cooldown.
int64_t EvilIns::coolLeft(Help which) const {
  if (!EvilM) return 0;
  return which == Union ? EvilM->getLastTimes_UT(args_.triPID) : EvilM->getLastTimes_FT(args_.triPID);
}

// Unlike the grey of refreshLook, a cooldown also turns touches off and swaps the title for the
// seconds. A time of 0 or less shows "0s", and the next coolStep that still finds nothing left
// ends it.
void EvilIns::enterCooldown(Help which, int64_t left) {
  HelpButton& h = help_[which];
  if (!h.btn) return;
  h.colding = true;
  h.grey = true;
  if (h.titleLab) h.titleLab->setVisible(false);
  h.btn->setTouchEnabled(false);
  if (MyShaderM) MyShaderM->setEffect(h.btn, SHADERE_GRAY);
  if (h.coldLab) {
    h.coldLab->setString(std::to_string(std::max<int64_t>(left, 0)) + "s");
    h.coldLab->setVisible(true);
  }
}

// The colding flag must drop before refreshLook, which would otherwise skip this button and leave
// it grey. Whether it turns bright then depends on hasWar.
void EvilIns::endCooldown(Help which) {
  HelpButton& h = help_[which];
  if (!h.btn) return;
  h.colding = false;
  if (h.titleLab) h.titleLab->setVisible(true);
  h.btn->setTouchEnabled(true);
  if (h.coldLab) h.coldLab->setVisible(false);
  refreshLook();
}

// Counts nothing itself: each step asks the model again, so late or skipped steps do not make the
// label drift. A time of 12 shows "12s"; at 0 the button comes back.
void EvilIns::coolStep() {
  for (Help w : {Union, Friend}) {
    if (!help_[w].colding) continue;
    const int64_t left = coolLeft(w);
    if (left > 0) {
      if (help_[w].coldLab) help_[w].coldLab->setString(std::to_string(left) + "s");
    } else {
      endCooldown(w);
    }
  }
}

std::string EvilIns::coldText(Help which) const {
  const HelpButton& h = help_[which];
  return h.coldLab && h.coldLab->isVisible() ? h.coldLab->getString() : std::string();
}

AppointEditBox* EvilIns::nameBox() const { return replies_ ? replies_->box.lock().get() : nullptr; }

void EvilIns::pressPoint() {
  if (!args_.hasWar) {
    evilInsToast(uiC_, getLangTxt("您需要先封印一个挑战，才能求助"));
    return;
  }
  // One name box at a time; a second press while it is open does nothing.
  if (nameBox()) return;
  auto screen = uiC_.lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  if (!layer) {
    logError("EvilIns: no screen layer for the name box");
    return;
  }
  auto box = AppointEditBox::create();
  box->setOwner(uiC_);
  // The confirm works on the shared reply state, so a box left open after
  // the panel closed still sends (and the server still answers).
  std::weak_ptr<EvilInsReplies> st = replies_;
  // The callback is stored in the box, so capturing the box strongly would make it hold itself and
  // never be freed.
  std::weak_ptr<AppointEditBox> weakBox = box;
  box->setSureEvent([st, weakBox] {
    auto s = st.lock();
    auto b = weakBox.lock();
    if (s && b) evilInsSendAppoint(*s, *b);
  });
  layer->addChild(box, kBoxZ);
  // Only a weak note of the box; the layer it was just added to keeps it alive, even past the
  // panel's end.
  replies_->box = box;
}

// Takes the same path as the box's own confirm button and does nothing when no box is open.
void EvilIns::confirmAppoint() {
  if (auto box = replies_ ? replies_->box.lock() : nullptr) evilInsSendAppoint(*replies_, *box);
}

void EvilIns::pressUnion() {
  if (!args_.hasWar) {
    evilInsToast(uiC_, getLangTxt("您需要先封印一个挑战，才能求助"));
    return;
  }
  // The button takes no touches during a cooldown, but this method is public and can be called
  // without it.
  if (help_[Union].colding) return;
  if (!UnionM || UnionM->getPerUnionID() <= 0) {
    evilInsToast(uiC_, getLangTxt("您尚未加入公会，无法求助公会"));
    return;
  }
  // Set before sending so that the reply finds it. The cooldown does not start here but in
  // onSeekHelpAck, so a request that gets no answer leaves the button usable.
  replies_->reqID = 1;
  if (Network* net = NetworkM.tryGet()) net->sendMsg(MsgID::msgid_P_SEEKHELP_4_FRIORUN_REQ, MsgData{{"Type", 1}});
}

void EvilIns::pressFriend() {
  if (!args_.hasWar) {
    evilInsToast(uiC_, getLangTxt("您需要先封印一个挑战，才能求助"));
    return;
  }
  if (help_[Friend].colding) return;
  // A list never loaded is not known to be empty: the server decides.
  const auto* friends = friendM ? friendM->getFriendLst() : nullptr;
  // Refuses only when a list is held and it is empty; a null list goes on to the request.
  if (friends && friends->empty()) {
    evilInsToast(uiC_, getLangTxt("您尚未添加好友，无法求助好友"));
    return;
  }
  replies_->reqID = 2;
  if (Network* net = NetworkM.tryGet()) net->sendMsg(MsgID::msgid_P_SEEKHELP_4_FRIORUN_REQ, MsgData{{"Type", 2}});
}

void EvilIns::listenReplies() {
  auto screen = uiC_.lock();
  Network* net = NetworkM.tryGet();
  if (!screen || !net) return;
  // The handlers own a share of the reply state instead of pointing at the panel, so they can run
  // after the panel is gone.
  std::shared_ptr<EvilInsReplies> st = replies_;
  net->registerMsg(
      MsgID::msgid_P_APPOINT_ONE_HP_ACK,
      [st](int32_t, uint32_t, int32_t, MsgData& body) {
        // Both branches end in the same function; the second matters when the name box is still
        // open after the panel closed.
        if (auto panel = st->panel.lock()) panel->onAppointAck(body);
        else evilInsAppointReply(*st, body);
      },
      screen.get(), true);
  net->registerMsg(
      MsgID::msgid_P_SEEKHELP_4_FRIORUN_ACK,
      [st](int32_t, uint32_t, int32_t, MsgData& body) {
        if (auto panel = st->panel.lock()) {
          panel->onSeekHelpAck(body);
          return;
        }
        // With the panel gone there is no button to cool and no toast to show, but the model still
        // takes the new times, and the next panel on this invasion reads them in initBottom.
        if (!EvilM) return;
        const auto ut = platform::readInt(body, "LstSH4UT", 0, INT64_MAX, "EvilIns help reply");
        const auto ft = platform::readInt(body, "LstSH4FT", 0, INT64_MAX, "EvilIns help reply");
        EvilM->setHelpTimes(st->triPID, ut.value, ft.value);
      },
      screen.get(), false);
}

void EvilIns::onAppointAck(const nlohmann::json& body) { evilInsAppointReply(*replies_, body); }

// The model is updated before enterCooldown, because coolLeft reads the remaining time back from
// it; the other way round the label would start from the old time. A field that does not read is
// passed on as an empty value, not as 0.
void EvilIns::onSeekHelpAck(const nlohmann::json& body) {
  const auto ut = platform::readInt(body, "LstSH4UT", 0, INT64_MAX, "EvilIns help reply");
  const auto ft = platform::readInt(body, "LstSH4FT", 0, INT64_MAX, "EvilIns help reply");
  if (EvilM) EvilM->setHelpTimes(args_.triPID, ut.value, ft.value);
  const int kind = replies_->reqID;
  if (kind == 2) {
    evilInsToast(uiC_, getLangTxt("已成功对所有好友发起邀请求助"));
    enterCooldown(Friend, coolLeft(Friend));
  } else if (kind == 1) {
    evilInsToast(uiC_, getLangTxt("已成功对公会成员发起邀请求助"));
    enterCooldown(Union, coolLeft(Union));
  }
}

// ---- the stages, the introduction, the rewards, the time ----

void EvilIns::refreshStages() {
  if (!strip_ || !template_) return;
  // The strip holds the items as well, so clearing the vector alone would leave the old stages on
  // screen beneath the new ones.
  for (auto& item : items_) item->removeFromParent();
  items_.clear();
  const EvilInIf* inv = EvilM ? EvilM->getEvilsByID(args_.triPID) : nullptr;
  if (!inv) return;
  // The panel's own check of what the row said: a stage held by the player.
  const int64_t me = Player ? Player->getID() : 0;
  // Runs before the items are made, since each takes hasWar once, at init. The flag is only ever
  // raised here. The test against 0 keeps a free stage from matching when there is no Player and
  // me is 0.
  for (const EvilStage& s : inv->InsLst)
    if (s.SealPID != 0 && s.SealPID == me && !args_.hasWar) {
      args_.hasWar = true;
      refreshLook();
    }
  // Logged once per panel, as each refresh comes through here again.
  if (inv->InsLst.size() > static_cast<std::size_t>(kMaxStages) && !loggedExtraStages_) {
    logError("EvilIns: invasion %lld has %zu stages; only the first %d are drawn", static_cast<long long>(args_.triPID),
             inv->InsLst.size(), kMaxStages);
    loggedExtraStages_ = true;
  }
  const std::size_t n = std::min<std::size_t>(inv->InsLst.size(), kMaxStages);
  for (std::size_t i = 0; i < n; ++i) {
    const EvilStage& stage = inv->InsLst[i];
    auto item = EvilInsItem::create();
    // The scene pictures are numbered from 2: the first stage takes scene_2.png, the third
    // scene_4.png.
    item->init(*template_, stage, args_.hasWar, kInsScenePrefix + std::to_string(i + 2) + ".png", *inv, uiC_);
    // The stages stand side by side at x 0, 320 and 640.
    item->setPosition(static_cast<float>(i) * kStageGap, 0);
    strip_->addChild(item);
    items_.push_back(std::move(item));
    // The discoverer is the taker whose id equals the invasion's TriPID. Once found he is kept
    // over later refreshes, even if a newer list no longer shows him.
    if (!triP_info_ && stage.PlayerIf && stage.PlayerIf->PlayerID == args_.triPID) triP_info_ = stage.PlayerIf;
  }
}

// Runs again on every EVIL_REFRESH, so the old paragraph is taken out first; a discoverer unknown
// at opening can get his name this way.
void EvilIns::initIntro() {
  auto* area = root_ ? root_->seekByName("Panel_infoArea") : nullptr;
  if (!area) return;
  if (intro_) intro_->removeFromParent();
  const Size as = area->getContentSize();
  auto label = CustomListLabel::create(as.width);
  RunAttr who;
  who.fontSize = 20;
  std::string name;
  if (isOwn()) {
    who.color = kInsOwnOrange;
    name = getLangTxt("您");
  } else {
    who.color = kInsFinderGreen;
    // A discoverer who holds none of the stages is not named by the server.
    name = triP_info_ && !triP_info_->Nickname.empty() ? triP_info_->Nickname : getLangTxt("一位冒险者");
  }
  label->addHorizontalItem(who, std::nullopt, name);
  RunAttr rest;
  rest.fontSize = 20;
  rest.color = kInsIntroGrey;
  const std::string tail = getLangTxt("在冒险中发现了一群堕落者") + langMarks("，") + getLangTxt("在封印完全破坏前击败他们吧");
  label->addHorizontalItem(rest, std::nullopt, tail);
  // The paragraph draws downward from its origin: its lines, one or two as
  // the language and the finder's name make them, are centred in the area,
  // which ends above the drops.
  label->setPosition(0, (as.height + label->getHeight()) / 2);
  area->addChild(label);
  intro_ = label;
  introText_ = name + tail;
}

std::string EvilIns::introText() const { return introText_; }

void EvilIns::initRewards() {
  auto* area = root_ ? root_->seekByName("Panel_encArea") : nullptr;
  if (!area) return;
  const Size as = area->getContentSize();
  auto title = MyLabel::create(getLangTxt("概率掉落") + ": ", 20, kInsIntroGrey);
  title->setAnchorPoint({0, 0.5f});
  title->setPosition(0, as.height / 2);
  area->addChild(title);
  auto list = ui::ScrollView::create();
  list->setDirection(ui::ScrollView::Direction::Horizontal);
  list->setBounceEnabled(true);
  const float left = title->getContentSize().width + kInsIconGap;
  list->setContentSize({kInsIconsShown * (kInsIconHeight + kInsIconGap), kInsIconHeight});
  list->setAnchorPoint({0, 0.5f});
  list->setPosition(left, as.height / 2);
  area->addChild(list);
  float x = 0;
  // Without a player the drops are those of level 1.
  const int lvl = Player ? Player->getLvl() : 1;
  for (int id : UIEvilBattleReadyController::getInsEncs(lvl)) {
    auto icon = EncImg::create(UIBattleReadyControllerNewBase::dropRecord(id, UIBattleReadyControllerNewBase::kEvil),
                               false, nullptr, true, false, EncImgOptions{true});
    const float h = icon->getContentSize().height;
    // Fits each icon to 60 high: one of 120 by 120 gets 0.5, and the next starts 120 * 0.5 + 5 =
    // 65 further on. A height of 0 keeps scale 1 and avoids the division.
    const float scale = h > 0 ? kInsIconHeight / h : 1;
    icon->setScale(scale);
    icon->setAnchorPoint({0, 0});
    icon->setPosition(x, 0);
    x += icon->getContentSize().width * scale + kInsIconGap;
    list->getInnerContainer()->addChild(icon);
    ++rewardCount_;
  }
  // The inner width is at least the visible one: three icons need 195, so 292.5 is used, while six
  // need 390 and can be scrolled.
  list->setInnerContainerSize({std::max(x, list->getContentSize().width), kInsIconHeight});
}

void EvilIns::initTime() {
  auto* area = root_ ? root_->seekByName("Panel_time") : nullptr;
  if (!area) return;
  const Size as = area->getContentSize();
  auto title = MyLabel::create(getLangTxt("倒计时") + ": ", 20, Color3B::white());
  title->setAnchorPoint({0, 0.5f});
  title->setPosition(0, as.height / 2);
  area->addChild(title);
  // Holds zeros until updateTime writes the first real value; build calls it right after the
  // widgets are made.
  time_ = MyLabel::create("00:00:00", 24, Color3B::white());
  time_->setName("Text_time");
  time_->setAnchorPoint({0, 0.5f});
  time_->setPosition(title->getContentSize().width, as.height / 2);
  area->addChild(time_);
}

std::string EvilIns::timeText() const { return time_ ? time_->getString() : std::string(); }

// One call moves both the countdown and the cooldowns. When the model has no time for the invasion
// the last text stays, but the cooldowns still advance.
void EvilIns::updateTime() {
  if (closed_) return;
  if (time_ && EvilM)
    if (const std::optional<int64_t> left = EvilM->getLastTimes(args_.triPID))
      time_->setString(shopTime::getStringTime(*left));
  coolStep();
}

// ---- listeners and closing ----

void EvilIns::listen() {
  if (!ObjNotificationM) return;
  // Each handler is guarded by the panel's life token and filed under the panel as its key, the
  // same key by which doExit removes it.
  auto on = [&](std::string_view name, std::function<void(EventData*)> fn) {
    ObjNotificationM->addEventListener(name, guarded(alive_, std::move(fn)), ListenerKey::object(this), this);
  };
  const int64_t tri = args_.triPID;
  on(EVIL_TIME_OUT, [this, tri](EventData* p) {
    if (evilInsEventTri(p) == tri) doExit();
  });
  on(EVIL_REMOVE, [this, tri](EventData* p) {
    if (evilInsEventTri(p) == tri) doExit();
  });
  on(EVIL_TIME_UPDATA, [this, tri](EventData* p) {
    if (evilInsEventTri(p) == tri) updateTime();
  });
  on(EVIL_REFRESH, [this, tri](EventData* p) {
    // Past this test p is known to be a non-null object, since anything else gives an empty id;
    // the lines below read it without checking again.
    if (evilInsEventTri(p) != tri) return;
    // Only a true raises the flag; a false or missing hasWar leaves it as it was. refreshLook is
    // called here because refreshStages calls it only when it raises the flag itself.
    if (p->contains("hasWar") && (*p)["hasWar"].is_boolean() && (*p)["hasWar"].get<bool>()) {
      args_.hasWar = true;
      refreshLook();
    }
    refreshStages();
    initIntro();
  });
}

void EvilIns::doExit() {
  if (closed_) return;
  // Set before the callback, so a callback that closes the panel again returns at once and cannot
  // run twice.
  closed_ = true;
  auto keep = shared_from_this();  // the close callback may drop the last hold
  if (ObjNotificationM)
    for (std::string_view name : kInsEvents) ObjNotificationM->removeEventListener(name, ListenerKey::object(this));
  // The callback is moved out before it runs, and the member is emptied explicitly because a
  // moved-from function may still hold something.
  if (auto fn = std::move(onClose_)) {
    onClose_ = nullptr;
    fn();
  }
  removeFromParent();
}

}  // namespace orv::app::evilUi
