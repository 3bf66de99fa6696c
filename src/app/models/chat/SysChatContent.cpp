/*
 * Turns a system broadcast, a kind number with a JSON record, into coloured text runs in Chinese
 * or English, plus whether it concerns the player and a link to its replay. getSysChatContent
 * checks the message and passes it to getSysMsgContent, which has sysBuildSentence fill a
 * SysSentence and then adds the notice flag and the replay data. SysSentence reads the record's
 * fields, collects runs in order and gathers faults, which are logged once at the end. A field
 * that can't be read loses its own run and leaves the rest of the line standing. Names of heroes,
 * goods and the like come from the property tables, not from the record.
 */
#include "app/models/chat/SysChatContent.h"

#include <charconv>
#include <cmath>

#include "app/TimeEventM.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/config/BuildConfig.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/chat/ChatText.h"
#include "app/models/escort/EscortViewProp.h"
#include "app/models/instance/InsObj.h"
#include "app/models/sky/skyM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/props/achievementprop.h"
#include "app/props/artifactprop.h"
#include "app/props/goodsprop.h"
#include "app/props/heroprop.h"
#include "app/props/ladderrankprop.h"
#include "app/props/monsterprop.h"
#include "app/props/worldbossbaseprop.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

using nlohmann::json;
using Color = SysChatContent::Color;
constexpr Color kSysYellow = SysChatContent::kYellow;
constexpr Color kSysGreen = SysChatContent::kGreen;
constexpr Color kSysRed = SysChatContent::kRed;
constexpr Color kSysCyan = SysChatContent::kCyan;
constexpr Color kSysMagenta{255, 0, 255};
constexpr Color kSysOrange{255, 150, 0};
// 2^53 - 1, the limit up to which a double holds every whole number exactly. valueText relies on
// it when it casts a double to int64_t.
constexpr int64_t kSysMaxId = (int64_t{1} << 53) - 1;
// 2^32 - 1 = 4294967295, the top of the unsigned 32-bit range; it bounds the battle log index.
constexpr int64_t kSysMaxIndex = (int64_t{1} << 32) - 1;

// The colours of the free-PK tiers by tier number.
Color sysTierColor(int rankField) {
  // A tier outside 1 to 5 takes the ordinary yellow, so new table rows still draw.
  switch (rankField) {
    case 1: return {255, 138, 4};
    case 2: return {205, 205, 205};
    case 3: return {255, 240, 0};
    case 4: return {236, 192, 255};
    case 5: return {0, 235, 255};
    default: return kSysYellow;
  }
}

// The text colours of the escort grades.
Color sysEscortColor(int64_t grade) {
  switch (grade) {
    case 1: return {255, 255, 255};
    case 2: return {0, 255, 0};
    case 3: return {2, 186, 255};
    case 4: return {255, 0, 255};
    case 5: return {255, 255, 0};
    default: return kSysYellow;
  }
}

// Indexed by star minus 6, so the order matters. The Chinese texts also serve as the lookup keys
// for getLangTxt in the other language, so changing one changes the key.
const char* const kSysAwakenStages[] = {"觉醒一阶", "觉醒二阶", "觉醒三阶", "觉醒四阶", "觉醒五阶"};

// One sentence in the making, over one record.
class SysSentence {
 public:
  // Keeps a reference to the record, not a copy: the record must outlive the sentence. The kind
  // goes into the reader's name so that a logged fault tells which broadcast it came from.
  SysSentence(const json& rec, bool cn, int64_t type)
      : rec_(rec), cn_(cn), reader_("system broadcast " + std::to_string(type)) {}

  bool cn() const { return cn_; }
  // Handed out as a mutable reference so that the finished runs can be moved out instead of
  // copied.
  std::vector<ChatTextRun>& runs() { return runs_; }

  void text(std::string s, Color c = kSysYellow) {
    ChatTextRun r;
    r.color = c;
    r.str = std::move(s);
    runs_.push_back(std::move(r));
  }
  // A fixed run: the Chinese or the English text.
  void say(const char* zh, const char* en, Color c = kSysYellow) { text(cn_ ? zh : en, c); }

  std::optional<int64_t> id(std::string_view key) {
    // A missing id is no fault here, in contrast to whole() and number(): it merely means that the
    // name gets no link.
    if (!reader_.has(rec_, key)) return std::nullopt;
    return reader_.whole(rec_, key, 1, kSysMaxId).value;
  }
  std::optional<int64_t> whole(std::string_view key, int64_t lo = -kSysMaxId, int64_t hi = kSysMaxId) {
    // A missing field is reported first, then nothing is returned. Callers test the result and
    // leave out the run that depends on it.
    if (!reader_.has(rec_, key)) {
      reader_.fault(key, "missing");
      return std::nullopt;
    }
    return reader_.whole(rec_, key, lo, hi).value;
  }
  std::optional<double> number(std::string_view key, double lo, double hi) {
    if (!reader_.has(rec_, key)) {
      reader_.fault(key, "missing");
      return std::nullopt;
    }
    return reader_.number(rec_, key, lo, hi).value;
  }
  // A short text of the record (a nickname), checked; nothing when it is missing or unreadable.
  std::optional<std::string> name(std::string_view key, size_t maxBytes = kMaxChatNameBytes) {
    // The text is taken as it stands, without Base64 decoding, and then cleaned and capped by
    // cleanChatText.
    const auto it = rec_.find(key);
    if (it == rec_.end() || !it->is_string()) {
      reader_.fault(key, it == rec_.end() ? "missing" : "not a text");
      return std::nullopt;
    }
    auto clean = cleanChatText(it->get_ref<const std::string&>(), maxBytes);
    if (!clean) reader_.fault(key, "too long or not UTF-8");
    return clean;
  }

  // A player's name, linked to the id field when that reads as a player id.
  void player(std::string_view nameKey, std::string_view idKey) {
    // Without a readable name there is no run at all, even if the id is fine. With a name but no
    // valid id the run is plain green text without underline or playerID.
    auto nick = name(nameKey);
    if (!nick) return;
    ChatTextRun r;
    r.color = kSysGreen;
    r.str = std::move(*nick);
    if (const auto pid = id(idKey)) {
      r.underline = true;
      r.playerID = *pid;
    }
    runs_.push_back(std::move(r));
  }
  // A number of the record as text.
  void value(std::string_view key, Color c, std::string suffix = "") {
    // The value passes through valueText, so both whole and fractional numbers show; a string
    // holding digits is reported as a fault instead.
    const auto it = rec_.find(key);
    if (it == rec_.end()) {
      reader_.fault(key, "missing");
      return;
    }
    const auto shown = SysChatContent::valueText(*it);
    if (!shown) {
      reader_.fault(key, "not a number within range");
      return;
    }
    text(*shown + suffix, c);
  }
  void percent(std::string_view key) {
    // Takes a fraction, not a percentage: 0.125 shows as 12.50%. The upper bound of 1e6 keeps
    // percentText far within the range of long long, as 1e6 * 10000 is 1e10.
    if (const auto v = number(key, 0, 1e6)) text(SysChatContent::percentText(*v), kSysRed);
  }

  // Whether the player's own id is the value of one of the fields.
  bool ownIs(std::initializer_list<std::string_view> keys) {
    const int64_t own = Player ? Player->getID() : 0;
    // Without a Player the id is 0, which stands for nobody; no broadcast then counts as the
    // player's own.
    if (own == 0) return false;
    // One match is enough. A missing or unreadable field simply doesn't match and leaves no fault.
    for (auto k : keys)
      if (const auto v = rec_.find(k); v != rec_.end() && platform::intValue(*v, 1, kSysMaxId) == own) return true;
    return false;
  }

  void logFaults() const { reader_.logFaults(); }

 private:
  const json& rec_;
  bool cn_;
  ServerFieldReader reader_;
  std::vector<ChatTextRun> runs_;
};

// A null row gives an empty string, so callers need no test of their own.
std::string sysHeroName(const props::HeroRow* row, bool cn) { return row ? row->Name.pick(cn ? "cn" : "en") : ""; }

// The mystery shop guard's name: its NPC guard in the shop instance's monsters.
std::optional<std::string> sysGuardName(bool cn) {
  // Nothing comes back when the instance names no boss, the boss isn't among its monsters or it
  // has no table row. Each caller picks its own fallback word.
  const ShowMonsterTable monsters = insObjOf(MSHOP_MONSTER_ID, 0).getShowMonster();
  if (!monsters.BossID) return std::nullopt;
  if (const auto* boss = monsters.find(*monsters.BossID))
    if (const auto* row = props::monsterprop().getProp(boss->ID)) return row->Name.pick(cn ? "cn" : "en");
  return std::nullopt;
}

// Builds the sentence of one kind; false when the kind makes no line
// (an achievement without its row).
bool sysBuildSentence(int64_t type, SysSentence& s) {
  // Each case lays down its runs in reading order, and the two languages may order the fields
  // differently. Spaces belong to the fixed texts, so moving a field means checking the blanks on
  // both sides of it. A new kind also needs its entries in getSysMsgContentParams and in the
  // notice switch of getSysMsgContent.
  const bool cn = s.cn();
  const std::string lang = cn ? "cn" : "en";
  switch (type) {
    case 1:
      s.say("竞技场爆发了一场激烈的决斗！", "A fierce battle has just taken place in the arena! ");
      s.player("WinNi", "WinID");
      s.say(" 成功击败了 ", " has defeated ");
      s.player("LoseNi", "LoseID");
      s.say("，成为竞技场巅峰排名第 ", " and has now reached place No.");
      s.value("WinRank", kSysRed);
      s.say(" 名！", "!");
      return true;
    case 2:
      s.player("WinNi", "WinID");
      s.say(" 的队伍在竞技场中击败了 ", "'s squad has defeated ");
      s.player("LoseNi", "LoseID");
      s.say("，连胜了第 ", " and is winning ");
      s.value("WinNum", kSysCyan);
      s.say(" 场已经", " games in a row! The squad is now ");
      s.say("超神了", "godlike", kSysRed);
      s.say("！！拜托有谁去终结他吧！！", "!!");
      return true;
    case 3:
      s.player("WinNi", "WinID");
      s.say(" 的队伍在竞技场中成功", "'s squad has ");
      s.say(" 终结了 ", " ended ", kSysRed);
      s.player("LoseNi", "LoseID");
      s.say(" 的第 ", "'s ");
      s.value("WinNum", kSysCyan);
      s.say(" 场连胜！！成功终结了他的超神之路！！", "-win streak!!!");
      return true;
    case 4: {
      const auto heroId = s.whole("HeroID", 0, kSysMaxId);
      // The hero comes from the table by id. When it isn't found, its star number and name are
      // left out and the fixed words remain.
      const props::HeroRow* hero = heroId ? props::heroprop().getProp(static_cast<int>(*heroId)) : nullptr;
      s.player("Nickname", "PID");
      s.say(" 成功地招募到了 ", " has sucessfully recruited ");
      if (hero) s.text(std::to_string(hero->Star), kSysRed);
      s.say("星 ", "-star ", kSysRed);
      s.say("稀有英雄 ", "hero ");
      Color c = kSysCyan;
      // Just the Chinese line grades the name by RealStar: 5 and 6 magenta, 7 red, others cyan.
      // The English line stays cyan.
      if (cn && hero) c = hero->RealStar == 5 || hero->RealStar == 6 ? kSysMagenta : hero->RealStar == 7 ? kSysRed : kSysCyan;
      if (hero) s.text(sysHeroName(hero, cn), c);
      s.say("！！恭喜这位被灵魂天使眷顾的幸运儿！！", "!! Congratulations!");
      return true;
    }
    case 5: {
      const auto score = s.whole("Score");
      // The record carries a score, and the table turns it into the tier whose name and colour are
      // shown. Without a tier the sentence ends after the fixed words.
      const props::LadderRankRow* tier = score ? props::ladderrankprop().getDesc(*score) : nullptr;
      if (cn) s.text("在线自由PK的战场中，");
      s.player("Nickname", "PID");
      s.say(" 从各路英雄中脱颖而出，成就段位：", " has reached the rank: ");
      if (tier) s.text(tier->FieldName.pick(lang), sysTierColor(tier->RankField));
      if (!cn) s.text(" in PvP battles!");
      return true;
    }
    case 6: {
      const auto secs = s.whole("EscortT", 0, kSysMaxId);
      if (cn) s.text("神陨矿坑传报，");
      s.player("Nickname", "PID");
      if (cn) {
        s.text(" 大手一挥，在神石护送之路上发起了 ");
        s.text("传奇 ", kSysRed);
        s.text("的护送队伍！！携带着大量的");
        s.text("神石碎片", kSysCyan);
        s.text("，护送时间只有");
      } else {
        s.text(" has initiated a ");
        s.text("legendary escort", kSysRed);
        s.text(" and it only takes ");
      }
      // EscortT is in seconds and the division drops the remainder: 5459 / 60 shows as 90 minutes.
      if (secs) s.text(std::to_string(*secs / 60), kSysCyan);
      s.say("分钟！", " minutes!!", kSysCyan);
      return true;
    }
    case 7:
      s.player("WinNi", "WinID");
      s.say(" 在冒险中遇见了神秘商人，成功击败了 ", " has encountered the mystic merchant in the relic and has defeated ");
      s.player("LoseNi", "LoseID");
      s.say("，并掠夺了他在神秘商店中", ". In return he received ");
      s.say(" 金币 ", " gold, ", kSysRed);
      s.value("RobCoin", kSysCyan);
      s.say(" 钻石 ", " diamonds ", kSysRed);
      s.value("RobGold", kSysCyan);
      s.say(" 的分红和看守权！", " and the chance to guard the merchant!");
      return true;
    case 8: {
      // Looked up once, because the English text names the guard twice.
      const auto guard = sysGuardName(cn);
      if (cn) s.text("在一场激烈的战斗后，");
      s.player("WinNi", "WinID");
      s.say(" 成功在 ", " has regained the possession of mystic merchant from ");
      s.player("LoseNi", "LoseID");
      s.say(" 手中重新夺回了神秘商人给予的", " and has obtained ");
      s.say(" 金币 ", " gold ", kSysRed);
      s.value("RobCoin", kSysCyan);
      s.say(" 钻石 ", " diamonds ", kSysRed);
      s.value("RobGold", kSysCyan);
      if (cn) {
        s.text(" 奖励！！");
        s.text("神秘商店再次委托给");
        s.text(guard.value_or("小黑龙"), kSysCyan);
        s.text("看守，可以去碰碰运气");
      } else {
        const std::string g = guard.value_or("NPC");
        s.text(" as reward!");
        s.text(" Mystic merchant once again entrusted to ");
        s.text(g, kSysCyan);
        s.text("! Try your luck if you can defeat the " + g + "!");
      }
      return true;
    }
    case 9:
      if (cn) s.text("来自遥远大陆的喜讯！！传说中的 ");
      s.player("Nickname", "PID");
      s.say(" 在无数人中脱颖而出，成为终身 ", " is so outstanding and is now a ");
      s.text(cn ? getLangTxt("VIP") : "VIP", kSysRed);
      s.value("VipLvl", kSysRed);
      s.say(" 的拥有者！", " permanent VIP player!");
      return true;
    case 10: {
      // The limit 1 << 30 fits an int, so the cast below loses nothing.
      const auto achieveId = s.whole("AchieveID", 0, 1 << 30);
      const props::AchievementRow* row =
          achieveId ? props::achievementprop().getProp(static_cast<int>(*achieveId)) : nullptr;
      // Tested before the first run is added. The false travels up as an empty optional, which
      // tells the caller to show no line at all.
      if (!row) {
        logInfo("ChatScheduler: achievement %lld has no table row; its announcement makes no line",
                static_cast<long long>(achieveId.value_or(0)));
        return false;
      }
      s.player("Nickname", "PID");
      s.say(" 成为 ", " has become ");
      // Takes just the text of each run of the table's content and paints it cyan, whatever
      // formatting the row had.
      for (const auto& piece : row->AchieveMentContent.pick(lang).runs) s.text(piece.txt, kSysCyan);
      s.say("，获得了传说中 ", " and earned the title ");
      if (const std::string& title = row->AchieveMentTitle.pick(lang); !title.empty()) s.text(title, kSysRed);
      s.say(" 的称号，永久被铭刻进丰碑，这番成就将被载入史册！！", ". It's a remarkable moment!");
      return true;
    }
    case 11:
      s.say("您的好友 ", "Your friend ");
      s.player("Nickname", "PID");
      s.say(" 上线了！！要不要打个招呼呢？", " is now online.");
      return true;
    case 12: {
      const auto guard = sysGuardName(cn);
      s.player("WinNi", "WinID");
      if (cn) {
        s.text(" 在冒险中遇见了神秘商人，成功击败了");
        s.text(getLangTxt(" NPC") + guard.value_or("小黑龙"), kSysCyan);
        s.text(" ，获得了神秘商店的看守权，看守期间将获得所有人在神秘商店里消费的分红！");
      } else {
        s.text(" has encountered the Mystic merchant and has defeated his NPC guardian ");
        s.text(guard.value_or(""), kSysCyan);
        s.text(", become the guard of Mystic merchant and will win all the bonus during the protection.");
      }
      return true;
    }
    case 13:
      if (cn) s.text("经过一番艰辛地战斗，");
      s.player("GdNi", "GdPID");
      s.say("成功完成了神秘商人委托的看守任务，神秘商人将看守期间自己所有收益中的",
            " has finished the quest that the Mystic merchant assigned and has received ");
      s.say(" 金币 ", " gold ", kSysRed);
      s.value("GdCoin", kSysCyan);
      s.say(" 钻石 ", " diamonds ", kSysRed);
      s.value("GbGold", kSysCyan);
      s.say(" 奖励分红送给了他！！", " as reward!");
      return true;
    case 14:
      // The whole line is text from the record, so it gets the longer message cap instead of the
      // name cap. If it can't be read, the kind still counts as built, with no runs.
      if (auto content = s.name("Content", kMaxChatTextBytes)) s.text(std::move(*content), kSysRed);
      return true;
    case 15:
    case 16: {
      // Grades outside 1 to 5 are refused by the reader. gradeName can be set only when grade is,
      // which makes the *grade below valid.
      const auto grade = s.whole("EscortKind", 1, 5);
      const auto gradeName = grade ? EscortViewProp::getCNByType(*grade, lang) : std::nullopt;
      s.say("您在神石护送的", "Your escort ");
      if (gradeName) s.text(*gradeName, sysEscortColor(*grade));
      // Both kinds share the opening words and the grade; 15 goes on to name the robber and the
      // loss, 16 the arrival and the earnings.
      if (type == 15) {
        if (cn) {
          s.text("，被 ");
          s.player("RobNi", "RobID");
          s.text(" 拦截 ", kSysRed);
          s.text("，并掠夺走了");
          s.text(" 神石碎片 ", kSysRed);
          s.value("MagicStone", kSysCyan);
          s.text("，请注意调整防守队伍，以防其他人再次偷袭！");
        } else {
          s.text(" was");
          s.text(" robbed", kSysRed);
          s.text(" by ");
          s.player("RobNi", "RobID");
          s.text(" and you have lost ");
          s.value("MagicStone", kSysCyan);
          s.text(" divine shards", kSysRed);
          s.text(". Do pay some attention to it!");
        }
      } else if (cn) {
        s.text("，一路艰辛，终于");
        s.text("成功到达了", kSysRed);
        s.text("护送到达了营地，本次护送一共获得了");
        s.text(" 神石碎片 ", kSysRed);
        s.value("MagicStone", kSysCyan);
        s.text("，请到邮箱查收。");
      } else {
        s.text(" has reached the destiny. You have earned ");
        s.value("MagicStone", kSysCyan);
        s.text(" divine shards", kSysRed);
        s.text(". Please check them out from your mail.");
      }
      return true;
    }
    case 17:
      s.player("Nickname", "PID");
      if (cn) {
        s.text(" 在本次");
        s.text("恶魔入侵", kSysCyan);
        s.text("的战斗中发挥");
        s.text("超一流", kSysCyan);
        s.text("水准，竟然一次性封印了 ");
        s.value("SealNum", kSysRed);
        s.text(" 个复苏恶魔，您的伟大成就在大陆上被传唱着！！");
      } else {
        s.text(" is so incredible and has sealed ");
        s.value("SealNum", kSysRed);
        s.text(" demons with one single try in the ");
        s.text("Demon's Invasion", kSysCyan);
      }
      return true;
    case 18: {
      const auto gemId = s.whole("GemID", 0, 1 << 30);
      const props::GoodsRow* gem = gemId ? props::goodsprop().getProp(static_cast<int>(*gemId)) : nullptr;
      s.player("Nickname", "PID");
      s.say("得到上天的眷顾，成功获得了", " has successfully obtained ");
      // An empty name in the current language is left out just like a missing row, so no empty red
      // run is made.
      if (gem && !gem->Name.pick(lang).empty()) s.text(gem->Name.pick(lang), kSysRed);
      s.say("，大幅度提升了自己的战力！为自己的王者旅程翻开了重要的一页！", " and has earned major BR boost.");
      return true;
    }
    case 19: {
      const auto heroId = s.whole("HeroID", 0, 1 << 30);
      const auto level = s.whole("ArtifactLvl", 0, 1 << 30);
      // Hero and artifact names are looked up only for a hero that HeroM holds. Otherwise both
      // pointers stay null and the sentence goes on without the two names, still showing the
      // level.
      const bool owned = heroId && HeroM && HeroM->getHeroById(static_cast<int>(*heroId));
      const props::HeroRow* hero = owned ? props::heroprop().getProp(static_cast<int>(*heroId)) : nullptr;
      const props::ArtifactRow* art = owned ? props::artifactprop().getProp(static_cast<int>(*heroId)) : nullptr;
      // An empty optional equals neither 60 nor 90, so an unreadable level falls through to cyan.
      const Color artColor = level == 60 ? kSysMagenta : level == 90 ? kSysOrange : kSysCyan;
      s.player("Nickname", "PID");
      s.say("的英雄", "'s hero ");
      if (hero && !sysHeroName(hero, cn).empty()) s.text(sysHeroName(hero, cn), kSysRed);
      s.say("，成功掌控了", " has now mastered Lv.");
      s.value("ArtifactLvl", kSysRed);
      s.say("级的", " ");
      if (art && !art->Name.pick(lang).empty()) s.text(art->Name.pick(lang), artColor);
      s.say("，神器为此而共鸣！大地为此颤抖！", ". Bow down before his might!");
      return true;
    }
    case 20:
      s.player("Nickname", "PID");
      if (cn) {
        s.text("在遗迹秘境中一路过关斩将！以英勇的身姿击败了最终领主，获得了珍贵的");
        s.text("魔王宝箱", kSysRed);
        s.text("！实在是令人敬畏！！");
      } else {
        s.text(" has defeated the final boss in relics and has obtained the priceless demonlord chest!");
      }
      return true;
    case 21:
      s.say("前线急电！", "Latest news! ");
      s.player("Nickname", "PID");
      s.say("刚刚对世界领主累计造成", " has dealt ");
      s.value("LJDmg", kSysRed);
      s.say("点伤害！已经累计对领主造成", " damage to the world boss and dealt ");
      // LJBarValue is a fraction of the boss's bar, whereas LJDmg above is shown as a plain
      // number.
      s.percent("LJBarValue");
      s.say("的伤害了！", "damage to the world boss in total");
      return true;
    case 22:
      s.say("前线急电！世界领主在大家不懈努力之下！已经被成功只剩下",
            "Latest news! With unremitting effort from all players, the world boss now only has ");
      s.percent("LeftBarV");
      s.say("生命值了！", " HP remaining!");
      return true;
    case 23:
      s.say("前线急电！世界领主在大家不懈努力之下！已经被成功只剩下", "Latest news! The world boss now only has ");
      s.percent("LeftBarV");
      s.say("的生命值了！大家速度输出全开,集火！一会世界领主就要开狂暴了！！",
            " HP remaining! Nuke it and dot it as you can, or it will berserk!");
      return true;
    case 24:
      s.say("重大消息！", "Breaking news! ");
      s.player("Nickname", "PID");
      s.say("实力惊人！对世界领主累计造成", " has dealt ");
      s.value("LJDmg", kSysRed);
      s.say("点伤害！成为本场神陨之战的第 ", " damage to the world boss and become the ");
      if (!cn) s.text("No.", kSysRed);
      s.value("Rank", kSysRed);
      s.say(" 名！", " on the damage list!");
      return true;
    case 25: {
      s.say("意外之讯！", "Breaking news! ");
      s.player("Nickname", "PID");
      s.say("亲手击败了本次的世界领主!", " has slain the world boss! And received ", kSysRed);
      if (cn) s.text("其伟大壮举被魔法公会所铭记！并给予这位英雄");
      // The rewards follow from the boss level; before any world-boss data there is none to name.
      const int64_t lvl = WorldBossM ? WorldBossM->getBossData().BossLvl : 0;
      if (lvl > 0) {
        const auto& base = props::worldbossbaseprop();
        const auto coin = base.killBossEncCoin(static_cast<double>(lvl));
        const auto gold = base.killBossEncGold(static_cast<double>(lvl));
        if (coin) s.text(std::string(cn ? "  金币*" : "  gold X") + *SysChatContent::valueText(*coin), kSysRed);
        if (gold) s.text(std::string(cn ? "  钻石*" : "  diamonds X") + *SysChatContent::valueText(*gold), kSysRed);
        // The formula yields two numbers, the goods id at position 0 and the count at position 1.
        const auto stone = base.getProp().KillBossEncTalentStone.run({static_cast<double>(lvl)});
        const auto goodsId = stone.number(0), count = stone.number(1);
        // The upper bound keeps the cast to int within range, and the lower one shuts out 0 and
        // negative ids. A goods id without a table row adds no run.
        if (goodsId && count && *goodsId >= 1 && *goodsId < 1e9)
          if (const auto* goods = props::goodsprop().getProp(static_cast<int>(*goodsId)))
            s.text("  " + goods->Name.pick(lang) + (cn ? "*" : "X") + *SysChatContent::valueText(*count), kSysRed);
      }
      s.say("的丰厚奖励！", "as reward! Congratulations! Let's cheer for our hero!");
      return true;
    }
    case 26: {
      const auto heroId = s.whole("HeroID", 0, 1 << 30);
      const auto star = s.whole("Star", 0, 1 << 30);
      const props::HeroRow* hero = heroId ? props::heroprop().getProp(static_cast<int>(*heroId)) : nullptr;
      if (cn) s.text("重磅消息！ ");
      s.player("Nickname", "PID");
      s.say("的", "'s ");
      if (hero) s.text(sysHeroName(hero, cn), kSysRed);
      s.say("竟然成功突破了极限！顺利完成了", " has surpassed the limit and reached ");
      // Stars 6 to 10 map to indexes 0 to 4, so 8 picks the third stage. The range test guards the
      // array; any other star leaves the stage out.
      if (star && *star >= 6 && *star <= 10) {
        const char* stage = kSysAwakenStages[*star - 6];
        s.text(cn ? stage : getLangTxt(stage), kSysRed);
      }
      if (cn) s.text("！ 为成就巅峰再踏一步！");
      return true;
    }
    case 27:
      s.say("无双战场刚刚结束了一场大乱斗事件！", "A big 3-on-3 battle has just been over! Team ");
      s.player("WinNi", "WinID");
      s.say(" 的队伍击败了 ", " defeated team ");
      s.player("LoseNi", "LoseID");
      s.say("，成为了无双战场巅峰排名第 ", " and obtained ranking No.");
      s.value("WinRank", kSysRed);
      if (cn) s.text(" 名！");
      return true;
    case 28:
      if (!cn) s.text("Team ");
      s.player("WinNi", "WinID");
      s.say(" 的队伍在无双战场中击败了 ", " defeated team ");
      s.player("LoseNi", "LoseID");
      s.say("，完成了自己的第 ", " in a 3-on-3 fight and has completed a ");
      s.value("WinNum", kSysCyan);
      if (cn) {
        s.text(" 场连胜！！");
        s.text("已无人可挡!");
      } else {
        s.text("-game winning streak!! Unstoppable!");
      }
      return true;
    case 29:
      // The languages are written out separately here because the win count stands after the
      // loser's name in Chinese but before it in English.
      if (cn) {
        s.player("WinNi", "WinID");
        s.text(" 的队伍在无双战场中");
        s.text(" 终结了 ", kSysRed);
        s.player("LoseNi", "LoseID");
        s.text(" 的第 ");
        s.value("WinNum", kSysCyan);
        s.text(" 场连胜！！完美终结他惊人的超神之旅！！");
      } else {
        s.text("Team ");
        s.player("WinNi", "WinID");
        s.text(" ended the ");
        s.value("WinNum", kSysCyan);
        s.text("-game winning streak of team ", kSysRed);
        s.player("LoseNi", "LoseID");
        s.text("and his journey to become Godlike!!");
      }
      return true;
    case 30: {
      const auto zone = s.whole("LoseZID", 0, kSysMaxId);
      s.player("WinNi", "WinID");
      s.say("的队伍在天空跨服战中战胜了", "'s team has beaten ");
      if (zone) {
        // The number shown is the converted one from getRealZoneID, while the notice test in
        // getSysMsgContent compares the record's zone ids as they are.
        const std::string number = std::to_string(SkyArenaModel::getRealZoneID(*zone));
        s.text(cn ? number + "区" : "Zone " + number, kSysRed);
      }
      s.say("的", "'s ");
      s.player("LoseNi", "LoseID");
      s.say("！！成功斩获积分，为本服荣誉做出巨大的贡献！ ",
            " in the cross-server Conquest and won points for our zone's honour!");
      return true;
    }
    // A kind without a case gives no runs but still counts as built, unlike the missing
    // achievement row above.
    default:
      return true;
  }
}

}  // namespace

std::optional<std::string> SysChatContent::valueText(const json& value) {
  // Whole numbers are handled apart from fractions, so that large ones don't pass through a
  // double. Beyond 2^53 - 1 either way there is no text.
  if (value.is_number_integer()) {
    const auto v = platform::intValue(value, -kSysMaxId, kSysMaxId);
    if (!v) return std::nullopt;
    return std::to_string(*v);
  }
  if (!value.is_number()) return std::nullopt;
  const double d = value.get<double>();
  // Infinity and NaN are refused here, and the size limit makes the cast to int64_t on the next
  // line well defined.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(kSysMaxId)) return std::nullopt;
  // A double with a whole value is shown without decimals: 3.0 gives "3", while 2.5 goes on to
  // to_chars and gives "2.5".
  if (d == std::floor(d)) return std::to_string(static_cast<int64_t>(d));
  char buf[32];
  // Gives the shortest digits that read back as the same double, with a point whatever the locale.
  // At most 24 characters are needed, so 32 suffice. The result has no terminating zero, hence the
  // string is built from the start and r.ptr.
  const auto r = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, r.ptr);
}

std::string SysChatContent::percentText(double fraction) {
  // In hundredths of a percent, rounded half away from nought, so that 0.4567 shows 45.67%.
  const long long hundredths = std::llround(fraction * 10000.0);
  // A remainder below 10 needs its leading zero: 0.0705 makes 705 hundredths, 7 and 5, and must
  // read 7.05% and not 7.5%.
  const long long whole = hundredths / 100, part = hundredths % 100;
  return std::to_string(whole) + "." + (part < 10 ? "0" : "") + std::to_string(part) + "%";
}

std::vector<std::string_view> SysChatContent::getSysMsgContentParams(int64_t type) {
  // The views point at string literals, so the returned keys stay valid for the whole run. An
  // unlisted kind gives an empty list.
  switch (type) {
    case 1: case 27: case 30: return {"WinNi", "LoseNi", "WinRank"};
    case 2: case 3: case 28: case 29: return {"WinNi", "LoseNi", "WinNum"};
    case 7: case 8: return {"WinNi", "LoseNi", "RobCoin", "RobGold"};
    case 4: return {"Nickname", "HeroID"};
    case 5: return {"Nickname", "Score"};
    case 6: return {"Nickname", "EscortT"};
    case 9: return {"Nickname", "VipLvl"};
    case 10: return {"Nickname", "AchieveID"};
    case 11: case 20: case 25: return {"Nickname"};
    case 12: return {"WinNi"};
    case 13: return {"GdNi", "GdCoin", "GbGold"};
    case 14: return {"Content"};
    case 15: return {"EscortKind", "RobNi", "MagicStone"};
    case 16: return {"EscortKind", "MagicStone"};
    case 17: return {"Nickname", "SealNum"};
    case 18: return {"Nickname", "GemID"};
    case 19: return {"Nickname", "HeroID", "ArtifactLvl"};
    case 21: return {"Nickname", "LJDmg", "LJBarValue"};
    case 22: case 23: return {"LeftBarV"};
    case 24: return {"Nickname", "LJDmg", "Rank"};
    default: return {};
  }
}

std::optional<SysChatResult> SysChatContent::getSysChatContent(const ChatSysMsg& msg) const {
  // Kind and record are both optional in the message, so they are tested before being dereferenced
  // below.
  if (!msg.ChatType || !msg.SysChat || !msg.SysChat->is_object()) return std::nullopt;
  return getSysMsgContent(*msg.ChatType, getSysMsgContentParams(*msg.ChatType), *msg.SysChat);
}

std::optional<SysChatResult> SysChatContent::getSysMsgContent(int64_t type, const std::vector<std::string_view>&,
                                                              const json& sysChat) const {
  SysChatResult out;
  // Here the result is present but empty, whereas the failed build below returns no result. A
  // caller has to expect both.
  if (type < kFirstType || type > kLastType || !sysChat.is_object()) return out;
  const bool cn = config().ORVANE_LANGUAGE == "cn";
  SysSentence s(sysChat, cn, type);
  if (!sysBuildSentence(type, s)) return std::nullopt;
  // The runs are moved out of the sentence. What follows uses it only for ownIs and logFaults,
  // neither of which needs them.
  out.runs = std::move(s.runs());

  // Who it concerns and which battle kind its replay is.
  std::optional<int> pvp;
  // For many kinds the notice depends on the player's id being in the record: either side of a
  // fight, or the one person named. pvp stays empty for kinds without a battle kind, and the
  // replay data then carries no pvpType.
  switch (type) {
    case 1: case 2: case 3: out.notify = s.ownIs({"WinID", "LoseID"}); pvp = EPVP_Arean; break;
    case 4: case 6: case 9: case 10: case 18: case 19: case 20: out.notify = s.ownIs({"PID"}); break;
    case 5: out.notify = s.ownIs({"PID"}); pvp = EPVP_Ladder; break;
    case 7: case 8: out.notify = s.ownIs({"WinID", "LoseID"}); pvp = EPVP_Mshop; break;
    case 12: out.notify = s.ownIs({"WinID"}); pvp = EPVP_Mshop; break;
    case 13: out.notify = s.ownIs({"GdPID"}); pvp = EPVP_Mshop; break;
    // These kinds address the reader as the owner of the escort, so no id is compared.
    case 15: case 16: out.notify = true; pvp = EPVP_Escort; break;
    case 17: out.notify = s.ownIs({"PID"}); pvp = EPVP_DevilInvade; break;
    case 21: case 22: case 23: case 24: case 25: out.notify = true; pvp = EPVP_Boss; break;
    case 26: out.notify = true; break;
    case 27: case 28: case 29:
      // The player's own fight gives no notice while wushuangM reports that it is living; the line
      // itself is still built.
      out.notify = s.ownIs({"WinID", "LoseID"}) && !(wushuangM && wushuangM->getIsLiving());
      pvp = EPVP_AreanOnly;
      break;
    case 30: {
      const auto zoneOf = [&](const char* key) { return platform::intValue(sysChat.value(key, json()), 0, kSysMaxId); };
      // Without skyM there is no own zone, and the test for `own` below then turns the notice off.
      const std::optional<int64_t> own = skyM ? skyM->getZoneID() : std::nullopt;
      // The notice is by zone, not by player: the player's zone must have won against another one.
      // With own zone 12, a win of 12 over 30 notifies and a win of 12 over 12 does not. Nothing
      // notifies while skyM reports that it is living.
      out.notify = !(skyM && skyM->getIsLiving()) && own && zoneOf("WinZID") == own && zoneOf("LoseZID") != own;
      pvp = EPVP_Sky;
      out.sky = true;
      break;
    }
    default: break;
  }

  // The replay behind the line: the battle log filed under the winner; for
  // the series arenas the live view of the series.
  if (sysChat.contains("BLIdx")) {
    // A reader of its own, because the sentence's reader is private to it; its faults are
    // therefore logged separately.
    ServerFieldReader r("system broadcast replay");
    const auto idx = r.whole(sysChat, "BLIdx", 0, kSysMaxIndex).value;
    const auto win = r.whole(sysChat, "WinID", 1, kSysMaxId).value;
    if (idx && win) {
      json mv{{"chlPlayerID", *win}, {"logIdx", *idx}};
      if (pvp) mv["pvpType"] = *pvp;
      // Kinds 27 to 30 look the battle up through `extra`. With kind 27, BLIdx 81 and WinID 5 it
      // holds BSID 81, EnemyID 5 and type "wushuang"; kind 30 says "sky" instead.
      if (type >= 27) {
        mv["extra"] = json{{"BSID", *idx}, {"EnemyID", *win}, {"type", type == 30 ? "sky" : "wushuang"}};
        // Replaces the index set above with the current time from TimeEventM, or 0 without it. The
        // real index is still in BSID.
        mv["logIdx"] = TimeEventM ? TimeEventM->getTimes() : 0;
      }
      out.mvInfo = std::move(mv);
    } else {
      r.fault("replay", "no link: BLIdx or WinID out of bounds");
      r.logFaults();
    }
  }
  // Comes last so that the faults gathered while building go out together.
  s.logFaults();
  return out;
}

}  // namespace orv::app
