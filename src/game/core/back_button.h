#pragma once
// What a screen does when the device's back key goes down while it shows.

namespace game {

class IBackButtonPress {
 public:
  virtual ~IBackButtonPress() = default;
  virtual void OnBackBtnPress() = 0;
};

}  // namespace game
