/*
 * Gathers the loading rules from the settings into one LineRules and works out once how many bytes
 * one tab becomes.
 */
#include "core/line_split.h"

#include "core/load_normalize.h"

LineRules LineRulesOf(const Settings& settings, bool utf8Lines) {
  LineRules rules;
  rules.dropEmpty = IsOn(settings, Switch::DropsEmptyLines);
  rules.lfEndsLines = IsOn(settings, Switch::LoneLfEndsLines);
  rules.blanks = BlankHandlingOf(settings);
  rules.tabs = TabHandlingOf(settings);
  rules.tabNum = settings.TAB_NUM;
  rules.tabText = TabTextOf(settings, utf8Lines);
  // This uses tabs, tabNum and tabText, so it must come after they are set.
  rules.tabLength = TabReplacementLength(rules.tabs, rules.tabNum, rules.tabText);
  rules.utf8 = utf8Lines;
  return rules;
}
