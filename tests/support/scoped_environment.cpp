/*
 * Keeps the variable's old value, or notes that it was absent, then sets the new one. The
 * destructor restores the old value or removes the variable.
 */
#include <cstdlib>

#include "support/system_fixtures.h"

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  if (const char* old = std::getenv(name_.c_str())) old_ = old;
  SetEnvironment(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() { SetEnvironment(name_, old_); }
