#include "web/web_frontend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/render/renderer.h"
#include "runner/changed_areas.h"

namespace web {
namespace {

// The page's size in CSS pixels and its device pixel ratio.
EM_JS(void, PageSize, (int* width, int* height, double* ratio), {
  const canvas = Module['canvas'];
  const box =
      canvas.parentElement ? canvas.parentElement.getBoundingClientRect() : {width : innerWidth, height : innerHeight};
  HEAP32[width >> 2] = Math.max(1, Math.floor(box.width));
  HEAP32[height >> 2] = Math.max(1, Math.floor(box.height));
  HEAPF64[ratio >> 3] = window.devicePixelRatio || 1;
});

// Sizes the canvas: its own pixels, and the CSS pixels it covers.
EM_JS(void, SizeCanvas, (int pixelWidth, int pixelHeight, int cssWidth, int cssHeight), {
  const canvas = Module['canvas'];
  canvas.width = pixelWidth;
  canvas.height = pixelHeight;
  canvas.style.width = cssWidth + 'px';
  canvas.style.height = cssHeight + 'px';
  Module['dazzleContext'] = canvas.getContext('2d', {alpha : false});
});

EM_JS(void, ClearCanvas, (), {
  const context = Module['dazzleContext'];
  context.fillStyle = '#000';
  context.fillRect(0, 0, Module['canvas'].width, Module['canvas'].height);
});

// Puts RGBA bytes of w x h pixels at (x, y) of the canvas.
EM_JS(void, PutPixels, (const std::uint8_t* rgba, int x, int y, int w, int h), {
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4);
  Module['dazzleContext'].putImageData(new ImageData(bytes, w, h), x, y);
});

// Counts a frame the browser gave the game (the page shows the count to whoever drives it).
EM_JS(void, CountFrame, (), {
  if (window['dazzle']) window['dazzle']['frames']++;
});

// The next of the page's own events for the game (the back gesture, the tab hidden or shown
// again), or 0.
EM_JS(int, TakePageEvent, (), {
  const queue = Module['dazzleEvents'];
  return queue && queue.length ? queue.shift() : 0;
});
constexpr int kPageBack = 1;
constexpr int kPageHidden = 2;
constexpr int kPageShown = 3;

// Tells the page the first frame is drawn (it takes its loading note away).
EM_JS(void, FirstFrameShown, (), {
  if (Module['onFirstFrame']) Module['onFirstFrame']();
});

}  // namespace

WebFrontend::WebFrontend() = default;

std::unique_ptr<WebFrontend> WebFrontend::Open(std::string& error) {
  std::unique_ptr<WebFrontend> f(new WebFrontend());
  // The window is SDL's hold on the canvas's input events; the pixels go to the canvas directly.
  f->window_ = SDL_CreateWindow("Dazzle Day", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, engine::kDesignWidth,
                                engine::kDesignHeight, 0);
  if (!f->window_) {
    error = std::string("cannot use the page's canvas: ") + SDL_GetError();
    return nullptr;
  }
  f->FollowPageSize();
  WebFrontend* self = f.get();
  engine::Renderer::SetDrawTarget([self](const engine::DrawList& list) { self->Present(list); });
  return f;
}

WebFrontend::~WebFrontend() {
  engine::Renderer::SetDrawTarget(nullptr);
  if (window_) SDL_DestroyWindow(window_);
}

bool WebFrontend::FollowPageSize() {
  int cssWidth = 0, cssHeight = 0;
  double ratio = 1;
  PageSize(&cssWidth, &cssHeight, &ratio);
  const int pixelWidth = static_cast<int>(std::lround(cssWidth * ratio));
  const int pixelHeight = static_cast<int>(std::lround(cssHeight * ratio));
  if (cssWidth == cssWidth_ && cssHeight == cssHeight_ && pixelWidth == pixelWidth_ && pixelHeight == pixelHeight_)
    return false;
  cssWidth_ = cssWidth;
  cssHeight_ = cssHeight;
  pixelWidth_ = pixelWidth;
  pixelHeight_ = pixelHeight;
  // SDL reports the mouse in the window's units: the CSS pixels the canvas covers.
  SDL_SetWindowSize(window_, cssWidth_, cssHeight_);
  SizeCanvas(pixelWidth_, pixelHeight_, cssWidth_, cssHeight_);
  fit_ = runner::ScreenFit::For(pixelWidth_, pixelHeight_);
  wholeCanvas_ = true;
  return true;
}

engine::Vec2 WebFrontend::ToDesign(float windowX, float windowY) const {
  const float sx = cssWidth_ > 0 ? static_cast<float>(pixelWidth_) / cssWidth_ : 1;
  const float sy = cssHeight_ > 0 ? static_cast<float>(pixelHeight_) / cssHeight_ : 1;
  return fit_.ToDesign({windowX * sx, windowY * sy});
}

void WebFrontend::Feed(Uint32 type, engine::Vec2 p) {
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

void WebFrontend::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      if (!e.key.repeat && e.key.keysym.sym == SDLK_ESCAPE) engine::Input::FeedBackKey();
      break;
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
    case SDL_FINGERUP:
      // One pointer: the first finger down until it lifts.
      if (e.type == SDL_FINGERDOWN) {
        if (fingerDown_) break;
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
      } else if (!fingerDown_ || e.tfinger.fingerId != finger_) {
        break;
      }
      if (e.type == SDL_FINGERUP) fingerDown_ = false;
      Feed(e.type, ToDesign(e.tfinger.x * static_cast<float>(cssWidth_), e.tfinger.y * static_cast<float>(cssHeight_)));
      break;
    default:
      break;
  }
}

bool WebFrontend::PollEvents() {
  FollowPageSize();
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  for (int event = TakePageEvent(); event != 0; event = TakePageEvent()) {
    switch (event) {
      case kPageBack:
        engine::Input::FeedBackKey();
        break;
      // A hidden tab gets no animation frames, so the game has waited: the time it was away is
      // not a frame, and the canvas is drawn whole again.
      case kPageHidden:
        engine::Log::Info("window: hidden after " + std::to_string(framesShown_) + " frames; the game waits");
        break;
      case kPageShown:
        engine::Log::Info("window: shown again with " + std::to_string(framesShown_) + " frames drawn");
        lastFrame_ = 0;
        wholeCanvas_ = true;
        break;
      default:
        break;
    }
  }
  return true;
}

float WebFrontend::NextFrameSeconds() {
  // Called once for each of the browser's animation frames.
  CountFrame();
  const double now = emscripten_get_now();
  const double seconds = lastFrame_ > 0 ? (now - lastFrame_) / 1000.0 : 1.0 / 60.0;
  lastFrame_ = now;
  // A stall (a tab in the background, a slow frame) must not make the game jump ahead.
  return static_cast<float>(std::clamp(seconds, 0.001, 0.1));
}

void WebFrontend::Show(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  staging_.resize(static_cast<std::size_t>(w) * h);
  std::uint32_t* out = staging_.data();
  const std::uint32_t* pixels = soft_->data();
  for (int row = 0; row < h; ++row) {
    const std::uint32_t* in = pixels + static_cast<std::size_t>(y + row) * soft_->width() + x;
    // 0xFFRRGGBB to the bytes R, G, B, 255 (a little-endian word 0xFFBBGGRR).
    for (int col = 0; col < w; ++col) {
      const std::uint32_t p = in[col];
      *out++ = 0xff000000u | (p >> 16 & 0xffu) | (p & 0xff00u) | (p & 0xffu) << 16;
    }
  }
  PutPixels(reinterpret_cast<const std::uint8_t*>(staging_.data()), static_cast<int>(std::lround(fit_.x)) + x,
            static_cast<int>(std::lround(fit_.y)) + y, w, h);
}

void WebFrontend::Present(const engine::DrawList& list) {
  const int areaWidth = static_cast<int>(std::lround(fit_.width()));
  const int areaHeight = static_cast<int>(std::lround(fit_.height()));
  if (areaWidth <= 0 || areaHeight <= 0) return;
  if (!soft_) {
    // Pictures are rasterised at the size they show, up to twice the design size.
    const float rasterScale = std::clamp(std::ceil(fit_.scale * 2) / 2, 1.0f, 2.0f);
    soft_ = std::make_unique<desktop::SoftRenderer>(
        engine::kDesignWidth, engine::kDesignHeight,
        desktop::SoftRenderer::Options{.threads = 1, .rasterScale = rasterScale, .keepPictureBytes = 24u << 20});
  }
  std::vector<desktop::PixelArea> patches;
  if (!kept_ || soft_->width() != areaWidth || soft_->height() != areaHeight || soft_->scale() != fit_.scale) {
    soft_->Resize(areaWidth, areaHeight, fit_.scale);
    soft_->Draw(list);
    wholeCanvas_ = true;
  } else {
    long long pixels = 0;
    for (const runner::Area& a : runner::ChangedAreas(drawn_, list)) {
      const desktop::PixelArea p{static_cast<int>(std::floor(a.left * fit_.scale)),
                                 static_cast<int>(std::floor(a.top * fit_.scale)),
                                 std::min(areaWidth, static_cast<int>(std::ceil(a.right * fit_.scale))),
                                 std::min(areaHeight, static_cast<int>(std::ceil(a.bottom * fit_.scale)))};
      if (p.width() <= 0 || p.height() <= 0) continue;
      patches.push_back(p);
      pixels += static_cast<long long>(p.width()) * p.height();
    }
    // An idle screen's moving parts are drawn over the picture of what lies under them, composed
    // once and kept; the patches where it no longer holds from the clear colour up.
    if (!patches.empty()) {
      std::vector<desktop::PixelArea> shown = patches, fromClear;
      const long long busy = static_cast<long long>(areaWidth) * areaHeight / 2;
      const std::size_t under = under_.Choose(*soft_, drawn_, list, shown, fromClear, pixels, busy, fit_.scale);
      if (!shown.empty()) soft_->Draw(list, shown, 0, under);
      if (!fromClear.empty()) soft_->Draw(list, fromClear, 0, 0);
    }
  }
  drawn_ = list;
  kept_ = true;
  if (wholeCanvas_) {
    ClearCanvas();
    Show(0, 0, areaWidth, areaHeight);
    wholeCanvas_ = false;
  } else {
    for (const desktop::PixelArea& p : patches) Show(p.left, p.top, p.width(), p.height());
  }
  if (framesShown_++ == 0) FirstFrameShown();
}

bool WebFrontend::Capture(engine::Picture& out, std::string& error) {
  if (!soft_) {
    error = "cannot capture the screen: nothing is drawn yet";
    return false;
  }
  if (!kept_ || soft_->width() != engine::kDesignWidth || soft_->height() != engine::kDesignHeight ||
      soft_->scale() != 1) {
    // The canvas is another size: the frame again at the design size; the next frame is then
    // drawn whole at the canvas's size.
    soft_->Resize(engine::kDesignWidth, engine::kDesignHeight, 1);
    soft_->Draw(drawn_);
    kept_ = true;
  }
  soft_->ReadBack(out);
  return true;
}

}  // namespace web
