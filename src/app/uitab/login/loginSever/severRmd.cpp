/*
 * Builds a row of three caption and value lines, fills the values from a team entry and the zone
 * it belongs to, and posts that zone when a touch ends on the row. The values are found by id
 * inside their lines, so the ids given in the constructor and those in the accessors must stay the
 * same.
 */
#include "app/uitab/login/loginSever/severRmd.h"

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/LoginEvents.h"
#include "app/uitab/login/loginSever/zoneTexts.h"
#include "engine/ui/ImageView.h"

namespace orv::app {
namespace {

// Between a caption and its value, whatever the font does with the caption's
// trailing blank.
constexpr float kValueGap = 6;

// Makes one line with a white caption and a coloured value of the same size. The value starts as a
// single blank and is replaced later through its id.
std::shared_ptr<ListLabel> line(engine::Node& parent, float x, float y, const std::string& caption, const char* id,
                                engine::Color3B valueColor) {
  auto l = ListLabel::create();
  l->setPosition(x, y);
  RunAttr white;
  white.color = engine::Color3B{255, 255, 255};
  white.fontSize = 20;
  l->addHorizontalItem(white, 0.0f, caption);
  RunAttr value = white;
  value.id = id;
  value.color = valueColor;
  l->addHorizontalItem(value, kValueGap, " ");
  parent.addChild(l, 1);
  return l;
}

}  // namespace

severRmd::severRmd() {
  setName("severRmd");
  setContentSize({340, 95});
  setAnchorPoint({0, 0});
  auto bg = engine::ui::ImageView::create("res/common/texture/background/bg_18.png");
  bg->setScale9Enabled(true);
  bg->setCapInsets(engine::Rect(30, 30, 68, 35));
  bg->setContentSize({340, 95});
  bg->setAnchorPoint({0, 0});
  addChild(bg);
  nameLine_ = line(*this, 15, 85, getLangTxt("战队名称") + ": ", "name", kNicknameColor);
  lvlLine_ = line(*this, 15, 58, getLangTxt("战队等级: "), "lvl", kValueColor);
  zoneLine_ = line(*this, 15, 31, getLangTxt("服务器") + ": ", "zone", kValueColor);
  setTouchEnabled(true);
  addTouchEventListener([this](engine::ui::Widget&, engine::ui::TouchEventType type) {
    using T = engine::ui::TouchEventType;
    if (type == T::Began) {
      colour(kPressedColor);
    } else if (type == T::Ended || type == T::Canceled) {
      colour(kValueColor);
      // A row whose entry matched no zone has nothing to post, so a tap on it only changes
      // colours.
      if (type == T::Ended && zone_ && ObjNotificationM) {
        // Keeps the row alive if a handler removes the zone list during the post.
        auto keep = ptr();
        ObjNotificationM->postEvent(LOGIN_SEL_ZONE, nlohmann::json{{"zone", zoneToJson(*zone_)}});
      }
    }
  });
}

std::shared_ptr<severRmd> severRmd::create() { return engine::make<severRmd>(); }

BaseLabel* severRmd::name() const { return nameLine_->getChildById("name"); }
BaseLabel* severRmd::lvl() const { return lvlLine_->getChildById("lvl"); }
BaseLabel* severRmd::severName() const { return zoneLine_->getChildById("zone"); }

// Values that cannot be found are skipped.
void severRmd::colour(engine::Color3B c) {
  for (BaseLabel* l : {name(), lvl(), severName()})
    if (l) l->setColor(c);
}

void severRmd::setDetail(const PlayerEntry& entry, const std::vector<ZoneRecord>& zones) {
  for (const auto& z : zones) {
    // The entry refers to its zone by id alone. The first match supplies both the displayed zone
    // name and the full record that a tap posts.
    if (z.ZoneID != entry.ZoneID) continue;
    zone_ = z;
    if (auto* l = name()) l->setString(entry.Nickname);
    if (auto* l = lvl()) l->setString(entry.Lvl);
    if (auto* l = severName()) l->setString(z.ZoneName);
    return;
  }
}

}  // namespace orv::app
