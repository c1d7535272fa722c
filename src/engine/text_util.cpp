/*
 * Splits text, converts numbers both ways and handles UTF-8. parse_number trims its input and
 * passes it to decimal_from_chars, which scans the accepted form itself and leaves just the
 * conversion to strtod. utf8_length and utf8_chars go by byte patterns alone, while printable_text
 * also checks the decoded code point before it lets a sequence through.
 */
#include "engine/text_util.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>

namespace wt {

std::vector<std::string> string_split(std::string_view text, std::string_view sep) {
  std::vector<std::string> out;
  if (sep.empty()) {
    out.emplace_back(text);
    return out;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t pos = text.find(sep, start);
    if (pos == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, pos - start));
    // A separator at the very end leaves start at the text's end, so "a," gives "a" and an empty
    // piece.
    start = pos + sep.size();
  }
}

std::string number_text(double value) {
  if (!std::isfinite(value)) return "0";
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    // Negative zero equals its own floor and prints as "-0"; it is written as "0".
    return buf[0] == '-' && buf[1] == '0' && buf[2] == '\0' ? "0" : buf;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", value);
  return buf;
}

std::from_chars_result decimal_from_chars(const char* first, const char* last, double& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  auto word = [&](std::string_view w) {
    // p moves only on a full match, so a failed word leaves the position for the next try.
    if (static_cast<std::size_t>(last - p) < w.size()) return false;
    for (std::size_t i = 0; i < w.size(); ++i)
      if ((p[i] | 0x20) != w[i]) return false;
    p += w.size();
    return true;
  };
  auto digits = [&] {
    const char* from = p;
    while (p != last && *p >= '0' && *p <= '9') ++p;
    return p - from;
  };
  // "infinity" is tried before "inf", which would otherwise match its first three letters and stop
  // there.
  if (!word("infinity") && !word("inf") && !word("nan")) {
    const auto whole = digits();
    auto fraction = decltype(whole){0};
    if (p != last && *p == '.') {
      ++p;
      fraction = digits();
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "." and "-" do not.
    if (whole + fraction == 0) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
      const char* mark = p++;
      if (p != last && (*p == '+' || *p == '-')) ++p;
      if (digits() == 0) p = mark;  // no exponent after all: the number ends before the 'e'
    }
  }
  // strtod does not clear errno on success, so an old ERANGE would be taken for this call's.
  errno = 0;
  // strtod needs a terminating NUL and would also read hex. The copy ends where the scan did, so
  // "0x10" converts as "0" and the returned pointer stands at the 'x'.
  const std::string text(first, p);
  const double v = std::strtod(text.c_str(), nullptr);
  // Out of range both ways, as from_chars says it: too large, or too small to be other than 0.
  if (errno == ERANGE && (std::isinf(v) || v == 0)) return {p, std::errc::result_out_of_range};
  value = v;
  return {p, std::errc()};
}

bool parse_number(std::string_view text, double& out) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  if (text.empty()) return false;
  if (text.front() == '+') text.remove_prefix(1);
  double v = 0;
  auto [ptr, ec] = decimal_from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be used up, so "12px" fails. Infinity and NaN get through the scan and are
  // refused here; out keeps its old value on failure.
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::size_t utf8_length(std::string_view s) {
  std::size_t n = 0;
  // Continuation bytes have the form 10xxxxxx and are not counted: C3 A4 is one code point.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::vector<std::string> utf8_chars(std::string_view s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t len = 1;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    // A sequence cut off at the end becomes a shorter last piece, so joining the pieces always
    // restores the text.
    if (i + len > s.size()) len = s.size() - i;
    out.emplace_back(s.substr(i, len));
    i += len;
  }
  return out;
}

std::string printable_text(std::string_view s) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  auto escape = [&](unsigned char c) {
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 15];
  };
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7F) {
      escape(c);
      ++i;
      continue;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // A well-formed multi-byte sequence passes whole; anything else is escaped byte by byte.
    std::size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    bool ok = len > 0 && i + len <= s.size();
    // Keeps the lead byte's payload bits; each continuation byte adds six. C3 A4 gives 3, then 3 *
    // 64 + 36 = 228, which is U+00E4.
    std::uint32_t cp = len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; ok && k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      ok = (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Refuses surrogates and overlong forms: E0 80 AF decodes to 0x2F, below the 0x800 where
    // three-byte forms start.
    if (ok)
      ok = !(len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) &&
           !(len == 4 && (cp < 0x10000 || cp > 0x10FFFF));
    // Well-formed sequences can still be invisible: the controls from 0x80 to 0x9F and the
    // byte-order mark are escaped.
    if (ok && cp != 0xFEFF && !(cp >= 0x80 && cp < 0xA0)) {
      out.append(s.substr(i, len));
      i += len;
    } else {
      // A malformed sequence gives up one byte only, so the next is examined afresh: E2 41 becomes
      // \xE2 and then "A".
      const std::size_t n = ok ? len : 1;
      for (std::size_t k = 0; k < n; ++k) escape(static_cast<unsigned char>(s[i + k]));
      i += n;
    }
  }
  return out;
}

}  // namespace wt
