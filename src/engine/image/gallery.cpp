/*
 * Stores a picture as a new PNG or JPEG in an album folder, and clears away what interrupted saves
 * left behind. A save turns the free-form file and album names into single path components, makes
 * sure the folder is there, encodes the whole picture in memory and then hands the bytes and a
 * naming function to WriteNewFileAtomically. The cleanup looks in the pictures folder and the
 * folders directly inside it, and filters by the same two extensions a save writes, so the two
 * must change together.
 */
#include "engine/image/gallery.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <initializer_list>
#include <system_error>
#include <vector>

#include "engine/image/png.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Well under every file system's name limit, with room for " (12345)" and the extension.
constexpr std::size_t kMaxNameBytes = 120;
constexpr int kMaxNumber = 100000;
constexpr int kJpegQuality = 92;

enum class Format { Png, Jpeg };

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && EqualsIgnoringCase(text.substr(text.size() - end.size()), end);
}

// Control characters, separators, and what other file systems forbid (the gallery may be synced).
bool Unsafe(unsigned char c) {
  // Taking the byte as unsigned keeps UTF-8 bytes of 0x80 and up from comparing as negative, so
  // accented letters stay.
  return c < 0x20 || c == 0x7f || std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

void TrimEnd(std::string& name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
}

// One path component that cannot be "." or "..", name another folder or hide itself.
std::string SafeName(std::string_view raw, std::string_view fallback,
                     std::initializer_list<std::string_view> dropExtensions) {
  std::string name;
  name.reserve(raw.size());
  for (char c : raw) {
    // A dot right after a dot is skipped: "../x" becomes "._x" here and, once the leading dot is
    // cut below, "_x".
    if (c == '.' && !name.empty() && name.back() == '.') continue;
    name.push_back(Unsafe(static_cast<unsigned char>(c)) ? '_' : c);
  }
  // The extension goes before the ends are trimmed, so "photo .png" gives "photo" and a bare
  // ".png" the fallback. At most one is dropped: "a.png.png" becomes "a.png".
  for (std::string_view extension : dropExtensions) {
    if (EndsWithIgnoringCase(name, extension)) {
      name.resize(name.size() - extension.size());
      break;
    }
  }
  TrimEnd(name);
  std::size_t start = 0;
  while (start < name.size() && (name[start] == '.' || name[start] == ' ')) ++start;
  name.erase(0, start);
  if (name.size() > kMaxNameBytes) {
    // The name is longer than the limit, so name[cut], the first byte to go, exists. If it is a
    // continuation byte (10xxxxxx), the cut moves back to the start of its character.
    std::size_t cut = kMaxNameBytes;
    // Never split a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xc0) == 0x80) --cut;
    name.resize(cut);
    // The cut can leave a dot or a space at the end.
    TrimEnd(name);
  }
  return name.empty() ? std::string(fallback) : name;
}

std::vector<std::uint8_t> EncodeJPEG(const Picture& picture) {
  std::vector<std::uint8_t> out;
  // A photo's JPEG is about an eighth of its pixels' bytes.
  out.reserve(picture.rgb.size() / 8);
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    // The encoder hands over its coded data a byte at a time.
    if (size == 1)
      bytes->push_back(*begin);
    else
      bytes->insert(bytes->end(), begin, begin + size);
  };
  // A failed encode gives an empty vector, which SaveToGallery takes as the error, so half-coded
  // bytes are not written.
  if (!stbi_write_jpg_to_func(append, &out, picture.width, picture.height, 3, picture.rgb.data(), kJpegQuality))
    return {};
  return out;
}

}  // namespace

std::optional<fs::path> SaveToGallery(const Picture& picture, std::string_view fileName, std::string_view album,
                                      std::string_view imageType) {
  Format format = Format::Png;
  if (EqualsIgnoringCase(imageType, "jpeg") || EqualsIgnoringCase(imageType, "jpg")) {
    format = Format::Jpeg;
  } else if (!EqualsIgnoringCase(imageType, "png")) {
    Log::Warning("gallery: unknown image type \"" + std::string(imageType) + "\", saving as PNG");
  }
  if (!picture.valid()) {
    Log::Error("gallery: no picture to save");
    return std::nullopt;
  }

  const std::string_view extension = format == Format::Png ? ".png" : ".jpg";
  const std::string base = format == Format::Png ? SafeName(fileName, "picture", {".png"})
                                                 : SafeName(fileName, "picture", {".jpg", ".jpeg"});
  const fs::path folder = PicturesFolder() / SafeName(album, "Pictures", {});
  if (!EnsureFolder(folder)) return std::nullopt;

  const std::vector<std::uint8_t> bytes = format == Format::Png ? EncodePNG(picture) : EncodeJPEG(picture);
  if (bytes.empty()) {
    Log::Error("gallery: cannot encode the picture");
    return std::nullopt;
  }
  // The picture is written whole first and only then takes the first free name, so a save
  // killed at any moment leaves no empty or half picture under a name.
  const auto name = [&](int number) {
    // With base "cat", number 1 gives "cat.png" and number 2 "cat (2).png".
    return base + (number > 1 ? " (" + std::to_string(number) + ")" : std::string()) + std::string(extension);
  };
  std::string error;
  bool flushFailed = false;
  const std::optional<fs::path> path = WriteNewFileAtomically(folder, name, kMaxNumber, bytes, &error, &flushFailed);
  if (!path) {
    Log::Error("gallery: cannot save " + (folder / name(1)).string() + ": " + error);
    return std::nullopt;
  }
  // The file already has its name when only the flush failed, so this counts as saved and the path
  // is still returned.
  if (flushFailed) {
    Log::Warning("gallery: saved " + path->string() + ", but " + error);
  } else {
    Log::Info("gallery: saved " + path->string());
  }
  return path;
}

int RemoveKilledGallerySaves() {
  const fs::path pictures = PicturesFolder();
  std::vector<fs::path> folders = {pictures};
  std::error_code ec;
  // If the folder cannot be opened, ec is set and the loop is skipped; the pictures folder itself
  // is still cleaned.
  fs::directory_iterator it(pictures, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    // Links to folders are left out, so the cleanup does not follow them to places outside the
    // pictures folder.
    if (it->is_directory(entryError) && !it->is_symlink(entryError)) folders.push_back(it->path());
  }
  const auto isPicture = [](std::string_view name) {
    return EndsWithIgnoringCase(name, ".png") || EndsWithIgnoringCase(name, ".jpg");
  };
  int cleaned = 0;
  for (const fs::path& folder : folders) {
    for (const fs::path& target : RemoveStaleTempFilesIn(folder, isPicture)) {
      ++cleaned;
      std::error_code fileError;
      const fs::file_status status = fs::symlink_status(target, fileError);
      // Only an empty regular file is a name held for a killed save; a file with content is a
      // picture and stays. symlink_status does not follow a link, so a link is not taken for a
      // regular file.
      if (fs::is_regular_file(status) && fs::file_size(target, fileError) == 0 && !fileError) {
        fs::remove(target, fileError);
      }
    }
  }
  if (cleaned > 0) Log::Info("gallery: cleaned up after " + std::to_string(cleaned) + " unfinished saves");
  return cleaned;
}

}  // namespace engine
