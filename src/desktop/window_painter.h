#pragma once
// What draws the game into a desktop window. There are two ways, each in a folder of its own:
// our own renderer drawing into the window's pixels (surface_painter/, for a window without a
// graphics card) and an SDL renderer (sdl_painter/). Both keep the last frame and redraw only what
// changed; the window (window_frontend.h) sees only this interface, and ForWindow is the one
// place that chooses.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "desktop/picture_decoding.h"
#include "engine/image/picture.h"
#include "engine/render/draw_list.h"

namespace desktop {

class WindowPainter {
 public:
  // What the display or the driver lost of what was drawn.
  enum class Lost {
    WindowPixels,   // the window was uncovered, shown, restored or resized
    RenderTargets,  // the driver lost the contents of the textures drawn into
  };

  // The painter for `window`: our own renderer in the window's pixels where OpenGL would be drawn
  // by the processor (or no graphics renderer can be made), else an SDL renderer; a player's
  // choice of SDL_RENDER_DRIVER always gets an SDL renderer. Vector pictures are rasterised at
  // `svgScale` times their pixel size. Null with the reason when nothing can draw in the window.
  // Where the machine has no graphics device at all, OpenGL could only be drawn by the processor:
  // our own renderer is taken without starting OpenGL to find that out (which loads a graphics
  // library of about 50 MB and takes longer than the first frame's pictures).
  static std::unique_ptr<WindowPainter> ForWindow(SDL_Window* window, float svgScale, std::string& error);
  // Whether the folder of device files (/dev) holds one a graphics driver draws with (a render
  // node or card of the kernel's graphics drivers, NVIDIA's own, WSL's); always true on systems
  // where that cannot be told from device files.
  static bool GraphicsDeviceIn(const std::filesystem::path& devices);
  virtual ~WindowPainter() = default;

  // Shows `list` letterboxed in the window.
  virtual void Present(const engine::DrawList& list) = 0;
  // Draws the frame last shown again at the design size and reads it back.
  virtual bool Capture(engine::Picture& out, std::string& error) = 0;
  // The next frame is drawn or shown whole where `what` is what this painter keeps.
  virtual void Forget(Lost what) = 0;
  // Waits for the decoding and keeps its pictures, as if it had loaded them itself.
  virtual void Take(PictureDecoding& decoding) = 0;
  // The window's size in the pixels this painter draws.
  virtual void OutputSize(int& width, int& height) const = 0;
};

}  // namespace desktop
