#include "engine/render/sprite.h"

#include <algorithm>
#include <atomic>

#include "engine/image/picture.h"
#include "engine/meta/assets.h"
#include "engine/platform/regular_file.h"
#include "engine/render/picture_size.h"

namespace engine {

std::uint64_t Sprite::NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

std::shared_ptr<Sprite> Sprite::FromPicture(std::shared_ptr<const Picture> picture, Vec2 rectMin, Vec2 rectSize,
                                            Vec2 pivot, float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
  sprite->id = NextId();
  if (picture) sprite->pictureSize = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
  const Vec2 whole = sprite->pictureSize;
  const Vec2 min{std::clamp(rectMin.x, 0.f, whole.x), std::clamp(rectMin.y, 0.f, whole.y)};
  sprite->rectMin = min;
  sprite->rectSize = {std::clamp(rectSize.x, 0.f, whole.x - min.x), std::clamp(rectSize.y, 0.f, whole.y - min.y)};
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  sprite->pixels = std::move(picture);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::FromFile(const std::filesystem::path& file, std::string& error) {
  return FromFile(RegularFile::Open(file, kMaxPictureFileBytes), file, error);
}

std::shared_ptr<Sprite> Sprite::FromFile(const RegularFile& in, const std::filesystem::path& file, std::string& error) {
  const auto size = PicturePixelSize(in, file, error);
  if (!size) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->file = file.string();
  sprite->id = NextId();
  sprite->pictureSize = *size;
  sprite->rectSize = *size;
  return sprite;
}

void RegisterSpriteLoader() {
  Assets::RegisterLoader(
      typeid(Sprite),
      [](const std::filesystem::path& root, std::string_view name, std::string& error) -> std::shared_ptr<void> {
        // The file's name is put together as text and made a path once for each kind tried
        // (joining paths part by part splits each again, for every sprite of every screen).
        std::string base = root.native();
        if (!base.empty() && base.back() != '/') base += '/';
        base += "sprites/";
        base += name;
        // Each kind opened once: only a file that is not there sends the loader on to the next
        // kind; one there that cannot be read is the sprite's error. (The main scene loads every
        // screen's sprites at the start, and on the web each file call is a call into
        // JavaScript's file system.)
        for (const char* ext : {".svg", ".png"}) {
          const std::filesystem::path file(base + ext);
          const RegularFile in = RegularFile::Open(file, kMaxPictureFileBytes);
          if (in.status() == FileReadStatus::Absent) continue;
          auto sprite = Sprite::FromFile(in, file, error);
          if (sprite) sprite->name = std::string(name);
          return sprite;
        }
        error = "no sprite '" + std::string(name) + "' (looked for " + std::filesystem::path(base).string() +
                ".svg and .png)";
        return nullptr;
      });
}

}  // namespace engine
