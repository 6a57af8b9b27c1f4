#pragma once
// The physics folder's part of the frame: pointer events and trigger contacts.
namespace engine {

class World;

// Adds the pointer step (with the input step it reads from) and the trigger step to the world's
// frames; once per world, and a world that gets them starts with no press and no contacts.
void InstallPhysics(World& world);
// Registers Collider2D, BoxCollider2D, Rigidbody2D and Button; safe to call more than once.
void RegisterPhysicsClasses();

}  // namespace engine
