#include <fstream>
#include <sstream>
#include <system_error>

#include "../window_state_file.hpp"
#include "plugins.hpp"

namespace folira::framework::plugins {
namespace {

class WindowStatePlugin final : public Plugin {
 public:
  explicit WindowStatePlugin(WindowStateOptions options) : options_(std::move(options)) {}

  std::string_view name() const override { return "window-state"; }

  void initialize(const PluginContext& context) override {
    file_ = context.folders.config / options_.file_name;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    states_ = parse_window_states(text.str());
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
