#include "startup.hpp"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_table.hpp"
#include "commands/current_path.hpp"
#include "configuration.hpp"
#include "embedded_assets.hpp"
#include "framework/application.hpp"
#include "framework/plugins/plugins.hpp"

namespace folira::app {
namespace {

/** A failure that ends the start with exit code 101 after its message. */
class Unrecoverable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void exit_now(int code) {
  std::fflush(stdout);
  std::cerr.flush();
  // Workers may still be blocked in a command (a print waiting for its program): don't run destructors under them.
  std::_Exit(code);
}

constexpr std::size_t configuration_stack_size = 8 * 1024 * 1024;

/** The exit code of a run that ends in a failure: at start-up, or when the exit had to abandon a write. */
constexpr int failure_exit_code = 101;

/** The line that tells, at the exit, of writes that were abandoned: their files may not hold the latest changes. */
std::string abandoned_writes_line(const std::string& product, const std::vector<std::string>& abandoned) {
  std::string line = product + ": writes still running " +
                     std::to_string(framework::Application::exit_write_bound.count()) +
                     " s after the window closed were abandoned, so their files may not hold the latest changes: ";
  for (std::size_t i = 0; i < abandoned.size(); ++i) line += (i == 0 ? "" : "; ") + abandoned[i];
  return line;
}

struct ConfigurationJob {
  std::optional<framework::AppConfig> config;
};

/** Builds the configuration on a thread of its own with an 8 MiB stack. */
framework::AppConfig configuration_on_own_thread() {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, configuration_stack_size);
  ConfigurationJob job;
  pthread_t thread;
  const int error = pthread_create(
      &thread, &attributes,
      [](void* data) -> void* {
        pthread_setname_np(pthread_self(), "config-builder");
        try {
          static_cast<ConfigurationJob*>(data)->config = generate_configuration(automation_build());
        } catch (const std::exception& failure) {
          std::cerr << "the generated configuration failed during its creation: " << failure.what() << '\n';
        }
        return nullptr;
      },
      &job);
  pthread_attr_destroy(&attributes);
  if (error != 0) throw Unrecoverable(std::string("unable to create thread with 8MiB stack: ") + std::strerror(error));
  pthread_join(thread, nullptr);
  if (!job.config) exit_now(failure_exit_code);
  return std::move(*job.config);
}

}  // namespace

void run() {
  framework::AppBuilder builder;
  builder.plugin(framework::plugins::dialog())
      .plugin(framework::plugins::fs())
      .plugin(framework::plugins::shell())
      .plugin(framework::plugins::window_state({.file_name = ".window-state.json"}));
  builder.manage<commands::AppState>();
  builder.invoke_handler(command_dispatcher);
  // A page that starts afresh is untitled: no later save may take the old path for its empty document.
  builder.on_page_restart([](framework::StateRegistry& state) {
    (void)state.get<commands::AppState>().set_current_path(std::nullopt);
  });

  framework::AppConfig config = configuration_on_own_thread();
  const std::string product = config.identity.product_name;

  std::unique_ptr<framework::Application> app;
  try {
    app = builder.build(std::move(config), embedded_assets());
  } catch (const std::exception& error) {
    throw Unrecoverable("error while running " + product + ": " + error.what());
  }

  framework::RunEnd end;
  try {
    end = app->run();
  } catch (const std::exception& error) {
    std::cerr << "Failed to setup app: " << error.what() << '\n';
    exit_now(failure_exit_code);
  }
  if (!end.abandoned.empty()) {
    std::cerr << abandoned_writes_line(product, end.abandoned) << '\n';
    exit_now(failure_exit_code);
  }
  exit_now(0);
}

void app_main() { run(); }

int process_entry() {
  try {
    app_main();
    return 0;
  } catch (const Unrecoverable& failure) {
    std::cerr << failure.what() << '\n';
    return failure_exit_code;
  }
}

}  // namespace folira::app
