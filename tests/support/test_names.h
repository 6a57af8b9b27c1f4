#pragma once
// Names for the cases of parametrised suites, so that `ctest -N` lists the same readable words in
// every build and `ctest -R` can pick a case by them. Every INSTANTIATE_TEST_SUITE_P names its
// cases, with a field of the case or with Identifier() of what the case reads.
#include <cstddef>
#include <string>
#include <string_view>

namespace testnames {

// A test name made of `text`: letters and digits stay, every other run of characters becomes one
// underscore, a minus sign before a number is spelled out ("wait -1" -> "wait_minus1"), and
// nothing at all is "empty". Case names must also differ: GoogleTest stops at a repeated one.
inline std::string Identifier(std::string_view text) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const auto isAlnum = [&](char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  std::string out;
  bool gap = false;
  const auto add = [&](std::string_view word) {
    if (gap && !out.empty()) out += '_';
    gap = false;
    out += word;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (isAlnum(c)) {
      add(std::string_view(&c, 1));
    } else if (c == '-' && i + 1 < text.size() && isDigit(text[i + 1]) && (i == 0 || !isAlnum(text[i - 1]))) {
      gap = true;
      add("minus");
    } else {
      gap = true;
    }
  }
  return out.empty() ? "empty" : out;
}

}  // namespace testnames
