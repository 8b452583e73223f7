#pragma once
// Queries and setters on a window, its monitors and its browser view, in
// physical pixels; each browser-engine backend provides it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "native_window.hpp"

namespace folira::framework {

struct PhysicalPosition {
  int x = 0, y = 0;
};

struct PhysicalSize {
  unsigned width = 0, height = 0;
};

struct Monitor {
  std::optional<std::string> name;
  PhysicalPosition position;
  PhysicalSize size;
  PhysicalPosition work_position;
  PhysicalSize work_size;
  double scale_factor = 1;
};

struct WindowFlags {
  bool fullscreen = false, maximized = false, minimized = false, focused = false, decorated = true, resizable = true,
       maximizable = true, minimizable = true, closable = true, visible = true, enabled = true, always_on_top = false;
};

enum class WindowTheme { light, dark };

enum class WindowChange { moved, resized, focused, blurred };

class WindowControl {
 public:
  virtual ~WindowControl() = default;

  /** The backend's control of a window it created; valid while the window lives. */
  static std::unique_ptr<WindowControl> of(const NativeWindow& window);

  [[nodiscard]] virtual std::string title() const = 0;
  virtual void set_title(const std::string& title) = 0;
  virtual void focus() = 0;
  virtual void toggle_maximize() = 0;

  [[nodiscard]] virtual PhysicalPosition inner_position() const = 0;
  [[nodiscard]] virtual PhysicalPosition outer_position() const = 0;
  [[nodiscard]] virtual PhysicalSize inner_size() const = 0;
  [[nodiscard]] virtual PhysicalSize outer_size() const = 0;
  [[nodiscard]] virtual double scale_factor() const = 0;
  [[nodiscard]] virtual WindowFlags flags() const = 0;
  [[nodiscard]] virtual WindowTheme theme() const = 0;
  [[nodiscard]] virtual PhysicalPosition cursor_position() const = 0;

  [[nodiscard]] virtual std::vector<Monitor> monitors() const = 0;
  [[nodiscard]] virtual std::optional<Monitor> current_monitor() const = 0;
  /** The monitor marked primary, else the display's first. */
  [[nodiscard]] virtual std::optional<Monitor> primary_monitor() const = 0;
  [[nodiscard]] virtual std::optional<Monitor> monitor_at(PhysicalPosition point) const = 0;

  /** Tells `changed` of each move, resize and change of focus, on the main thread, for the window's life. */
  virtual void watch(std::function<void(WindowChange)> changed) = 0;

  /** The browser view's place inside the window and its size. */
  [[nodiscard]] virtual PhysicalPosition view_position() const = 0;
  [[nodiscard]] virtual PhysicalSize view_size() const = 0;
  /** Runs a script in the view's page, without waiting for it. */
  virtual void run_script(const std::string& source) = 0;
};

}  // namespace folira::framework
