/* window_probe: starts an X program and prints, in milliseconds from the
   spawn, when its first top-level window is mapped and when that window first
   shows a drawn frame (a middle row that is not one flat colour), then its
   resident memory a few seconds after that frame. The program is left
   running; its process id is printed so the caller can end it.

   Usage: window_probe [--memory-after-ms N] -- PROGRAM ARGS...
   Prints: pid=P map_ms=M first_frame_ms=F rss_kib=R

   The window is told apart from others by _NET_WM_PID where the program sets
   it; the row is grabbed every half millisecond, which disturbs the program
   far less than grabbing the whole window would. */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>
#include <unistd.h>

static const double GIVE_UP_MS = 20000.0;

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static void sleep_ms(double ms) {
  if (ms <= 0) return;
  struct timespec t = {(time_t)(ms / 1e3), (long)((ms - (double)(time_t)(ms / 1e3) * 1e3) * 1e6)};
  nanosleep(&t, NULL);
}

static long resident_kib(pid_t pid) {
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
  FILE* file = fopen(path, "r");
  if (file == NULL) return -1;
  long kib = -1;
  while (fgets(line, sizeof line, file) != NULL) {
    if (strncmp(line, "VmRSS:", 6) == 0) {
      kib = atol(line + 6);
      break;
    }
  }
  fclose(file);
  return kib;
}

/* -1 when the window does not say whose it is. */
static long window_pid(Display* display, Window window) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = NULL;
  long pid = -1;
  const Atom property = XInternAtom(display, "_NET_WM_PID", False);
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data != NULL && count == 1) {
    pid = *(long*)data;
  }
  if (data != NULL) XFree(data);
  return pid;
}

static int ignore_x_errors(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0;
}

static Window wait_for_map(Display* display, pid_t pid, double started) {
  const int fd = ConnectionNumber(display);
  while (now_ms() - started < GIVE_UP_MS) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != MapNotify || event.xmap.override_redirect) continue;
      const long owner = window_pid(display, event.xmap.window);
      if (owner == pid || owner == -1) return event.xmap.window;
    }
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(fd, &ready);
    struct timeval wait = {0, 1000};
    select(fd + 1, &ready, NULL, NULL, &wait);
  }
  return 0;
}

static int row_is_drawn(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return 0;
  XImage* row = XGetImage(display, window, 0, attributes.height / 2, (unsigned)attributes.width, 1, AllPlanes, ZPixmap);
  if (row == NULL) return 0;
  const unsigned long first = XGetPixel(row, 0, 0) & 0xffffff;
  int drawn = 0;
  for (int x = 1; x < attributes.width && !drawn; ++x) drawn = (XGetPixel(row, x, 0) & 0xffffff) != first;
  XDestroyImage(row);
  return drawn;
}

int main(int argc, char** argv) {
  double memory_after_ms = 3000.0;
  int at = 1;
  if (at + 1 < argc && strcmp(argv[at], "--memory-after-ms") == 0) {
    memory_after_ms = atof(argv[at + 1]);
    at += 2;
  }
  if (at < argc && strcmp(argv[at], "--") == 0) ++at;
  if (at >= argc) {
    fprintf(stderr, "usage: window_probe [--memory-after-ms N] -- PROGRAM ARGS...\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "window_probe: no display\n");
    return 2;
  }
  XSetErrorHandler(ignore_x_errors);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const double started = now_ms();
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      dup2(quiet, 1);
      dup2(quiet, 2);
    }
    execvp(argv[at], argv + at);
    _exit(127);
  }
  const Window window = wait_for_map(display, pid, started);
  if (window == 0) {
    printf("pid=%d no_window\n", (int)pid);
    return 1;
  }
  const double mapped = now_ms() - started;
  double drawn = -1;
  while (now_ms() - started < GIVE_UP_MS) {
    if (row_is_drawn(display, window)) {
      drawn = now_ms() - started;
      break;
    }
    sleep_ms(0.5);
  }
  if (drawn < 0) {
    printf("pid=%d map_ms=%.1f no_frame\n", (int)pid, mapped);
    return 1;
  }
  sleep_ms(started + drawn + memory_after_ms - now_ms());
  printf("pid=%d map_ms=%.1f first_frame_ms=%.1f rss_kib=%ld\n", (int)pid, mapped, drawn, resident_kib(pid));
  return 0;
}
