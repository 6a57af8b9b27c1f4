#pragma once
// Trigger contacts: when two enabled colliders on active objects begin to overlap and at least
// one of them is a trigger, every component of each object hears OnTriggerEnter2D with the other
// collider; once per meeting, again only after they have parted. Colliders meet by their world
// boxes (Collider2D::bounds); two on the same object never meet.
namespace engine {

class World;

// The trigger step of a frame (InstallPhysics adds it).
void RunTriggerContacts(World& world);
// Forgets the current contacts (a new world starts with none).
void ResetTriggerContacts();

}  // namespace engine
