/*
 * Loads one scene, written as JSON, that gives values to the fields of the services components and
 * so exercises the names they are registered under. Registration has to come before the load,
 * which finds classes by name. Loading is the main check; the few lookups after it sample an enum,
 * two numbers and a component reference.
 */
#include "game/services/services_classes.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/services/camera_zoom.h"
#include "game/services/services_test.h"
#include "game/services/sound_manager.h"
#include "game/services/tool_controller.h"
#include "game/services/ui_drag_object.h"

namespace {

using engine::GameObject;
using ServicesClassesTest = gametest::ServicesTest;

// The scenes name every class, field, operation and value; a misspelt one would stop a scene.
TEST_F(ServicesClassesTest, ScenesSetEveryFieldByName) {
  // The fixture's constructor registers the render, tween, physics and services classes but not
  // the audio ones, and this scene uses AudioSource.
  engine::RegisterAudioClasses();
  AddScene("main", R"({"objects": [
    {"name": "Sound", "components": [{"class": "AudioSource"}, {"class": "SoundManager", "Looper": ".",
      "OneShotLooper": ".", "BGz": [], "Buttons": [], "PopUp": null, "LevelCompleted": null, "Sparkle": null,
      "ItemScanning": null, "CardSwipe": null, "PuffSound": null, "CoinCollect": null, "FlasherSound": null}]},
    {"name": "Effects", "components": [{"class": "ParticleManager", "Appreciation": ".", "LevelCompleted": "."}]},
    {"name": "Tool", "components": [{"class": "SpriteRenderer"},
      {"class": "CustomSprite", "width": 1, "height": 2, "customPixelVector": [3, 4], "pixel_per_unit": 50,
       "_sp": ".", "s_width": 5, "s_height": 6},
      {"class": "PanelDepthManager", "Sprite_Depth_Offset": 1, "Canvas_Depth_Offset": 2, "inHundreds": false},
      {"class": "UIDragObject", "UseOffset": true, "offset": [1, 2], "isClamped": true, "clampType": "XY",
       "Min_X": -1, "Max_X": 1, "Min_Y": -2, "Max_Y": 2},
      {"class": "ToolController", "startPos": [1, 2, 3], "BounceBack": true, "Delayed_Position": true,
       "Delay_Timer": 4},
      {"class": "MoveSample"},
      {"class": "Zorvane_EventTrigger", "OnClick": [{"target": ".", "op": "SetStartPosition"}],
       "OnPress": [{"target": ".", "op": "ScaleIn"}], "OnRelease": [{"target": ".", "op": "ScaleOut"}]}]},
    {"name": "Camera", "components": [{"class": "Camera"}, {"class": "CameraZoom", "toPosition": [1, 2, -10],
      "value": 2, "initialPos": [0, 0, -10], "initialvalue": 3.6, "doZoomIn": true, "t": 0.5, "pos_t": 0.25,
      "cache_camera": ".", "init_ortho": 3.6, "lastPosition": [0, 0, -10]}]}]})");
  // Ends the test on a failed load, since the lines below dereference what Find and GetComponent
  // return.
  ASSERT_TRUE(LoadScene("main"));
  GameObject* tool = world.Find("Tool");
  EXPECT_EQ(tool->GetComponent<game::UIDragObject>()->clampType, game::UIDragObject::ClampType::XY);
  EXPECT_FLOAT_EQ(tool->GetComponent<game::ToolController>()->Delay_Timer, 4);
  // The neighbouring t is 0.5, so a value stored in the wrong one of the two would show here.
  EXPECT_FLOAT_EQ(world.Find("Camera")->GetComponent<game::CameraZoom>()->pos_t, 0.25f);
  // A "." in a component field stands for the object that holds it, and the component of the
  // field's type is taken from there.
  EXPECT_EQ(game::SoundManager::Instance()->Looper.get(), world.Find("Sound")->GetComponent<engine::AudioSource>());
}

}  // namespace
