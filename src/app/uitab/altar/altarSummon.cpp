/*
 * Builds the request body for a summon, checks its reply and pays out its bonus, and makes the
 * text and positions the summon panels draw. These are free functions that keep nothing between
 * calls; lasting effects go to Player or to the nodes passed in. A panel tests a reply with
 * altarReplySucceeded before it lets applyAltarExtEnc touch the player's amounts.
 */
#include "app/uitab/altar/altarSummon.h"

#include <cstdint>
#include <limits>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/BagM.h"
#include "app/models/Decimal.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app::altar {

using namespace engine;

namespace {

const Color3B kAltarRunPlain{255, 255, 255};
const Color3B kAltarRunHighlight{255, 214, 90};
const Color3B kAltarRunDimmed{130, 130, 130};
const Color3B kAltarRunDimmedHighlight{160, 150, 120};
constexpr int64_t kAltarMaxGain = PlayerRecord::kMaxAmount;

}  // namespace

nlohmann::json altarRequestBody() { return {{"Ext", 0}}; }

// An ErrCode that cannot be read counts as failure and is logged under `what`; a readable non-zero
// code returns false with no log here.
bool altarReplySucceeded(const nlohmann::json& reply, const char* what) {
  ServerFieldReader r(what);
  auto code = r.whole(reply, "ErrCode", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  if (!code.present()) {
    r.fault("ErrCode", "absent");
    r.logFaults();
    return false;
  }
  return *code.value == 0;
}

void applyAltarExtEnc(const nlohmann::json& reply) {
  if (!reply.is_object() || !reply.contains("ExtEnc") || reply["ExtEnc"].is_null()) return;
  ServerFieldReader r("summon bonus ExtEnc");
  const nlohmann::json* enc = r.object(reply, "ExtEnc");
  if (!enc) {
    r.logFaults();
    return;
  }
  auto kind = r.whole(*enc, "ID", 1, std::numeric_limits<int32_t>::max());
  auto gain = r.whole(*enc, "Param1", 0, kAltarMaxGain);
  auto goods = r.whole(*enc, "Param2", 0, std::numeric_limits<int32_t>::max());
  // Param2 names the item, so it is required and non-zero only for ERK_Item. Other kinds pass
  // without it and carry 0 onward.
  if (!kind.present() || !gain.present() || (*kind.value == ERK_Item && (!goods.present() || *goods.value == 0))) {
    r.fault("ExtEnc", "not a usable reward record; no bonus applied");
    r.logFaults();
    return;
  }
  r.logFaults();
  if (!Player) return;
  const int erk = static_cast<int>(*kind.value);
  const int64_t param2 = goods.valueOr(0);
  int64_t current = 0;
  if (erk == ERK_Item) current = BagM ? BagM->getNumById(static_cast<int>(param2)) : 0;
  else current = Player->getEncNumByID(erk);
  // Compares by subtraction so that the sum is never formed past the cap: with current at cap - 5
  // and a gain of 10, the total becomes the cap. The gain was read with the range 0 to the cap, so
  // the subtraction cannot go negative.
  const int64_t total = current > kAltarMaxGain - *gain.value ? kAltarMaxGain : current + *gain.value;
  // Param1 stays the full gain even when CurValue was capped.
  Player->setEncourage({{"ID", erk}, {"Param1", *gain.value}, {"Param2", param2}, {"CurValue", total}}, true);
}

engine::Vec2 altarCentreOf(const engine::Node& n) {
  const engine::Size s = n.getContentSize();
  const engine::Vec2 a = n.getAnchorPoint();
  const engine::Vec2 p = n.getPosition();
  // Content size is unscaled, so the offset from anchor to middle is multiplied by the scale: x
  // 10, anchor 0, width 100 and scale 0.85 give 10 + 0.5 * 100 * 0.85 = 52.5.
  return {p.x + (0.5f - a.x) * s.width * n.getScaleX(), p.y + (0.5f - a.y) * s.height * n.getScaleY()};
}

std::string altarBadgeText(double factor) {
  // Rounding to four places drops the double's binary noise before the arithmetic. A factor of
  // 0.85 then gives (1 - 0.85) * 100 = 15 in English and 0.85 * 10 = 8.5 otherwise.
  const Decimal f = Decimal::fromDouble(factor).roundTo(4);
  if (config().isEnglish()) return "-" + ((Decimal::fromInt(1) - f) * int64_t{100}).roundTo(2).toString() + "%";
  return (f * int64_t{10}).roundTo(2).toString() + getLangTxt("折");
}

std::string altarTwoRuns(Node* parent, const std::string& plain, const std::string& highlighted, Vec2 centre,
                         float fontSize, bool dimmed) {
  // The joined text is returned even with nothing to draw on; altarTwin::build keeps it as the
  // slogan when the holder is absent.
  if (!parent) return plain + highlighted;
  auto a = MyLabel::newOutline(plain, fontSize, dimmed ? kAltarRunDimmed : kAltarRunPlain);
  auto b = MyLabel::newOutline(highlighted, fontSize, dimmed ? kAltarRunDimmedHighlight : kAltarRunHighlight);
  // Each run's outline reaches past its box: set box to box, the first's
  // last letter ran into the second's first.
  const float wa = a->getContentSize().width, wb = b->getContentSize().width, gap = 2 * MyLabel::kOutlineWidth;
  const float left = centre.x - (wa + gap + wb) / 2;
  a->setAnchorPoint(Vec2(0, 0.5f));
  b->setAnchorPoint(Vec2(0, 0.5f));
  a->setPosition(left, centre.y);
  b->setPosition(left + wa + gap, centre.y);
  parent->addChild(a, 2);
  parent->addChild(b, 2);
  return plain + highlighted;
}

}  // namespace orv::app::altar
