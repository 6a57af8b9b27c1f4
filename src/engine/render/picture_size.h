#pragma once
// Reads the pixel size of a picture file without decoding it, so sprites can be laid out without
// a graphics library: SVG from the root element's width and height, PNG from its header.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vec.h"

namespace engine {

class RegularFile;

// The root <svg> element's width and height (plain numbers or "px"); without them, the size of
// its viewBox.
std::optional<Vec2> SvgPixelSize(std::string_view text, std::string& error);
// The width and height in a PNG file's header chunk.
std::optional<Vec2> PngPixelSize(std::string_view bytes, std::string& error);
// Picture files larger than this are refused, before anything reads them whole.
constexpr std::uint64_t kMaxPictureFileBytes = 64ull * 1024 * 1024;
// The most pixels a picture may have once decoded or rasterised at the size it is drawn, and the
// longest side: far above the game's largest (a 1280 x 720 background rasterised at four times
// its size), far below what would exhaust memory or overflow a row's bytes.
constexpr std::int64_t kMaxPicturePixels = 4096LL * 4096;
constexpr double kMaxPictureSide = 16384;
// Empty when a picture of this size may be decoded, else why not ("23200 x 23200 pixels, ...").
std::string PictureSizeProblem(double width, double height);
// By the file's extension (.svg or .png). Only a regular file of at most kMaxPictureFileBytes.
std::optional<Vec2> PicturePixelSize(const std::filesystem::path& file, std::string& error);
// The same for `file` opened already (RegularFile::Open with kMaxPictureFileBytes), so whoever
// opened it to see whether it is there reads its head without opening it again.
std::optional<Vec2> PicturePixelSize(const RegularFile& in, const std::filesystem::path& file, std::string& error);

}  // namespace engine
