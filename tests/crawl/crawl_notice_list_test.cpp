// The entries whose notice fails no crawl come from the README's list, and
// from nowhere else in it.
#include <gtest/gtest.h>

#include "crawl/NoticeList.h"

namespace orv::crawl::test {
namespace {

using Entries = std::set<std::string>;

TEST(CrawlNoticeList, OnlyTheEntriesNamedByTheItemsOfTheListUnderItsSectionCount) {
  struct Case {
    const char* name;
    const char* readme;
    // Empty optional and empty set are different answers: nullopt when no such list stands under
    // its section, an empty set when the heading is there but names no entry.
    std::optional<Entries> listed;
  };
  // In the first case `src/app/ZAR` comes before the heading, `this` is in prose and
  // `msgid_P_X_REQ` is in an item, yet none counts; `sky` and `union` fall after the next heading.
  // One item may give two entries, as `shop` and `areaShop` do.
  const Case cases[] = {
      {"the list's items, each entry in backquotes",
       "# Orvane\n## What the client does not do\n- Phone packages (`src/app/ZAR`).\n"
       "### Entries shown as a notice\nThe router shows `this` for them:\n\n"
       "- Reborn (`reBorn`, the city's button).\r\n- The shops (`shop`: the city's, `areaShop`) and `msgid_P_X_REQ`.\n"
       "### Screens built that no control opens\n- The sky arena (`sky`).\n## Style\n- `union`\n",
       Entries{"reBorn", "shop", "areaShop"}},
      {"an empty list is a list", "## What the client does not do\n### Entries shown as a notice\n\n## Style\n",
       Entries{}},
      {"a list under another section is not it",
       "## Style\n### Entries shown as a notice\n- `shop`\n## What the client does not do\n- `union`\n", std::nullopt},
      {"no list", "## What the client does not do\n- `union`\n", std::nullopt},
      {"an unclosed backquote names nothing",
       "## What the client does not do\n### Entries shown as a notice\n- `donate` and `reBorn\n", Entries{"donate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(noticesListed(c.readme), c.listed);
  }
}

TEST(CrawlNoticeList, TheClientsReadmeListsTheUnionAndTheShopsButNoScreenThatIsBuilt) {
  const Entries listed = noticesListedInReadme();
  // Samples only: other entries may join or leave the README's list without failing this.
  for (const char* e : {"union", "shop", "donate"}) EXPECT_TRUE(listed.count(e)) << e;
  // Whole names are compared, so `union` being listed does not bring in `unionInsBattleReady`.
  for (const char* e : {"sky", "unionInsBattleReady", "mail"}) EXPECT_FALSE(listed.count(e)) << e;
}

}  // namespace
}  // namespace orv::crawl::test
