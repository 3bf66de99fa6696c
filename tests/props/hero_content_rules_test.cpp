// What the authored hero texts and damage types must hold across the whole
// hero table: every hero speaks for itself in both languages, no text is a
// template with a name swapped in, and each hero's damage type, attack column
// and equipment career agree with the skills it fights with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/heroprop.h"
#include "engine/text/TextService.h"
#include "engine/ui/TextWrap.h"

namespace orv::app::props {
namespace {

struct TextColumn {
  const char* name;
  TextPair HeroRow::*pair;
};

const TextColumn kTexts[] = {
    {"Desc", &HeroRow::Desc}, {"Desc2", &HeroRow::Desc2}, {"Desc3", &HeroRow::Desc3}};

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The text with every occurrence of `name` replaced by a marker, so that two
// texts differing only in the hero named compare equal.
std::string withoutName(std::string text, std::string_view name) {
  constexpr std::string_view kMarker = "{hero}";
  if (name.empty()) return text;
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + kMarker.size()))
    text.replace(at, name.size(), kMarker);
  return text;
}

bool printableAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7f; });
}

TEST(HeroTextRules, EveryTextIsFilledInItsOwnLanguage) {
  for (const HeroRow& h : heroprop().rows()) {
    SCOPED_TRACE("hero " + std::to_string(h.ID));
    const std::pair<const char*, const TextPair*> all[] = {
        {"Name", &h.Name}, {"Desc", &h.Desc}, {"Desc2", &h.Desc2}, {"Desc3", &h.Desc3}};
    for (auto [column, text] : all) {
      // A Chinese column holds Chinese (some non-ASCII text); an English one
      // plain printable ASCII, so swapped or half-translated columns show up.
      EXPECT_FALSE(text->cn.empty() || printableAscii(text->cn)) << column << "_CN: " << text->cn;
      EXPECT_TRUE(!text->en.empty() && printableAscii(text->en)) << column << "_EN: " << text->en;
    }
  }
}

TEST(HeroTextRules, NoTwoHeroesShareATextEvenWithTheNameSwapped) {
  for (const TextColumn& col : kTexts) {
    std::map<std::string, int> cn, en;
    for (const HeroRow& h : heroprop().rows()) {
      const TextPair& t = h.*col.pair;
      auto [cnAt, cnNew] = cn.emplace(withoutName(t.cn, h.Name.cn), h.ID);
      EXPECT_TRUE(cnNew) << col.name << "_CN of hero " << h.ID << " repeats hero " << cnAt->second << ": " << t.cn;
      auto [enAt, enNew] = en.emplace(lower(withoutName(t.en, h.Name.en)), h.ID);
      EXPECT_TRUE(enNew) << col.name << "_EN of hero " << h.ID << " repeats hero " << enAt->second << ": " << t.en;
    }
  }
}

TEST(HeroTextRules, NoTextNamesAnotherHero) {
  const auto rows = heroprop().rows();
  for (const HeroRow& h : rows) {
    for (const TextColumn& col : kTexts) {
      const TextPair& t = h.*col.pair;
      const std::string en = lower(t.en);
      for (const HeroRow& other : rows) {
        if (other.ID == h.ID) continue;
        EXPECT_EQ(t.cn.find(other.Name.cn), std::string::npos)
            << col.name << "_CN of hero " << h.ID << " names " << other.Name.cn << ": " << t.cn;
        EXPECT_EQ(en.find(lower(other.Name.en)), std::string::npos)
            << col.name << "_EN of hero " << h.ID << " names " << other.Name.en << ": " << t.en;
      }
    }
  }
}

TEST(HeroTextRules, RoleSummaryFitsTheDescriptionPanel) {
  // The catalogue's description panel wraps the summary at 260 px in size-20
  // text on a panel 180 px high. Real fonts space lines wider than the
  // headless metrics, so six lines is the most that surely fits.
  engine::FixedMetricsTextService metrics;
  const engine::ui::MeasureFn measure = [&](std::string_view s) { return metrics.measureWidth(s, "", 20); };
  for (const HeroRow& h : heroprop().rows()) {
    for (const std::string* text : {&h.Desc.cn, &h.Desc.en}) {
      EXPECT_LE(engine::ui::wrapText(*text, 260, measure).size(), 6u) << "hero " << h.ID << ": " << *text;
    }
  }
}

enum class Damage { Physical, Magic, Holy };

struct HeroDamage {
  int id;
  Damage type;
};

// The damage type each hero's skills deal, by its normal attack.
const HeroDamage kDamage[] = {
    {1, Damage::Physical},   // sword and shield: taunt, charge, slam
    {2, Damage::Holy},       // holy strikes and team shields
    {3, Damage::Physical},   // executing blade
    {4, Damage::Physical},   // axe: cleave and thrown axe
    {5, Damage::Magic},      // bouncing ice shards
    {6, Damage::Magic},      // fire rain and flame prison
    {7, Damage::Physical},   // arrows and a wolf pack
    {8, Damage::Magic},      // arcane construct and chains
    {9, Damage::Magic},      // healing spirit magic
    {10, Damage::Physical},  // shield wall and javelins
    {11, Damage::Magic},     // starborn form in melee
    {12, Damage::Physical},  // armour-breaking blade
    {13, Damage::Physical},  // poisoned crossbow bolts
    {14, Damage::Magic},     // thunder field and storm form
    {15, Damage::Magic},     // moonlight and song
    {16, Damage::Physical},  // thrown axes
    {17, Damage::Magic},     // ice spikes
    {18, Damage::Physical},  // blink strikes
    {19, Damage::Physical},  // whirlwind blows
    {20, Damage::Magic},     // curses
    {21, Damage::Physical},  // beast form and dash
    {22, Damage::Magic},     // elemental storm
    {23, Damage::Holy},      // judgement from afar
    {24, Damage::Physical},  // charge and stun in melee
    {25, Damage::Magic},     // dream wave and bolts
    {26, Damage::Magic},     // bouncing arcane orbs
    {27, Damage::Magic},     // firestorm at close range
    {28, Damage::Magic},     // shadowflame orb and burning ground
    {29, Damage::Physical},  // sword trance and sword wave
    {30, Damage::Magic},     // arcane turrets and orbs
    {31, Damage::Magic},     // void orb, heals and revival
    {32, Damage::Magic},     // rune circle in melee
    {33, Damage::Magic},     // lightning and banishment
    {34, Damage::Physical},  // blood-price blows
    {35, Damage::Physical},  // lance
    {36, Damage::Physical},  // long-reach punch
    {37, Damage::Physical},  // thrown star-iron blades
    {38, Damage::Physical},  // blade-tipped bow and flaming arrows
    {40, Damage::Magic},     // time freeze and temporal shocks
    {41, Damage::Magic},     // thorn tree and silence
    {42, Damage::Magic},     // blood magic strikes and heals
    {43, Damage::Physical},  // bone arrows and a ghost hound
    {44, Damage::Physical},  // ricocheting blades
    {45, Damage::Physical},  // ground-shaking waves
    {47, Damage::Holy},      // pulses of holy light
};

// Equipment careers by the damage they are made for (the career-kind table).
Damage careerDamage(int careerKind) {
  switch (careerKind) {
    case 1: case 2: case 4: case 5: return Damage::Physical;  // tanks, off-tanks, armour breakers, burst
    case 3: return Damage::Holy;                              // the two-attack holy career
    default: return Damage::Magic;                            // spell careers 6 to 9 and healers 10
  }
}

TEST(HeroDamageTypeRules, DamageTypeAttackAndCareerAgreeWithTheSkills) {
  std::vector<int> listed;
  for (const HeroDamage& d : kDamage) listed.push_back(d.id);
  EXPECT_EQ(listed, heroprop().firstKeys());  // every hero is placed

  for (const HeroDamage& d : kDamage) {
    SCOPED_TRACE("hero " + std::to_string(d.id));
    const HeroRow* h = heroprop().getProp(d.id);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(careerDamage(h->CareerKind), d.type) << "career kind " << h->CareerKind;
    switch (d.type) {
      case Damage::Physical:
        EXPECT_EQ(h->MPType, 1);
        EXPECT_GT(h->PAttack, h->MAttack);
        break;
      case Damage::Magic:
        EXPECT_EQ(h->MPType, 2);
        EXPECT_GT(h->MAttack, h->PAttack);
        break;
      case Damage::Holy:
        // The holy attack is the mean of both attacks, so both carry weight.
        EXPECT_GT(h->PAttack, 0);
        EXPECT_GT(h->MAttack, 0);
        break;
    }
  }
}

}  // namespace
}  // namespace orv::app::props
