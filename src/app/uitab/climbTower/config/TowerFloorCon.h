#pragma once
// The tower map's floors, built once and never changed: floors 1 to 15 are
// playable (15 the top, without stairs), floor 16 a closed floor drawn above
// it. Odd and even floors use two art sets. Row fields and the statue names
// are file names in the tower's image folder (getImgPath()); the digit
// lookups give full paths. Rows are handed out by reference; the map keeps
// its own link to the floors it builds, so the rows stay constant.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app {

struct TowerWallThing {
  std::string path;
  float scale = 1;
  float x = 0, y = 0;
};

struct TowerFloorRow {
  int index = 0;            // the floor, 1 to 16 (its position in the table)
  std::string floorStatus;  // "normal", "top" or "noOpen"
  std::string wallImg;
  std::string floorImg;
  std::string stairsBack;
  std::string stairFront;
  std::string columnBack;
  std::string columnFront;
  std::string stairStatueType;  // "1", "2" or "3"
  std::vector<TowerWallThing> wallThings;

  bool isTop() const { return floorStatus == "top"; }
  bool isNoOpen() const { return floorStatus == "noOpen"; }
};

namespace TowerFloorCon {

inline constexpr const char* kNormal = "normal";
inline constexpr const char* kTop = "top";
inline constexpr const char* kNoOpen = "noOpen";

// The row of floor `id`; null outside 1 to 16.
const TowerFloorRow* getFloorDataById(int id);
// The playable floors: the first "top" row's index (15), or 1 when no row is "top".
int getFloors();
// The floors the map draws: 16.
int getAllFloors();
// "res/uitab/uiClimbTower/textures/".
const std::string& getImgPath();
// The full path of a floor-number digit, in the first and the second style.
std::string getFloorNumImg(int digit);
std::string getFloorNumImg2(int digit);
// The stair statue's halves: "stairs_<1 odd | 2 even>_statue_<type>_back.png" / "_front.png".
std::string getStairsStatueBack(int floorIndex, std::string_view statueType);
std::string getStairsStatueFront(int floorIndex, std::string_view statueType);

}  // namespace TowerFloorCon
}  // namespace orv::app
