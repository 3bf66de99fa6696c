#pragma once
// Runs a check once in each language the client ships, with the build's
// language switched for that pass only. English words are longer and Chinese
// ones are the layouts' own, so a text that fits in one may not in the other.
// The check may take the language's name or nothing.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "app/config/BuildConfig.h"

namespace orv::test {

template <class Check>
void inEachLanguage(Check&& check) {
  for (const char* language : {"en", "cn"}) {
    SCOPED_TRACE(language);
    app::BuildConfig c = app::config();
    c.ORVANE_LANGUAGE = language;
    app::ScopedBuildConfig scoped(c);
    if constexpr (std::is_invocable_v<Check&, const std::string&>)
      check(std::string(language));
    else
      check();
  }
}

}  // namespace orv::test
