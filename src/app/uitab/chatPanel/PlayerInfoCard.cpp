/*
 * Shows one player's card over the screen and lets the viewer blacklist, chat with or befriend
 * that player. open() attaches the card to a parent or the running scene, then build() loads the
 * layout, prepares the buttons and asks the server for the profile. The answer reaches onReply(),
 * which keeps it in reply_ and fills the plates; until then the button handlers lack the baseIf()
 * they need to act. An optional context, fromTarData, can change the buttons, the third text line,
 * the power and the line-up. doClose() fades the card out before removing it; removeNow() skips
 * the fade.
 */
#include "app/uitab/chatPanel/PlayerInfoCard.h"

#include <cmath>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/battle/net/BRequests.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/common/MyArm.h"
#include "app/effects/MyShaderM.h"
#include "app/guide/GuideM.h"
#include "app/models/ChatScheduler.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/blackLst/BlackLstM.h"
#include "app/models/chat/ChatText.h"
#include "app/models/friend/FriendM.h"
#include "app/network/MsgID.h"
#include "app/props/arenanpcprop.h"
#include "app/uitab/chatPanel/playerInfo/ModeratorTools.h"
#include "app/uitab/chatPanel/playerInfo/TalentFmtLst.h"
#include "app/uitab/chatPanel/playerInfo/partnerFmtIcon.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/recordPanel/headIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "platform/CJson.h"

namespace orv::app {

using nlohmann::json;
using namespace engine;

namespace {

constexpr int64_t kCardMaxId = (int64_t{1} << 53) - 1;
constexpr size_t kMaxHeroInfoBytes = 16 * 1024;
constexpr float kHeadSize = 110;
const Color3B kCardGreen{0, 255, 0};
const Color3B kCardWhite{255, 255, 255};
const Color3B kCardRed{255, 60, 60};

const char* const kButtonCaptions[3] = {"拉 黑", " 私 聊 ", "加好友"};

// The grade animation of a sky-arena rank.
std::string skyGradeName(int64_t rank) {
  if (rank == 1) return "tab_31";
  if (rank == 2) return "tab_30";
  if (rank == 3) return "tab_29";
  if (rank >= 4 && rank <= 5) return "tab_28";
  if (rank >= 6 && rank <= 9) return "tab_27";
  // Rank 0, which drawGrade() gets when the reply has no readable rank, ends here together with
  // ranks from 10 up.
  return "tab_26";
}

// A text of the reply: plain, capped, well-formed; nothing when absent or bad.
std::optional<std::string> cardText(const json& record, const char* key) {
  auto it = record.find(key);
  if (it == record.end() || !it->is_string()) return std::nullopt;
  return cleanChatText(it->get_ref<const std::string&>(), kMaxChatNameBytes);
}

}  // namespace

// A friend, or a player already asked for friendship; with no friend data
// loaded, nobody counts.
bool countsAsFriend(int64_t playerId) {
  if (!friendM || !friendM->hasData()) return false;
  if (friendM->isAsked(playerId)) return true;
  return friendM->getFriendObjByID(playerId) != nullptr;
}

PlayerInfoCard::PlayerInfoCard(PlayerInfoParams params) : params_(std::move(params)) {}

// A card dropped through removeNow() or along with its parent never went through doClose(), so the
// handlers are unregistered here as well; they must not outlive the object they call.
PlayerInfoCard::~PlayerInfoCard() {
  if (NetworkM) {
    for (int id : {MsgID::msgid_P_GET_PLAYER_ACK, MsgID::msgid_P_ADD_BLACKLST_ACK, MsgID::msgid_P_SILENCE_ACK,
                   MsgID::msgid_P_ADWORD_FILTER_ACK})
      NetworkM->unregisterMsg(id, this);
  }
}

// Needs a shared_ptr that already owns the card, so it cannot be called from the constructor; code
// that uses it belongs in build() or later.
std::weak_ptr<PlayerInfoCard> PlayerInfoCard::weakSelf() {
  return std::static_pointer_cast<PlayerInfoCard>(shared_from_this());
}

// Null means nothing is shown: a zero id, neither a parent nor a running scene, or a failed
// build(). The card is attached before it is built, so a failure has to detach it again.
std::shared_ptr<PlayerInfoCard> PlayerInfoCard::open(const PlayerInfoParams& params) {
  if (params.PlayerID == 0) return nullptr;
  auto card = make<PlayerInfoCard>(params);
  auto parent = params.parUI.lock();
  if (parent) {
    parent->addChild(card);
    // Covers the screen from the screen's origin whatever the parent's place.
    const Vec2 origin = parent->convertToNodeSpace({0, 0});
    card->setPosition(origin.x, origin.y);
  } else {
    auto* d = Director::current();
    if (!d || !d->getRunningScene()) {
      logError("PanelShowPlayerInfo: no scene to show player %lld on", static_cast<long long>(params.PlayerID));
      return nullptr;
    }
    d->getRunningScene()->addChild(card, 0);
    card->ownLayer_ = true;
  }
  if (!card->build()) {
    card->removeFromParent();
    return nullptr;
  }
  return card;
}

// Fails only when the layout or one of its five required widgets is missing. Without a NetworkM it
// still succeeds, and the card opens with empty plates.
bool PlayerInfoCard::build() {
  auto* d = Director::current();
  const Size area = d ? d->getDesignSize() : Size(1136, 640);
  setContentSize(area);
  setBackGroundColor(params_.bgColor);
  // Clamped before the narrowing cast: 300 becomes 255, where the cast alone would wrap it to 44.
  setBackGroundColorOpacity(static_cast<uint8_t>(std::clamp(params_.bgAlpha, 0, 255)));
  setTouchEnabled(true);  // nothing under the card reacts
  setSwallowTouches(true);

  layout_ = ui::loadLayout(kLayout);
  if (!layout_) {
    logError("PanelShowPlayerInfo: the card's layout %s is missing", kLayout);
    return false;
  }
  addChild(layout_);
  plate_ = layout_->seekByNameAs<ui::Widget>("Image_bg");
  headPlate_ = layout_->seekByNameAs<ui::Widget>("Image_player_info");
  teamPlate_ = layout_->seekByNameAs<ui::Widget>("Image_team_list");
  powerPlate_ = layout_->seekByNameAs<ui::Widget>("Image_power");
  auto* root = layout_->seekByNameAs<ui::Layout>("Panel_escort_playerinfo_root");
  if (!plate_ || !headPlate_ || !teamPlate_ || !powerPlate_ || !root) {
    logError("PanelShowPlayerInfo: the card's layout lacks its plates");
    return false;
  }
  root->setBackGroundColorOpacity(0);
  if (powerPlate_->getParent()) powerPlate_->setLocalZOrder(1000);
  // The listeners below hold the card weakly. The card owns these widgets and they own their
  // listeners, so a strong pointer would close a cycle and the card would never be freed.
  auto self = weakSelf();

  if (auto* close = layout_->seekByNameAs<ui::Button>("Button_close")) {
    close->addClickEventListener([self](ui::Widget&) {
      if (auto me = self.lock()) me->doClose();
    });
    if (GuideM)
      GuideM->regGuidNodeClickEvent(close->shared_from_this(), kGuideName,
                                    [self](Node&, ui::TouchEventType phase, int) {
                                      if (phase != ui::TouchEventType::Ended) return false;
                                      if (auto me = self.lock()) me->doClose();
                                      return true;
                                    });
  }
  float buttonY = 40;
  if (auto* rob = layout_->seekByName("Button_rob")) {
    buttonY = rob->getPositionY();
    rob->setVisible(false);
  }
  for (int b = 0; b < 3; ++b) {
    auto btn = ui::Button::create("res/common/texture/button/btn_1.png");
    btn->setScale9Enabled(true);
    btn->setContentSize({kButtonW, kButtonH});
    btn->setAnchorPoint({0.5f, 0.5f});
    btn->setPosition(kButtonCentre, buttonY);
    btn->setName(std::string("Button_player_info_") + std::to_string(b + 1));
    btn->setTitleText(getLangTxt(kButtonCaptions[b]));
    btn->setTitleFontSize(22);
    btn->setVisible(false);
    btn->addClickEventListener([self, b](ui::Widget&) {
      auto me = self.lock();
      if (!me) return;
      if (b == kBlack) me->onBlackBtn();
      else if (b == kChat) me->onChatBtn();
      else me->onFriendBtn();
    });
    plate_->addChild(btn, 5);
    buttons_[b] = btn;
  }
  tools_ = ModeratorTools::arm(*this);
  chooseButtons();

  // A tap beside every control closes the card only when the opener asked for it.
  root->setTouchEnabled(params_.panelCanTouch);
  root->addClickEventListener([self](ui::Widget&) {
    if (auto me = self.lock()) me->doClose();
  });

  // Registered before the request goes out, so the answer cannot come in unheard.
  if (NetworkM) {
    NetworkM->registerMsg(
        MsgID::msgid_P_GET_PLAYER_ACK,
        guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& data) { onReply(data); }), this);
    NetworkM->sendMsg(MsgID::msgid_P_GET_PLAYER_REQ, json{{"PlayerID", params_.PlayerID}});
  } else {
    logError("PanelShowPlayerInfo: no session to ask for player %lld", static_cast<long long>(params_.PlayerID));
  }

  plate_->setScale(0);
  plate_->runAction(Sequence::create(ScaleTo::create(0.2, 1.2f), ScaleTo::create(0.1, 1.0f)));
  if (Audio) Audio->playSound(kOpenSound, this);

  // onReply() hands this data without a check, so it must exist before an answer is delivered.
  talents_ = TalentFmtLst::create();
  talents_->setVisible(false);
  talents_->setAnchorPoint({0.5f, 0.5f});
  talents_->setPosition(powerPlate_->getContentSize().width / 2, powerPlate_->getContentSize().height / 2 - 14);
  powerPlate_->addChild(talents_, 2);
  return true;
}

// Empty when there is no context object, "?" when there is one without a text type. The "?"
// matches none of the compared types, yet chooseButtons() still sees a context and shows no
// button.
std::string PlayerInfoCard::contextType() const {
  if (!params_.fromTarData || !params_.fromTarData->is_object()) return {};
  auto it = params_.fromTarData->find("type");
  return it != params_.fromTarData->end() && it->is_string() ? it->get<std::string>() : std::string("?");
}

// The first matching case decides. The viewer's own card gets no buttons. A context hides them
// all, except that private_chat offers blacklisting and, if its FriendFlag says not a friend, the
// friend request. Without a context, a friend gets blacklisting and chat, and anyone else all
// three.
void PlayerInfoCard::chooseButtons() {
  std::array<bool, 3> show{false, false, false};
  const bool self = Player && params_.PlayerID == Player->getID();
  if (self) {
  } else if (params_.fromTarData) {
    if (contextType() == "private_chat") {
      ServerFieldReader r("player card context");
      const auto flag = r.whole(*params_.fromTarData, "FriendFlag", 0, 1000);
      show[kBlack] = true;
      show[kFriend] = flag.value && *flag.value == luaDefine::NOT_FRIEND_FLAG;
    }
  } else if (countsAsFriend(params_.PlayerID)) {
    show[kBlack] = show[kChat] = true;
  } else {
    show = {true, true, true};
  }
  for (int b = 0; b < 3; ++b) buttons_[b]->setVisible(show[b]);
  layOutButtons();
}

// Centres the visible buttons on kButtonCentre, so it has to run after their visibility changes.
// Three buttons sit one pitch left, in the middle and one pitch right; two sit half a pitch to
// either side; a single one stays in the middle.
void PlayerInfoCard::layOutButtons() {
  int shown = 0;
  for (auto& b : buttons_) shown += b->isVisibleFlagSet() ? 1 : 0;
  float x = kButtonCentre - (shown - 1) * kButtonPitch / 2;
  for (auto& b : buttons_) {
    if (!b->isVisibleFlagSet()) continue;
    b->setPosition(x, b->getPositionY());
    x += kButtonPitch;
  }
}

// The pointer leads into reply_ and is good only until reply_ is reset or replaced. The button
// handlers also take null as the sign that no usable profile has come yet.
const json* PlayerInfoCard::baseIf() const {
  if (!reply_) return nullptr;
  auto p = reply_->find("PlayerIf");
  if (p == reply_->end() || !p->is_object()) return nullptr;
  auto b = p->find("BaseIf");
  return b != p->end() && b->is_object() ? &*b : nullptr;
}

void PlayerInfoCard::onReply(const json& data) {
  if (NetworkM) NetworkM->unregisterMsg(MsgID::msgid_P_GET_PLAYER_ACK, this);
  if (!data.is_object()) return;
  // Kept for the button handlers. A reply that proves unreadable is reset below, so baseIf() stays
  // null and they keep waiting.
  reply_ = data;
  ServerFieldReader r("player card reply");
  const json* playerIf = r.object(data, "PlayerIf");
  const json* base = playerIf ? r.object(*playerIf, "BaseIf") : nullptr;
  if (!base || !r.whole(*base, "PlayerID", 1, kCardMaxId).value) {
    r.logFaults();
    logError("PanelShowPlayerInfo: the reply for player %lld holds no readable player; the plates stay empty",
             static_cast<long long>(params_.PlayerID));
    reply_.reset();
    return;
  }
  drawHead(*base);
  drawGrade(r.whole(data, "SkySRank", 0, kCardMaxId).valueOr(0));
  // Has to precede drawPower() and drawLineup(), which both prefer heroInfo_ to the reply's own
  // values.
  if (contextType() == "DmgRankLst" || contextType() == "WBDmgRankLst") heroInfo_ = decodeHeroInfo();
  drawPower(*playerIf, *base);
  drawLineup(*playerIf, *base);
  if (const json* skills = r.list(*base, "SelTltSkls", TalentFmtLst::kMaxEntries)) talents_->setData(*skills);
  r.logFaults();
  if (BlackLstM && BlackLstM->isBlocked(params_.PlayerID)) enterBlacklisted();
}

// A missing or out-of-range field falls back instead of stopping the drawing: MID and Lvl to 1,
// VipLvl and Rank to 0. A VipLvl of 0 draws no VIP mark, and a Rank of 0 gives the text for not
// taking part.
void PlayerInfoCard::drawHead(const json& base) {
  ServerFieldReader r("player card");
  const int64_t mid = r.whole(base, "MID", 0, kCardMaxId).valueOr(1);
  const int64_t lvl = r.whole(base, "Lvl", 0, 100000).valueOr(1);
  const int64_t vip = r.whole(base, "VipLvl", 0, 1000).valueOr(0);
  const int64_t rank = r.whole(base, "Rank", 0, kCardMaxId).valueOr(0);
  r.logFaults();
  auto head = recordPanel::headIcon::create();
  head->setHead(recordPanel::headIcon::HeadParams{getPlayerMID(mid), lvl});
  head->setHeadScale(kHeadSize);
  head->setPosition(70, headPlate_->getContentSize().height / 2);
  headPlate_->addChild(head, 1);
  vipShown_ = vip > 0;
  if (vipShown_) {
    auto plate = ui::ImageView::create("res/common/texture/VIP.png");
    plate->setPosition(70, headPlate_->getContentSize().height / 2 - kHeadSize / 2 + 10);
    // The level follows the mark's letters, on its line.
    auto level = MyLabel::create(std::to_string(vip), 18, Color3B{255, 220, 0});
    level->setAnchorPoint({0, 0.5f});
    level->setPosition(plate->getContentSize().width + 2, plate->getContentSize().height / 2);
    plate->addChild(level);
    plate->setName("vip");
    headPlate_->addChild(plate, 2);
  }
  const auto nick = cardText(base, "Nickname");
  nameText_ = nick && !nick->empty() ? *nick : std::string(" ");
  const auto uni = cardText(base, "UnionNi");
  const bool inUnion = uni && !uni->empty();
  unionText_ = inUnion ? *uni : getLangTxt("未加入");
  std::string rankCaption = getLangTxt("竞技场排行") + ": ";
  std::string rankValue = rank == 0 ? getLangTxt("暂未参加该活动") : std::to_string(rank);
  const std::string type = contextType();
  ServerFieldReader c("player card context");
  // These contexts replace the arena rank in the third line with their own figure, 0 if
  // unreadable. Dereferencing fromTarData needs no test here, since contextType() names a type
  // only when the context is an object.
  if (type == "evil") {
    rankCaption = getLangTxt("助战杀敌数") + ": ";
    rankValue = std::to_string(c.whole(*params_.fromTarData, "KillNum", 0, kCardMaxId).valueOr(0));
  } else if (type == "DmgRankLst") {
    rankCaption = getLangTxt("单次伤害") + ": ";
    rankValue = std::to_string(c.whole(*params_.fromTarData, "MaxDmg", 0, kCardMaxId).valueOr(0));
  } else if (type == "WBDmgRankLst") {
    rankCaption = getLangTxt("累计伤害") + ": ";
    rankValue = std::to_string(c.whole(*params_.fromTarData, "LJDmg", 0, kCardMaxId).valueOr(0));
  }
  c.logFaults();
  rankText_ = rankCaption + rankValue;
  // The rows lie 30, 64 and 98 units below the plate's top, and each value starts where its
  // caption's measured width ends.
  const float x = 140, top = headPlate_->getContentSize().height - 30;
  struct Line {
    std::string caption, value;
    Color3B color;
  };
  const Line lines[] = {{getLangTxt("战队: "), nameText_, kCardWhite},
                        {getLangTxt("公会") + ": ", unionText_, inUnion ? kCardGreen : kCardWhite},
                        {rankCaption, rankValue, kCardWhite}};
  for (int i = 0; i < 3; ++i) {
    auto cap = MyLabel::create(lines[i].caption, 20, Color3B{255, 200, 90});
    cap->setAnchorPoint({0, 0.5f});
    cap->setPosition(x, top - i * 34);
    headPlate_->addChild(cap, 1);
    auto val = MyLabel::create(lines[i].value, 20, lines[i].color);
    val->setAnchorPoint({0, 0.5f});
    val->setPosition(x + cap->getContentSize().width, top - i * 34);
    val->setName("line" + std::to_string(i + 1));
    headPlate_->addChild(val, 1);
  }
}

// The animation is drawn for rank 0 too, but the red label only for a nonzero rank; gradeLabel_ is
// emptied first so that it is set only when a label is shown.
void PlayerInfoCard::drawGrade(int64_t skyRank) {
  gradeName_ = skyGradeName(skyRank);
  grade_ = MyArm::newArm();
  grade_->create(gradeName_, kGradeDir);
  grade_->play(gradeName_, 1);  // repeats: nothing ends it
  grade_->setPosition(headPlate_->getContentSize().width - 60, headPlate_->getContentSize().height / 2 + 10);
  headPlate_->addChild(grade_, 1);
  gradeLabel_.reset();
  if (skyRank != 0) {
    gradeLabel_ = getLangTxt("天空战贡献第") + std::to_string(skyRank);
    auto label = MyLabel::create(*gradeLabel_, 16, kCardRed);
    label->setPosition(headPlate_->getContentSize().width - 60, 18);
    headPlate_->addChild(label, 1);
  }
}

// Unpacks the line-up record that a damage ranking carries as JSON text inside its context.
// Nothing comes back when it is absent, over 16384 bytes (tested before any parsing) or not an
// object; drawPower() and drawLineup() then use the reply.
std::optional<json> PlayerInfoCard::decodeHeroInfo() const {
  if (!params_.fromTarData) return std::nullopt;
  auto it = params_.fromTarData->find("HeroInfo");
  if (it == params_.fromTarData->end() || !it->is_string()) return std::nullopt;
  const auto& text = it->get_ref<const std::string&>();
  if (text.size() > kMaxHeroInfoBytes) {
    logError("PanelShowPlayerInfo: a line-up record of %zu bytes is refused", text.size());
    return std::nullopt;
  }
  auto decoded = CJson::decode(text);
  if (!decoded || !decoded->is_object()) {
    logError("PanelShowPlayerInfo: the context's line-up record does not decode; the reply's is shown");
    return std::nullopt;
  }
  return decoded;
}

// The figure needs a readable DefPower in the reply even when heroInfo_ supplies the number shown;
// without it the text ends after the colon. The context's Power comes first, then the scaled value
// for arena NPC ids, then DefPower itself.
void PlayerInfoCard::drawPower(const json& playerIf, const json& base) {
  ServerFieldReader r("player card power");
  std::string caption = getLangTxt("竞技场战力");
  std::optional<int64_t> figure;
  const auto infoPower = heroInfo_ ? r.whole(*heroInfo_, "Power", 0, kCardMaxId).value : std::nullopt;
  if (infoPower && contextType() == "DmgRankLst") caption = getLangTxt("公会副本战力");
  if (infoPower && contextType() == "WBDmgRankLst") caption = getLangTxt("世界BOSS战战力");
  if (const auto def = r.whole(playerIf, "DefPower", 0, kCardMaxId).value) {
    if (infoPower) {
      figure = infoPower;
    } else if (params_.PlayerID >= luaDefine::ARENA_NPC_START_ID && params_.PlayerID <= luaDefine::ARENA_NPC_END_ID) {
      const auto rank = r.whole(base, "Rank", 0, kCardMaxId).value;
      // An unreadable rank leaves the power unscaled. The product is rounded down: 1001 with a
      // factor of 1.25 would show as 1251.
      const double factor = rank ? props::arenanpcprop().getAddAttrTimes(*rank) : 1.0;
      figure = static_cast<int64_t>(std::floor(static_cast<double>(*def) * factor));
    } else {
      figure = def;
    }
  }
  r.logFaults();
  powerText_ = caption + ": " + (figure ? std::to_string(*figure) : std::string());
  auto label = MyLabel::create(powerText_, 22, Color3B{255, 220, 0});
  label->setName("power");
  label->setPosition(powerPlate_->getContentSize().width / 2, powerPlate_->getContentSize().height - 18);
  powerPlate_->addChild(label, 1);
}

// Draws nothing unless the reply itself holds a hero list. The context's list only replaces that
// one, and a missing or bad one leaves the reply's in place.
void PlayerInfoCard::drawLineup(const json& playerIf, const json& base) {
  ServerFieldReader r("player card line-up");
  const json* fmt = r.object(playerIf, "HeroFmt");
  const json* heroes = fmt ? r.list(*fmt, "HeroLst", partnerFmtIcon::kSlots * 4) : nullptr;
  if (!heroes) return;
  if (heroInfo_) {
    const json* infoFmt = r.object(*heroInfo_, "HeroFmt");
    if (const json* infoHeroes = infoFmt ? r.list(*infoFmt, "HeroLst", partnerFmtIcon::kSlots * 4) : nullptr)
      heroes = infoHeroes;
  }
  r.logFaults();
  lineup_ = partnerFmtIcon::create();
  lineup_->setBgHide(static_cast<int>(ServerFieldReader("player card").whole(base, "Lvl", 0, 100000).valueOr(1)));
  lineup_->setFmt(*heroes);
  const Size plate = teamPlate_->getContentSize();
  const Size row = lineup_->getContentSize();
  // Fits the row to the plate's height less 6 units: a plate of 106 and a row of 200 give a scale
  // of 0.5. The test keeps a row without height from dividing by zero.
  const float scale = row.height > 0 ? (plate.height - 6) / row.height : 1.0f;
  lineup_->setScale(scale);
  lineup_->setAnchorPoint({0.5f, 0.5f});
  lineup_->setPosition(plate.width / 2, plate.height / 2);
  teamPlate_->addChild(lineup_, 1);
}

// The blacklist and chat buttons turn gray but still take taps, so that their handlers can read
// canUse_ and tell the player why nothing happens. The friend button is left alone. onReply()
// calls this for a player already blocked, onBlackBtn() ahead of the server's answer.
void PlayerInfoCard::enterBlacklisted() {
  blacklisted_ = true;
  for (int b : {kBlack, kChat}) {
    canUse_[b] = false;
    auto& btn = buttons_[b];
    if (MyShaderM) MyShaderM->setEffect(btn.get(), SHADERE_GRAY);
    // A hidden button is blocked and grayed too, but gets no caption copy. The copy is a child of
    // plate_ at order 6, above the button's 5, and not of the grayed button.
    if (!btn->isVisibleFlagSet()) continue;
    if (!secondCaptions_[b]) {
      secondCaptions_[b] = MyLabel::create(getLangTxt(kButtonCaptions[b]), 22, kCardWhite);
      secondCaptions_[b]->setPosition(btn->getPositionX(), btn->getPositionY());
      plate_->addChild(secondCaptions_[b], 6);
    }
    secondCaptions_[b]->setPosition(btn->getPositionX(), btn->getPositionY());
    secondCaptions_[b]->setVisible(true);
  }
}

// Undoes enterBlacklisted() for both buttons. The caption copies are hidden, not destroyed, and
// serve again next time.
void PlayerInfoCard::leaveBlacklisted() {
  blacklisted_ = false;
  for (int b : {kBlack, kChat}) {
    canUse_[b] = true;
    if (MyShaderM) MyShaderM->resetDefault(buttons_[b].get());
    if (secondCaptions_[b]) secondCaptions_[b]->setVisible(false);
  }
}

void PlayerInfoCard::toast(const std::string& text) {
  logInfo("toast: %s", text.c_str());
  auto t = InfoPanel::create();
  t->setText(text);
  t->fadeInOut(std::nullopt, std::nullopt, this);
}

// Acts before the server agrees: the buttons go gray and the toast appears at once, and
// onBlacklistRefused() restores the buttons after a refusal. blackPending_ holds from the request
// until either answer.
void PlayerInfoCard::onBlackBtn() {
  if (!canUse_[kBlack]) return toast(getLangTxt("已经在黑名单了"));
  const json* base = baseIf();
  if (!base || blackPending_) {
    logInfo("PanelShowPlayerInfo: the blacklisting waits for the player's profile");
    return;
  }
  if (BlackLstM && BlackLstM->getPlayerNum() >= luaDefine::MAX_BLACKLIST_NUM) return toast(getLangTxt("黑名单已满"));
  if (!BlackLstM) return;
  enterBlacklisted();
  toast(getLangTxt("已拉到黑名单，在头像面板的黑名单可解除"));
  blackPending_ = true;
  auto self = weakSelf();
  // A copy, because baseIf() points into reply_, which goes with the card, while the callback
  // below keeps the record until the answer.
  const json record = *base;
  // The reply belongs to the opening screen (else the main city), so the
  // model files an accepted blacklisting even when the card is gone; the
  // card hears of the answer only while it lives.
  MsgOwner* owner = params_.uiC.lock().get();
  if (!owner) owner = screenGlobals().MaincityUIC.lock().get();
  if (!owner) owner = this;
  // Both callbacks lock the weak pointer first, so once the card is gone neither moveToBlackFunc
  // nor the roll-back runs.
  BlackLstM->callToServerForAdd(
      record,
      [self, record] {
        auto me = self.lock();
        if (!me) return;
        me->blackPending_ = false;
        if (me->params_.moveToBlackFunc) me->params_.moveToBlackFunc(record);
      },
      owner, [self] {
        if (auto me = self.lock()) me->onBlacklistRefused();
      });
}

void PlayerInfoCard::onBlacklistRefused() {
  blackPending_ = false;
  leaveBlacklisted();
}

// Starts a private chat from the loaded profile, then closes the card. Each refusal returns early
// and leaves the card open.
void PlayerInfoCard::onChatBtn() {
  if (!canUse_[kChat]) return toast(getLangTxt("黑名单里的成员不能私聊"));
  const json* base = baseIf();
  if (!base) {
    logInfo("PanelShowPlayerInfo: the private chat waits for the player's profile");
    return;
  }
  // canUse_ knows only what this card has seen, so the blacklist itself is asked again in case it
  // has changed since.
  if (BlackLstM && BlackLstM->isBlocked(params_.PlayerID)) return toast(getLangTxt("黑名单里的成员不能私聊"));
  if (ChatScheduler) {
    // The private list keeps only the checked fields of the server's record.
    std::string faults;
    auto block = readPrivatePlayerBlock(*base, false, faults);
    if (!block) {
      logError("PanelShowPlayerInfo: the profile's player record cannot start a private chat: %s", faults.c_str());
      return;
    }
    ChatPrivatePeer peer;
    peer.ID = params_.PlayerID;
    peer.FriendFlag = luaDefine::NOT_FRIEND_FLAG;
    peer.NewMsgFlag = luaDefine::NOT_MSG_FLAG;
    peer.OnlineFlag = luaDefine::FRIEND_OFFLINE_FLAG;
    peer.PlayerIf = std::move(*block);
    ChatScheduler->privateChats().doPrivateChatStart(params_.PlayerID, peer);
  }
  doClose();
}

void PlayerInfoCard::onFriendBtn() {
  // baseIf() serves only as a sign that the profile has come; the request needs just the id. The
  // card stays open afterwards.
  if (!baseIf()) {
    logInfo("PanelShowPlayerInfo: the friend request waits for the player's profile");
    return;
  }
  // The friends model answers the request and shows its prompts.
  if (NetworkM)
    NetworkM->sendMsg(MsgID::msgid_P_ADDORDEL_FRIEND_REQ,
                      json{{"Flag", luaDefine::ADD_FRIEND_FLAG}, {"PlayerID", params_.PlayerID}});
}

// closing_ is set before anything else, so a second tap during the fade, or a closeCallBack that
// calls doClose() again, does nothing. The answer's handler is dropped too, or a late profile
// would be drawn on a fading card.
void PlayerInfoCard::doClose() {
  if (closing_) return;
  closing_ = true;
  if (Audio) Audio->playEffByKey("bd_box_close", this);
  if (params_.closeCallBack) params_.closeCallBack();
  if (NetworkM) NetworkM->unregisterMsg(MsgID::msgid_P_GET_PLAYER_ACK, this);
  setTouchEnabled(false);
  if (plate_) plate_->runAction(ScaleTo::create(kCloseSecs, 0.0f));
  if (layout_) layout_->runAction(FadeOut::create(kCloseSecs));
  // Removal waits until the shrinking and fading have run for kCloseSecs. The locked pointer keeps
  // the card alive until the callback returns, even if removeFromParent() gives up its last other
  // owner.
  auto self = weakSelf();
  runAction(Sequence::create(DelayTime::create(kCloseSecs), CallFunc::create([self] {
                               if (auto me = self.lock()) me->removeFromParent();
                             })));
}

// Leaves at once, without sound, fade or closeCallBack. Stopping the actions cancels a delayed
// removal already under way, and closing_ turns later doClose() calls into nothing.
void PlayerInfoCard::removeNow() {
  closing_ = true;
  stopAllActions();
  removeFromParent();
}

}  // namespace orv::app
