/*
 * Describes the service components to the engine's class registry, one Class entry for each
 * component, tying name strings to the type and its members. The strings are separate from the C++
 * identifiers: renaming a member in code does not change its string, and content that uses a name
 * depends on the string staying the same. Several listed fields are working state that the
 * components overwrite themselves.
 */
#include "game/services/services_classes.h"

#include "engine/meta/class_builder.h"
#include "game/services/camera_zoom.h"
#include "game/services/custom_sprite.h"
#include "game/services/move_sample.h"
#include "game/services/panel_depth_manager.h"
#include "game/services/particle_manager.h"
#include "game/services/sound_manager.h"
#include "game/services/tool_controller.h"
#include "game/services/ui_drag_object.h"
#include "game/services/zorvane_event_trigger.h"

namespace game {

void RegisterServicesClasses() {
  using engine::Class;

  // PlayBackGround, which takes a plain index, is the one operation listed; the two that take a
  // clip are not.
  Class<SoundManager>("SoundManager")
      .field("Looper", &SoundManager::Looper)
      .field("OneShotLooper", &SoundManager::OneShotLooper)
      .field("BGz", &SoundManager::BGz)
      .field("Buttons", &SoundManager::Buttons)
      .field("PopUp", &SoundManager::PopUp)
      .field("LevelCompleted", &SoundManager::LevelCompleted)
      .field("Sparkle", &SoundManager::Sparkle)
      .field("ItemScanning", &SoundManager::ItemScanning)
      .field("CardSwipe", &SoundManager::CardSwipe)
      .field("PuffSound", &SoundManager::PuffSound)
      .field("CoinCollect", &SoundManager::CoinCollect)
      .field("FlasherSound", &SoundManager::FlasherSound)
      .method("PlayBackGround", &SoundManager::PlayBackGround);

  // Only the two effects are listed; ShowParticle is not.
  Class<ParticleManager>("ParticleManager")
      .field("Appreciation", &ParticleManager::Appreciation)
      .field("LevelCompleted", &ParticleManager::LevelCompleted);

  // Start replaces _sp and Update replaces s_width and s_height every frame, so values given to
  // these three do not last.
  Class<CustomSprite>("CustomSprite")
      .field("width", &CustomSprite::width)
      .field("height", &CustomSprite::height)
      .field("customPixelVector", &CustomSprite::customPixelVector)
      .field("pixel_per_unit", &CustomSprite::pixel_per_unit)
      .field("_sp", &CustomSprite::_sp)
      .field("s_width", &CustomSprite::s_width)
      .field("s_height", &CustomSprite::s_height)
      .method("PixelPerfect", &CustomSprite::PixelPerfect)
      .method("CustomPixel", &CustomSprite::CustomPixel);

  // Start alone reads these fields, so they must be set before it runs; a later change shifts
  // nothing.
  Class<PanelDepthManager>("PanelDepthManager")
      .field("Sprite_Depth_Offset", &PanelDepthManager::Sprite_Depth_Offset)
      .field("Canvas_Depth_Offset", &PanelDepthManager::Canvas_Depth_Offset)
      .field("inHundreds", &PanelDepthManager::inHundreds);

  // The settings are toPosition, value and doZoomIn. Start overwrites initialPos, initialvalue,
  // cache_camera, init_ortho and lastPosition, while t and pos_t are progress that Update advances
  // and sets back to zero on arrival.
  Class<CameraZoom>("CameraZoom")
      .field("toPosition", &CameraZoom::toPosition)
      .field("value", &CameraZoom::value)
      .field("initialPos", &CameraZoom::initialPos)
      .field("initialvalue", &CameraZoom::initialvalue)
      .field("doZoomIn", &CameraZoom::doZoomIn)
      .field("t", &CameraZoom::t)
      .field("pos_t", &CameraZoom::pos_t)
      .field("cache_camera", &CameraZoom::cache_camera)
      .field("init_ortho", &CameraZoom::init_ortho)
      .field("lastPosition", &CameraZoom::lastPosition)
      .method("ZoomIn", &CameraZoom::ZoomIn)
      .method("ZoomOut", &CameraZoom::ZoomOut);

  Class<MoveSample>("MoveSample").method("ScaleIn", &MoveSample::ScaleIn).method("ScaleOut", &MoveSample::ScaleOut);

  // The three events are the fields to bind callbacks to; the pointer handlers that invoke them
  // are not listed.
  Class<Zorvane_EventTrigger>("Zorvane_EventTrigger")
      .field("OnClick", &Zorvane_EventTrigger::OnClick)
      .field("OnPress", &Zorvane_EventTrigger::OnPress)
      .field("OnRelease", &Zorvane_EventTrigger::OnRelease);

  // Pairs each clamp name with its value, for the clampType field registered below.
  engine::Enum<UIDragObject::ClampType>()
      .value("X", UIDragObject::ClampType::X)
      .value("Y", UIDragObject::ClampType::Y)
      .value("XY", UIDragObject::ClampType::XY);
  // The offset counts only with UseOffset, and the limits only with isClamped and an axis that
  // clampType includes.
  Class<UIDragObject>("UIDragObject")
      .field("UseOffset", &UIDragObject::UseOffset)
      .field("offset", &UIDragObject::offset)
      .field("isClamped", &UIDragObject::isClamped)
      .field("clampType", &UIDragObject::clampType)
      .field("Min_X", &UIDragObject::Min_X)
      .field("Max_X", &UIDragObject::Max_X)
      .field("Min_Y", &UIDragObject::Min_Y)
      .field("Max_Y", &UIDragObject::Max_Y);

  // Delayed_Position and Delay_Timer are the settings; Start and SetStartPosition overwrite the
  // other two fields.
  Class<ToolController>("ToolController")
      .field("startPos", &ToolController::startPos)
      .field("BounceBack", &ToolController::BounceBack)
      .field("Delayed_Position", &ToolController::Delayed_Position)
      .field("Delay_Timer", &ToolController::Delay_Timer)
      .method("SetStartPosition", &ToolController::SetStartPosition);
}

}  // namespace game
