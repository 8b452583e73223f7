// The core plug-ins as the framework registers them, called without a window
// where the answer needs none.

#include "framework/plugins/core_plugins.hpp"
#include "framework/plugins/plugins.hpp"

#include <gtest/gtest.h>

namespace folira::framework::plugins {
namespace {

// Satisfies the window parameter of a plug-in call for commands that need no window. The dialog
// methods drop their callbacks, so a command waiting on one would get no answer.
class NoWindow final : public NativeWindow {
 public:
  const std::string& label() const override { return label_; }
  void* native_handle() const override { return nullptr; }
  WindowState state() const override { return {}; }
  void apply_state(const WindowState&) override {}
  void show_open_dialog(const FileDialogOptions&, std::function<void(std::optional<std::vector<std::string>>)>) override {}
  void show_save_dialog(const FileDialogOptions&, std::function<void(std::optional<SaveChoice>)>) override {}
  void show_message(const MessageOptions&, std::function<void()>) override {}

 private:
  std::string label_ = "main";
};

// Runs one command and returns its answer. The responder writes to a local by reference, so this
// suits commands that answer before handle() returns; one that does not respond by then leaves the
// preset "no answer" failure to be compared.
Answer call(Plugin& plugin, const std::string& command, Json args) {
  NoWindow window;
  Answer answer = Answer::failure("no answer");
  plugin.handle(PluginCall{command, InvokePayload{std::move(args), std::nullopt, {}, false},
                           Responder([&](Answer a) { answer = std::move(a); }), window});
  return answer;
}

TEST(CorePlugins, AreRegisteredInTheFrameworksOrder) {
  std::vector<std::string_view> names;
  // Kept in a variable because the collected names are views, which may point into the plug-ins
  // and must not outlive them.
  const auto all = core_plugins(std::make_shared<EventHub>());
  for (const auto& plugin : all) names.push_back(plugin->name());
  // The comparison covers order as well as membership, so adding or moving a core plug-in means
  // changing this list too.
  EXPECT_EQ(names, (std::vector<std::string_view>{"path", "event", "window", "webview", "app", "resources", "image",
                                                  "menu"}));
}

TEST(CorePlugins, AnswerThroughTheArgumentReader) {
  auto path = plugins::path();
  // The ".." cancels "a", so a/../b/c.txt is normalised to b/c.txt.
  EXPECT_EQ(call(*path, "join", Json{{"paths", {"a", "../b", "c.txt"}}}).value, "b/c.txt");
  EXPECT_EQ(call(*path, "join", Json{{"paths", "a"}}).error,
            "invalid args `paths` for command `join`: invalid type: string \"a\", expected a sequence");
  EXPECT_EQ(call(*path, "extname", Json{{"path", "/a/b"}}).error, "path does not have an extension");
  EXPECT_EQ(call(*path, "no_such_command", Json::object()).error, "command no_such_command not found");

  auto menu = plugins::menu();
  EXPECT_EQ(call(*menu, "new", Json::object()).error,
            "native menus are not available on this platform; the interface draws its own menus");

  auto hub = std::make_shared<EventHub>();
  std::vector<Json> heard;
  // The listener stores into a local by reference, so the hub must not emit after this test has
  // ended.
  hub->listen("saved", [&](const Json& payload) { heard.push_back(payload); });
  auto event = plugins::event(hub);
  // A successful emit answers null, and the payload has reached the listener by the time it is
  // checked below.
  EXPECT_EQ(call(*event, "emit", Json{{"event", "saved"}, {"payload", {{"path", "/a"}}}}).value, nullptr);
  // The space is what makes this name invalid.
  EXPECT_EQ(call(*event, "emit", Json{{"event", "not saved"}}).error,
            "only alphanumeric, '-', '/', ':', '_' permitted for event names");
  EXPECT_EQ(heard, (std::vector<Json>{Json{{"path", "/a"}}}));
}

/** A window whose save dialog is accepted at once with the path typed and the filter selected. */
class AcceptingSaveWindow final : public NativeWindow {
 public:
  explicit AcceptingSaveWindow(SaveChoice choice) : choice_(std::move(choice)) {}
  const std::string& label() const override { return label_; }
  void* native_handle() const override { return nullptr; }
  WindowState state() const override { return {}; }
  void apply_state(const WindowState&) override {}
  void show_open_dialog(const FileDialogOptions&, std::function<void(std::optional<std::vector<std::string>>)>) override {}
  void show_save_dialog(const FileDialogOptions& options, std::function<void(std::optional<SaveChoice>)> done) override {
    // Recorded before the callback runs, so the test can inspect what the plug-in asked for as
    // well as what it answered.
    shown = options;
    done(choice_);
  }
  void show_message(const MessageOptions&, std::function<void()>) override {}

  // Stays empty until a save dialog is asked for.
  std::optional<FileDialogOptions> shown;

 private:
  std::string label_ = "main";
  SaveChoice choice_;
};

TEST(DialogPlugin, SaveAsksBeforeReplacingUnlessThePageDoesAndAnswersThePathAndWhenAskedTheFilter) {
  // Filters are referred to by position from 0, so index 1 in the cases below is "Word".
  const Json filters = Json::array({Json{{"name", "All files"}, {"extensions", {"*"}}}, Json{{"name", "Word"}, {"extensions", {"docx"}}}});
  // Sends one save command to a fresh plug-in and window, and returns the answer with a copy of
  // the dialog options, since the window is gone when the lambda returns.
  const auto save = [&](const Json& options, SaveChoice choice) {
    AcceptingSaveWindow window(std::move(choice));
    auto dialog = plugins::dialog();
    Answer answer = Answer::failure("no answer");
    dialog->handle(PluginCall{"save", InvokePayload{Json{{"options", options}}, std::nullopt, {}, false},
                              Responder([&](Answer a) { answer = std::move(a); }), window});
    return std::pair{answer, window.shown};
  };

  // The window reports filter 1, yet the answer is the bare path because the page did not set
  // reportFilter. Overwrite confirmation is on when the page says nothing about it.
  auto [plain, plain_options] = save(Json{{"filters", filters}}, SaveChoice{"/d/letter", 1});
  EXPECT_EQ(plain.value, "/d/letter");
  EXPECT_EQ(plain_options->selected_filter, std::nullopt);
  EXPECT_TRUE(plain_options->confirm_overwrite);

  // With reportFilter set, the answer changes shape from a string to an object holding the path
  // and the filter index.
  auto [reported, reported_options] = save(Json{{"filters", filters}, {"selectedFilter", 1}, {"reportFilter", true}}, SaveChoice{"/d/letter", 1});
  EXPECT_EQ(reported.value, (Json{{"path", "/d/letter"}, {"filter", 1}}));
  EXPECT_EQ(reported_options->selected_filter, std::optional<std::size_t>(1));

  auto [asked_by_page, asked_by_page_options] = save(Json{{"confirmOverwrite", false}}, SaveChoice{"/d/a.md", std::nullopt});
  EXPECT_EQ(asked_by_page.value, "/d/a.md");
  EXPECT_FALSE(asked_by_page_options->confirm_overwrite);

  // -1 cannot be an index, so the dialog opens with no filter selected and the call still
  // succeeds. A choice without a filter is reported as null, and the key stays in the answer.
  auto [unknown, unknown_options] = save(Json{{"selectedFilter", -1}, {"reportFilter", true}}, SaveChoice{"/d/a.txt", std::nullopt});
  EXPECT_EQ(unknown.value, (Json{{"path", "/d/a.txt"}, {"filter", nullptr}}));
  EXPECT_EQ(unknown_options->selected_filter, std::nullopt);
}

}  // namespace
}  // namespace folira::framework::plugins
