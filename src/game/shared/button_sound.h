#pragma once
// The sounds every screen's buttons and items share, from the sound manager's lists.
namespace game {

// A button's click: the first of the sound manager's button sounds.
void ButtonSound();
// An item going on, or a listed item found.
void PlaySparkle();

}  // namespace game
