#pragma once
// The built interface, packed at build time.

#include <span>

#include "framework/asset_set.hpp"

namespace folira::app {

std::span<const framework::EmbeddedAsset> embedded_assets();

}  // namespace folira::app
