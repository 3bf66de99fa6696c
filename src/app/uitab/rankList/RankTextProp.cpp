/*
 * Holds the two text tables of the leaderboard and picks one by mode. Each table is built on first
 * use and lives until the program ends, so the returned reference stays valid.
 */
#include "app/uitab/rankList/RankTextProp.h"

namespace orv::app::rankTextProp {

namespace {

// The sky arena opens to players of level 30 and above, so its board does too.
constexpr int kRankTextSkyLvl = 30;

// Row order matters: row j of a key is class j + 1, and the controller picks the board by that
// number. For key 1 the fourth row is class 4, the sky board, which a level 29 player gets no
// button for and a level 30 player does.
const RankTextTable& rankTextCategories() {
  static const RankTextTable table = {
      {
          {"竞技场排行", "我的排名", "防守战力", "竞技场", std::nullopt},
          {"无双排名", "我的排名", "排名奖励", "无双排名", std::nullopt},
          {"无双积分", "我的排名", "我的积分", "无双积分", std::nullopt},
          {"天空竞技场", "区内排名", "我的占比", "天空竞技场", kRankTextSkyLvl},
      },
      {
          {"英雄总战力", "我的排名", "总战力", "总战力", std::nullopt},
          {"最强英雄", "我的排名", "战力", "最强英雄", std::nullopt},
      },
      {{"守店周排行", "我的排名", "守店累计", "守店收益", std::nullopt}},
      {{"公会周活跃", "公会排名", "周活跃度", "公会活跃", std::nullopt}},
      {{"助战封印", "我的排名", "封印数", "封印数", std::nullopt}},
      {{"领主伤害", "我的排名", "累计伤害", "累计伤害", std::nullopt}},
      {{"公会副本伤害", "我的排名", "单次伤害", "单次伤害", std::nullopt}},
  };
  return table;
}

const RankTextTable& rankTextRecharge() {
  static const RankTextTable table = {
      {{"公会累计充值", "公会排名", "累计钻石", "公会", std::nullopt}},
      {{"成员累计充值", "我的排名", "累计钻石", "成员", std::nullopt}},
      {{"全服累计充值", "我的排名", "累计钻石", "全服", std::nullopt}},
  };
  return table;
}

}  // namespace

const RankTextTable& getProp(int rtype) { return rtype == 2 ? rankTextRecharge() : rankTextCategories(); }

}  // namespace orv::app::rankTextProp
