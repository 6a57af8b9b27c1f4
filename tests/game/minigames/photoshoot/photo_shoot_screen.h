#pragma once
// A small photo-shoot screen with everything PhotoShoot and AndroidNativeShare use, among
// stand-ins for the map and the shopping area, and the source of a dressed girl.
#include <string>
#include <vector>

#include "game/minigames/minigames_test.h"

namespace phototest {

// The tests reach the tweens by their index within one class, so their order counts. TweenPosition
// 0 drops the magazine to y -8, TweenScale 0 is the idle pulse that is enabled from the start, and
// TweenScale 1 shrinks it to nothing; forwardMove adds a TweenPosition 1 that ends in the middle.
inline std::string Magazine(const std::string& name, const std::string& op, float x, bool forwardMove) {
  // An x of -3 becomes -3.000000, which JSON accepts. The same text serves the position and the
  // start of each move, so the magazine does not jump when a move begins.
  const std::string at = std::to_string(x);
  return R"({"name": ")" + name + R"(", "position": [)" + at + R"(, 0], "components": [
      {"class": "SpriteRenderer", "sprite": "ui/star", "sortingOrder": 5},
      {"class": "BoxCollider2D", "size": [2, 3]},
      {"class": "Button", "onClick": [{"target": "..", "op": ")" +
         op + R"("}]},
      {"class": "TweenPosition", "enabled": false, "from": [)" +
         at + R"(, 0], "to": [)" + at +
         R"(, -8], "duration": 0.5},
      {"class": "TweenScale", "from": [1, 1, 1], "to": [1.05, 1.05, 1], "duration": 0.6, "style": "PingPong"},
      {"class": "TweenScale", "enabled": false, "from": [1, 1, 1], "to": [0, 0, 1], "duration": 0.4})" +
         (forwardMove ? R"(,
      {"class": "TweenPosition", "enabled": false, "from": [)" +
                            at + R"(, 0], "to": [0, 0], "duration": 0.4})"
                      : "") +
         "]}";
}

// Scale 0 keeps the cover invisible until its tween is played. The cover girl becomes a child of
// this object and so grows with it.
inline std::string Cover(const std::string& name) {
  return R"({"name": ")" + name + R"(", "scale": [0, 0, 1], "components": [
      {"class": "SpriteRenderer", "sprite": "ui/panel_dialog", "sortingOrder": 30},
      {"class": "TweenScale", "enabled": false, "from": [0, 0, 1], "to": [1, 1, 1], "duration": 0.3}]})";
}

// A picture frame: shrunk away by its second scale tween as the screen starts, and grown back by
// playing that tween in reverse.
inline std::string Frame(const std::string& name) {
  // Order 9000 puts the picture below the Polaroid canvas at 9400 and the logo at 9500.
  return R"({"name": ")" + name + R"(", "components": [
      {"class": "TweenScale", "from": [1, 1, 1], "to": [1.02, 1.02, 1], "duration": 1, "style": "PingPong"},
      {"class": "TweenScale", "from": [1, 1, 1], "to": [0, 0, 1], "duration": 0.3}],
    "children": [{"name": "image", "components": [{"class": "SpriteRenderer", "sortingOrder": 9000}]}]})";
}

inline std::string PhotoShootScreen() {
  // Camera, ViewFinder, Next and Shop start inactive, so a test that finds them active has seen
  // the shoot switch them on. The light links two steps: its tween waits disabled, runs for 0.5 s
  // once started, and calls MagGotWaySmall on the root when it ends.
  return R"({"name": "Shoot", "components": [
      {"class": "PhotoShoot", "state": "PhotoShoot", "backDialog": "./Dialog", "BG": "./Dim", "_LevelLogic": "./Set",
       "magOne": "./MagOne", "magTwo": "./MagTwo", "magThree": "./MagThree", "magOneOne": "./CoverOne",
       "magTwoTwo": "./CoverTwo", "magThreeThree": "./CoverThree", "realLight": "./StudioLight", "light": "./Flash",
       "viewFinder": "./ViewFinder", "cameraClick": "./Camera", "handPointer": "./Hand", "rightHand": "./SetHand",
       "nextScene": "./Next", "buttonShopingArea": "./Shop"},
      {"class": "AndroidNativeShare", "Polariod": "./Polaroid", "toDisplay": "./Polaroid/Picture",
       "magOne": "./FrameOne", "magTwo": "./FrameTwo", "magThree": "./FrameThree", "btnCamera": "./Camera",
       "logo": "./Logo"}],
    "children": [
      {"name": "Backdrop", "components": [{"class": "SpriteRenderer", "sprite": "ui/backdrop", "sortingOrder": 0}]},
      {"name": "Set"},
      )" +
         Magazine("MagOne", "OnMagzineOnePress", -3, true) + ", " + Magazine("MagTwo", "OnMagzineTwoPress", 0, false) +
         ", " + Magazine("MagThree", "OnMagzineThreePress", 3, false) + ", " + Cover("CoverOne") + ", " +
         Cover("CoverTwo") + ", " + Cover("CoverThree") + R"(,
      {"name": "StudioLight", "position": [8, 0], "components": [
        {"class": "TweenPosition", "enabled": false, "from": [8, 0], "to": [4, 0], "duration": 0.5,
         "onFinished": [{"target": "..", "op": "MagGotWaySmall"}]}]},
      {"name": "Flash", "active": false},
      {"name": "ViewFinder", "active": false, "components": [
        {"class": "BoxCollider2D", "size": [3, 3]},
        {"class": "Button", "onClick": [{"target": "..", "op": "OnViewFinderPress"}]},
        {"class": "TweenPosition", "from": [-1, 0], "to": [1, 0], "duration": 1, "style": "PingPong"}]},
      {"name": "Camera", "active": false, "position": [5, -2], "components": [
        {"class": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 50},
        {"class": "Image", "sprite": "ui/btn_camera", "size": [124, 124]},
        {"class": "Button", "onClick": [{"target": "..", "op": "OnCameraClick"}]}]},
      {"name": "Hand"}, {"name": "SetHand"},
      {"name": "Next", "active": false}, {"name": "Shop", "active": false},
      {"name": "Dim", "active": false},
      {"name": "Dialog", "active": false, "position": [0, -8], "components": [
        {"class": "TweenPosition", "enabled": false, "from": [0, -8], "to": [0, 0], "duration": 0.4}]},
      {"name": "Logo", "active": false, "components": [
        {"class": "SpriteRenderer", "sprite": "title/logo_plaque", "sortingOrder": 9500}]},
      {"name": "Polaroid", "components": [{"class": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 9400}],
       "children": [{"name": "Picture", "components": [{"class": "Image", "color": "#ffffff00", "size": [640, 360]}]}]},
      )" +
         Frame("FrameOne") + ", " + Frame("FrameTwo") + ", " + Frame("FrameThree") + "]}";
}

inline std::string Screens() {
  return R"({"name": "Title", "components": [{"class": "BaseMenu", "state": "StartGameScene"}]},
    {"name": "Map", "components": [{"class": "BaseMenu", "state": "LevelSelectionScene"}]},
    {"name": "ShopStandIn", "components": [{"class": "BaseMenu", "state": "ShopingArea"}]},
    )" + gametest::GirlJson("GirlSource", false) +
         ", " + PhotoShootScreen();
}

inline std::vector<std::string> Menus() {
  // GirlSource is left out because the tests copy it and do not open it as a menu.
  return {"Screens/Title", "Screens/Map", "Screens/ShopStandIn", "Screens/Shoot"};
}

}  // namespace phototest
