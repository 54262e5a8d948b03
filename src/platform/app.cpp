#include "platform/app.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/web_page.h"
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>

#include "core/file_writer.h"
#include "core/io.h"
#include "core/png_image.h"
#include "core/text_rules.h"
#include "platform/clipboard.h"
#include "platform/game_pad.h"
#include "platform/overlay.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "platform/sdl_canvas.h"
#include "platform/theme.h"

namespace gf {

namespace {

App* g_current = nullptr;

// Frame updates never see more than this, so a stalled window does not make
// effects jump; timers still count the real time.
constexpr double MAX_UPDATE_STEP_S = 0.1;
#ifndef __EMSCRIPTEN__
// Without vsync a busy loop would draw as fast as it can: frames are paced to
// this. The browser paces its own frames.
constexpr std::uint64_t PACED_FRAME_MS = 16;
#else
// A rest shorter than this (an open pad's next read) keeps the browser's
// frames coming: a timer would save nothing and come late.
constexpr double LEAST_BROWSER_REST_S = 0.05;
#endif
constexpr Uint32 VIDEO_SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
const Color BACKGROUND = Color::from_hex(0x000000);

// On Linux a machine without a GPU render node would draw through Mesa's
// software OpenGL, which costs far more to start and to hold in memory than
// SDL's own software renderer doing the same work.
bool has_graphics_device() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
#else
  return true;
#endif
}

// The game's typed text is short and plain (puzzle codes), so X's input
// method needs neither the user's locale nor its compose table: loading them
// was a third of the video start-up. SDL opens the input method in the
// locale of the environment, so these variables are set only while it does;
// ASCII text still comes through the plain locale's method (typed into a
// real window under Xvfb, it arrives whole).
class PlainInputMethod {
 public:
  PlainInputMethod() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
    _hold("LC_ALL", "C");
    _hold("XCOMPOSEFILE", "/dev/null");
#endif
  }
  ~PlainInputMethod() {
    for (const Held& held : _held) {
      if (held.had_value) {
        setenv(held.name, held.value.c_str(), 1);
      } else {
        unsetenv(held.name);
      }
    }
  }
  PlainInputMethod(const PlainInputMethod&) = delete;
  PlainInputMethod& operator=(const PlainInputMethod&) = delete;

 private:
  struct Held {
    const char* name;
    bool had_value;
    std::string value;
  };
  void _hold(const char* name, const char* value) {
    const char* before = std::getenv(name);
    _held.push_back({name, before != nullptr, before != nullptr ? before : ""});
    setenv(name, value, 1);
  }
  std::vector<Held> _held;
};

Key key_of(SDL_Keycode code) {
  switch (code) {
    case SDLK_TAB: return Key::TAB;
    case SDLK_UP: return Key::UP;
    case SDLK_DOWN: return Key::DOWN;
    case SDLK_LEFT: return Key::LEFT;
    case SDLK_RIGHT: return Key::RIGHT;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::ENTER;
    case SDLK_SPACE: return Key::SPACE;
    case SDLK_ESCAPE: return Key::ESCAPE;
    case SDLK_F11: return Key::F11;
    case SDLK_BACKSPACE: return Key::BACKSPACE;
    case SDLK_DELETE: return Key::DELETE;
    case SDLK_HOME: return Key::HOME;
    case SDLK_END: return Key::END;
    case SDLK_h: return Key::H;
    default: return Key::OTHER;
  }
}

#ifndef __EMSCRIPTEN__
bool is_paste_key(const SDL_Keysym& key) {
  return ((key.mod & (KMOD_CTRL | KMOD_GUI)) != 0 && key.sym == SDLK_v) ||
         ((key.mod & KMOD_SHIFT) != 0 && key.sym == SDLK_INSERT);
}
#endif

bool is_copy_key(const SDL_Keysym& key) { return (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0 && key.sym == SDLK_c; }

// A pasted text is cut to this, between characters: a text field takes far
// fewer, and an event should not carry a whole file.
constexpr std::size_t MAX_PASTE_BYTES = 4096;

std::string cut_paste(std::string text) {
  if (text.size() <= MAX_PASTE_BYTES) return text;
  std::size_t end = MAX_PASTE_BYTES;
  while (end > 0 && is_continuation_byte(text[end])) --end;
  text.resize(end);
  return text;
}

}  // namespace

struct App::IoBinding {
  DiskIo disk;
  ScopedIo scope;
  explicit IoBinding(const std::filesystem::path& root) : disk(root, DiskIo::default_user_data_dir()), scope(disk) {
#ifdef __EMSCRIPTEN__
    disk.set_after_replace(flush_browser_storage);
#endif
  }
};

App::StartResult App::start(const AppOptions& options) {
  if (g_current != nullptr) return {nullptr, "App: an app is already running"};
  std::unique_ptr<App> app(new App());
  std::string message;
  if (!app->_open(options, message)) return {nullptr, message};
  g_current = app.get();
  return {std::move(app), {}};
}

App* App::current() { return g_current; }

bool App::_open(const AppOptions& options, std::string& message) {
  _headless = options.headless;
  _content_scale_size = {std::max(options.content_scale_size.w, 1), std::max(options.content_scale_size.h, 1)};
  if (_headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  int video_started = 0;
  {
    const PlainInputMethod plain_input_method;
    video_started = SDL_InitSubSystem(VIDEO_SUBSYSTEMS);
  }
  if (video_started != 0) {
    message = std::string("App: cannot start video: ") + SDL_GetError();
    return false;
  }
  // SDL starts with text input on; it runs only while a text field has the focus.
  SDL_StopTextInput();
  _start_game_pad();
  _start_ticks = SDL_GetTicks64();
  _last_frame_ticks = _start_ticks;
  if (options.use_resource_tree) {
    _io_binding = std::make_unique<IoBinding>(find_resource_root());
    if (!_load_font(message)) return false;
  }
  if (!_create_target(options.window_size, message)) return false;
  if (!_headless) SDL_SetWindowTitle(_window, options.title.c_str());
#ifdef __EMSCRIPTEN__
  offer_page_controls();
#endif
  return true;
}

// Every program over the resource tree shows text: without its font it would
// open a window of blank buttons.
bool App::_load_font(std::string& message) {
  const std::string problem = load_theme_font();
  const std::string file = (_io_binding->disk.resource_root() / Theme::DEFAULT_FONT_PATH).string();
  if (!theme().font) {
    message = "App: cannot start: the font " + file + " " + problem;
    return false;
  }
  if (!problem.empty()) io().log_error("App: the font " + file + " " + problem + "; text may look wrong");
  return true;
}

bool App::_create_target(IntSize size, std::string& message) {
  const IntSize wanted{std::max(size.w, 1), std::max(size.h, 1)};
  if (_headless) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, wanted.w, wanted.h, 32, SDL_PIXELFORMAT_ARGB8888);
    _renderer = _surface != nullptr ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
    _headless_size = wanted;
  } else {
    _window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, wanted.w, wanted.h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window != nullptr) {
      if (has_graphics_device()) {
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      } else {
        // SDL would otherwise start OpenGL just to judge whether to present through it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      }
      if (_renderer == nullptr) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
      SDL_RendererInfo info{};
      _vsync = _renderer != nullptr && SDL_GetRendererInfo(_renderer, &info) == 0 &&
               (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
  }
  if (_renderer == nullptr) {
    message = std::string("App: cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  _canvas = std::make_unique<SdlCanvas>(_renderer);
  return true;
}

App::~App() {
  // Screens go first: their elements may still talk to the app on the way out.
  if (_screen) _screen->on_exited();
  _next_screen.reset();
  _screen.reset();
  _released_screens.clear();
  _game_pad.reset();
  _canvas.reset();
  if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
  if (_surface != nullptr) SDL_FreeSurface(_surface);
  if (_window != nullptr) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(VIDEO_SUBSYSTEMS);
  _io_binding.reset();
  if (g_current == this) g_current = nullptr;
}

// --- Screens ---------------------------------------------------------------------

Screen& App::add_screen(std::unique_ptr<Screen> screen) {
  if (_screen) {
    // The player keeps the pad in hand from one screen to the next.
    screen->set_pad_in_use(_screen->pad_in_use());
    _screen->on_exited();
    _released_screens.push_back(std::move(_screen));
  }
  _screen = std::move(screen);
  _enter(*_screen);
  return *_screen;
}

void App::replace_screen(std::unique_ptr<Screen> screen) { _next_screen = std::move(screen); }

void App::_enter(Screen& screen) {
  _screen_offset = {};
  _layout_screen();
  screen.on_entered();
  _layout_screen();
  request_repaint();
}

void App::_switch_screens() {
  if (_next_screen) add_screen(std::move(_next_screen));
  // Calls deferred while entering still belong to this frame.
  _scheduler.flush_deferred();
  _released_screens.clear();
}

// --- Time and frames ---------------------------------------------------------------

std::uint64_t App::ticks_ms() const {
  if (_headless) return static_cast<std::uint64_t>(std::llround(_scheduler.now() * 1000.0));
  return SDL_GetTicks64() - _start_ticks;
}

int App::run() {
#ifdef __EMSCRIPTEN__
  emscripten_set_main_loop_arg(&App::_browser_frame, this, 0, 1);
  return _exit_code;
#else
  while (!_quitting) {
    _wait_for_work();
    const std::uint64_t started = SDL_GetTicks64();
    _frame_from_clock();
    if (!_vsync) {
      const std::uint64_t spent = SDL_GetTicks64() - started;
      if (spent < PACED_FRAME_MS) SDL_Delay(static_cast<Uint32>(PACED_FRAME_MS - spent));
    }
  }
  return _exit_code;
#endif
}

void App::_browser_frame(void* self) {
  App& app = *static_cast<App*>(self);
  app._frame_from_clock();
#ifdef __EMSCRIPTEN__
  app._rest_in_browser();
#endif
}

#ifdef __EMSCRIPTEN__
// The browser's loop cannot wait inside a frame as the desktop's does: it
// stops asking for animation frames instead, and the page's listeners
// (web/wake.js) start them again on input, a resize, the tab's showing, a pad,
// or when the rest is over.
void App::_rest_in_browser() {
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) return;
  const double rest = _seconds_of_rest();
  if (rest >= 0.0 && rest < LEAST_BROWSER_REST_S) return;
  sleep_until_woken(rest < 0.0 ? -1 : static_cast<int>(std::ceil(rest * 1000.0)));
}
#endif

void App::_frame_from_clock() {
  const std::uint64_t now = SDL_GetTicks64();
  const double elapsed = static_cast<double>(now - _last_frame_ticks) / 1000.0;
  _last_frame_ticks = now;
  _run_frame(elapsed, std::min(elapsed, MAX_UPDATE_STEP_S));
}

void App::step(double elapsed_seconds) {
  const double elapsed = std::max(elapsed_seconds, 0.0);
  _run_frame(elapsed, elapsed);
}

void App::quit(int exit_code) {
#ifdef __EMSCRIPTEN__
  // A page cannot close itself: stopping the browser's loop would only leave
  // a frozen page, so in the browser the game keeps running.
  (void)exit_code;
#else
  _quitting = true;
  _exit_code = exit_code;
#endif
}

double App::_seconds_of_rest() const {
  if (_wants_frame()) return 0.0;
  const double to_timer = _scheduler.seconds_to_next_timer();
  const double to_pads = _game_pad ? _game_pad->seconds_to_next_update() : -1.0;
  if (to_pads >= 0.0 && (to_timer < 0.0 || to_pads < to_timer)) return to_pads;
  return to_timer;
}

void App::_wait_for_work() {
  const double rest = _seconds_of_rest();
  if (rest == 0.0) return;
  _release_freed_memory();
  SDL_Event event;
  const int got =
      rest < 0.0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(rest * 1000.0)));
  // Kept for the frame, which handles it first, in its place before the others.
  if (got != 0) _woken_by = std::make_unique<SDL_Event>(event);
}

// A game without pads still runs: their keys never come.
void App::_start_game_pad() {
  // A headless window never has the keyboard's focus, without which SDL drops the pads' events.
  if (_headless) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  _game_pad = std::make_unique<GamePad>(_scheduler, [this](const InputEvent& event) { _queue_input(event); });
  _game_pad->start();
}

// Pictures and kept drawings come and go in blocks of megabytes, which the C
// library keeps for reuse once they are freed: going idle after drawing
// hands them back, so a game at rest holds no more than it uses.
void App::_release_freed_memory() {
  if (!_drew_since_idle) return;
  _drew_since_idle = false;
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

bool App::_wants_frame() const {
  return _repaint_requested || (_screen && _screen->repaint_requested()) || _scheduler.is_busy() ||
         _next_screen != nullptr || !_released_screens.empty() || !_injected.empty() ||
         _scheduler.seconds_to_next_timer() == 0.0;
}

void App::_run_frame(double elapsed_seconds, double update_seconds) {
  _scheduler.begin_frame(elapsed_seconds);
  _poll_events();
  std::vector<InputEvent> injected;
  injected.swap(_injected);
  for (InputEvent& event : injected) _dispatch(event);
  if (_screen) _screen->on_frame(update_seconds);
  _scheduler.end_frame(update_seconds);
  _switch_screens();
  _update_text_input();
  if (_take_repaint() || _scheduler.has_frame_updates()) _draw();
}

// Polled once a frame, so that a field focused in any way, removed, or left
// with its screen starts and stops the platform's text input (a phone's
// on-screen keyboard) as the focus moves.
void App::_update_text_input() {
  Element* focused = _screen ? _screen->focused() : nullptr;
  const bool wanted = focused != nullptr && focused->takes_text_input();
#ifdef __EMSCRIPTEN__
  // Every frame: the page may have guessed at a touch that a field would take it.
  show_browser_keyboard(wanted);
#endif
  if (wanted == _text_input_on) return;
  _text_input_on = wanted;
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

// --- Input -------------------------------------------------------------------------

void App::inject(const InputEvent& event) { _injected.push_back(event); }

void App::_poll_events() {
  if (_woken_by) {
    const SDL_Event first = *_woken_by;
    _woken_by.reset();
    _handle_sdl_event(first);
  }
  if (_game_pad) _game_pad->update();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) _handle_sdl_event(event);
#ifdef __EMSCRIPTEN__
  while (std::optional<std::string> pasted = take_browser_paste()) _queue_paste(std::move(*pasted));
  while (std::optional<BrowserTyping> typed = take_browser_typing()) _queue_typing(*typed);
#endif
  _flush_motions();
}

#ifdef __EMSCRIPTEN__
// A phone's keyboard types into the page, not into SDL: its text comes as
// typed text, its editing keys as key presses.
void App::_queue_typing(const BrowserTyping& typed) {
  InputEvent event;
  if (typed.key != Key::NONE) {
    event.key = typed.key;
    event.type = InputType::KEY_DOWN;
    _queue_input(event);
    event.type = InputType::KEY_UP;
  } else {
    event.type = InputType::TEXT_INPUT;
    event.text = typed.text;
  }
  _queue_input(event);
}
#endif

void App::_queue_paste(std::string text) {
  if (text.empty()) return;
  InputEvent paste;
  paste.type = InputType::PASTE;
  paste.text = cut_paste(std::move(text));
  _queue_input(paste);
}

// A mouse reports far more often than frames are drawn. Motions that follow
// one another are merged, one per pointer, with their movements summed, so
// that a speed taken per motion over the frame's duration sees the whole
// movement. Any other event delivers the merged motions first.
void App::_queue_input(const InputEvent& event) {
  const bool motion = event.type == InputType::POINTER_MOTION || event.type == InputType::TOUCH_DRAG;
  if (!motion) {
    _flush_motions();
    InputEvent delivered = event;
    _dispatch(delivered);
    return;
  }
  for (InputEvent& pending : _pending_motions) {
    if (pending.type != event.type || pending.touch_index != event.touch_index) continue;
    pending.position = event.position;
    pending.relative = pending.relative + event.relative;
    return;
  }
  _pending_motions.push_back(event);
}

void App::_flush_motions() {
  std::vector<InputEvent> motions;
  motions.swap(_pending_motions);
  for (InputEvent& motion : motions) _dispatch(motion);
}

Vec2 App::_points_to_content(float x, float y) const {
  int points_w = 0, points_h = 0;
  SDL_GetWindowSize(_window, &points_w, &points_h);
  const IntSize pixels = window_size_px();
  const float ratio_x = points_w > 0 ? static_cast<float>(pixels.w) / static_cast<float>(points_w) : 1.0f;
  const float ratio_y = points_h > 0 ? static_cast<float>(pixels.h) / static_cast<float>(points_h) : 1.0f;
  return window_to_content({x * ratio_x, y * ratio_y});
}

void App::_handle_sdl_event(const SDL_Event& sdl) {
  if (_game_pad && _game_pad->handle(sdl)) return;
  InputEvent event;
  switch (sdl.type) {
    case SDL_QUIT: quit(0); return;
    case SDL_WINDOWEVENT:
      _flush_motions();
      if (sdl.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) _layout_screen();
      if (sdl.window.event == SDL_WINDOWEVENT_LEAVE) _pointer_left();
      _window_event_shown(sdl.window);
      request_repaint();
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (sdl.button.button == SDL_BUTTON_LEFT) {
        event.type = sdl.type == SDL_MOUSEBUTTONDOWN ? InputType::POINTER_DOWN : InputType::POINTER_UP;
      } else if (sdl.type == SDL_MOUSEBUTTONDOWN &&
                 (sdl.button.button == SDL_BUTTON_RIGHT || sdl.button.button == SDL_BUTTON_MIDDLE)) {
        event.type = InputType::SECONDARY_DOWN;
      } else {
        return;
      }
      event.position = _points_to_content(static_cast<float>(sdl.button.x), static_cast<float>(sdl.button.y));
      event.from_touch = sdl.button.which == SDL_TOUCH_MOUSEID;
      break;
    case SDL_MOUSEMOTION: {
      event.type = InputType::POINTER_MOTION;
      event.position = _points_to_content(static_cast<float>(sdl.motion.x), static_cast<float>(sdl.motion.y));
      const Vec2 origin = _points_to_content(0.0f, 0.0f);
      event.relative =
          _points_to_content(static_cast<float>(sdl.motion.xrel), static_cast<float>(sdl.motion.yrel)) - origin;
      event.from_touch = sdl.motion.which == SDL_TOUCH_MOUSEID;
      break;
    }
    case SDL_MOUSEWHEEL: {
      event.type = InputType::WHEEL;
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      event.position = _points_to_content(static_cast<float>(x), static_cast<float>(y));
      const float flip = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      event.relative = Vec2{sdl.wheel.preciseX, sdl.wheel.preciseY} * flip;
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      event.type = sdl.type == SDL_FINGERDOWN ? InputType::TOUCH_DOWN
                   : sdl.type == SDL_FINGERUP ? InputType::TOUCH_UP
                                              : InputType::TOUCH_DRAG;
      const IntSize pixels = window_size_px();
      const auto w = static_cast<float>(pixels.w), h = static_cast<float>(pixels.h);
      event.position = window_to_content({sdl.tfinger.x * w, sdl.tfinger.y * h});
      event.relative = window_to_content({sdl.tfinger.dx * w, sdl.tfinger.dy * h});
      event.touch_index = static_cast<int>(sdl.tfinger.fingerId);
      event.fingers_down = SDL_GetNumTouchFingers(sdl.tfinger.touchId);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (sdl.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        if (sdl.type == SDL_KEYDOWN) event.type = InputType::BACK_REQUEST;
        else return;
        break;
      }
      if (sdl.type == SDL_KEYDOWN && _clipboard_key(sdl.key.keysym)) return;
      event.type = sdl.type == SDL_KEYDOWN ? InputType::KEY_DOWN : InputType::KEY_UP;
      event.key = key_of(sdl.key.keysym.sym);
      event.shift = (sdl.key.keysym.mod & KMOD_SHIFT) != 0;
      event.ctrl = (sdl.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
      event.repeat = sdl.key.repeat != 0;
      break;
    case SDL_TEXTINPUT:
      event.type = InputType::TEXT_INPUT;
      event.text = sdl.text.text;
      break;
    default: return;
  }
  _queue_input(event);
  // A lifted finger, unlike a mouse, stays over nothing.
  if (sdl.type == SDL_MOUSEBUTTONUP && sdl.button.which == SDL_TOUCH_MOUSEID) _pointer_left();
}

// Copy always, paste only while a text field has the focus: reading a
// desktop's clipboard may wait on the program that holds it. In a browser the
// paste comes from the page instead (see _poll_events).
bool App::_clipboard_key(const SDL_Keysym& key) {
  if (is_copy_key(key)) {
    InputEvent copy;
    copy.type = InputType::COPY;
    _queue_input(copy);
    return true;
  }
#ifndef __EMSCRIPTEN__
  if (_text_input_on && is_paste_key(key)) {
    _queue_paste(clipboard_text().value_or(""));
    return true;
  }
#endif
  return false;
}

void App::_pointer_left() {
  InputEvent away;
  away.type = InputType::POINTER_MOTION;
  away.position = Vec2{-1.0f, -1.0f};
  _dispatch(away);
}

void App::_dispatch(InputEvent& event) {
  if (event.type == InputType::KEY_DOWN && event.key == Key::F11) {
    if (!event.repeat) set_fullscreen(!is_fullscreen());
    return;
  }
  if (!_screen) return;
  _screen->dispatch_input(event);
  // Escape that no control took becomes the cancel action.
  if (event.type == InputType::KEY_DOWN && event.key == Key::ESCAPE && !event.consumed && !event.repeat) {
    InputEvent cancel;
    cancel.type = InputType::CANCEL;
    _screen->dispatch_input(cancel);
  }
}

// --- Drawing ---------------------------------------------------------------------

bool App::_take_repaint() {
  const bool screen_asked = _screen && _screen->take_repaint_request();
  const bool asked = _repaint_requested || screen_asked;
  _repaint_requested = false;
  return asked;
}

void App::_draw() {
  _drew_since_idle = true;
  if (_screen) _screen->layout();
  _canvas->begin_frame(content_scale(), BACKGROUND);
  if (_screen) {
    _canvas->push_offset(_screen_offset);
    _screen->draw_tree(*_canvas);
    _canvas->pop();
  }
  for (OverlayLayer* layer : std::vector<OverlayLayer*>(_overlays)) {
    if (layer->screen() == _screen.get()) layer->draw_overlay(*_canvas);
  }
  _canvas->end_frame();
  SDL_RenderPresent(_renderer);
  ++_frames_drawn;
#ifdef __EMSCRIPTEN__
  if (_screen && _screen.get() != _last_shown_screen) {
    _last_shown_screen = _screen.get();
    tell_page_screen_shown(_screen->name());
  }
#endif
}

void App::register_overlay(OverlayLayer& layer) {
  if (std::find(_overlays.begin(), _overlays.end(), &layer) == _overlays.end()) _overlays.push_back(&layer);
}

void App::unregister_overlay(OverlayLayer& layer) { std::erase(_overlays, &layer); }

void App::set_screen_offset(Vec2 offset) {
  if (offset == _screen_offset) return;
  _screen_offset = offset;
  request_repaint();
}

// --- Window and scaling -----------------------------------------------------------

IntSize App::window_size_px() const {
  if (_headless) return _headless_size;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return {w, h};
}

void App::set_window_size_px(IntSize size) {
  const IntSize wanted{std::max(size.w, 1), std::max(size.h, 1)};
  if (_headless) {
    if (wanted == _headless_size) return;
    _canvas.reset();
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
    _renderer = nullptr;
    _surface = nullptr;
    std::string message;
    if (!_create_target(wanted, message)) io().log_error(message);
  } else {
    // The window's size is set in points; keep the pixel density of the display.
    int points_w = 0, points_h = 0;
    SDL_GetWindowSize(_window, &points_w, &points_h);
    const IntSize pixels = window_size_px();
    const float density =
        points_w > 0 && pixels.w > 0 ? static_cast<float>(pixels.w) / static_cast<float>(points_w) : 1.0f;
    SDL_SetWindowSize(_window, std::max(1, static_cast<int>(std::lround(static_cast<float>(wanted.w) / density))),
                      std::max(1, static_cast<int>(std::lround(static_cast<float>(wanted.h) / density))));
  }
  _layout_screen();
}

void App::set_content_scale_size(IntSize size) {
  const IntSize wanted{std::max(size.w, 1), std::max(size.h, 1)};
  if (wanted == _content_scale_size) return;
  _content_scale_size = wanted;
  _layout_screen();
}

float App::content_scale() const {
  const IntSize pixels = window_size_px();
  const float scale = std::min(static_cast<float>(pixels.w) / static_cast<float>(_content_scale_size.w),
                               static_cast<float>(pixels.h) / static_cast<float>(_content_scale_size.h));
  return std::max(scale, 0.01f);
}

Vec2 App::content_size() const {
  const IntSize pixels = window_size_px();
  const float scale = content_scale();
  return {static_cast<float>(pixels.w) / scale, static_cast<float>(pixels.h) / scale};
}

Vec2 App::window_to_content(Vec2 window_px) const { return window_px * (1.0f / content_scale()); }

void App::_layout_screen() {
  if (_screen && _renderer != nullptr) {
    _screen->set_rect(Rect{0.0f, 0.0f, content_size().x, content_size().y});
    _screen->layout();
  }
  request_repaint();
}

bool App::is_fullscreen() const {
  return _window != nullptr && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void App::set_fullscreen(bool fullscreen) {
  if (_window == nullptr || fullscreen == is_fullscreen()) return;
#ifndef __EMSCRIPTEN__
  if (fullscreen) _cover_screen();
#endif
  SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
#ifndef __EMSCRIPTEN__
  if (!fullscreen) _restore_windowed();
#endif
  _layout_screen();
}

// Without a window manager nobody answers SDL's request for full screen: the
// window keeps its size while SDL takes it for the screen's, on the way in
// and on the way out, and the frame is cut to the window's corner. So the
// window is made as big as its screen before and given its own size and
// place back after, as a window manager's full screen does.
void App::_cover_screen() {
  SDL_GetWindowPosition(_window, &_windowed.x, &_windowed.y);
  SDL_GetWindowSize(_window, &_windowed.w, &_windowed.h);
  SDL_Rect screen{};
  if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(_window), 0), &screen) != 0) return;
  SDL_SetWindowPosition(_window, screen.x, screen.y);
  SDL_SetWindowSize(_window, screen.w, screen.h);
}

void App::_restore_windowed() {
  if (_windowed.w <= 0 || _windowed.h <= 0) return;
  SDL_SetWindowSize(_window, _windowed.w, _windowed.h);
  SDL_SetWindowPosition(_window, _windowed.x, _windowed.y);
}

void App::set_title(const std::string& title) {
  if (_window != nullptr) SDL_SetWindowTitle(_window, title.c_str());
}

void App::set_min_window_size(IntSize size) {
#ifndef __EMSCRIPTEN__
  if (_window != nullptr) SDL_SetWindowMinimumSize(_window, std::max(size.w, 1), std::max(size.h, 1));
#else
  (void)size;
#endif
}

void App::set_window_shown(bool shown, double at_s) {
  if (shown == _window_shown) return;
  _window_shown = shown;
  _window_shown_changed_at = at_s < 0.0 ? _scheduler.now() : at_s;
  if (_screen) _screen->on_window_shown(shown);
}

double App::event_time(double frame_s, std::uint64_t frame_ms, std::uint32_t event_ms) {
  // Modulo 2^32, as the stamps wrap.
  const std::uint32_t lag_ms = static_cast<std::uint32_t>(frame_ms) - event_ms;
  // A stamp after the frame's start (or one from before the clock's) counts as the frame's own.
  if (lag_ms > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) return frame_s;
  return std::max(frame_s - static_cast<double>(lag_ms) / 1000.0, 0.0);
}

void App::_window_event_shown(const SDL_WindowEvent& window) {
  const bool hidden = window.event == SDL_WINDOWEVENT_HIDDEN || window.event == SDL_WINDOWEVENT_MINIMIZED;
  const bool shown = window.event == SDL_WINDOWEVENT_SHOWN || window.event == SDL_WINDOWEVENT_RESTORED ||
                     window.event == SDL_WINDOWEVENT_MAXIMIZED;
  if (!hidden && !shown) return;
  // A headless run's clock is its steps, not the stamps' ticks.
  set_window_shown(shown, _headless ? -1.0 : event_time(_scheduler.now(), _last_frame_ticks, window.timestamp));
}

// --- Frames ------------------------------------------------------------------------

PngImage App::capture_frame() const {
  if (_surface == nullptr) return PngImage(0, 0);
  PngImage image(_surface->w, _surface->h);
  SDL_LockSurface(_surface);
  for (int y = 0; y < _surface->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch);
    for (int x = 0; x < _surface->w; ++x) {
      Uint8 r = 0, g = 0, b = 0;
      SDL_GetRGB(row[x], _surface->format, &r, &g, &b);
      image.set_pixel(x, y, Rgba8{r, g, b, 255});
    }
  }
  SDL_UnlockSurface(_surface);
  return image;
}

int App::save_frame_png(const std::string& path) const {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) {
    const int made = create_directories(folder.string());
    if (made != FILE_OK) return made;
  }
  return capture_frame().save_png(path);
}

}  // namespace gf

#ifdef __EMSCRIPTEN__
// Whether a touch at (x, y) in canvas pixels lands on a text field. The page
// asks during the touch itself, when alone some phones let it call up their
// keyboard; the frame that handles the touch corrects a wrong guess.
extern "C" EMSCRIPTEN_KEEPALIVE int glitchfield_text_field_at(float x, float y) {
  const gf::App* app = gf::App::current();
  const gf::Screen* screen = app != nullptr ? app->screen() : nullptr;
  const gf::Element* under = screen != nullptr ? screen->hit_test(app->window_to_content({x, y})) : nullptr;
  return under != nullptr && under->takes_text_input() ? 1 : 0;
}
#endif
