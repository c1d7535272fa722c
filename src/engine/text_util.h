#pragma once
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace wt {

// Pieces between occurrences of `sep`; empty pieces stay, a text without `sep` is one piece.
// An empty separator gives the whole text as one piece.
std::vector<std::string> string_split(std::string_view text, std::string_view sep);

// The form every number takes in files and check values: whole numbers without a point,
// all others with exactly two decimals ("300", "10.50", "-2.25").
std::string number_text(double value);

// Parses a number as the game writes it; nullopt-like: returns false on anything else.
bool parse_number(std::string_view text, double& out);

// std::from_chars for a double, which the libc++ of the phones' toolchains lacks: the same
// text is taken (an optional '-', decimal digits with an optional point and exponent, or
// inf/nan; no space, '+' or hex) and the same value given, through strtod, which rounds
// correctly on every C library. The game never changes the C locale, so the point is '.'.
std::from_chars_result decimal_from_chars(const char* first, const char* last, double& value);

// Number of UTF-8 code points in `s` (umlauts count once).
std::size_t utf8_length(std::string_view s);
// The code points of `s` as separate UTF-8 strings.
std::vector<std::string> utf8_chars(std::string_view s);

// `s` fit to show in a message: control bytes, bytes that are not UTF-8 and the invisible
// byte-order mark become \xNN escapes, so a message never hides or cuts what it quotes.
std::string printable_text(std::string_view s);

}  // namespace wt
