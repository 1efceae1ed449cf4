/*
 * Converts property values between model-file text and numbers, independent of the locale. Every
 * numeric parser trims blanks, drops one leading plus and rejects text not wholly consumed, giving
 * nothing instead.
 */
#include "PropertyText.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {
char LowerChar(char c)
{
    // ASCII letters only; bytes of multibyte UTF-8 characters pass unchanged.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// from_chars takes no leading plus sign.
std::string_view WithoutPlus(std::string_view text)
{
    // "+5" becomes "5"; "+-5" and a lone "+" keep their plus, so from_chars then fails on them.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    return text;
}
} // namespace

std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerChar);
    return lower;
}

bool AsciiEqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The four-iterator form returns false when the lengths differ.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerChar(x) == LowerChar(y); });
}

std::string FloatText(double value)
{
    char buffer[40];
    // The general format gives "0.1" for 0.1 and "1e+20" for 1e20; 40 bytes hold any such result.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

std::optional<std::int64_t> ParseInteger(std::string_view text)
{
    text = WithoutPlus(Trimmed(text));
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The empty check rejects "" and all-blank text; out-of-range values fail with an error code
    // and also give nothing.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> ParseInt32(std::string_view text)
{
    const auto value = ParseInteger(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(*value);
}

std::optional<std::uint32_t> ParseUInt32(std::string_view text)
{
    const auto value = ParseInteger(text);
    // The lower bound admits negatives down to the 32-bit minimum, so "-1" becomes 4294967295
    // through the cast.
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return std::uint32_t(*value);
}

std::optional<double> ParseFloat(std::string_view text)
{
    std::string plain(WithoutPlus(Trimmed(text)));
    // "3,5" is read as 3.5.
    std::replace(plain.begin(), plain.end(), ',', '.');
    double value = 0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (plain.empty() || result.ec != std::errc() || result.ptr != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

std::optional<bool> ParseBoolean(std::string_view text)
{
    // No trimming here: " True" and "1" give nothing.
    if (AsciiEqualsIgnoringCase(text, "True"))
        return true;
    if (AsciiEqualsIgnoringCase(text, "False"))
        return false;
    return std::nullopt;
}
