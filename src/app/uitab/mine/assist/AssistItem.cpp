/*
 * Turns one mine's JSON record into a row of the invitation list and counts it down. init copies
 * the template, fills the member slots and starts a one-second tick; tick rewrites the time text
 * or, once the time has run out, posts the row's key. uiAssist::removeInvitation hands that key to
 * sameInvitation to find the record to drop. endOf and keyOf are static because the list and the
 * assist screen also need them without a row.
 */
#include "app/uitab/mine/assist/AssistItem.h"

#include <cstdio>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/common/events/MineEvents.h"
#include "app/props/minetimetypeprop.h"
#include "app/uitab/arena/icon/playerIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "native/SaturatingInt.h"
#include "platform/JsonFields.h"

namespace orv::app::mineUi {

using namespace engine;

namespace {

constexpr const char* kAssistTypeDir = "res/uitab/uiMine/textures/assist/";
constexpr const char* kAssistBgDir = "res/common/texture/background/";
constexpr const char* kAssistWaiting = "res/uitab/uiMine/textures/waitHelp.png";
constexpr const char* kAssistRibbon = "res/uitab/uiMine/textures/recommend_ribbon.png";
constexpr float kAssistIconSide = 80;

// A record that is no object, a missing key and a value intValue cannot read all give the
// fallback, so each caller picks a fallback that means "absent" to it.
int64_t assistWhole(const nlohmann::json& rec, const char* key, int64_t fallback = 0) {
  if (!rec.is_object()) return fallback;
  auto it = rec.find(key);
  if (it == rec.end()) return fallback;
  return platform::intValue(*it).value_or(fallback);
}

// Returns a reference into mineInfo, so it must not outlive that record. With no entries it refers
// to a static empty object instead, whose field reads all end in their fallbacks.
const nlohmann::json& assistFirst(const nlohmann::json& mineInfo) {
  static const nlohmann::json kNone = nlohmann::json::object();
  if (!mineInfo.is_object()) return kNone;
  auto it = mineInfo.find("MinePLst");
  if (it == mineInfo.end() || !it->is_array() || it->empty()) return kNone;
  return (*it)[0];
}

}  // namespace

std::shared_ptr<AssistItem> AssistItem::create() { return make<AssistItem>(); }

// A missing StartMineT reads as -1 and counts as no end, while 0 is a valid start. With StartMineT
// 1000 and NeedMineT 3600 the end is 4600; satAdd keeps a huge start from overflowing.
std::optional<int64_t> AssistItem::endOf(const nlohmann::json& mineInfo) {
  const nlohmann::json& first = assistFirst(mineInfo);
  const int64_t start = assistWhole(first, "StartMineT", -1);
  const props::MineTimeTypeRow* row =
      props::minetimetypeprop().getProp(static_cast<int>(assistWhole(mineInfo, "TimeType", -1)));
  if (start < 0 || !row) return std::nullopt;
  return satAdd(start, static_cast<int64_t>(row->NeedMineT));
}

// The key holds all three fields even for a record without entries; what is absent becomes 0. The
// player's id is read from PlayerIf when the entry has one, else from the entry itself.
nlohmann::json AssistItem::keyOf(const nlohmann::json& mineInfo) {
  const nlohmann::json& first = assistFirst(mineInfo);
  const nlohmann::json& player = first.is_object() && first.contains("PlayerIf") ? first["PlayerIf"] : first;
  return {{"PlayerID", assistWhole(player, "PlayerID")},
          {"Idx", assistWhole(first, "Idx")},
          {"StartMineT", assistWhole(first, "StartMineT")}};
}

bool AssistItem::sameInvitation(const nlohmann::json& mineInfo, const nlohmann::json& key) {
  if (!key.is_object()) return false;
  const nlohmann::json own = keyOf(mineInfo);
  // A field missing from the key reads as -1 but as 0 in the invitation's own key, so an
  // incomplete key does not match an invitation that lacks the same field.
  for (const char* field : {"PlayerID", "Idx", "StartMineT"})
    if (assistWhole(key, field, -1) != own[field].get<int64_t>()) return false;
  return true;
}

void AssistItem::init(const ui::Widget& tmpl, const nlohmann::json& invitation, std::weak_ptr<UIControl> owner,
                      AssistFn assistCallback) {
  invitation_ = invitation;
  owner_ = std::move(owner);
  assist_ = std::move(assistCallback);
  // Set before the template is copied, so a row whose copy fails still has its size in the list,
  // though with no content and no countdown.
  setContentSize({kWidth, kHeight});
  auto copy = std::dynamic_pointer_cast<ui::Widget>(tmpl.clone());
  if (!copy) {
    logError("AssistItem: the item template does not copy");
    return;
  }
  copy->setVisible(true);
  copy->setPosition({0, 0});
  copy->setAnchorPoint({0, 0});
  addChild(copy);

  // A record without MineType is drawn as gold, since the fallback is 1.
  const bool gold = assistWhole(invitation, "MineType", 1) == 1;
  if (auto* type = copy->seekByNameAs<ui::ImageView>("Image_hbType"))
    type->loadTexture(std::string(kAssistTypeDir) + (gold ? "gold_icon.png" : "items_icon.png"));
  if (auto* bg = copy->seekByNameAs<ui::ImageView>("Image_bg"))
    bg->loadTexture(std::string(kAssistBgDir) + (gold ? "bg_color_4.png" : "bg_color_2.png"));
  // All three slots start with the waiting picture; the loop over the members then hides the
  // frames of those that are taken.
  for (int i = 1; i <= 3; ++i)
    if (auto* mem = copy->seekByName("Image_mem_" + std::to_string(i)))
      if (auto* pic = mem->seekByNameAs<ui::ImageView>("Image_227")) pic->loadTexture(kAssistWaiting);

  const nlohmann::json* lst =
      invitation.is_object() && invitation.contains("MinePLst") ? &invitation["MinePLst"] : nullptr;
  // Neither number is relied on alone: MinePNum 5 with two entries gives 2, and a negative
  // MinePNum gives no pass at all. The loop also stops at 3, the number of frames.
  const int64_t n = std::min<int64_t>(assistWhole(invitation, "MinePNum"), lst && lst->is_array() ? lst->size() : 0);
  for (int64_t i = 0; i < n && i < 3; ++i) {
    const nlohmann::json& entry = (*lst)[static_cast<std::size_t>(i)];
    const nlohmann::json& p = entry.is_object() && entry.contains("PlayerIf") ? entry["PlayerIf"] : entry;
    const int64_t mid = assistWhole(p, "MID");
    // An entry without a positive MID leaves its slot on the waiting picture and adds no name, so
    // an index into names_ need not be the slot's index.
    if (mid <= 0) continue;
    auto* frame = copy->seekByName("Image_mem_" + std::to_string(i + 1));
    if (!frame) continue;
    // The frame is hidden but still gives the position. Icon, name and ribbon therefore hang on
    // its parent, not on the frame.
    frame->setVisible(false);
    auto icon = arenaIcon::playerIcon::create();
    icon->init(mid, assistWhole(p, "Lvl"));
    icon->setLen(kAssistIconSide);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(frame->getPosition());
    frame->getParent()->addChild(icon, 3);
    std::string nick = p.is_object() && p.contains("Nickname") && p["Nickname"].is_string()
                           ? p["Nickname"].get<std::string>()
                           : std::string();
    names_.push_back(nick);
    auto name = MyLabel::newOutline(nick, 16, i == 0 ? Color3B{0, 255, 0} : Color3B::white());
    // With a side of 80 the name sits 40 + 12 = 52 above the frame's position, and the ribbon
    // below sits 40 - 8 = 32 under it.
    name->setPosition(frame->getPosition().x, frame->getPosition().y + kAssistIconSide / 2 + 12);
    frame->getParent()->addChild(name, 4);
    if (i == 0) {
      auto ribbon = ui::ImageView::create(kAssistRibbon);
      ribbon->setAnchorPoint({0.5f, 0.5f});
      ribbon->setPosition({frame->getPosition().x, frame->getPosition().y - kAssistIconSide / 2 + 8});
      frame->getParent()->addChild(ribbon, 4);
      auto found = MyLabel::newOutline(getLangTxt("发掘者"), 14, Color3B::white());
      found->setPosition(ribbon->getPosition());
      frame->getParent()->addChild(found, 5);
    }
  }

  if (auto* b = copy->seekByNameAs<ui::Button>("Button_confirm")) {
    b->setTitleText(getLangTxt("协助"));
    b->addTouchEventListener(ui::Widget::TouchEventListener(guarded(alive_, [this](ui::Widget&, ui::TouchEventType t) {
      if (t == ui::TouchEventType::Ended) pressAssist();
    })));
  }

  time_ = MyLabel::create(getLangTxt("剩余时间") + ": " + "00: 00: 00", 18, Color3B::white());
  time_->setAnchorPoint({0, 0.5f});
  time_->setPosition(420, 24);
  copy->addChild(time_, 3);
  // Converted once to the clock that getTimes uses, so that tick can simply subtract. Without a
  // readable end end_ stays empty, and the row leaves at its first timed tick.
  if (auto end = endOf(invitation)) end_ = TimeEventM ? TimeEventM->getServTZTimes(*end) : *end;
  counting_ = true;
  // The first look is quiet: an item never leaves the list while the list
  // is being built; an invitation already over leaves at the first second.
  tick(false);
  if (counting_)
    runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(1.0), CallFunc::create(guarded(alive_, [this] { tick(true); })))));
}

std::string AssistItem::timeText() const { return time_ ? time_->getString() : std::string(); }

// Does nothing once the row has expired, so a press that comes while the row is being taken off
// opens no finished mine.
void AssistItem::pressAssist() {
  if (expired_ || !assist_) return;
  assist_(invitation_);
}

void AssistItem::tick(bool mayLeave) {
  if (!counting_) return;
  const int64_t now = TimeEventM ? TimeEventM->getTimes() : 0;
  // An unknown end counts as -1, the same as a passed one. At exactly 0 the row still shows
  // 00:00:00 and leaves on a later tick.
  const int64_t left = end_ ? *end_ - now : -1;
  if (left < 0 && !mayLeave) return;
  if (left < 0) {
    // Both flags change before the post: counting_ turns further ticks into no-ops and expired_
    // does the same for presses.
    counting_ = false;
    expired_ = true;
    stopAllActions();
    // Posted last: the list takes this item off while the post runs.
    if (ObjNotificationM) {
      // A local copy of the key, because the listener rebuilds the list during the post and may
      // release this row together with invitation_.
      EventData key = keyOf(invitation_);
      ObjNotificationM->postEvent(MINE_DEL_ASSIST_ITEM, key);
    }
    return;
  }
  char buf[48];
  // 3725 seconds left give 3725/3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, shown as 01:02:05. Hours
  // are not wrapped into days, so 100 hours read 100:00:00.
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
  if (time_) time_->setString(getLangTxt("剩余时间") + ": " + buf);
}

}  // namespace orv::app::mineUi
