#pragma once
// What plug-ins may do with a window; each browser-engine backend provides it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "window_state_file.hpp"

namespace folira::framework {

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;
};

struct FileDialogOptions {
  std::string title;
  std::vector<FileFilter> filters;
  /** The filter shown first, by its place in `filters`; the first one when none is named. */
  std::optional<std::size_t> selected_filter;
  std::string default_path;
  bool multiple = false;
  bool directory = false;
  /** A save dialog asks before its name replaces a file, unless the page asks itself. */
  bool confirm_overwrite = true;
};

/** A save dialog's answer: the path, and the filter selected when the user accepted, by its place in the options. */
struct SaveChoice {
  std::string path;
  std::optional<std::size_t> filter;
};

enum class MessageKind { info, warning, error };

struct MessageOptions {
  std::string message;
  std::string title;
  MessageKind kind = MessageKind::info;
};

class NativeWindow {
 public:
  virtual ~NativeWindow() = default;

  [[nodiscard]] virtual const std::string& label() const = 0;
  /** The platform's own window object (a GtkWindow* here), for the backend's helpers. */
  [[nodiscard]] virtual void* native_handle() const = 0;
  [[nodiscard]] virtual WindowState state() const = 0;
  virtual void apply_state(const WindowState& state) = 0;

  /** Non-blocking; `done` gets the chosen paths, or nothing when cancelled. */
  virtual void show_open_dialog(const FileDialogOptions& options,
                                std::function<void(std::optional<std::vector<std::string>>)> done) = 0;
  virtual void show_save_dialog(const FileDialogOptions& options,
                                std::function<void(std::optional<SaveChoice>)> done) = 0;
  /** Non-modal; `closed` runs when the user dismisses the box. */
  virtual void show_message(const MessageOptions& options, std::function<void()> closed) = 0;
};

}  // namespace folira::framework
