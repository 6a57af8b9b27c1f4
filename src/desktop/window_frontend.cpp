#include "desktop/window_frontend.h"

#include <SDL_image.h>
#include <SDL_syswm.h>

#ifdef DAZZLE_HAS_X11
#include <X11/Xlib.h>
#endif

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/render/renderer.h"

namespace desktop {
namespace {

// The window's first size: the design size, or less on a small screen, keeping 16:9.
void InitialSize(int& w, int& h) {
  w = engine::kDesignWidth;
  h = engine::kDesignHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  const float fit = std::min({1.0f, usable.w * 0.9f / w, usable.h * 0.9f / h});
  w = static_cast<int>(w * fit);
  h = static_cast<int>(h * fit);
}

double Seconds(Uint64 counter) {
  return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SetIcon(SDL_Window* window, const std::filesystem::path& file) {
  SDL_Surface* icon = LoadPictureSurface(file.string(), 0, 0);
  if (!icon) {
    engine::Log::Warning("no window icon: " + std::string(SDL_GetError()));
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

std::unique_ptr<WindowFrontend> WindowFrontend::Open(const std::filesystem::path& icon, std::string& error) {
  // Where the only OpenGL is Mesa's software rasteriser (virtual and remote displays), its worker
  // threads wait on each other at every draw call and cost far more processor time than the
  // drawing itself; one thread draws a frame of this game in a few milliseconds. A player's own
  // setting is kept, and real graphics drivers ignore the variable.
  setenv("LP_NUM_THREADS", "1", 0);
#ifdef __GLIBC__
  // Pictures are large and come and go with the screens. As they are freed glibc would raise its
  // threshold for giving large blocks pages of their own, and keep the next screens' pictures in
  // its heap, whose memory it seldom gives back (about 20 MB of a window's peak).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  // SDL's software renderer draws into the window's own pixels, not into an OpenGL texture that
  // stands in for them (which costs as much as drawing with OpenGL in the first place).
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  std::unique_ptr<WindowFrontend> f(new WindowFrontend());
  int w = 0, h = 0;
  InitialSize(w, h);
  // Hidden until its first frame is drawn: making an OpenGL renderer may make the window anew.
  f->window_ = SDL_CreateWindow("Dazzle Day", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!f->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(f->window_, engine::kDesignWidth / 4, engine::kDesignHeight / 4);
  SetIcon(f->window_, icon);
  f->windowed_ = {w, h};
  WindowFrontend* self = f.get();
  engine::Renderer::SetDrawTarget([self](const engine::DrawList& list) { self->Present(list); });
  f->lastTick_ = f->opened_ = SDL_GetPerformanceCounter();
  return f;
}

bool WindowFrontend::StartDrawing(const engine::DrawList& first) {
  if (failed_) return false;
  // Pictures are rasterised at the size they show in the window, up to twice the design size.
  int w = 0, h = 0;
  OutputSize(w, h);
  const float svgScale = std::clamp(std::ceil(runner::ScreenFit::For(w, h).scale * 2) / 2, 1.0f, 2.0f);
  // Making the painter takes about as long as rasterising a screen's pictures (OpenGL is started,
  // and perhaps given up again), so the first frame's pictures are decoded meanwhile.
  std::vector<std::shared_ptr<const engine::Sprite>> shown;
  for (const engine::DrawItem& item : first.items)
    if (item.kind == engine::DrawItem::Kind::Sprite && item.sprite && item.color.a > 0) shown.push_back(item.sprite);
  PictureDecoding pictures(shown, svgScale);
  std::string error;
  painter_ = WindowPainter::ForWindow(window_, svgScale, error);
  if (!painter_) {
    engine::Log::Error(error + " (--headless plays without a window)");
    failed_ = true;
    return false;
  }
  painter_->Take(pictures);
  SDL_ShowWindow(window_);
  return true;
}

WindowFrontend::~WindowFrontend() {
  const double seconds = Seconds(SDL_GetPerformanceCounter() - opened_);
  if (seconds > 0)
    engine::Log::Info("window: " + std::to_string(framesShown_) + " frames in " + std::to_string(seconds) + " s, " +
                      std::to_string(std::lround(framesShown_ / seconds)) + " a second");
  engine::Renderer::SetDrawTarget(nullptr);
  painter_.reset();
  if (window_) SDL_DestroyWindow(window_);
}

void WindowFrontend::OutputSize(int& w, int& h) const {
  if (painter_)
    painter_->OutputSize(w, h);
  else
    SDL_GetWindowSizeInPixels(window_, &w, &h);
}

engine::Vec2 WindowFrontend::ToDesign(float windowX, float windowY) const {
  // Mouse positions are in window points; the picture is laid out in output pixels.
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  OutputSize(ow, oh);
  const float sx = ww > 0 ? static_cast<float>(ow) / ww : 1, sy = wh > 0 ? static_cast<float>(oh) / wh : 1;
  return runner::ScreenFit::For(ow, oh).ToDesign({windowX * sx, windowY * sy});
}

void WindowFrontend::Feed(Uint32 type, engine::Vec2 p) {
  switch (type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
      engine::Input::FeedPointerDown(p);
      break;
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION:
      engine::Input::FeedPointerMove(p);
      break;
    default:
      engine::Input::FeedPointerUp(p);
      break;
  }
}

bool WindowFrontend::Hidden() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void WindowFrontend::RealSize(int& w, int& h) const {
  SDL_GetWindowSize(window_, &w, &h);
#ifdef DAZZLE_HAS_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return;
  // Requests to the display are answered in order: after the sync the attributes are current.
  XSync(info.info.x11.display, False);
  XWindowAttributes a;
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) && a.width > 0 && a.height > 0) {
    w = a.width;
    h = a.height;
  }
#endif
}

void WindowFrontend::FollowRealSize() {
  int sw = 0, sh = 0, rw = 0, rh = 0;
  SDL_GetWindowSize(window_, &sw, &sh);
  RealSize(rw, rh);
  if (sw == rw && sh == rh) return;
  engine::Log::Info("window: " + std::to_string(rw) + " x " + std::to_string(rh) + " on the display, not " +
                    std::to_string(sw) + " x " + std::to_string(sh) + ": drawn to its real size");
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) SDL_SetWindowFullscreen(window_, 0);
  SDL_SetWindowSize(window_, rw, rh);
  if (painter_) painter_->Forget(WindowPainter::Lost::WindowPixels);
}

void WindowFrontend::ToggleFullScreen() {
  const bool full = coveringByHand_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (coveringByHand_) {
    coveringByHand_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowedAt_.x, windowedAt_.y);
  } else {
    if (!full) SDL_GetWindowPosition(window_, &windowedAt_.x, &windowedAt_.y);
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      engine::Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
      return;
    }
    if (full) SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
  }
  SDL_Rect display;
  int rw = 0, rh = 0;
  RealSize(rw, rh);
  if (!full && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0 &&
      (rw != display.w || rh != display.h)) {
    // No window manager took the window to full screen: it covers the display itself.
    SDL_SetWindowFullscreen(window_, 0);
    coveringByHand_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
  }
  FollowRealSize();
  engine::Log::Info(full ? "window: back in a window" : "window: full screen");
}

void WindowFrontend::HandleWindowEvent(const SDL_WindowEvent& e) {
  // Pixels the display lost, or new ones for a new size: the next frame goes to it whole.
  if (painter_ && (e.event == SDL_WINDOWEVENT_EXPOSED || e.event == SDL_WINDOWEVENT_SHOWN ||
                   e.event == SDL_WINDOWEVENT_RESTORED || e.event == SDL_WINDOWEVENT_SIZE_CHANGED))
    painter_->Forget(WindowPainter::Lost::WindowPixels);
  if (e.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
  FollowRealSize();
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (coveringByHand_ || (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)))
    return;
  // The player dragged an edge: the other side follows, so the picture keeps its shape with no
  // bars. Setting the size sends one more event, which then finds nothing to change.
  const runner::WindowSize dragged{e.data1, e.data2};
  const runner::WindowSize kept = runner::KeepAspect(windowed_, dragged);
  windowed_ = kept;
  if (!(kept == dragged)) SDL_SetWindowSize(window_, kept.width, kept.height);
}

bool WindowFrontend::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The driver lost what was drawn into textures: the next frame is drawn whole.
      if (painter_) painter_->Forget(WindowPainter::Lost::RenderTargets);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
      HandleWindowEvent(e.window);
      break;
    case SDL_KEYDOWN: {
      if (e.key.repeat) break;
      const SDL_Keycode key = e.key.keysym.sym;
      if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
        engine::Input::FeedBackKey();
      else if (key == SDLK_F11 || (key == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
        ToggleFullScreen();
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches come as finger events; the mouse copies SDL makes of them are skipped.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Feed(e.type, ToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        Feed(e.type, ToDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // One pointer: the first finger down until it lifts.
      if (e.type == SDL_FINGERDOWN) {
        if (fingerDown_) break;
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
      } else if (!fingerDown_ || e.tfinger.fingerId != finger_) {
        break;
      }
      if (e.type == SDL_FINGERUP) fingerDown_ = false;
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      Feed(e.type, ToDesign(e.tfinger.x * ww, e.tfinger.y * wh));
      break;
    }
    default:
      break;
  }
  return true;
}

bool WindowFrontend::PollEvents() {
  if (failed_) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (!Handle(e)) return false;
  // The window shows with the first frame.
  if (!painter_ || !Hidden()) return true;
  // Minimised or hidden: nothing is drawn and game time stands still until the window is back.
  engine::Log::Info("window: hidden after " + std::to_string(framesShown_) + " frames; the game waits");
  while (Hidden()) {
    if (SDL_WaitEventTimeout(&e, 250) && !Handle(e)) return false;
  }
  engine::Log::Info("window: shown again with " + std::to_string(framesShown_) + " frames drawn");
  pacer_.Restart();
  lastTick_ = SDL_GetPerformanceCounter();
  return true;
}

float WindowFrontend::NextFrameSeconds() {
  // Sleep in whole milliseconds for the bulk, so that the loop rests between frames where the
  // display gives no vertical sync; the last part of a millisecond is not worth a wake-up.
  const double sleep = pacer_.SleepBeforeNextFrame(Seconds(SDL_GetPerformanceCounter()));
  if (sleep >= 0.001) SDL_Delay(static_cast<Uint32>(sleep * 1000));
  const Uint64 now = SDL_GetPerformanceCounter();
  const double seconds = static_cast<double>(now - lastTick_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastTick_ = now;
  // A stall (a dragged window, a breakpoint) must not make the game jump ahead.
  return static_cast<float>(std::clamp(seconds, 0.001, 0.1));
}

void WindowFrontend::Present(const engine::DrawList& list) {
  if (!painter_ && !StartDrawing(list)) return;
  painter_->Present(list);
  ++framesShown_;
}

bool WindowFrontend::Capture(engine::Picture& out, std::string& error) {
  if (!painter_) {
    error = "cannot capture the screen: nothing is drawn in the window";
    return false;
  }
  return painter_->Capture(out, error);
}

}  // namespace desktop
