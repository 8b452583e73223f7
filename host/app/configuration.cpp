/*
 * Parses the compiled-in JSON texts and builds the application's configuration from them.
 * generate_configuration takes the identity, package data and first window from the application
 * file, the discard question from the messages, and the grants from resolve_capability, which
 * flattens nested permission sets into commands and a file scope. A missing required key or a
 * value of the wrong type throws, so the caller gets a complete configuration or none.
 */
#include "configuration.hpp"

#include <functional>
#include <sstream>

#include "config_files.hpp"

namespace folira::app {
namespace {

using nlohmann::json;

// Runs of whitespace count as one separator, and an empty text gives no words. Quotes have no
// meaning, so an argument that contains a blank would be split.
std::vector<std::string> split_on_blanks(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Keys read with at() are required and throw when absent; those read with value() fall back to the
// default given. A key that is present with the wrong type throws in both cases.
framework::WindowConfig window_from(const json& window, const json& bundle) {
  framework::WindowConfig config;
  config.label = window.at("label").get<std::string>();
  config.title = window.at("title").get<std::string>();
  config.url = window.at("url").get<std::string>();
  config.width = window.at("width").get<double>();
  config.height = window.at("height").get<double>();
  config.min_width = window.value("minWidth", 0.0);
  config.min_height = window.value("minHeight", 0.0);
  config.resizable = window.value("resizable", true);
  config.decorations = window.value("decorations", true);
  config.visible = window.value("visible", true);
  config.focus = window.value("focus", true);
  config.center = window.value("center", false);
  config.maximized = window.value("maximized", false);
  config.fullscreen = window.value("fullscreen", false);
  config.zoom_hotkeys = window.value("zoomHotkeysEnabled", false);
  config.devtools = window.value("devtools", false);
  config.browser_args = split_on_blanks(window.value("additionalBrowserArgs", std::string()));
  // The icons come from the bundle section, not from the window's own entry.
  config.icon_assets = bundle.value("windowIcon", std::vector<std::string>{});
  return config;
}

}  // namespace

framework::Capability resolve_capability(const json& capability, const json& permissions) {
  framework::Capability result;
  // Grants are tied to the first window label listed; further labels are not read.
  result.window_label = capability.at("windows").at(0).get<std::string>();
  const json& sets = permissions.at("sets");
  // value() returns a copy; binding it to a const reference keeps that copy alive to the end of
  // the function.
  const json& scopes = permissions.value("scopes", json::object());
  std::vector<std::string> allow, deny;

  // A std::function, so that the lambda can call itself. It fills result, allow and deny through
  // references.
  std::function<void(const std::string&, int)> add = [&](const std::string& name, int depth) {
    // Stops sets that contain themselves, which would otherwise recurse without end. The
    // capability's own names have depth 0, so 16 levels below them are accepted and the 17th
    // throws.
    if (depth > 16) throw std::runtime_error("permission sets nest too deeply at " + name);
    // A name with a bar, such as "a|x", is a command and ends the descent; other names must be
    // sets.
    if (name.find('|') != std::string::npos) {
      result.commands.insert(name);
      return;
    }
    if (!sets.contains(name)) throw std::runtime_error("unknown permission " + name);
    // The check is needed because operator[] on a const object may not be used with a missing key.
    if (scopes.contains(name)) {
      const json& scope = scopes[name];
      for (const auto& entry : scope.value("allow", json::array())) allow.push_back(entry.get<std::string>());
      for (const auto& entry : scope.value("deny", json::array())) deny.push_back(entry.get<std::string>());
    }
    for (const auto& member : sets[name]) add(member.get<std::string>(), depth + 1);
  };
  for (const auto& permission : capability.at("permissions")) add(permission.get<std::string>(), 0);

  // The lists are moved out last, once no further call to add can append to them.
  result.fs_scope = framework::PathScope(std::move(allow), std::move(deny));
  return result;
}

framework::AppConfig generate_configuration(bool automation) {
  const json app = json::parse(config_files::app);
  framework::AppConfig config;
  config.identity.product_name = app.at("productName").get<std::string>();
  // package.json's version, handed over by the build.
  config.identity.version = framework::Version::parse(FOLIRA_VERSION);
  config.identity.identifier = app.at("identifier").get<std::string>();
  const json& package = app.at("package");
  config.package = {package.at("name").get<std::string>(), package.at("authors").get<std::string>(),
                    package.at("description").get<std::string>(), package.at("packageName").get<std::string>()};
  // Without a bundle section an empty object is passed, which leaves the icon list empty.
  config.window = window_from(app.at("app").at("windows").at(0), app.value("bundle", json::object()));
  // The page asks the same question before New and Open.
  config.window.discard_question = json::parse(config_files::messages).at("discardUnsavedChanges").get<std::string>();
  config.capability = resolve_capability(json::parse(config_files::main_capability), json::parse(config_files::permissions));
  config.automation = automation;
  return config;
}

}  // namespace folira::app
