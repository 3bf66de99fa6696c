/*
 * Builds a confirm box whose text, buttons and action all follow from one kind number. create()
 * checks the number, stores it, lets fill() compose the body from coloured runs, and then reduces
 * the notices to a single centred button. Names come from the caller's data or from the rob target
 * held by the mine model. A finished tap on the confirm button leads through virtualSureEvent() to
 * act(), which sends a request or posts a bus event, once in the life of a box.
 */
#include "app/uitab/mine/mineDialogBox.h"

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/MineEvents.h"
#include "app/models/mine/MineM.h"
#include "app/models/mine/MineRequests.h"
#include "app/props/minebaseprop.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/common/text/RunAttr.h"
#include "app/uitab/mine/UIMineController.h"
#include "base/Log.h"

namespace orv::app {
namespace {

constexpr float kLineGap = 40;
constexpr const char* kEnergyIcon = "res/uitab/uiMine/textures/energy.png";
constexpr engine::Color3B kOrangeRed{255, 69, 0};
constexpr float kGiveUpSize = 22, kFullSize = 19, kTimeOutSize = 21, kTakenSize = 19;

// The nickname at `i` of a list sent by the assist screen; empty when there
// is none or it is not a text.
std::string nickAt(const nlohmann::json& data, std::size_t i) {
  // A bare text is taken as a list of one, so a caller with a single name may pass it without an
  // array.
  if (data.is_string() && i == 0) return data.get<std::string>();
  if (!data.is_array() || i >= data.size() || !data[i].is_string()) return {};
  return data[i].get<std::string>();
}

// The owner of the rob target: the nickname of its first slot entry.
std::string robOwnerName() {
  if (!mineM) return {};
  const nlohmann::json& info = mineM->getPlunderMine().MineInfo;
  // In this JSON library find() on a value that is not an object gives end(), so a malformed
  // record falls out at these checks and the name is simply empty. The same holds for `first`
  // below.
  const auto lst = info.find("MinePLst");
  if (lst == info.end() || !lst->is_array() || lst->empty()) return {};
  const nlohmann::json& first = (*lst)[0];
  const auto pif = first.find("PlayerIf");
  if (pif == first.end() || !pif->is_object()) return {};
  const auto nick = pif->find("Nickname");
  return nick != pif->end() && nick->is_string() ? nick->get<std::string>() : std::string();
}

}  // namespace

int64_t mineDialogBox::energyPrice(int64_t bought) {
  const std::optional<double> price = props::minebaseprop().buyEnergyCost(static_cast<double>(bought));
  // No table entry, a negative price or one above 1e12 gives 0. The upper limit lies far below
  // what int64_t holds, so the cast of an accepted price fits; a fraction is cut off, 12.9
  // becoming 12.
  if (!price || *price < 0 || *price > 1e12) return 0;
  return static_cast<int64_t>(*price);
}

std::shared_ptr<mineDialogBox> mineDialogBox::create(std::function<void()> onOpen, std::function<void()> onClose,
                                                     std::weak_ptr<UIControl> uiC, int kind, nlohmann::json data) {
  // The range test relies on the kinds being numbered without gaps from kBuyEnergy to kSlotTaken.
  // A kind added at the end has to move the upper bound and needs a case in fill().
  if (kind < kBuyEnergy || kind > kSlotTaken) {
    logError("mineDialogBox: kind %d is not known; no dialog", kind);
    return nullptr;
  }
  auto d = engine::make<mineDialogBox>(std::move(onOpen), std::move(onClose), std::move(uiC));
  // The kind has to be stored before fill(), which picks the text by it; with the initial 0 the
  // body would stay empty.
  d->kind_ = kind;
  d->fill(data);
  d->virtualInit();
  // This comparison depends on the numbering as well: the kinds above kGiveUpRob are the notices,
  // which offer no choice. The two other buttons are hidden and also made deaf to touches.
  if (kind > kGiveUpRob) {
    // A notice: the confirm button alone, in the middle.
    d->cBtn()->setVisible(false);
    d->cBtn()->setTouchEnabled(false);
    d->closeBtn()->setVisible(false);
    d->closeBtn()->setTouchEnabled(false);
    setPosX(*d->sBtn(), kPlateWidth / 2);
  }
  return d;
}

void mineDialogBox::fill(const nlohmann::json& data) {
  const auto body = dbColor::kBody;
  switch (kind_) {
    case kBuyEnergy: {
      // One count feeds both the price and the bought-today line, so the two agree. Without the
      // model it is 0, which shows the price of the first purchase.
      const int64_t bought = mineM ? mineM->getBuyENum() : 0;
      addRun(getLangTxt("本次可以购买"), body);
      ImageAttr energy;
      energy.path = kEnergyIcon;
      energy.scale = 1.0f;
      text().addHorizontalImageItem(energy, std::nullopt);
      addRun(std::to_string(props::minebaseprop().getProp().GiveEnergyNum), kOrangeRed);
      addLine(getLangTxt("需要花费") + ": ", body, kLineGap);
      addPrice(textureProp::gold, std::to_string(energyPrice(bought)));
      addBoughtToday(std::to_string(bought), body);
      break;
    }
    case kGiveUpRob:
      // The English text is one short question that leaves out the owner, so the rob target is not
      // looked up for it.
      if (buildLanguageIs("en")) {
        addRun("Search for other mines?", dbColor::kRed, false, kGiveUpSize);
        break;
      }
      addRun(getLangTxt("您当前正在攻打"), body, false, kGiveUpSize);
      // The name is read when the box is built and stays as it is if the target changes later.
      // With no readable target the run is empty and the sentence stands without a name.
      addRun(robOwnerName(), dbColor::kGreen, false, kGiveUpSize);
      addRun(getLangTxt("的宝藏"), body, false, kGiveUpSize);
      addLine(getLangTxt("确定放弃当前的攻占进度") + langMarks("？"), body, kLineGap, false, kGiveUpSize);
      addLine(getLangTxt("是否继续？") + "  ", body, kLineGap, false, kGiveUpSize);
      break;
    case kMineFull:
      // Entries 0, 1 and 2 are woven into one sentence: the first found the mine, the other two
      // filled it. A missing entry leaves an empty run and does not stop the box.
      addRun(nickAt(data, 0), dbColor::kGreen, false, kFullSize);
      addRun(getLangTxt("开采的宝藏已经被"), body, false, kFullSize);
      addLine(nickAt(data, 1), dbColor::kGreen, kLineGap, false, kFullSize);
      addRun(getLangTxt("和"), body, false, kFullSize);
      addRun(nickAt(data, 2), dbColor::kGreen, false, kFullSize);
      addRun(getLangTxt("一起开采了"), body, false, kFullSize);
      addLine(getLangTxt("您错过了这次机会") + langMarks("！"), body, kLineGap, false, kFullSize);
      break;
    case kMineTimeOut:
      addRun(nickAt(data, 0), dbColor::kGreen, false, kTimeOutSize);
      addRun(getLangTxt("开采的宝藏时间已经结束"), body, false, kTimeOutSize);
      addLine(getLangTxt("您错过了这次机会") + langMarks("！"), body, kLineGap, false, kTimeOutSize);
      break;
    case kSlotTaken:
      if (!buildLanguageIs("en")) {
        // Written in the Chinese build's own words, not looked up.
        addRun("此处开采的宝藏位置已经被", body, false, kTakenSize);
        addLine(nickAt(data, 0), dbColor::kGreen, kLineGap, false, kTakenSize);
        addRun("抢先开采了", body, false, kTakenSize);
        addLine("您需要重新选择矿穴", body, kLineGap, false, kTakenSize);
        break;
      }
      // In this build the taker's name follows the words about the taking, while the Chinese
      // sentence above puts it before them, hence two separate sequences.
      addRun("Treasures hiding in this mine", body, false, kTakenSize);
      addLine(getLangTxt("were taken by") + "  ", body, std::nullopt, false, kTakenSize);
      addRun(nickAt(data, 0), dbColor::kGreen, false, kTakenSize);
      addLine("Please select another mine", body, kLineGap, false, kTakenSize);
      break;
    default: break;
  }
}

std::string mineDialogBox::shownText() const {
  std::string s;
  for (const auto& placed : text().childs())
    if (auto* piece = dynamic_cast<const BaseLabel*>(placed.node.get())) s += piece->getString();
  return s;
}

void mineDialogBox::act() {
  switch (kind_) {
    case kBuyEnergy: mineReq::sendBuyEnergy(); break;
    case kGiveUpRob:
      // The mine screen may be gone by now; then the view is not switched, but the event and the
      // search request still go out. When it is there, it shows the search before the request is
      // sent.
      if (auto screen = mineUi::mineScreenOf(owner())) screen->showSearch();
      if (ObjNotificationM) ObjNotificationM->postEvent(REMOVE_PLUNDER_MINE);
      mineReq::sendSearchRobPlayer();
      break;
    // The three notices share this branch: confirming one posts the event that closes the assist
    // screen, and nothing is asked of the server.
    default:
      if (ObjNotificationM) ObjNotificationM->postEvent(MINE_ASSIST_CLOSE);
      break;
  }
}

void mineDialogBox::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  // Only a completed touch counts, and acted_ is never set back, so two quick taps on a purchase
  // send one request. The flag is set before act() runs, which also covers a second touch event
  // arriving during the action.
  if (eventType != engine::ui::TouchEventType::Ended || acted_) return;
  acted_ = true;
  if (sBtn()) sBtn()->setTouchEnabled(false);
  act();
}

}  // namespace orv::app
