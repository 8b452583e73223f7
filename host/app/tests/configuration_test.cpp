/*
 * Checks the configuration built from the compiled-in files against fixed values and against
 * package.json, then feeds resolve_capability small JSON texts to test unknown permission names. A
 * deliberate change to the configuration files may need the matching value changed here.
 */
#include "configuration.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

namespace folira::app {
namespace {

TEST(Configuration, HoldsTheIdentityAndTheMainWindow) {
  const auto config = generate_configuration(false);
  EXPECT_EQ(config.identity.product_name, "QIRO Folira");
  std::ifstream package(FOLIRA_PACKAGE_JSON);
  // Compared with the file itself, so a new version needs no change here, but a build that hands
  // over a different one fails.
  EXPECT_EQ(config.identity.version.text(), nlohmann::json::parse(package).at("version").get<std::string>());
  EXPECT_EQ(config.identity.identifier, "app.qirokelvane.qirofolira");
  EXPECT_EQ(config.package.description, "QIRO Folira \u2014 local-first desktop document processor for Windows");
  EXPECT_EQ(config.window.label, "main");
  EXPECT_EQ(config.window.title, "QIRO Folira");
  EXPECT_EQ(config.window.url, "index.html");
  EXPECT_EQ(config.window.width, 1280);
  EXPECT_EQ(config.window.height, 800);
  EXPECT_EQ(config.window.min_width, 640);
  EXPECT_EQ(config.window.min_height, 480);
  EXPECT_FALSE(config.window.devtools);
  EXPECT_FALSE(config.window.zoom_hotkeys);
  EXPECT_FALSE(config.automation);
  // The count after the single argument string has been split on blanks.
  EXPECT_EQ(config.window.browser_args.size(), 5u);
  EXPECT_EQ(config.window.discard_question, "You have unsaved changes. Discard them?");
}

TEST(Configuration, GrantsTheResolvedPluginCommandsAndNothingElse) {
  const auto capability = generate_configuration(false).capability;
  EXPECT_EQ(capability.window_label, "main");
  // The number of commands left once the nested sets are flattened. Granting or dropping one
  // changes it, even if the samples below still pass.
  EXPECT_EQ(capability.commands.size(), 104u);
  for (const char* granted : {"dialog|open", "dialog|save", "dialog|message", "fs|read_text_file", "fs|mkdir",
                              "window|set_title", "window|set_focus", "menu|popup", "tray|set_visible"}) {
    // Splits at the bar: "fs|mkdir" is asked for as "fs" and "mkdir".
    EXPECT_TRUE(capability.grants(std::string_view(granted).substr(0, std::string_view(granted).find('|')),
                                  std::string_view(granted).substr(std::string_view(granted).find('|') + 1), "main",
                                  true))
        << granted;
  }
  for (const char* refused : {"shell|open", "window-state|save_window_state", "fs|write_file", "fs|remove",
                              "fs|rename", "window|close"}) {
    // Looks the full name up in the resolved commands directly, without going through grants.
    EXPECT_FALSE(capability.commands.contains(refused)) << refused;
  }
}

TEST(Configuration, RefusesUnknownPermissions) {
  // One set with one command and no scopes section, which the resolver accepts as empty.
  const auto permissions = nlohmann::json::parse(R"({"sets": {"a:default": ["a|x"]}})");
  // "b:default" has no bar and is not among the sets, so it throws instead of being skipped.
  EXPECT_THROW(resolve_capability(nlohmann::json::parse(R"({"windows": ["main"], "permissions": ["b:default"]})"),
                                  permissions),
               std::runtime_error);
  // "a:default" expands to "a|x" alone, hence one command; the set's own name is not counted.
  EXPECT_EQ(resolve_capability(nlohmann::json::parse(R"({"windows": ["main"], "permissions": ["a:default"]})"),
                               permissions)
                .commands.size(),
            1u);
}

}  // namespace
}  // namespace folira::app
