// A local time zone of the test's choosing, for the reports' time stamps:
// the TZ variable set, and the C library told, until the end of the scope.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "support/system_fixtures.h"

class ScopedTimeZone {
 public:
  // tz in the form both systems read: "JST-9" is 9 hours east of UTC.
  explicit ScopedTimeZone(const std::string& tz) {
    tz_.emplace("TZ", tz);
    Reread();
  }
  ~ScopedTimeZone() {
    tz_.reset();
    Reread();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  static void Reread() {
#ifdef _WIN32
    _tzset();
#else
    tzset();
#endif
  }

  std::optional<ScopedEnvironment> tz_;
};
