// The world's texts in the world's language: a text written in both
// languages comes out in the one the world serves, a pair that lacks a form
// stops the start with the place named, and the shipped fixtures read
// English throughout in an English world and Chinese throughout in a
// Chinese one.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "DevServer.h"
#include "platform/FileSystem.h"
#include "support/ChineseText.h"
#include "support/LatinWord.h"
#include "support/TempDir.h"
#include "world/FixtureCheck.h"
#include "world/FixtureTexts.h"
#include "support/CheckoutPaths.h"

namespace orv::devserver {
namespace {

using nlohmann::json;

// One value of each shape the picker can meet: a pair inside an array element, a plain string in
// the same field, a pair at the top level and an array of numbers. It is const, so a test works on
// a copy.
const json kDoc = json::parse(R"({
  "zones": [{"ZoneID": 3, "ZoneName": {"cn": "青云", "en": "Azure"}}, {"ZoneID": 4, "ZoneName": "Rook"}],
  "reply": {"cn": "好的", "en": "Fine"},
  "ids": [1, 2]
})");

TEST(FixtureTexts, EachPairBecomesTheTextOfTheWorldsLanguageAndTheRestStaysAsItIs) {
  for (const auto& [language, zone, reply] : {std::tuple{"cn", "青云", "好的"}, std::tuple{"en", "Azure", "Fine"}}) {
    // Picking rewrites the document in place, so each language needs a fresh copy; after the first
    // pass no pair would be left to choose from.
    json doc = kDoc;
    std::string error;
    ASSERT_TRUE(pickWorldLanguage(doc, language, error)) << error;
    EXPECT_EQ(doc["zones"][0]["ZoneName"], zone) << language;
    EXPECT_EQ(doc["reply"], reply) << language;
    // A plain string where another zone has a pair is accepted and reads the same in both worlds.
    EXPECT_EQ(doc["zones"][1]["ZoneName"], "Rook") << language;
    EXPECT_EQ(doc["ids"], json::array({1, 2})) << language;
  }
}

TEST(FixtureTexts, APairWithoutBothFormsIsRefusedWithItsPlace) {
  struct Case {
    const char* what;
    json name;
    const char* fault;
  };
  // Each fault is compared word for word, place included: keys joined by dots, array positions in
  // brackets counted from 0. The last case shows that a full-width exclamation mark alone already
  // counts as Chinese.
  const Case cases[] = {
      {"only the Chinese form", {{"cn", "青云"}}, "zones[0].ZoneName has no \"en\" form"},
      {"only the English form", {{"en", "Azure"}}, "zones[0].ZoneName has no \"cn\" form"},
      {"an empty English form", {{"cn", "青云"}, {"en", ""}}, "zones[0].ZoneName has a \"en\" form that is no text"},
      {"a number for a form", {{"cn", 3}, {"en", "Azure"}}, "zones[0].ZoneName has a \"cn\" form that is no text"},
      {"Chinese in the English form",
       {{"cn", "青云"}, {"en", "Azure 青云"}},
       "zones[0].ZoneName has Chinese in its \"en\" form"},
      {"Chinese punctuation in the English form",
       {{"cn", "好的！"}, {"en", "Fine！"}},
       "zones[0].ZoneName has Chinese in its \"en\" form"},
  };
  for (const Case& c : cases) {
    // Both languages must give the same fault. A Chinese world is refused for a bad English form
    // too, so a half-written pair cannot go unnoticed in the world that does not serve it.
    for (const char* language : {"cn", "en"}) {
      json doc = {{"zones", json::array({{{"ZoneID", 3}, {"ZoneName", c.name}}})}};
      std::string error;
      EXPECT_FALSE(pickWorldLanguage(doc, language, error)) << c.what;
      EXPECT_EQ(error, c.fault) << c.what;
    }
  }
  // The document itself is well formed here, so the unknown language is the sole ground for
  // refusal.
  json doc = kDoc;
  std::string error;
  EXPECT_FALSE(pickWorldLanguage(doc, "de", error));
  EXPECT_EQ(error, "the world serves \"cn\" or \"en\", not \"de\"");
}

// Searches depth first and stops at the first Chinese string. Iterating an object this way yields
// its values alone, so Chinese in a key is not noticed.
bool anyChinese(const json& j) {
  if (j.is_string()) return orv::test::hasChineseText(j.get<std::string>());
  // A number or a flag would iterate as itself.
  if (!j.is_structured()) return false;
  for (const auto& v : j) {
    if (anyChinese(v)) return true;
  }
  return false;
}

TEST(FixtureTexts, TheShippedFixturesReadEnglishInAnEnglishWorldAndChineseInAChineseOne) {
  std::string error;
  auto english = checkFixtures(orv::test::devserverFixturesDir(), error, "en");
  ASSERT_TRUE(english) << error;
  auto chinese = checkFixtures(orv::test::devserverFixturesDir(), error, "cn");
  ASSERT_TRUE(chinese) << error;
  // Pointers to members let one loop read the same document from both the English and the Chinese
  // result, with a name for the failure message.
  const std::pair<const char*, const std::optional<json> CheckedFixtures::*> files[] = {
      {"mail", &CheckedFixtures::mail},
      {"chat", &CheckedFixtures::chat},
      {"friends", &CheckedFixtures::friends},
      {"live", &CheckedFixtures::live},
      {"achieve", &CheckedFixtures::achieve},
      {"pvpstart", &CheckedFixtures::pvpstart},
      {"arena", &CheckedFixtures::arena},
      {"ladder", &CheckedFixtures::ladder},
      {"series", &CheckedFixtures::series},
      {"tower", &CheckedFixtures::tower},
      {"towerdefenders", &CheckedFixtures::towerDefenders},
      {"activities", &CheckedFixtures::activities},
      {"citypushes", &CheckedFixtures::cityPushes},
      {"newplayer", &CheckedFixtures::newPlayer},
  };
  // One document with Chinese is enough, since not each of them need hold any. Without this check
  // the English expectations would also pass if the texts had vanished or the search found
  // nothing.
  bool chineseSomewhere = false;
  for (const auto& [name, member] : files) {
    ASSERT_TRUE((*english.*member).has_value()) << name;
    EXPECT_FALSE(anyChinese(*(*english.*member))) << name << ".json keeps Chinese in an English world";
    chineseSomewhere = chineseSomewhere || anyChinese(*(*chinese.*member));
  }
  // The entry records are not optional members like those in the table, so they are checked apart
  // from it.
  EXPECT_FALSE(anyChinese(english->enterGame));
  for (const auto& [account, record] : english->perAccount)
    EXPECT_FALSE(anyChinese(record)) << "entergame." << account << ".json keeps Chinese in an English world";
  EXPECT_TRUE(chineseSomewhere) << "the Chinese world lost its Chinese names";

  // The user centre's zone list too.
  auto zonesEn = loadFixtures(orv::test::devserverFixturesDir(), error, "en");
  ASSERT_TRUE(zonesEn) << error;
  EXPECT_FALSE(anyChinese(zonesEn->zones));
  auto zonesCn = loadFixtures(orv::test::devserverFixturesDir(), error, "cn");
  ASSERT_TRUE(zonesCn) << error;
  // Unlike the table's documents, which are judged together, the zone list must hold Chinese by
  // itself.
  EXPECT_TRUE(anyChinese(zonesCn->zones));
}

using orv::test::latinWord;

// Fields a fixture gives that no player reads: how a scripted peer answers
// ("accept"), which push a city sends (a message's name), an icon's
// parameters, a gift code the player types as it is, a kind of broadcast or
// peer, an account's sign-in, and the skill tables a watched battle carries.
const std::set<std::string> kNoText = {"Answer", "answer", "Msg",      "IconShow", "Key",
                                       "kind",   "kinds",  "UserName", "Password", "skills"};

// Collects each string with its path for the failure message. A key in kNoText drops the whole
// subtree below it, not just a string directly under it. From an empty start the path begins with
// a dot or bracket, so file and path join as chat.json.world.lines[1].Name.
void textsOf(const json& j, const std::string& where, std::vector<std::pair<std::string, std::string>>& out) {
  if (j.is_string()) out.emplace_back(where, j.get<std::string>());
  if (j.is_object())
    for (const auto& [k, v] : j.items())
      if (!kNoText.count(k)) textsOf(v, where + "." + k, out);
  if (j.is_array())
    for (size_t i = 0; i < j.size(); ++i) textsOf(j[i], where + "[" + std::to_string(i) + "]", out);
}

TEST(FixtureTexts, EveryShippedFixtureTextReadsInTheWorldsLanguageAlone) {
  namespace sfs = std::filesystem;
  std::vector<std::string> files;
  // Takes the folder's top level and does not descend into subfolders.
  for (const auto& e : sfs::directory_iterator(orv::test::devserverFixturesDir()))
    if (e.path().extension() == ".json") files.push_back(e.path().filename().string());
  // With an empty folder the loops below would check nothing, so a minimum number of files is
  // required first.
  ASSERT_GE(files.size(), 20u);
  size_t chineseTexts = 0;
  for (const std::string& file : files) {
    const json raw = json::parse(*fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/" + file));
    for (const char* language : {"cn", "en"}) {
      json doc = raw;
      std::string error;
      ASSERT_TRUE(pickWorldLanguage(doc, language, error)) << file << ": " << error;
      std::vector<std::pair<std::string, std::string>> texts;
      textsOf(doc, "", texts);
      for (const auto& [where, text] : texts) {
        if (std::string_view(language) == "en") {
          EXPECT_FALSE(orv::test::hasChineseText(text)) << file << where << " shows Chinese in an English world: " << text;
        } else {
          // An empty result means no English word was found; otherwise the word itself appears in
          // the failure.
          EXPECT_EQ(latinWord(text), "") << file << where << " shows English in a Chinese world: " << text;
          // Counted in the Chinese pass alone. Texts of digits or marks pass the check above
          // without adding to the count.
          chineseTexts += orv::test::hasChineseText(text);
        }
      }
    }
  }
  // Empty texts would satisfy both language checks, so the total needs a floor.
  EXPECT_GE(chineseTexts, 300u) << "the Chinese world lost its texts";
}

TEST(FixtureTexts, TheLatinWordCheckFindsAnEnglishNameAndPassesMarksAndChinese) {
  // Each text stands beside the word expected from it, empty for none. The close cases mark the
  // border: "VIP礼包" passes, while "VIPs" is reported.
  const std::pair<const char*, const char*> cases[] = {
      {"Morrow", "Morrow"}, {"明朝 Rook", "Rook"}, {"白鸦", ""}, {"Lv 3", ""}, {"ID_9001", ""}, {"VIP礼包", ""}, {"VIPs", "VIPs"},
  };
  for (const auto& [text, word] : cases) EXPECT_EQ(latinWord(text), word) << text;
}

TEST(FixtureTexts, AFixtureWithAHalfPairStopsTheCheckNamingFileAndPlace) {
  orv::test::TempDir dir;
  // These three are copied as shipped, which leaves chat.json as the one altered document in the
  // temporary folder.
  for (const char* name : {"zones.json", "accounts.json", "entergame.json"})
    dir.write(std::string("fixtures/") + name, *fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/" + name));
  json chat = json::parse(*fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/chat.json"));
  // Replaces the second line's name with a pair that has its Chinese form alone, which an English
  // world cannot serve.
  chat["world"]["lines"][1]["Name"] = {{"cn", "晨星"}};
  dir.write("fixtures/chat.json", chat.dump());
  std::string error;
  EXPECT_FALSE(checkFixtures(dir.file("fixtures"), error, "en"));
  // The picker's fault comes back with the file's name in front, so whoever edits the fixtures
  // learns both file and place.
  EXPECT_EQ(error, "chat.json: world.lines[1].Name has no \"en\" form");
}

}  // namespace
}  // namespace orv::devserver
