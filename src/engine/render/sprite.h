#pragma once
// Sprites: a picture (a file under the sprites folder, or pixels in memory such as a captured
// screen) with its pixel size, pivot and pixels per unit, possibly cut from part of the picture.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/vec.h"

namespace engine {

class RegularFile;

struct Picture;  // engine/image/picture.h: 8-bit RGB pixels

struct Sprite {
  std::string name;                       // asset name, e.g. "girls/sophia_body" ("" for pictures made at run time)
  std::string file;                       // full path of the picture file, when it comes from one
  std::shared_ptr<const Picture> pixels;  // set for pictures made at run time
  std::uint64_t id = 0;                   // unique per sprite, for a front end's texture cache
  Vec2 pictureSize;                       // size of the whole picture in pixels
  Vec2 rectMin;                           // the part of the picture this sprite shows, in pixels from the top left
  Vec2 rectSize;                          // ... and its size (its pixel size)
  Vec2 pivot{0.5f, 0.5f};                 // 0..1 from the bottom left, as placed in the world
  float pixelsPerUnit = 100;

  Vec2 pixelSize() const { return rectSize; }
  Vec2 worldSize() const { return rectSize / pixelsPerUnit; }
  static std::uint64_t NextId();

  // A sprite showing part of a picture held in memory: rectMin / rectSize in pixels from the
  // picture's top left (clipped to the picture), pivot 0..1 from the bottom left.
  static std::shared_ptr<Sprite> FromPicture(std::shared_ptr<const Picture> picture, Vec2 rectMin, Vec2 rectSize,
                                             Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
  // The whole picture of a file (.svg or .png), its size read from the file itself; null with a
  // message when it cannot be read.
  static std::shared_ptr<Sprite> FromFile(const std::filesystem::path& file, std::string& error);
  // The same for `file` opened already (see PicturePixelSize).
  static std::shared_ptr<Sprite> FromFile(const RegularFile& in, const std::filesystem::path& file, std::string& error);
};

// Makes sprites loadable by asset name: "group/name" is the file sprites/group/name.svg, or .png
// when there is no .svg, under the asset folder.
void RegisterSpriteLoader();

}  // namespace engine
