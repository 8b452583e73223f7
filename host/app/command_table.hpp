#pragma once
// The application's own commands and the router the framework hands every
// non-plug-in call to.

#include <functional>
#include <span>
#include <string_view>

#include "framework/invoke.hpp"
#include "framework/task_pool.hpp"

namespace folira::app {

struct CommandRecord {
  std::string_view name;
  /** Commands that write user or app-data files finish before the process exits. */
  framework::ExitPolicy exit_policy;
  /** Reads the arguments and runs the body; throws framework::InvalidArgs. */
  std::function<framework::Answer(framework::InvokeRequest&)> run;
  /** The blocking lane for a body that may wait without bound (a program's run), so it never holds a worker. */
  framework::Lane lane = framework::Lane::quick;
};

std::span<const CommandRecord> command_table();

/** Starts the named command on the worker pool; false when no command has that name. */
bool command_dispatcher(framework::InvokeRequest& request);

}  // namespace folira::app
