#pragma once
// The mine requests: one body builder and one sender per request, which the
// model, the mine screens and the line-up send through. The team requests
// turn a 9-slot formation into the server's {HeroID, HirePID} pairs with the
// mine line-up's "next" save form.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "app/models/FmtM.h"
#include "app/models/mine/MineM.h"

namespace orv::app::mineReq {

// The HeroIf of a team request.
nlohmann::json heroIf(const LineUp& fmt);

nlohmann::json extBody();  // {Ext 0}
nlohmann::json newMineBody(int mineType, int timeType, int64_t power, const LineUp& fmt);
nlohmann::json changeFmtBody(int64_t ownIdx, int64_t power, const LineUp& fmt);
nlohmann::json helpMineBody(const MineModel::AssistInfo& at, int64_t power, const LineUp& fmt);
nlohmann::json ownIdxBody(int64_t ownIdx);  // {OwnIdx}
nlohmann::json heroFmtBody(int64_t idx, int64_t playerId);
nlohmann::json rcvEnergyBody(int64_t idx);  // 0: every record
nlohmann::json inviteBody(int type, int64_t ownIdx);  // 1 the union, 2 the friends

// Senders (spinner unless said otherwise). Those of the line-up read the
// model's edited formation and choices.
void sendRecommendHero();
void sendNewMine();                     // quietly refused without a model
void sendChangeMineFmt();               // the mine being changed (getChangeFmtIdx)
void sendHelpMine();                    // the free position taken (getAssistInfo)
void sendGetMineInfo(int64_t ownIdx, bool spinner = true);
void sendGetHeroFmt(int64_t idx, int64_t playerId);
void sendSearchRobPlayer();             // quiet
void sendRcvMineEnc(int64_t ownIdx);
void sendRcvMineRobEnc();
void sendBuyEnergy();
void sendRcvEnergy(int64_t idx);
void sendInvite(int type, int64_t ownIdx);
void sendOpenHm(bool spinner);
void sendGetDefenseMlog(bool spinner);

}  // namespace orv::app::mineReq
