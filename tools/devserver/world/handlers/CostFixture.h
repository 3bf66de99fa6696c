#pragma once
// The recharge fixture (recharge.json): a recharge of one catalogue item
// made outside this server (the server takes no payment), which the control
// path's `recharge ACCOUNT` applies and announces:
//
//   {"PID": 9, "GiveGold": 6000,
//    "VipIf": {"VipLvl": 6, "VipExp": 3150, "MCRcEndT": 0, "BuyNum": [{"PID": 9, "ResetFlag": 2}],
//              "VipBagLst": [1], "RcGoldSum": 3150}}
//
// PID must be an item of vipbuyprop; VipLvl must be the level VipExp reaches
// by viplevelprop.
#include <nlohmann/json.hpp>
#include <string>

namespace orv::devserver {

// "" when the fixture passes, else the fault (without the file name).
std::string checkRechargeFixture(const nlohmann::json& fixture);

}  // namespace orv::devserver
