/*
 * Plays a parsed script between the frames of the running world. The loop calls BeforeFrame, runs
 * a frame while the answer is Running, then calls AfterFrame. BeforeFrame works through the lines
 * until one leaves frames or seconds to wait for, and AfterFrame counts those down. Run carries
 * out a single line and returns a result; one that is not Ok goes to Stop, which logs it and keeps
 * the exit code and message of the first failure.
 */
#include "runner/script_runner.h"

#include <exception>
#include <system_error>

#include "engine/image/png.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/physics/pointer_events.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "runner/targets.h"

namespace runner {
namespace {
// Frame times do not add up to a wait exactly; a sliver left over is not worth another frame.
constexpr double kWaitSlack = 1e-4;

// What expect-sprite calls a renderer without a sprite.
constexpr const char* kNoSprite = "none";

// The asset name of the sprite the object's renderer (or UI image) shows; false when it has neither.
bool SpriteShown(const engine::GameObject& object, std::string& name) {
  std::shared_ptr<const engine::Sprite> sprite;
  // A SpriteRenderer wins when the object has both components.
  if (const auto* renderer = object.GetComponent<engine::SpriteRenderer>()) {
    sprite = renderer->sprite;
  } else if (const auto* image = object.GetComponent<engine::Image>()) {
    sprite = image->sprite;
  } else {
    return false;
  }
  // An empty renderer still returns true, so `expect-sprite PATH none` can check that nothing is
  // shown.
  name = !sprite ? kNoSprite : sprite->name.empty() ? "(a picture made at run time)" : sprite->name;
  return true;
}
}  // namespace

ScriptRunner::ScriptRunner(Script script, Frontend& frontend, std::filesystem::path shotsFolder)
    : script_(std::move(script)), frontend_(frontend), shots_(std::move(shotsFolder)) {}

ScriptRunner::State ScriptRunner::BeforeFrame() {
  if (state_ != State::Running) return state_;
  if (framesLeft_ > 0 || waitLeft_ > kWaitSlack) return state_;
  // Drops what the last frame overshot: at 60 frames a second a wait of 0.02 takes two frames and
  // ends near -0.013.
  waitLeft_ = 0;
  if (releaseAt_) {
    // The second half of a tap: the release comes a frame after the press, as a finger's would.
    engine::Input::FeedPointerUp(*releaseAt_);
    releaseAt_.reset();
    // The game gets a frame with the release before the next line runs, so a tap takes two frames
    // in all.
    framesLeft_ = 1;
    return state_;
  }
  while (next_ < script_.lines.size()) {
    // next_ moves on before the line runs, so a failed line is not played again when the script
    // keeps going.
    const ScriptLine& line = script_.lines[next_++];
    engine::Log::Info("script: " + Where(script_, line));
    CommandResult result;
    // A custom handler may throw; that becomes a line error with the exception's text instead of
    // ending the program.
    try {
      result = Run(line);
    } catch (const std::exception& e) {
      result = CommandResult::Error(e.what());
    }
    if (result.status != CommandResult::Status::Ok) {
      Stop(line, result);
      if (!keepGoing_) return state_;
      // Undoes the state Stop has set, but the exit code and the message stay for the end of the
      // run.
      state_ = State::Running;
    }
    if (quit_) {
      state_ = State::Finished;
      return state_;
    }
    // Lines that ask for no time, such as checks, shots and `wait 0`, run one after another before
    // the same frame.
    if (framesLeft_ > 0 || waitLeft_ > kWaitSlack) return state_;
  }
  // A script that ends in a tap gets here only after its press frame and its release frame have
  // run.
  state_ = State::Finished;
  return state_;
}

void ScriptRunner::AfterFrame(float frameSeconds) {
  if (framesLeft_ > 0) --framesLeft_;
  if (waitLeft_ > 0) waitLeft_ -= frameSeconds;
}

void ScriptRunner::Stop(const ScriptLine& line, const CommandResult& result) {
  state_ = State::Stopped;
  const std::string failure = Where(script_, line) + ": " + result.message;
  engine::Log::Error(failure);
  if (exitCode_ != kExitOk) return;  // going on after an earlier failure: that one counts
  exitCode_ = result.status == CommandResult::Status::Failed ? kExitCheckFailed : kExitLineError;
  failure_ = failure;
}

// Feeds only the press. BeforeFrame feeds the release once the frame asked for here has run; both
// in one frame would leave the game no frame with the pointer down.
CommandResult ScriptRunner::Tap(engine::Vec2 point) {
  engine::Input::FeedPointerMove(point);
  engine::Input::FeedPointerDown(point);
  releaseAt_ = point;
  framesLeft_ = 1;
  return CommandResult::Ok();
}

CommandResult ScriptRunner::Shot(const std::string& file) {
  std::filesystem::path path(file);
  if (path.is_relative() && !shots_.empty()) path = shots_ / path;
  std::error_code ec;
  // A bare name such as a.png has no parent folder to make. A folder that already exists is not an
  // error and leaves `ec` clear.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return CommandResult::Error("cannot make the folder " + path.parent_path().string() + ": " + ec.message());
  engine::Picture picture;
  std::string error;
  if (!frontend_.Capture(picture, error)) return CommandResult::Error(error);
  const std::vector<std::uint8_t> png = engine::EncodePNG(picture);
  if (png.empty()) return CommandResult::Error("cannot encode the picture");
  if (!engine::WriteFileAtomically(path, png, &error)) return CommandResult::Error(error);
  engine::Log::Info("script: saved " + path.string());
  return CommandResult::Ok();
}

CommandResult ScriptRunner::Run(const ScriptLine& line) {
  engine::World& world = engine::World::Current();
  switch (line.command) {
    case Command::Wait:
      waitLeft_ = line.seconds;
      return CommandResult::Ok();
    case Command::Press: {
      // Without NAME the empty string makes FindPressable look for bindings that pass no argument.
      const Target t = FindPressable(world, line.className, line.operation, line.args.size() > 1 ? line.args[1] : "");
      if (!t.object) return CommandResult::Error(t.error);
      // A press names its button: the hold on taps just after a screen is shown is not for it.
      engine::LetNextTapThrough();
      return Tap(engine::ScreenCentreOf(*t.object));
    }
    case Command::Tap: {
      // Only active objects can be tapped, so the search leaves out inactive ones.
      const Target t = FindByPath(world, line.args[0], false);
      if (!t.object) return CommandResult::Error(t.error);
      return Tap(engine::ScreenCentreOf(*t.object));
    }
    case Command::TapXY:
      return Tap(line.point);
    case Command::Back:
      engine::Input::FeedBackKey();
      framesLeft_ = 1;
      return CommandResult::Ok();
    case Command::Shot:
      return Shot(line.args[0]);
    case Command::Quit:
      quit_ = true;
      return CommandResult::Ok();
    case Command::ExpectActive:
    case Command::ExpectInactive: {
      // Inactive objects must be found too, or expect-inactive could not pass. A path that matches
      // nothing is a line error (exit code 2), not a failed check (3).
      const Target t = FindByPath(world, line.args[0], true);
      if (!t.object) return CommandResult::Error(t.error);
      const bool active = t.object->activeInHierarchy();
      // For expect-inactive the right side is false, so an inactive object passes as false ==
      // false.
      if (active == (line.command == Command::ExpectActive)) return CommandResult::Ok();
      return CommandResult::Failed(t.object->Path() + (active ? " is active" : " is inactive"));
    }
    case Command::ExpectSetting: {
      const std::string& key = line.args[0];
      engine::SettingsStore& store = engine::Settings();
      // A key that is not stored is compared all the same, by the value GetInt gives for it; the
      // failure message then says it is not stored.
      const int value = store.GetInt(key);
      if (value == line.value) return CommandResult::Ok();
      return CommandResult::Failed("setting '" + key + "' is " + std::to_string(value) +
                                   (store.HasKey(key) ? "" : " (not stored)") + ", expected " +
                                   std::to_string(line.value));
    }
    case Command::ExpectSprite: {
      const Target t = FindByPath(world, line.args[0], true);
      if (!t.object) return CommandResult::Error(t.error);
      std::string shown;
      if (!SpriteShown(*t.object, shown))
        return CommandResult::Error(t.object->Path() + " has no sprite renderer or image");
      if (shown == line.args[1]) return CommandResult::Ok();
      return CommandResult::Failed(t.object->Path() + " shows " + (shown == kNoSprite ? shown : "'" + shown + "'") +
                                   ", not '" + line.args[1] + "'");
    }
    case Command::SetSetting: {
      engine::SettingsStore& store = engine::Settings();
      store.SetInt(line.args[0], line.value);
      store.Save();
      return CommandResult::Ok();
    }
    case Command::Custom: {
      // The parsed line holds only the name, so the handler is looked up again; one removed since
      // parsing ends in a line error.
      const CommandHandler* handler = ScriptCommands::Find(line.name);
      if (!handler) return CommandResult::Error("unknown command '" + line.name + "'");
      CommandResult result = (*handler)(line.args);
      // A tap is taken only from a passing result; one set on a failed result is ignored.
      if (result.status == CommandResult::Status::Ok && result.tap) {
        // The game's own press commands (press-listed) name what they press, as press does.
        engine::LetNextTapThrough();
        return Tap(*result.tap);
      }
      return result;
    }
  }
  return CommandResult::Error("unknown command");
}

}  // namespace runner
