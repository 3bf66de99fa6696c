/*
 * Matches "en" exactly, so "EN" would pick the Chinese column.
 */
#include "app/props/core/LangPair.h"

#include "app/config/BuildConfig.h"

namespace orv::app::props {

bool languageIsEnglish() { return orv::app::config().ORVANE_LANGUAGE == "en"; }

}  // namespace orv::app::props
