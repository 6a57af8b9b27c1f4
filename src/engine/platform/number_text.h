#pragma once
// Numbers read from text (scene files, scripts, picture sizes) the same way on every standard
// library: the rules of std::from_chars in its general format (no leading space or '+', no hex
// prefix; "inf" and "nan" as words). Where the library has a floating-point std::from_chars it is
// used; elsewhere (the web build's libc++) ParseFloating reads the same texts with strtod.
#include <charconv>
#include <system_error>

namespace engine {

// The part of [first, last) that reads as a floating-point number, as std::from_chars reads it.
std::from_chars_result ParseFloating(const char* first, const char* last, double& value);
std::from_chars_result ParseFloating(const char* first, const char* last, float& value);

template <class T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
#ifdef __cpp_lib_to_chars
  return std::from_chars(first, last, value);
#else
  return ParseFloating(first, last, value);
#endif
}

}  // namespace engine
