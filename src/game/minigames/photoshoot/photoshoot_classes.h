#pragma once

namespace game {

// Registers the photo shoot and its save-and-share component for scene files (idempotent).
void RegisterPhotoShootClasses();

}  // namespace game
