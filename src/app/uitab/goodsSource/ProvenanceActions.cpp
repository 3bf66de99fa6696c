/*
 * Turns a source kind's code into what the item popups show, and into the action its go button
 * runs. provenanceRowCodes picks the codes, provenanceKind turns one into texts, icon and opening
 * level, and isProvenanceOpen judges that result against the player and the merchant at the moment
 * of the call. goProvenance takes only the code and reads the table row again, so nothing from an
 * earlier ProvenanceKind decides where it leads.
 */
#include "app/uitab/goodsSource/ProvenanceActions.h"

#include "app/MenuM.h"
#include "app/ScreenGlobals.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/privateShop/priShopM.h"
#include "app/props/altarbaseprop.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/vip/costNotEnough.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "base/Log.h"

namespace orv::app {
namespace {

constexpr int kSoulDialogDepth = 122222;

// With no player loaded the level counts as 1, so a kind that opens at level 1 is already open
// then.
int playerLevel() { return Player ? Player->getLvl() : 1; }

// The layer of the current root screen (for the union shops).
ScreenLayerPtr rootScreenLayer() {
  auto controller = screenGlobals().CurUiControler.lock();
  UIControl* uiC = controller ? controller->uiC() : nullptr;
  return uiC ? uiC->getLayer() : nullptr;
}

// Soul summoning wants the altar's VIP level; below it the VIP dialog says so.
void goSoulSummon() {
  // With no player the VIP level counts as 0, so a need above 0 leads to the dialog and not to the
  // altar.
  const int need = props::altarbaseprop().getProp().SoulOpenVipLvl;
  const int64_t vip = Player ? Player->getVipLvl() : 0;
  if (vip < need) {
    logInfo("GoodsProvenance: soul summoning needs VIP %d (the player has %lld)", need, static_cast<long long>(vip));
    auto* scene = runningScene();
    if (!scene) return;
    if (auto dialog = AlterBuyNum::create(need)) scene->addChild(dialog, kSoulDialogDepth);
    return;
  }
  if (MenuM) MenuM->clickAltar();
}

}  // namespace

std::optional<ProvenanceKind> provenanceKind(int code) {
  const props::GoodsProvenanceRow* row = props::goodsprovenanceprop().getProp(code);
  if (!row) return std::nullopt;
  ProvenanceKind k;
  k.code = code;
  k.cn = getLangTxt(row->Text);
  if (!row->Text2.empty()) k.cn += "-" + getLangTxt(row->Text2);
  if (!row->From.empty()) k.fromCN = getLangTxt(row->From);
  if (!row->Img.empty()) k.img = std::string(props::kProvenanceIconDir) + row->Img;
  k.merchant = row->Merchant != 0;
  // A fixed level wins over the feature row, which is read only when OpenLevel is 0. With both at
  // 0 the level stays empty, and isProvenanceOpen then takes a kind other than the merchant's as
  // closed.
  if (row->OpenLevel > 0) k.OpenLevel = row->OpenLevel;
  else if (row->OpenKey > 0) {
    k.OpenLevel = props::buildopenprop().openLevel(row->OpenKey);
    if (!k.OpenLevel)
      logError("GoodsProvenance: source kind %d names feature row %d, which the unlock table lacks; it stays closed",
               code, row->OpenKey);
  }
  k.hasGoEvent = !row->GoEvent.empty();
  return k;
}

// The level itself is included: a kind with OpenLevel 30 is closed at 29 and open at 30.
bool isProvenanceOpen(const ProvenanceKind& kind) {
  if (kind.merchant) return priShopM && priShopM->isOpen();
  return kind.OpenLevel && playerLevel() >= *kind.OpenLevel;
}

std::string provenanceClosedText(const ProvenanceKind& kind) {
  return getLangTxt(kind.merchant ? "神秘商人未到访" : "未开放");
}

std::string provenanceLevelToast(const ProvenanceKind& kind) {
  if (kind.merchant) return getLangTxt("神秘商人未到访");
  // A kind without a level shows a question mark in the number's place. Level 30 gives "战队30等级开放"
  // and then the feature's name.
  return "战队" + (kind.OpenLevel ? std::to_string(*kind.OpenLevel) : std::string("?")) + "等级开放" + kind.fromCN;
}

void goProvenance(int code) {
  const props::GoodsProvenanceRow* row = props::goodsprovenanceprop().getProp(code);
  // Whether the kind is open isn't tested here; that answer comes from isProvenanceOpen, before
  // this call.
  if (!row || row->GoEvent.empty() || !MenuM) return;
  Menu& m = *MenuM;
  const std::string& op = row->GoEvent;
  // A GoArg of 0 means no argument and is passed as a null JSON value. clickShop wants its number
  // wrapped in an object under "type", while the other operations take it bare.
  const nlohmann::json arg = row->GoArg != 0 ? nlohmann::json(row->GoArg) : nlohmann::json();
  if (op == "clickShop") m.clickShop(nullptr, row->GoArg != 0 ? nlohmann::json{{"type", row->GoArg}} : nlohmann::json());
  else if (op == "clickPrivateShop") m.clickPrivateShop(arg);
  else if (op == "clickSignIn") m.clickSignIn(arg);
  else if (op == "clickAltar") {
    if (row->SoulVipGate) goSoulSummon();
    else m.clickAltar();
  } else if (op == "clickUnionShop") m.clickUnionShop(rootScreenLayer(), row->GoArg);
  else if (op == "clickLifestream") m.clickLifestream();
  else if (op == "clickMine") m.clickMine();
  else if (op == "clickInstance") m.clickInstance();
  else if (op == "clickWorldBoss") m.clickWorldBoss();
  else if (op == "clickAreaShop") m.clickAreaShop(row->GoArg);
  else logError("GoodsProvenance: source kind %d names no router operation (%s)", code, op.c_str());
}

std::vector<int> provenanceRowCodes(int64_t goodsId, std::string_view provenance) {
  std::vector<std::string> rejected;
  std::vector<int> codes = props::readProvenanceCodes(provenance, &rejected);
  std::vector<int> rows;
  // The order of the text is kept, so codes 7, 1, 3, 5 become rows 7, 3.
  for (int c : codes)
    if (c != props::GoodsProvenanceProp::kCampaignCode && c != props::GoodsProvenanceProp::kComposeCode)
      rows.push_back(c);
  if (!rejected.empty()) {
    std::string list;
    for (const auto& r : rejected) list += (list.empty() ? "\"" : ", \"") + r + "\"";
    logError("goods %lld: Provenance entries %s are no source kind (1 to 20); skipped", static_cast<long long>(goodsId),
             list.c_str());
  }
  return rows;
}

}  // namespace orv::app
