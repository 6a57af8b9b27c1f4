/*
 * Finds a picture's size in pixels from the first bytes of its file. PicturePixelSize picks a
 * parser by extension, reads a bounded head of the file and passes it to PngPixelSize or
 * SvgPixelSize, which look only at the bytes they are given. The SVG path steps over the prolog,
 * cuts out the root's start tag and looks up attributes in it. A parser that fails returns nullopt
 * with the reason in `error`, and the path is put in front of it at the end. PictureSizeProblem
 * stands apart: the parsers do not apply its limits.
 */
#include "engine/render/picture_size.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <memory>
#include <sstream>

#include "engine/platform/number_text.h"
#include "engine/platform/regular_file.h"

namespace engine {
namespace {

// The cast matters: std::isspace is undefined for negative values, which bytes above 127 become
// where char is signed.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A positive length in pixels: "120", "120.5", "120px".
std::optional<float> ReadLength(std::string_view s) {
  s = Trim(s);
  // "120px" becomes "120". A bare "px" is not cut and fails as a number below.
  if (s.size() > 2 && s.substr(s.size() - 2) == "px") s.remove_suffix(2);
  float v = 0;
  auto [end, ec] = FloatFromChars(s.data(), s.data() + s.size(), v);
  // The number must use up the whole text, so "50%" is refused. Writing !(v > 0) rather than v <=
  // 0 also refuses NaN.
  if (ec != std::errc() || end != s.data() + s.size() || !(v > 0) || v > 1e6f) return std::nullopt;
  return v;
}

// The value of attribute `name` inside a start tag's text, if present.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  std::size_t at = 0;
  while (at < tag.size()) {
    while (at < tag.size() && (IsSpace(tag[at]) || tag[at] == '/')) ++at;
    const std::size_t nameStart = at;
    while (at < tag.size() && tag[at] != '=' && !IsSpace(tag[at]) && tag[at] != '/') ++at;
    const std::string_view attr = tag.substr(nameStart, at - nameStart);
    while (at < tag.size() && IsSpace(tag[at])) ++at;
    // An attribute without a value is passed over; `at` already rests on whatever follows it.
    if (at >= tag.size() || tag[at] != '=') {
      if (attr.empty()) ++at;
      continue;
    }
    ++at;
    while (at < tag.size() && IsSpace(tag[at])) ++at;
    // A value without quotes ends the search with nothing, even if `name` comes later in the tag.
    if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) return std::nullopt;
    const char quote = tag[at++];
    const std::size_t close = tag.find(quote, at);
    if (close == std::string_view::npos) return std::nullopt;
    // Whole names are compared, so "stroke-width" does not answer for "width". Other values are
    // jumped to their closing quote, so text inside them is never taken for an attribute.
    if (attr == name) return tag.substr(at, close - at);
    at = close + 1;
  }
  return std::nullopt;
}

std::optional<Vec2> ViewBoxSize(std::string_view box) {
  float parts[4];
  int n = 0;
  // Commas turn into spaces in a copy, so "0,0,120,80" and "0 0 120 80" both give 120 x 80. The
  // first two numbers are the origin and must be there, but do not affect the size.
  std::string text(box);
  for (char& c : text)
    if (c == ',') c = ' ';
  std::istringstream in(text);
  while (n < 4 && in >> parts[n]) ++n;
  if (n != 4 || !(parts[2] > 0) || !(parts[3] > 0)) return std::nullopt;
  return Vec2{parts[2], parts[3]};
}

}  // namespace

std::optional<Vec2> SvgPixelSize(std::string_view text, std::string& error) {
  std::size_t at = 0;
  // Skip the prolog: declarations, processing instructions and comments before the root element.
  while (true) {
    at = text.find('<', at);
    if (at == std::string_view::npos) {
      error = "no <svg> element";
      return std::nullopt;
    }
    const std::string_view rest = text.substr(at);
    std::string_view closer;
    if (rest.starts_with("<?")) {
      closer = "?>";
    } else if (rest.starts_with("<!--")) {
      // Tested before the plain "<!" case, because a comment may contain '>' and ends only at
      // "-->".
      closer = "-->";
    } else if (rest.starts_with("<!")) {
      closer = ">";
    } else {
      break;
    }
    const std::size_t end = text.find(closer, at);
    if (end == std::string_view::npos) {
      error = "unfinished markup before the <svg> element";
      return std::nullopt;
    }
    at = end + closer.size();
  }
  const std::string_view rest = text.substr(at + 1);
  // The name must end after "svg", so a root such as <svgx> is refused. The length test comes
  // first because rest[3] is read after it.
  if (!rest.starts_with("svg") || rest.size() < 4 || !(IsSpace(rest[3]) || rest[3] == '>' || rest[3] == '/')) {
    error = "the root element is not <svg>";
    return std::nullopt;
  }
  const std::size_t close = rest.find('>');
  if (close == std::string_view::npos) {
    error = "unfinished <svg> tag";
    return std::nullopt;
  }
  const std::string_view tag = rest.substr(3, close - 3);
  const auto width = Attribute(tag, "width");
  const auto height = Attribute(tag, "height");
  // The viewBox is tried only when width or height is absent. If both are there and one is bad,
  // such as "100%", the result is an error and not the viewBox's size.
  if (width && height) {
    const auto w = ReadLength(*width);
    const auto h = ReadLength(*height);
    if (!w || !h) {
      error = "width and height of <svg> must be positive numbers of pixels";
      return std::nullopt;
    }
    return Vec2{*w, *h};
  }
  if (const auto box = Attribute(tag, "viewBox")) {
    if (auto size = ViewBoxSize(*box)) return size;
    error = "bad viewBox on <svg>";
    return std::nullopt;
  }
  error = "<svg> has neither width and height nor a viewBox";
  return std::nullopt;
}

std::optional<Vec2> PngPixelSize(std::string_view bytes, std::string& error) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  auto u32 = [&](std::size_t i) {
    // PNG stores numbers with the highest byte first, so they are put together by shifts whatever
    // the machine's byte order: 00 00 05 00 gives 5 * 256 = 1280.
    return (std::uint32_t(byte(i)) << 24) | (std::uint32_t(byte(i + 1)) << 16) | (std::uint32_t(byte(i + 2)) << 8) |
           std::uint32_t(byte(i + 3));
  };
  // 24 bytes reach just to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk
  // type, 4 of width and 4 of height. The lambdas above do not check their index, so this test
  // must stay ahead of their use.
  if (bytes.size() < 24) {
    error = "too short for a PNG file";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < 8; ++i)
    if (byte(i) != kSignature[i]) {
      error = "not a PNG file";
      return std::nullopt;
    }
  if (bytes.substr(12, 4) != "IHDR") {
    error = "PNG file without a header chunk";
    return std::nullopt;
  }
  const std::uint32_t w = u32(16), h = u32(20);
  // A float holds every whole number up to 2^24 exactly, so the conversion below loses nothing.
  if (w == 0 || h == 0 || w > (1u << 24) || h > (1u << 24)) {
    error = "PNG size out of range";
    return std::nullopt;
  }
  return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

std::string PictureSizeProblem(double width, double height) {
  // Both the sides and the area must fit: 16384 x 1024 is exactly the pixel limit and passes,
  // while 5000 x 5000 has short enough sides but too many pixels. The product is taken in double,
  // where it cannot overflow as an integer would.
  if (width <= kMaxPictureSide && height <= kMaxPictureSide && width * height <= static_cast<double>(kMaxPicturePixels))
    return {};
  // Capped so that a huge or infinite side still fits long long when converted for the message.
  auto whole = [](double v) { return std::to_string(static_cast<long long>(std::min(v, 1e15))); };
  return whole(width) + " x " + whole(height) + " pixels, more than a picture may have (4096 x 4096)";
}

std::optional<Vec2> PicturePixelSize(const std::filesystem::path& file, std::string& error) {
  return PicturePixelSize(RegularFile::Open(file, kMaxPictureFileBytes), file, error);
}

std::optional<Vec2> PicturePixelSize(const RegularFile& in, const std::filesystem::path& file, std::string& error) {
  if (!in.ok()) {
    error = "cannot open " + file.string() + ": " + in.error();
    return std::nullopt;
  }
  const std::string ext = file.extension().string();
  std::optional<Vec2> size;
  if (ext == ".png") {
    std::string head(32, '\0');
    // Cut to the bytes really read, so a shorter file meets the length check in PngPixelSize
    // instead of being padded with zeros.
    head.resize(in.ReadUpTo(0, head.data(), head.size()));
    size = PngPixelSize(head, error);
  } else if (ext == ".svg") {
    // The root element sits near the top: the first few kilobytes nearly always hold it, and
    // only when they do not is more read, up to a bound that keeps huge files cheap. The size
    // comes from the root element alone, so a longer read of the same file gives the same one.
    // The buffers are not cleared first: only the bytes read are looked at.
    char head[4096];
    std::size_t got = in.ReadUpTo(0, head, sizeof head);
    error.clear();
    size = SvgPixelSize(std::string_view(head, got), error);
    // A first read that came back short already held the whole file, so a 3000-byte SVG is not
    // tried again. The second read starts from 0 because the parser keeps no state between calls.
    if (!size && got == sizeof head) {  // not found, and the file goes on
      const std::size_t more = 64 * 1024;
      const std::unique_ptr<char[]> text(new char[more]);
      got = in.ReadUpTo(0, text.get(), more);
      error.clear();
      size = SvgPixelSize(std::string_view(text.get(), got), error);
    }
  } else {
    error = "unknown picture type";
  }
  // `error` gets the path only on failure, after the last attempt, so it appears once.
  if (!size) error = file.string() + ": " + error;
  return size;
}

}  // namespace engine
