#pragma once
// The mystery shop's records as the server sends them: the player's shop
// record (the merchant's grid shop, its soul branch and the stay), the
// guard's record and the guard's heroes, read through the checked field
// reader. A wrong-typed field reads as absent and the rest applies; a cell
// without goods is skipped.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orv::app {

inline constexpr std::size_t kMaxShopCells = 64;
inline constexpr std::size_t kMaxGuardHeroes = 32;

// Which shop a cell list belongs to; the two use different key names on the
// wire ({GoodsIf, Discnt, SelOutSt, ActvtyFlag} and {GoodIf, Discount, SelOutSt}).
enum class ShopKind { Grid, SoulBranch };

struct ShopCell {
  int ID = 0;             // goods id
  int64_t Num = 0;        // goods count of the cell
  double Discnt = 1;      // price factor, 1 = full price
  int SelOutSt = 1;       // 1 on sale, 0 sold out
  int ActvtyFlag = 0;     // 1 = activity goods (grid shop only)
  bool operator==(const ShopCell&) const = default;
};

struct ShopGrid {
  std::vector<ShopCell> ItemInfo;  // grid order; cell index = position + 1
  int64_t Num = 0;
  int64_t RefrNum = 0;  // paid refreshes bought today
};

struct ShopIf {
  ShopGrid MShopData;
  ShopGrid HCShopData;
  std::optional<int64_t> FirstRefrT;  // server time of the arrival; none: no visit
  int64_t StayTime = 0;
  int64_t TrgrType = 0;
  int64_t MShopIdx = 0;  // the guard term this player last challenged
  int64_t GdFlag = 0, RVGNum = 0, RVGState = 0;
};

// One monster of an instance's monster info.
struct InsMonsterEntry {
  int ID = 0;
  int ModelID = 0;
  std::string Name_CN, Name_EN;
  bool operator==(const InsMonsterEntry&) const = default;
};

struct GuardHero {
  int HeroID = 0;
  std::optional<int> FmtIdx;  // slot 1 to 9 of a player guard's grid
  int Lvl = 0, Color = 0, Star = 0;
  bool Boss = false;                   // the monster team's boss
  std::optional<InsMonsterEntry> Data;  // the monster team's entry of the monster info
  std::optional<int> monsterID;         // = HeroID for the monster team
  bool operator==(const GuardHero&) const = default;
};

struct GuardPublicIf {
  int64_t GdPID = 0;  // 0 = the merchant's monster team
  int64_t LastGdPID = 0;
  int64_t MShopIdx = 0;
  int64_t GdStartT = 0;
  int64_t GdTime = 0;
  int64_t EncCoin = 0, EncGold = 0;
  std::vector<GuardHero> HeroLst;
  int64_t HeroNum = 0;  // HeroFmt.Num
};

struct GuardBaseIf {
  int64_t MID = 0;
  std::string Nickname;
  int64_t Lvl = 0;
  std::string UnionNi;
  int64_t UnionID = 0;
};

struct GdPlayerIf {
  GuardPublicIf PublicIf;
  GuardBaseIf BaseIf;
};

// ---- readers (every fault of a record in one log line) ----
ShopIf readShopIf(const nlohmann::json& shopIf);
ShopGrid readShopGrid(const nlohmann::json& grid, ShopKind kind, const char* what);
// A cell; none when it carries no goods.
std::optional<ShopCell> readShopCell(const nlohmann::json& cell, ShopKind kind, const char* what);
std::vector<ShopCell> readShopCells(const nlohmann::json* list, ShopKind kind, const char* what);
GdPlayerIf readGdPlayerIf(const nlohmann::json& record);
GuardBaseIf readGuardBaseIf(const nlohmann::json& baseIf);
std::vector<GuardHero> readGuardHeroes(const nlohmann::json* list, const char* what);

// The wire form of a cell (for the screens and the development server).
nlohmann::json toJson(const ShopCell& cell, ShopKind kind);

}  // namespace orv::app
