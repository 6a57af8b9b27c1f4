/*
 * Takes JSON text apart by recursive descent with a single cursor, `at_`, that only moves forward.
 * `Document` calls `Value`, which picks a reader by the next byte, and the readers for lists and
 * objects call `Value` again for what they hold. Nothing rewinds the cursor, so a false from a
 * reader ends the whole read, and `ReadPlainJson` then drops the half-built tree. A `PlainReader`
 * therefore serves one text, once.
 */
#include "engine/scene/scene_json.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/platform/number_text.h"

namespace engine {
namespace {

using nlohmann::json;

// Reads one value at a time from the front of the text; every function gives false where the text
// leaves plain JSON, and the whole text is then left to nlohmann's parser.
class PlainReader {
 public:
  explicit PlainReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  bool Document(json& out) {
    if (!Value(out, 0)) return false;
    // White space may follow the value, but anything else refuses the text: "1 2" stops at the 2.
    SkipSpace();
    return at_ == end_;
  }
  int depth() const { return deepest_; }

 private:
  int deepest_ = 0;
  const char* at_;
  const char* end_;

  void SkipSpace() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }

  // `depth` is the number of brackets already open around this value. Checking it before each
  // descent bounds the recursion and so the stack: bracket 400 is still read, bracket 401 gives
  // false.
  bool Value(json& out, int depth) {
    SkipSpace();
    if (at_ == end_) return false;
    switch (*at_) {
      case '{':
        return depth < kMaxPlainDepth && Object(out, depth + 1);
      case '[':
        return depth < kMaxPlainDepth && Array(out, depth + 1);
      case '"': {
        std::string s;
        if (!String(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't':
        return Word("true", json(true), out);
      case 'f':
        return Word("false", json(false), out);
      case 'n':
        return Word("null", json(nullptr), out);
      default:
        return Number(out);
    }
  }

  // Compares only the word's own letters. "truex" passes here and is refused by the caller, which
  // finds the x where a comma, a closing bracket or the end must be.
  bool Word(std::string_view word, json value, json& out) {
    if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) return false;
    at_ += word.size();
    out = std::move(value);
    return true;
  }

  bool Object(json& out, int depth) {
    deepest_ = std::max(deepest_, depth);
    ++at_;  // '{'
    out = json::object();
    auto& members = out.get_ref<json::object_t&>();
    SkipSpace();
    if (at_ != end_ && *at_ == '}') {
      ++at_;
      return true;
    }
    while (true) {
      SkipSpace();
      // Also reached after a comma, so a trailing comma as in {"a":1,} is refused here: a key must
      // follow.
      if (at_ == end_ || *at_ != '"') return false;
      std::string key;
      if (!String(key)) return false;
      SkipSpace();
      if (at_ == end_ || *at_ != ':') return false;
      ++at_;
      json value;
      if (!Value(value, depth)) return false;
      // A key written twice is left to nlohmann's parser, which keeps the later value.
      if (!members.emplace(std::move(key), std::move(value)).second) return false;
      SkipSpace();
      if (at_ == end_) return false;
      if (*at_ == ',') {
        ++at_;
        continue;
      }
      if (*at_ != '}') return false;
      ++at_;
      return true;
    }
  }

  bool Array(json& out, int depth) {
    deepest_ = std::max(deepest_, depth);
    ++at_;  // '['
    out = json::array();
    auto& items = out.get_ref<json::array_t&>();
    SkipSpace();
    if (at_ != end_ && *at_ == ']') {
      ++at_;
      return true;
    }
    while (true) {
      // The element is made first and filled in place. The reference from `back()` stays good
      // during the call because nested readers only grow lists of their own. In "[1,]" the new
      // element meets the closing bracket, which `Number` refuses.
      items.emplace_back();
      if (!Value(items.back(), depth)) return false;
      SkipSpace();
      if (at_ == end_) return false;
      if (*at_ == ',') {
        ++at_;
        continue;
      }
      if (*at_ != ']') return false;
      ++at_;
      return true;
    }
  }

  static bool Continuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return c >= low && c <= high;
  }

  // The length of the well-formed UTF-8 sequence at `at_` (its first byte at or above 0x80), or 0.
  std::size_t Utf8Length() const {
    // A place past the end reads as 0, which lies in no continuation range, so a sequence cut off
    // by the end of the text gives length 0 without reading beyond it.
    const auto byte = [this](std::size_t i) {
      return at_ + i < end_ ? static_cast<unsigned char>(at_[i]) : static_cast<unsigned char>(0);
    };
    const unsigned char c = byte(0);
    if (c >= 0xC2 && c <= 0xDF) return Continuation(byte(1)) ? 2 : 0;
    // The narrower second byte keeps out overlong forms: E0 80 80 would spell a character that
    // fits in fewer bytes. The F0 case does the same for four bytes.
    if (c == 0xE0) return Continuation(byte(1), 0xA0) && Continuation(byte(2)) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
      return Continuation(byte(1)) && Continuation(byte(2)) ? 3 : 0;
    // ED followed by A0 or more would encode a surrogate, which is not valid in UTF-8.
    if (c == 0xED) return Continuation(byte(1), 0x80, 0x9F) && Continuation(byte(2)) ? 3 : 0;
    if (c == 0xF0) return Continuation(byte(1), 0x90) && Continuation(byte(2)) && Continuation(byte(3)) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return Continuation(byte(1)) && Continuation(byte(2)) && Continuation(byte(3)) ? 4 : 0;
    // F4 90 and up would lie above U+10FFFF, the last code point.
    if (c == 0xF4) return Continuation(byte(1), 0x80, 0x8F) && Continuation(byte(2)) && Continuation(byte(3)) ? 4 : 0;
    return 0;
  }

  bool String(std::string& out) {
    ++at_;                  // '"'
    // Plain bytes are appended in one go at an escape or the closing quote. For ab\ncd that is
    // "ab", then the newline, then "cd", with `run` restarted just after the escape.
    const char* run = at_;  // bytes taken as they are, not yet appended
    while (at_ != end_) {
      const auto c = static_cast<unsigned char>(*at_);
      if (c == '"') {
        out.append(run, at_);
        ++at_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        out.append(run, at_);
        if (++at_ == end_) return false;
        switch (*at_) {
          case '"':
          case '\\':
          case '/':
            out += *at_;
            break;
          case 'b':
            out += '\b';
            break;
          case 'f':
            out += '\f';
            break;
          case 'n':
            out += '\n';
            break;
          case 'r':
            out += '\r';
            break;
          case 't':
            out += '\t';
            break;
          default:  // "\u" and anything that is no escape
            return false;
        }
        run = ++at_;
        continue;
      }
      if (c < 0x80) {
        ++at_;
        continue;
      }
      const std::size_t length = Utf8Length();
      if (length == 0) return false;
      at_ += length;
    }
    return false;
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  bool Number(json& out) {
    const char* first = at_;
    const bool negative = *at_ == '-';
    if (negative) ++at_;
    if (at_ == end_ || !IsDigit(*at_)) return false;
    // A leading zero stands alone: "012" ends after the 0, and the caller then refuses the 1.
    if (*at_ == '0')
      ++at_;
    else
      while (at_ != end_ && IsDigit(*at_)) ++at_;
    const char* digitsEnd = at_;
    bool whole = true;
    if (at_ != end_ && *at_ == '.') {
      whole = false;
      ++at_;
      if (at_ == end_ || !IsDigit(*at_)) return false;
      while (at_ != end_ && IsDigit(*at_)) ++at_;
    }
    if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
      whole = false;
      ++at_;
      if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
      if (at_ == end_ || !IsDigit(*at_)) return false;
      while (at_ != end_ && IsDigit(*at_)) ++at_;
    }
    if (whole) {
      const char* digits = first + (negative ? 1 : 0);
      // Eighteen nines are below the limit of a signed 64-bit integer, so neither the sum below
      // nor its negation can overflow.
      if (digitsEnd - digits > 18) return false;  // may not fit: nlohmann decides its kind
      std::uint64_t value = 0;
      for (const char* d = digits; d != digitsEnd; ++d) value = value * 10 + static_cast<std::uint64_t>(*d - '0');
      if (negative)
        out = -static_cast<std::int64_t>(value);
      else
        out = value;
      return true;
    }
    double value = 0;
    const auto [end, ec] = FloatFromChars(first, at_, value);
    // The conversion must use exactly the characters scanned above and give a finite value,
    // otherwise the number is refused.
    if (ec != std::errc() || end != at_ || !std::isfinite(value)) return false;
    out = value;
    return true;
  }
};

}  // namespace

std::optional<json> ReadPlainJson(std::string_view text, int* depth) {
  json out;
  PlainReader reader(text);
  if (!reader.Document(out)) return std::nullopt;
  // Written only on success; after a refusal the caller's variable keeps its old value.
  if (depth) *depth = reader.depth();
  return out;
}

}  // namespace engine
