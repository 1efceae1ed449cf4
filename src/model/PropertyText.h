#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text forms of property values as they appear in model files.

std::string AsciiLower(std::string_view text);
bool AsciiEqualsIgnoringCase(std::string_view a, std::string_view b);

// General format with up to 15 significant digits; the separator is a point whatever the locale.
std::string FloatText(double value);

// A decimal integer, optionally signed and surrounded by blanks.
std::optional<std::int64_t> ParseInteger(std::string_view text);
// A signed 32-bit value; other numbers and non-numbers give nothing.
std::optional<std::int32_t> ParseInt32(std::string_view text);
// An unsigned 32-bit value, also accepted as the negative decimal of the same 32 bits.
std::optional<std::uint32_t> ParseUInt32(std::string_view text);
// A decimal number written with a point or a comma.
std::optional<double> ParseFloat(std::string_view text);
// "True" or "False" in any letter case.
std::optional<bool> ParseBoolean(std::string_view text);
