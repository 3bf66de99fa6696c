/*
 * Reads a row's reward entries out of server JSON and builds a horizontal strip showing them as
 * icons with signs between. The two halves meet only in EncRecord: the strip takes finished
 * records and never sees the JSON. Building has an order: create makes the optional backdrop and
 * the list, the add calls push one holder per item while summing the width and tracking the
 * greatest height, and finish centres the items once they are all in. The width and height totals
 * are kept by append, so they can be read before finish.
 */
#include "app/uitab/activity/content/base/ActRewardStrip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/models/ServerFields.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {
// A strip draws at most this many rewards; the rest of a longer list is logged.
constexpr std::size_t kMaxStripRewards = 30;
}  // namespace

std::optional<std::vector<EncRecord>> readRewardEntries(const nlohmann::json& encIf, const char* what) {
  if (!encIf.is_object()) return std::nullopt;
  ServerFieldReader r(what);
  const nlohmann::json* list = r.list(encIf, "EncInfo", kMaxStripRewards);
  if (!list) {
    r.logFaults();
    return std::nullopt;
  }
  std::vector<EncRecord> out;
  for (const nlohmann::json& entry : *list) {
    if (!entry.is_object()) {
      r.fault("EncInfo", "an entry that is no record");
      continue;
    }
    EncRecord rec;
    // A number the reader does not yield becomes 0 and the record is still kept, so an entry
    // holding nothing but an ID of 5 comes out as ID 5 with both params 0.
    rec.ID = static_cast<int>(r.whole(entry, "ID", 0, 1'000'000).valueOr(0));
    rec.Param1 = r.whole(entry, "Param1", 0, INT64_MAX).valueOr(0);
    rec.Param2 = r.whole(entry, "Param2", 0, INT64_MAX).valueOr(0);
    // Assigned only when the entry carries it, so that the default of EncRecord stands otherwise.
    if (auto use = r.whole(entry, "UseIconType", 0, 100); use.present()) rec.UseIconType = static_cast<int>(*use.value);
    out.push_back(rec);
  }
  r.logFaults();
  return out;
}

ActRewardStrip::ActRewardStrip(Params params) : params_(std::move(params)) {}

std::shared_ptr<ActRewardStrip> ActRewardStrip::create(Params params) {
  auto strip = make<ActRewardStrip>(std::move(params));
  // Read from the strip's own params, as the argument has been moved from by now.
  const Size size{strip->params_.width, strip->params_.height};
  strip->setContentSize(size);
  strip->setClippingEnabled(true);
  if (strip->params_.backdrop) {
    strip->backdrop_ = ui::ImageView::create(*strip->params_.backdrop);
    strip->backdrop_->setScale9Enabled(true);
    // Turned off so that the image takes the size set next instead of its texture's size.
    strip->backdrop_->ignoreContentAdaptWithSize(false);
    strip->backdrop_->setContentSize(size);
    strip->backdrop_->setAnchorPoint({0.5f, 0.5f});
    strip->backdrop_->setPosition({size.width / 2, size.height / 2});
    strip->backdrop_->setOpacity(strip->params_.backdropOpacity);
    strip->addChild(strip->backdrop_);
  }
  strip->list_ = ui::ListView::create();
  strip->list_->setDirection(ui::ScrollView::Direction::Horizontal);
  strip->list_->setBounceEnabled(true);
  strip->list_->setContentSize(size);
  strip->list_->setAnchorPoint({0, 0});
  strip->list_->setPosition({0, 0});
  strip->addChild(strip->list_);
  return strip;
}

EncImg& ActRewardStrip::addIconOfHeight(const EncRecord& rec, float height) { return addIcon(rec, height, 1); }
EncImg& ActRewardStrip::addIconScaled(const EncRecord& rec, float scale) { return addIcon(rec, std::nullopt, scale); }

EncImg& ActRewardStrip::addIcon(const EncRecord& rec, std::optional<float> height, float scale) {
  EncImgOptions opts;
  opts.hideInfoArrow = true;
  auto icon = EncImg::create(rec, true, nullptr, true, true, opts);
  const Size natural = icon->getContentSize();
  // Derived from the unscaled height: an icon 120 high asked to be 60 gets 0.5, and its width
  // shrinks alike. An icon of zero height keeps scale 1 instead of dividing by zero.
  if (height) scale = natural.height > 0 ? *height / natural.height : 1.0f;
  icon->setScale(scale);
  icon->setAnchorPoint({0, 0});
  icon->setPosition({0, 0});
  icons_.push_back(icon);
  // The content size leaves the scale out, so the drawn size is worked out here: 120 by 120 at 0.5
  // takes 60 by 60 in the list.
  append(icon, {natural.width * scale, natural.height * scale});
  return *icon;
}

ui::Text& ActRewardStrip::addSign(const std::string& sign) {
  auto label = MyLabel::newOutline(sign, kSignFont, Color3B::white());
  label->setAnchorPoint({0, 0});
  label->setPosition({0, 0});
  signs_.push_back(label);
  append(label, label->getContentSize());
  return *label;
}

void ActRewardStrip::append(const NodePtr& item, Size size) {
  // Each item stands in a holder of its drawn size, so that the list lines
  // up scaled icons and plain labels alike.
  auto holder = ui::Layout::create();
  holder->setContentSize(size);
  holder->addChild(item);
  list_->pushBackCustomItem(holder);
  // A plain sum with no gaps counted: two icons 60 wide and a sign 20 wide give 140.
  contentW_ += size.width;
  tallest_ = std::max(tallest_, size.height);
}

// Items added after this call keep their own holder height and stand at the bottom until it runs
// again. Running it twice does no harm, since the heights are read from the children and not from
// the stretched holders.
void ActRewardStrip::finish() {
  // Items of different heights stand centred on the strip's middle line.
  const float h = params_.height;
  for (const auto& item : list_->getItems()) {
    const Size s = item->getContentSize();
    item->setContentSize({s.width, h});
    for (const auto& child : item->getChildren()) {
      // In a strip 80 high, an icon 120 high at scale 0.5 is drawn 60 high and goes to y 10. An
      // item taller than the strip gets a negative y, so the clipping cuts it evenly above and
      // below.
      const float drawnH = child->getContentSize().height * child->getScaleY();
      child->setPosition({0, (h - drawnH) / 2});
    }
  }
  list_->refreshView();
}

}  // namespace orv::app::activityUi
