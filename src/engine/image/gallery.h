#pragma once
// The gallery copy of a saved photo: a new file in an album folder under the player's pictures.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/image/picture.h"

namespace engine {

// Writes the picture to PicturesFolder()/album/ (created if needed) as "fileName.png", or
// "fileName (2).png", "fileName (3).png", ... so an earlier picture is never replaced. The file
// appears whole or not at all. `imageType` "png" stores a PNG; "jpeg" or "jpg" a JPEG (".jpg");
// anything else is stored as PNG with a warning. Names are made safe first: path separators,
// control characters and characters other systems forbid become '_', runs of dots become one,
// leading dots and trailing dots and spaces go, an extension of the chosen type is dropped, and
// an empty result becomes "picture" (file) or "Pictures" (album); so no name can reach outside
// the album folder. Returns the written file, or nullopt with an error line.
std::optional<std::filesystem::path> SaveToGallery(const Picture& picture, std::string_view fileName,
                                                   std::string_view album, std::string_view imageType);

// Removes what saves killed half-way left in the pictures folder and its album folders: their
// temporary files, and the empty file that held the picture's name for them. Only picture
// files of this game's temporary naming are touched. Returns how many saves were cleaned up.
int RemoveKilledGallerySaves();

}  // namespace engine
