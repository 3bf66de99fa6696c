/*
 * Holds the tower's floor table, computed by rule from the floor number, and the file names for
 * floor pictures, digits and statues. The lookups share one table that rows() builds on first use
 * and keeps for the rest of the run, so row pointers stay valid. Floor numbers start at 1 and
 * array slots at 0.
 */
#include "app/uitab/climbTower/config/TowerFloorCon.h"

#include <array>

namespace orv::app::TowerFloorCon {

namespace {

constexpr int kAllFloors = 16;

// Odd floors draw art set 1, even floors set 2; only floors 2 and 6 take the
// second wall of set 2. Floor 15 is the top, floor 16 the closed one above.
TowerFloorRow makeRow(int index, std::string statue) {
  // For example, floor 6 with statue "3" is even, so it gets floor_2.png, wall_2_1.png and the
  // normal status; floor 15 is odd and gets wall_1.png and the top status.
  const bool odd = index % 2 == 1;
  const std::string set = odd ? "1" : "2";
  TowerFloorRow row;
  row.index = index;
  row.floorStatus = index == 15 ? kTop : index == kAllFloors ? kNoOpen : kNormal;
  row.wallImg = odd ? "wall_1.png" : (index == 2 || index == 6) ? "wall_2_1.png" : "wall_2_2.png";
  row.floorImg = "floor_" + set + ".png";
  row.stairsBack = "stairs_" + set + "_back.png";
  row.stairFront = "stairs_" + set + "_front.png";
  row.columnBack = "column_" + set + "_back.png";
  row.columnFront = "column_" + set + "_front.png";
  row.stairStatueType = std::move(statue);
  return row;
}

const std::array<TowerFloorRow, kAllFloors>& rows() {
  static const std::array<TowerFloorRow, kAllFloors> kRows = [] {
    std::array<TowerFloorRow, kAllFloors> r;
    for (int i = 1; i <= kAllFloors; ++i) {
      const char* statue = (i == 3 || i == 4) ? "2" : i == 6 ? "3" : "1";
      r[static_cast<size_t>(i - 1)] = makeRow(i, statue);
    }
    return r;
  }();
  return kRows;
}

// Floor 3 with type "2" and "_back.png" gives "stairs_1_statue_2_back.png". The result is a bare
// file name, so the caller has to put getImgPath() in front.
std::string statueName(int floorIndex, std::string_view statueType, const char* half) {
  std::string name = floorIndex % 2 != 0 ? "stairs_1_statue_" : "stairs_2_statue_";
  name += statueType;
  name += half;
  return name;
}

}  // namespace

const TowerFloorRow* getFloorDataById(int id) {
  if (id < 1 || id > kAllFloors) return nullptr;
  return &rows()[static_cast<size_t>(id - 1)];
}

// Found by status instead of a constant, so it follows the table if the top floor moves.
int getFloors() {
  for (const TowerFloorRow& row : rows())
    if (row.isTop()) return row.index;
  return 1;
}

int getAllFloors() { return static_cast<int>(rows().size()); }

const std::string& getImgPath() {
  static const std::string kPath = "res/uitab/uiClimbTower/textures/";
  return kPath;
}

std::string getFloorNumImg(int digit) { return getImgPath() + std::to_string(digit) + ".png"; }

std::string getFloorNumImg2(int digit) { return getImgPath() + "num2/" + std::to_string(digit) + ".png"; }

std::string getStairsStatueBack(int floorIndex, std::string_view statueType) {
  return statueName(floorIndex, statueType, "_back.png");
}

std::string getStairsStatueFront(int floorIndex, std::string_view statueType) {
  return statueName(floorIndex, statueType, "_front.png");
}

}  // namespace orv::app::TowerFloorCon
