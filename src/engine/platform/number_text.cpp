/*
 * Reads a floating-point number from the start of a character range and returns where it stopped,
 * in the form std::from_chars uses. Both overloads share one template: it takes an optional minus
 * sign, tries the words for infinity and NaN, and otherwise measures the number before handing
 * just that text to strtof or strtod. The value is written only on success.
 */
#include "engine/platform/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace engine {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Setting bit 0x20 turns an upper-case ASCII letter into its lower-case form, so `word` itself
// must be given in lower case.
bool StartsWithWord(const char* p, const char* last, const char* word) {
  const std::size_t n = std::strlen(word);
  if (static_cast<std::size_t>(last - p) < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if ((p[i] | 0x20) != word[i]) return false;
  return true;
}

// The length of the number at p (after any sign): digits with one point, then an exponent if
// one with digits follows; 0 when there is none.
std::size_t NumberLength(const char* p, const char* last) {
  const char* q = p;
  std::size_t digits = 0;
  while (q < last && IsDigit(*q)) ++q, ++digits;
  if (q < last && *q == '.') {
    ++q;
    while (q < last && IsDigit(*q)) ++q, ++digits;
  }
  if (digits == 0) return 0;
  if (q < last && (*q == 'e' || *q == 'E')) {
    const char* e = q + 1;
    if (e < last && (*e == '+' || *e == '-')) ++e;
    // An exponent counts only once a digit is seen: "2e+" has length 1 and leaves "e+" unread,
    // while "2e+5" has length 4.
    if (e < last && IsDigit(*e)) {
      while (e < last && IsDigit(*e)) ++e;
      q = e;
    }
  }
  return static_cast<std::size_t>(q - p);
}

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
  const char* p = first;
  const bool negative = p < last && *p == '-';
  if (negative) ++p;
  const T sign = negative ? T(-1) : T(1);
  // The words: "infinity" or "inf", "nan" with an optional "(chars)".
  if (StartsWithWord(p, last, "inf")) {
    const char* end = p + (StartsWithWord(p, last, "infinity") ? 8 : 3);
    value = sign * std::numeric_limits<T>::infinity();
    return {end, std::errc()};
  }
  if (StartsWithWord(p, last, "nan")) {
    const char* end = p + 3;
    if (end < last && *end == '(') {
      const char* q = end + 1;
      while (q < last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
      // Without the closing parenthesis only the word counts, so "nan(ab" stops after three
      // characters.
      if (q < last && *q == ')') end = q + 1;
    }
    // copysign sets the sign bit directly, as multiplying a NaN by -1 need not change it.
    value = std::copysign(std::numeric_limits<T>::quiet_NaN(), sign);
    return {end, std::errc()};
  }
  const std::size_t length = NumberLength(p, last);
  if (length == 0) return {first, std::errc::invalid_argument};
  // The C functions need a terminating null, which the range may lack. Cutting the copy at the
  // measured length also keeps them from reading hex: "0x10" is passed as "0".
  const std::string text(first, p + length);
  errno = 0;
  char* end = nullptr;
  const T parsed = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &end))
                                              : static_cast<T>(std::strtod(text.c_str(), &end));
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

}  // namespace

std::from_chars_result ParseFloating(const char* first, const char* last, double& value) {
  return Parse(first, last, value);
}

std::from_chars_result ParseFloating(const char* first, const char* last, float& value) {
  return Parse(first, last, value);
}

}  // namespace engine
