#include <fstream>
#include <system_error>

#include "posix/regular_file.hpp"
#include "../window_state_file.hpp"
#include "plugins.hpp"

namespace folira::framework::plugins {
namespace {

/** Far more than the records of every window any run could have. */
constexpr std::size_t max_file_size = std::size_t{1} << 20;

class WindowStatePlugin final : public Plugin {
 public:
  explicit WindowStatePlugin(WindowStateOptions options) : options_(std::move(options)) {}

  std::string_view name() const override { return "window-state"; }

  void initialize(const PluginContext& context) override {
    file_ = context.folders.config / options_.file_name;
    // Read on the main thread before the window exists, so only a regular file of a sane size: a pipe or a
    // link to a device reads as no record rather than holding the start.
    posix::FileRead read = posix::read_regular_file(file_.string(), max_file_size);
    if (read.error != 0) return;
    states_ = parse_window_states(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
  }

  void window_created(NativeWindow& window) override {
    if (auto it = states_.find(window.label()); it != states_.end()) window.apply_state(it->second);
  }

  void window_closing(NativeWindow& window) override { states_[window.label()] = window.state(); }

  void exit() override {
    // Failing to remember the geometry must not disturb the exit.
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    auto temporary = file_;
    temporary += ".tmp";
    // Whatever stands under the temporary name (a pipe would hold the exit) is replaced by a new file.
    std::filesystem::remove(temporary, error);
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out << serialize_window_states(states_);
      if (!out.flush()) return;
    }
    std::filesystem::rename(temporary, file_, error);
  }

 private:
  WindowStateOptions options_;
  std::filesystem::path file_;
  WindowStates states_;
};

}  // namespace

std::unique_ptr<Plugin> window_state(WindowStateOptions options) {
  return std::make_unique<WindowStatePlugin>(std::move(options));
}

}  // namespace folira::framework::plugins
