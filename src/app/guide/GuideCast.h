#pragma once
// The tutorial's speakers and the main city's scroll before a building is
// pointed at: two small tables the step display reads.
#include <map>
#include <string>
#include <utility>

namespace orv::app {

// NPC id -> title (the Chinese text, shown through the text lookup). Ids 1
// to 6 are the team that leads the player through the first days.
class GuideCastTitles {
 public:
  // Fills the table (again).
  void init();
  // The title in the build's language; "" for an id without one.
  std::string title(int npcID) const;
  bool has(int npcID) const { return titles_.count(npcID) > 0; }
  size_t size() const { return titles_.size(); }

 private:
  std::map<int, std::string> titles_;
};

// Main-city target name -> the sides the city is scrolled to (horizontal,
// then vertical) so that the building is in sight.
class MainCityCrossTable {
 public:
  void init();
  // Every name without an entry is scrolled to the left and the bottom.
  std::pair<std::string, std::string> sides(const std::string& name) const;

 private:
  std::map<std::string, std::pair<std::string, std::string>> sides_;
};

}  // namespace orv::app
