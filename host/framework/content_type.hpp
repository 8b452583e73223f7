#pragma once

#include <span>
#include <string>
#include <string_view>
#include <cstdint>

namespace folira::framework {

/** Images by their content, everything else by the file extension. */
std::string content_type_for(std::string_view path, std::span<const std::uint8_t> content);

}  // namespace folira::framework
