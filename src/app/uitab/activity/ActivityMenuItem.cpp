/*
 * Builds one row of the activity list and works out from the clock whether its activity is coming,
 * running, permanent or over. The row keeps only the activity's type and looks the data object up
 * at each use, so it holds no pointer that could go stale. Icon and title are read once, while the
 * row is built; the state line stays blank until refreshState is first called with a time.
 */
#include "app/uitab/activity/ActivityMenuItem.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {

// The text column starts 10 beyond the icon's slot whether or not there is an icon, so the titles
// of all rows line up.
constexpr float kLeftPad = 10, kTextLeft = kLeftPad + ActivityMenuItem::kIconSize + 10;
constexpr float kFirstScale = 1.04f;
constexpr Color3B kTitleColor{255, 236, 180};
constexpr Color3B kSoonColor{255, 150, 60};
constexpr Color3B kRunningColor{0, 255, 42};
constexpr Color3B kPermanentColor{0, 255, 255};

Color4B opaque(Color3B c) { return {c.r, c.g, c.b, 255}; }

// The icon record of the entry: the data object's first reward, read through
// the checked readers (the table comes from the server).
std::optional<EncRecord> iconRecord(const ActivityObjBase& obj) {
  std::optional<nlohmann::json> enc = obj.getFirstEnc();
  if (!enc || !enc->is_object()) return std::nullopt;
  ServerFieldReader r("activity list icon");
  EncRecord rec;
  rec.ID = static_cast<int>(r.whole(*enc, "ID", 0, 1'000'000).valueOr(0));
  rec.Param1 = r.whole(*enc, "Param1", 0, INT64_MAX).valueOr(0);
  rec.Param2 = r.whole(*enc, "Param2", 0, INT64_MAX).valueOr(0);
  // Set only when the field is present; otherwise the record keeps its own default.
  if (auto use = r.whole(*enc, "UseIconType", 0, 100); use.present()) rec.UseIconType = static_cast<int>(*use.value);
  r.logFaults();
  // A missing ID has become 0 above, so both cases mean a row without an icon.
  if (rec.ID == 0) return std::nullopt;
  return rec;
}

}  // namespace

ActivityMenuItem::ActivityMenuItem(int64_t actType, float width) : actType_(actType) { build(width); }

std::shared_ptr<ActivityMenuItem> ActivityMenuItem::create(int64_t actType, float width) {
  return make<ActivityMenuItem>(actType, width);
}

// Null when the manager or the activity is gone, so callers check the result each time.
ActivityObjBase* ActivityMenuItem::getActDataObj() const {
  return ActivityM ? ActivityM->getDataObjByActivityType(actType_) : nullptr;
}

void ActivityMenuItem::build(float width) {
  setContentSize({width, kHeight});
  setTouchEnabled(true);
  // Everything but the touch area sits on a face centred in the entry, so
  // the first entry can stand larger without moving its neighbours' slots.
  face_ = ui::Layout::create();
  face_->setContentSize({width, kHeight});
  face_->setAnchorPoint({0.5f, 0.5f});
  face_->setPosition({width / 2, kHeight / 2});
  addChild(face_);

  plate_ = ui::ImageView::create(kPlate);
  plate_->setScale9Enabled(true);
  plate_->setCapInsets({24, 20, 72, 24});
  plate_->ignoreContentAdaptWithSize(false);
  // Four less than the row's height and raised by two, which leaves a gap of two above and below
  // the plate.
  plate_->setContentSize({width, kHeight - 4});
  plate_->setAnchorPoint({0, 0});
  plate_->setPosition({0, 2});
  face_->addChild(plate_);

  const ActivityObjBase* obj = getActDataObj();
  if (obj) {
    if (auto rec = iconRecord(*obj)) {
      auto icon = EncImg::create(*rec, false);
      const Size natural = icon->getContentSize();
      // The smaller ratio fits the whole icon into the square without distortion: a picture twice
      // kIconSize wide and exactly kIconSize high gets min(0.5, 1) = 0.5. A picture without a size
      // keeps its scale, which avoids a division by zero.
      if (natural.height > 0 && natural.width > 0)
        icon->setScale(std::min(kIconSize / natural.width, kIconSize / natural.height));
      icon->setAnchorPoint({0.5f, 0.5f});
      icon->setPosition({kLeftPad + kIconSize / 2, kHeight / 2});
      face_->addChild(icon);
    }
  }

  title_ = MyLabel::newOutline(obj ? obj->getTitle() : std::string(), 22, kTitleColor);
  title_->setAnchorPoint({0, 0.5f});
  title_->setPosition({kTextLeft, kHeight / 2 + 16});
  title_->setMaxLineWidth(width - kTextLeft - 24);
  face_->addChild(title_);

  stateLab_ = MyLabel::newOutline(" ", 18, kRunningColor);
  stateLab_->setAnchorPoint({0, 0.5f});
  stateLab_->setPosition({kTextLeft, kHeight / 2 - 18});
  face_->addChild(stateLab_);

  marker_ = ui::ImageView::create(kMarker);
  marker_->setAnchorPoint({0.5f, 0.5f});
  marker_->setScale(0.8f);
  marker_->setPosition({width - 14, kHeight - 14});
  marker_->setVisible(false);
  face_->addChild(marker_, 2);
}

void ActivityMenuItem::setSelected(bool on) {
  selected_ = on;
  // The selected row takes no touches, so tapping it again does not rebuild its panel.
  setTouchEnabled(!on);
  plate_->loadTexture(on ? kPlateSelected : kPlate);
}

void ActivityMenuItem::setMarker(bool on) { marker_->setVisible(on); }

bool ActivityMenuItem::markerShown() const { return marker_->isVisible(); }

// The face grows about its centre: a row 300 wide becomes 312, six more on each side, while the
// slot in the list stays 300.
void ActivityMenuItem::setFirst(bool on) { face_->setScale(on ? kFirstScale : 1.0f); }

// A vanished activity counts as ended, and a permanent one never ends, even without an end time.
// For other kinds a missing end time counts as ended. The end itself is already outside: with a
// converted end of 1000 the row is over at 1000 but not at 999.
bool ActivityMenuItem::hasEnded(int64_t now) const {
  const ActivityObjBase* obj = getActDataObj();
  if (!obj) return true;
  if (obj->getActivityKind() == luaDefine::KIND_FOREVER) return false;
  const std::optional<int64_t> end = obj->getActEndTimeSeconds();
  return !end || activityStampNow(*end) <= now;
}

// Permanent is tested first, so a start time has no effect on that kind. A missing start, or one
// equal to now, counts as running. Without a data object the row keeps its last text and colour.
void ActivityMenuItem::refreshState(int64_t now) {
  const ActivityObjBase* obj = getActDataObj();
  if (!obj) return;
  const std::optional<int64_t> start = obj->getStartTimeSeconds();
  if (obj->getActivityKind() == luaDefine::KIND_FOREVER) state_ = State::Permanent;
  else if (start && activityStampNow(*start) > now) state_ = State::AboutToStart;
  else state_ = State::Running;
  const Color3B colour = state_ == State::AboutToStart ? kSoonColor
                         : state_ == State::Permanent  ? kPermanentColor
                                                       : kRunningColor;
  stateLab_->setString(stateText());
  stateLab_->setTextColor(opaque(colour));
}

std::string ActivityMenuItem::titleText() const { return title_->getString(); }

std::string ActivityMenuItem::stateText() const {
  switch (state_) {
    case State::AboutToStart: return getLangTxt("即将开始");
    case State::Permanent: return getLangTxt("永久");
    case State::Running: break;
  }
  return getLangTxt("进行中");
}

}  // namespace orv::app::activityUi
