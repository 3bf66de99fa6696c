/*
 * Fills and reads two fixed tables, one from a speaker's id to a Chinese title, the other from a
 * building's name to a pair of scroll sides. Both stay empty until their init() has run, and a
 * lookup that finds no entry answers with a default instead of failing.
 */
#include "app/guide/GuideCast.h"

#include "app/common/LangM.h"

namespace orv::app {

void GuideCastTitles::init() {
  // Id 17 has no title: that portrait speaks unnamed.
  titles_ = {
      {1, "布兰队长"},  {2, "侦察兵莉拉"},  {3, "铁匠戈姆"},    {4, "医师艾薇"},    {5, "学者奥林"},  {6, "弓手塔莎"},
      {7, "商人佩克"},  {8, "守卫哈洛"},    {9, "驿使芬恩"},    {10, "老船长维德"}, {11, "矿工杜格"}, {12, "塔灵瑟琳"},
      {13, "祭司米拉"}, {14, "铸剑师卡尔"}, {15, "驯兽师露娜"}, {16, "书记员波比"}, {18, "暗影头目"}, {19, "沼泽巫婆"},
      {20, "石像守卫"}, {21, "行脚商人"},   {22, "灰狼首领"},   {23, "神秘旅人"},
  };
}

std::string GuideCastTitles::title(int npcID) const {
  auto it = titles_.find(npcID);
  // The stored Chinese text is what the language lookup receives, so rewording a title above also
  // changes what is looked up.
  return it == titles_.end() ? std::string() : getLangTxt(it->second);
}

void MainCityCrossTable::init() {
  sides_.clear();
  sides_["union"] = {"left", "top"};
  for (const char* name : {"lifestream", "ladder", "dixiakuangxue", "quartermaster", "tower"})
    sides_[name] = {"right", "bottom"};
  for (const char* name : {"privateShop", "speinsmid"}) sides_[name] = {"left", "bottom"};
}

std::pair<std::string, std::string> MainCityCrossTable::sides(const std::string& name) const {
  auto it = sides_.find(name);
  return it == sides_.end() ? std::pair<std::string, std::string>{"left", "bottom"} : it->second;
}

}  // namespace orv::app
