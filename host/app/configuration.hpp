#pragma once
// The generated configuration: identity, the main window and the grants,
// made from the compiled-in configuration files.

#include <nlohmann/json.hpp>

#include "framework/config.hpp"

namespace folira::app {

/** Throws when a file is malformed or the version is not a semantic version. */
framework::AppConfig generate_configuration(bool automation);

/** Resolves permission names (sets nest) to "plugin|command" grants. */
framework::Capability resolve_capability(const nlohmann::json& capability, const nlohmann::json& permissions);

}  // namespace folira::app
