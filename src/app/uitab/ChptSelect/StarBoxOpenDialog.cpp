/*
 * Specialises the box dialog for star rewards: it adds a hint and a close button when the box
 * cannot be claimed, draws a title between two mirrored ornaments, and lists the rewards. The
 * rewards come from the EncInfo array of the dialog's data; each one becomes a row in the list and
 * a record in upataResData_.
 */
#include "app/uitab/ChptSelect/StarBoxOpenDialog.h"

#include <algorithm>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineSliceParams.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace engine;

namespace {

// A missing key or a value that does not convert to a whole number counts as 0.
int64_t wholeOf(const nlohmann::json& rec, const char* key) {
  return rec.contains(key) ? platform::intValue(rec[key]).value_or(0) : 0;
}

}  // namespace

StarBoxOpenDialog::StarBoxOpenDialog(nlohmann::json encIf, std::weak_ptr<UIControl> uiC)
    : LiveBoxOpenDialog(std::move(encIf), std::move(uiC)) {}

std::shared_ptr<StarBoxOpenDialog> StarBoxOpenDialog::create(nlohmann::json encIf, std::weak_ptr<UIControl> uiC) {
  return make<StarBoxOpenDialog>(std::move(encIf), std::move(uiC));
}

void StarBoxOpenDialog::doInit(Action onSure, Action onClose, int state) {
  LiveBoxOpenDialog::doInit(std::move(onSure), std::move(onClose), state);
  // The base class has already set up the dialog for every state; only a box that is not claimable
  // gets the hint and the close button.
  if (state == kClaimable) return;
  showInfo(getLangTxt("需要章节全三星通关领取"));
  addCloseBtn();
}

void StarBoxOpenDialog::createTitle() {
  auto* plate = titleImg();
  // Without a plate nothing is made, and title_, left_ and right_ stay as they were.
  if (!plate) return;
  LabelParams lp;
  lp.text = getLangTxt("章节完美通关奖励");
  lp.size = kTitleSize;
  title_ = MyLabel::newOutline(lp);
  left_ = ui::ImageView::create(kOrnament);
  right_ = ui::ImageView::create(kOrnament);
  left_->setFlippedX(true);
  const float w = left_->getContentSize().width * kOrnamentScale;
  // Room for both ornaments, their gaps and 8 spare units: an ornament 30 wide with a gap of 5
  // gives 78.
  const float beside = 2 * (w + kOrnamentGap) + 8;
  // The plate's picture holds a few characters between the ornaments: it
  // is stretched to the title at its size, up to the panel's width less the
  // close button's corner, so that the title is read whole; a title longer
  // than that is drawn smaller.
  const float widest = mainPanel() ? mainPanel()->getContentSize().width - 2 * kPlateMargin : 0;
  const float wanted = title_->getContentSize().width + beside;
  const Size picture = plate->getContentSize();
  // This also keeps std::clamp valid, as its lower bound must not exceed the upper one. Without a
  // main panel widest is 0 and the plate keeps its size. For a 250 picture and a limit of 500, a
  // wanted 378 is used as it is and a wanted 600 becomes 500.
  if (widest > picture.width) {
    plate->setScale9Enabled(true);
    plate->setCapInsets(nineSliceCentre(plate->getTexture().size, kPlateInset, 1));
    // Must come before the size is set, or the plate would keep following its picture's size.
    plate->ignoreContentAdaptWithSize(false);
    plate->setContentSize({std::clamp(wanted, picture.width, widest), picture.height});
  }
  const Size p = plate->getContentSize();
  title_->setPosition(p.width / 2, p.height / 2);
  plate->addChild(title_, 1);
  // A plate of 500 with 78 beside leaves 422 for the title; the floor of 1 keeps the width
  // positive on a very narrow plate.
  title_->setFitWidth(std::max(1.0f, p.width - beside));
  // Measured after the fit, so the ornaments sit against the title as drawn, not at its full
  // length.
  const float half = title_->getContentSize().width / 2;
  for (const auto& o : {left_, right_}) {
    o->setAnchorPoint({0.5f, 0.5f});  // set by its centre, beside the title
    o->setScale(kOrnamentScale);
    plate->addChild(o, 1);
  }
  left_->setPosition(p.width / 2 - half - kOrnamentGap - w / 2, p.height / 2);
  right_->setPosition(p.width / 2 + half + kOrnamentGap + w / 2, p.height / 2);
}

void StarBoxOpenDialog::showContent() {
  auto* list = lvContent();
  const nlohmann::json& d = data();
  auto it = d.find("EncInfo");
  // No list, or no EncInfo array, means no rows and no reward records.
  if (!list || it == d.end() || !it->is_array()) return;
  for (const auto& rec : *it) {
    // Entries that are not objects are skipped in both places, so rows and records stay in step.
    if (!rec.is_object()) continue;
    const int kind = static_cast<int>(wholeOf(rec, "ID"));
    const int64_t goods = wholeOf(rec, "Param2");
    const int64_t count = wholeOf(rec, "Param1");
    list->pushBackCustomItem(createContentItemByID(goods, kind, count));
    // An item is recorded afresh with just these three fields, so its count from Param1 is shown
    // in the row but not kept here. Other kinds keep their whole record.
    if (kind == ERK_Item)
      upataResData_.push_back({{"ID", ERK_Item}, {"Param2", goods}, {"CurValue", wholeOf(rec, "CurValue")}});
    else
      upataResData_.push_back(rec);
  }
}

}  // namespace orv::app
