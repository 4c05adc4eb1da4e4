// One character between CP932 and UTF-8 through the system's converter: the
// part of the CP932 layer that each system does its own way.
#pragma once

#include <string>
#include <string_view>

namespace cp932 {

// Appends the one CP932 character cp932Char (one or two bytes) to out as
// UTF-8; false, with out unchanged, when it is not a valid CP932 character.
bool AppendCharAsUtf8(std::string_view cp932Char, std::string& out);

// Appends the one UTF-8 character utf8Char to out as CP932; false, with out
// unchanged, when CP932 has no code for it.
bool AppendCharAsCp932(std::string_view utf8Char, std::string& out);

}  // namespace cp932
