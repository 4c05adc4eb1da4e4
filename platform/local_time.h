// The calendar fields of a time in the local time zone: the one step of
// FormatStamp that each system does its own way.
#pragma once

#include <ctime>

std::tm LocalTime(std::time_t t);
