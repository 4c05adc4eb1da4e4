// Texts in the JSON reports: strings escaped as JSON wants them, and the
// exact bytes beside a text (base64) where the string cannot give them back.
#pragma once

#include <string>
#include <string_view>

#include "platform/text_units.h"
#include "settings/compare_settings.h"

// Appends text as a JSON string. Returns whether the string gives back the
// text's bytes exactly (in UTF-8, or CP932 for CP932 lines): not so when a
// byte was not valid, which shows as U+FFFD (one for each byte), or a CP932
// code shares its character with another code.
bool AppendJsonString(std::string& out, std::string_view text, TextForm form);

void AppendBase64(std::string& out, std::string_view bytes);

// Appends `"name": "text"`, and `, "bytesName": "base64"` with the text's
// bytes when the string does not give them back exactly.
void AppendTextField(std::string& out, std::string_view name, std::string_view bytesName,
                     std::string_view text, TextForm form);

// The settings that shape the rows and their texts, by their keys in the
// settings file, as one object.
void AppendJsonSettings(std::string& out, const Settings& settings);
