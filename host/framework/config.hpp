#pragma once
// The compiled-in configuration the application is built from.

#include <string>
#include <vector>

#include "capability.hpp"

namespace folira::framework {

struct Version {
  unsigned major = 0, minor = 0, patch = 0;
  /** Reads "MAJOR.MINOR.PATCH"; throws std::invalid_argument on anything else. */
  static Version parse(const std::string& text);
  [[nodiscard]] std::string text() const;
};

struct Identity {
  std::string product_name;
  Version version;
  std::string identifier;
};

struct PackageInfo {
  std::string name;
  std::string authors;
  std::string description;
  std::string package_name;
};

struct WindowConfig {
  std::string label;
  std::string title;
  std::string url;
  double width = 800, height = 600;
  double min_width = 0, min_height = 0;
  bool resizable = true;
  bool decorations = true;
  bool visible = true;
  bool focus = true;
  bool center = false;
  bool maximized = false;
  bool fullscreen = false;
  bool zoom_hotkeys = false;
  bool devtools = false;
  /** Asset keys of the window icon at its sizes. */
  std::vector<std::string> icon_assets;
  /** Browser-engine switches; this platform's engine maps what it has. */
  std::vector<std::string> browser_args;
  /** The question before closing the window throws unsaved work away. */
  std::string discard_question;
};

struct AppConfig {
  Identity identity;
  PackageInfo package;
  WindowConfig window;
  Capability capability;
  /** Lets a WebDriver session drive the view; only the test build sets it. */
  bool automation = false;
};

}  // namespace folira::framework
