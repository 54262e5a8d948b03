#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/input.h"
#include "platform/scheduler.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;
struct SDL_Keysym;
struct SDL_WindowEvent;

namespace gf {

class Screen;
class SdlCanvas;
class GamePad;
class OverlayLayer;
class PngImage;
struct BrowserTyping;

struct IntSize {
  int w = 0;
  int h = 0;
  friend constexpr bool operator==(const IntSize&, const IntSize&) = default;
};

// Landscape and portrait base sizes of the content.
inline constexpr IntSize LANDSCAPE_BASE_SIZE{1280, 720};
inline constexpr IntSize PORTRAIT_BASE_SIZE{720, 1280};

struct AppOptions {
  std::string title = "Glitchfield";
  // Dummy video driver and a software renderer into an offscreen surface;
  // frames run only when `step` is called.
  bool headless = false;
  IntSize window_size{1280, 720};  // pixels of the window or of the surface
  IntSize content_scale_size = LANDSCAPE_BASE_SIZE;
  // Points the core's Io at the resource tree for the app's lifetime; tests
  // that bring their own Io turn it off.
  bool use_resource_tree = true;
};

// The one window and its frame loop, on desktop, in the browser and headless.
//
// Content scaling ("expand"): content is laid out at the content scale size
// and scaled uniformly by scale = min(window_w / base_w, window_h / base_h),
// keeping its aspect. The content size then grows along the side where the
// window has room to spare, to window / scale, so the content fills the
// window with no bars and is never smaller than the base size. Input
// positions are converted to content coordinates before dispatch.
//
// A frame: input events are dispatched to the current screen, timers come
// due, frame updates run, deferred calls run, screens given up in this frame
// are released, and the frame is drawn when a repaint was requested or
// something animates. When nothing is pending the loop sleeps in
// SDL_WaitEventTimeout, so an idle screen costs almost no CPU; in a browser
// it stops asking for animation frames until the page wakes it.
class App {
 public:
  struct StartResult {
    std::unique_ptr<App> app;
    std::string message;  // why the app could not start
    bool ok() const { return app != nullptr; }
  };
  // Points the core's Io at the resource tree and loads the theme's font from
  // it, opens the window (or the offscreen surface) and becomes the current
  // app. Without a usable font it stops before the window, with the reason.
  static StartResult start(const AppOptions& options);
  // The app that is running, or nullptr.
  static App* current();

  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // --- Screens -------------------------------------------------------------
  Screen* screen() const { return _screen.get(); }
  // Makes the screen current at once; the previous one is released at the
  // end of this frame, so the caller may still be running inside it.
  Screen& add_screen(std::unique_ptr<Screen> screen);
  // Makes the screen current at the end of this frame.
  void replace_screen(std::unique_ptr<Screen> screen);

  // --- Time ----------------------------------------------------------------
  Scheduler& scheduler() { return _scheduler; }
  // Milliseconds since the app started, never going back.
  std::uint64_t ticks_ms() const;
  void request_repaint() { _repaint_requested = true; }

  // --- Running ---------------------------------------------------------------
  // Runs the loop until quit; returns the exit code. Under Emscripten the
  // browser drives the same per-frame function and this never returns.
  int run();
  // One frame of `elapsed_seconds`, for headless runs and tests.
  void step(double elapsed_seconds);
  // Ends the loop after the current frame; in a browser, where a page cannot
  // close itself, it does nothing.
  void quit(int exit_code = 0);
  bool is_quitting() const { return _quitting; }
  int exit_code() const { return _exit_code; }

  // Queues an event in content coordinates for the next frame, as if it came
  // from the window.
  void inject(const InputEvent& event);

  // --- Window and scaling ----------------------------------------------------
  IntSize window_size_px() const;
  void set_window_size_px(IntSize size);
  IntSize content_scale_size() const { return _content_scale_size; }
  void set_content_scale_size(IntSize size);
  float content_scale() const;
  // The size of the visible content, in content units.
  Vec2 content_size() const;
  Vec2 window_to_content(Vec2 window_px) const;
  SDL_Window* window() const { return _window; }
  bool is_fullscreen() const;
  void set_fullscreen(bool fullscreen);
  void set_title(const std::string& title);
  // The window cannot be made smaller than this, in points; a headless run
  // and a browser's canvas have no such limit.
  void set_min_window_size(IntSize size);
  // Whether the player can see the window: false while it is minimised or
  // hidden, or the browser's tab is. The window's events set it; a headless
  // run sets it itself. A change is passed to the current screen.
  bool is_window_shown() const { return _window_shown; }
  // `at_s`: when it changed on the scheduler's clock (now when negative).
  void set_window_shown(bool shown, double at_s = -1.0);
  // When the window was last hidden or shown, on the scheduler's clock.
  double window_shown_changed_at() const { return _window_shown_changed_at; }
  // The scheduler's time of an event stamped `event_ms` (SDL's 32-bit
  // milliseconds) that is handled in a frame begun at `frame_ms`, `frame_s`
  // on the scheduler's clock: a hidden browser tab runs no frames, so its
  // hiding is handled only once it is back.
  static double event_time(double frame_s, std::uint64_t frame_ms, std::uint32_t event_ms);
  // Sets the window icon from a PNG in the resource tree; false when it cannot be read.
  bool set_icon(const std::string& png_resource_path);

  // Moves the drawing of the whole screen (not of the overlay), for a shake.
  void set_screen_offset(Vec2 offset);
  Vec2 screen_offset() const { return _screen_offset; }

  // Overlay layers draw above the screen, in the order they registered.
  void register_overlay(OverlayLayer& layer);
  void unregister_overlay(OverlayLayer& layer);

  // --- Frames ----------------------------------------------------------------
  // The last drawn frame of a headless run as RGBA pixels (empty with a window).
  PngImage capture_frame() const;
  // Saves the last drawn frame, creating its folder; the file layer's result code.
  int save_frame_png(const std::string& path) const;
  std::uint64_t frames_drawn() const { return _frames_drawn; }

 private:
  App() = default;
  bool _open(const AppOptions& options, std::string& message);
  bool _load_font(std::string& message);
  bool _create_target(IntSize size, std::string& message);
  void _start_game_pad();
  void _run_frame(double elapsed_seconds, double update_seconds);
  void _frame_from_clock();
  // How long the loop may rest before a frame has work without input: 0 when
  // the next has some, negative when only input can bring any.
  double _seconds_of_rest() const;
  void _wait_for_work();
  void _release_freed_memory();
  void _dispatch(InputEvent& event);
  void _poll_events();
  void _handle_sdl_event(const SDL_Event& event);
  // Hidden, minimised, shown or restored: tells set_window_shown when.
  void _window_event_shown(const SDL_WindowEvent& window);
  void _queue_input(const InputEvent& event);
  void _queue_paste(std::string text);
  // Turns Ctrl+C into COPY and the paste keys into PASTE; true when it did.
  bool _clipboard_key(const SDL_Keysym& key);
  void _update_text_input();
  void _flush_motions();
  // Moves the pointer off the content, so that nothing stays hovered.
  void _pointer_left();
  void _switch_screens();
  void _enter(Screen& screen);
  bool _wants_frame() const;
  bool _take_repaint();
  void _draw();
  void _layout_screen();
  // Full screen's own part of the work (app.cpp says why).
  void _cover_screen();
  void _restore_windowed();
  Vec2 _points_to_content(float x, float y) const;
  static void _browser_frame(void* self);
#ifdef __EMSCRIPTEN__
  void _rest_in_browser();
  void _queue_typing(const BrowserTyping& typed);
#endif

  struct IoBinding;
  std::unique_ptr<IoBinding> _io_binding;
  SDL_Window* _window = nullptr;
  // The window's place and size in points before full screen.
  struct {
    int x = 0, y = 0, w = 0, h = 0;
  } _windowed;
  SDL_Renderer* _renderer = nullptr;
  SDL_Surface* _surface = nullptr;  // headless target
  std::unique_ptr<SdlCanvas> _canvas;
  Scheduler _scheduler;
  // After the scheduler: its repeat timer is cancelled first.
  std::unique_ptr<GamePad> _game_pad;
  std::unique_ptr<Screen> _screen;
  std::unique_ptr<Screen> _next_screen;
  std::vector<std::unique_ptr<Screen>> _released_screens;
  std::vector<OverlayLayer*> _overlays;
  std::vector<InputEvent> _injected;
  std::vector<InputEvent> _pending_motions;  // merged motions of this frame's events
  std::unique_ptr<SDL_Event> _woken_by;      // the event that ended the idle wait
  IntSize _content_scale_size = LANDSCAPE_BASE_SIZE;
  IntSize _headless_size;
  Vec2 _screen_offset;
  std::uint64_t _start_ticks = 0;
  std::uint64_t _last_frame_ticks = 0;
  std::uint64_t _frames_drawn = 0;
#ifdef __EMSCRIPTEN__
  // Compared only, never followed: the screen whose first frame the page was
  // last told of.
  const Screen* _last_shown_screen = nullptr;
#endif
  bool _headless = false;
  bool _vsync = false;
  bool _repaint_requested = true;
  bool _quitting = false;
  bool _drew_since_idle = false;  // freed memory to hand back when it goes idle
  bool _text_input_on = false;
  bool _window_shown = true;
  double _window_shown_changed_at = 0.0;
  int _exit_code = 0;
};

}  // namespace gf
