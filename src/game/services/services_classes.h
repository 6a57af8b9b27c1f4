#pragma once

namespace game {

// Registers the sound and particle managers and the sprite, depth, camera, drag and tool
// components, with their fields, operations and enumerations, so that scenes can use them. Safe
// to call more than once.
void RegisterServicesClasses();

}  // namespace game
