/*
 * Holds ParseFloating to the behaviour of std::from_chars. Each text in the table goes through
 * both, once as double and once as float, and the error code, the stopping position and the value
 * must agree. A last test checks that the given end is respected.
 */
#include "engine/platform/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "gtest/gtest.h"

namespace engine {
namespace {

// Texts met in scene files, scripts and picture sizes, and the ones std::from_chars turns away.
const char* const kTexts[] = {"0",
                              "-0",
                              "1",
                              "120",
                              "120.5",
                              "0.25",
                              ".5",
                              "5.",
                              "-3.75",
                              "1e3",
                              "2.5E-2",
                              "1e",
                              "1e+",
                              "1e+5x",
                              "7px",
                              "120.5px",
                              "",
                              "-",
                              ".",
                              "+1",
                              " 1",
                              "1 ",
                              "0x10",
                              "0x",
                              "inf",
                              "-inf",
                              "Infinity",
                              "infin",
                              "nan",
                              "-nan",
                              "nan(1)",
                              "nan(",
                              "abc",
                              "1..2",
                              "--1",
                              "1e400",
                              "-1e400",
                              "1e-400",
                              "3.4e39",
                              "00012",
                              "0.1000000000000000055511151231257827",
                              "123456789012345678901234567890"};

// For 7px both must succeed and stop at offset 1, leaving the unit to the caller.
template <class T>
void ExpectSameAsStandard(const char* text) {
  SCOPED_TRACE(std::string("text \"") + text + "\"");
  const char* last = text + std::strlen(text);
  T ours = 42, standard = 42;
  const std::from_chars_result a = ParseFloating(text, last, ours);
  const std::from_chars_result b = std::from_chars(text, last, standard);
  EXPECT_EQ(a.ec, b.ec);
  EXPECT_EQ(a.ptr - text, b.ptr - text);
  // A failed parse has no value to compare, only its code and position. 3.4e39 ends here for
  // float, whose largest value is about 3.4e38, but goes on for double.
  if (b.ec != std::errc()) return;
  // NaN is unequal even to itself, so only its kind and sign are compared.
  if (std::isnan(standard)) {
    EXPECT_TRUE(std::isnan(ours));
    EXPECT_EQ(std::signbit(ours), std::signbit(standard));
  } else {
    // Comparing bytes tells -0 from 0, which == would treat as equal, and allows no rounding
    // difference.
    EXPECT_EQ(std::memcmp(&ours, &standard, sizeof(T)), 0) << ours << " vs " << standard;
  }
}

TEST(NumberTextTest, ReadsDoublesAsTheStandardLibraryDoes) {
  for (const char* text : kTexts) ExpectSameAsStandard<double>(text);
}

TEST(NumberTextTest, ReadsFloatsAsTheStandardLibraryDoes) {
  for (const char* text : kTexts) ExpectSameAsStandard<float>(text);
}

TEST(NumberTextTest, StopsAtTheEndGivenNotAtTheTextsEnd) {
  const char text[] = "12.5e3";
  double v = 0;
  // The range ends after 12.5 although e3 follows in memory; reading on would give 12500.
  const std::from_chars_result r = ParseFloating(text, text + 4, v);
  EXPECT_EQ(r.ec, std::errc());
  EXPECT_EQ(r.ptr, text + 4);
  EXPECT_EQ(v, 12.5);
}

}  // namespace
}  // namespace engine
