/*
 * Reads typed arguments out of one call's payload and throws InvalidArgs, through reject, when one
 * is missing or of the wrong form. The readers get at the JSON object through lookup, which
 * settles whether there are keys to read at all, and then check the type themselves. A member that
 * travelled raw sits outside that object and is recognised by its key. take_string and bytes may
 * move data out of the payload, so their order relative to other reads of the same key matters.
 */
#include "command_args.hpp"

#include "posix/c_string.hpp"

namespace folira::framework {

std::string describe_json(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return std::string("boolean `") + (value.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::number_integer:
    // dump writes the number as JSON, so 5 is named "integer `5`".
    case Json::value_t::number_unsigned: return "integer `" + value.dump() + "`";
    case Json::value_t::number_float: return "floating point `" + value.dump() + "`";
    case Json::value_t::string: return "string " + value.dump();
    case Json::value_t::array: return "sequence";
    default: return "map";
  }
}

void CommandArgs::reject(std::string_view key, const std::string& reason) const {
  throw InvalidArgs("invalid args `" + std::string(key) + "` for command `" + command_ + "`: " + reason);
}

// Returns a pointer into the payload's object, or null only when an optional key is missing. A key
// present with a JSON null still yields a pointer, so callers have to deal with null themselves.
const Json* CommandArgs::lookup(std::string_view key, bool required) const {
  if (payload_.raw) {
    reject(key, "command " + command_ + " expected a value for key " + std::string(key) +
                    " but the IPC call used a bytes payload");
  }
  // Anything but an object has no keys to read: refused, never taken as "no value" (which would clear things).
  if (!payload_.object.is_object()) {
    reject(key, "invalid type: " + describe_json(payload_.object) + ", expected a map");
  }
  auto it = payload_.object.find(key);
  if (it != payload_.object.end()) return &*it;
  if (required) reject(key, "command " + command_ + " missing required key " + std::string(key));
  return nullptr;
}

const Json& CommandArgs::string_value(std::string_view key) const {
  // Checked before the lookup, so a member sent as bytes is reported as the wrong type and not
  // searched for among the JSON keys.
  if (payload_.binary_key == key) reject(key, "invalid type: sequence, expected a string");
  const Json* value = lookup(key, true);
  if (!value->is_string()) reject(key, "invalid type: " + describe_json(*value) + ", expected a string");
  return *value;
}

std::string CommandArgs::string(std::string_view key) const { return string_value(key).get<std::string>(); }

void CommandArgs::refuse_nul(std::string_view key, std::string_view path) const {
  if (posix::holds_nul(path)) reject(key, std::string(kNulInPath));
}

std::string CommandArgs::path(std::string_view key) const {
  std::string text = string(key);
  refuse_nul(key, text);
  return text;
}

std::optional<std::string> CommandArgs::optional_path(std::string_view key) const {
  std::optional<std::string> text = optional_string(key);
  if (text) refuse_nul(key, *text);
  return text;
}

std::vector<std::string> CommandArgs::paths(std::string_view key) const {
  std::vector<std::string> texts = strings(key);
  for (const auto& text : texts) refuse_nul(key, text);
  return texts;
}

std::string CommandArgs::take_string(std::string_view key) {
  // The arguments are this reader's to change: `payload_` is no const object.
  return std::move(const_cast<Json&>(string_value(key)).get_ref<std::string&>());
}

std::optional<std::string> CommandArgs::optional_string(std::string_view key) const {
  if (payload_.binary_key == key) reject(key, "invalid type: sequence, expected a string");
  const Json* value = lookup(key, false);
  // Only a missing key or null means no value; an empty string is returned as a value.
  if (value == nullptr || value->is_null()) return std::nullopt;
  if (!value->is_string()) reject(key, "invalid type: " + describe_json(*value) + ", expected a string");
  return value->get<std::string>();
}

Bytes CommandArgs::bytes(std::string_view key) const {
  // Moves the bytes out although the method is const, because constness does not reach through the
  // `payload_` reference. A second read of the same key does not get them again.
  if (!payload_.raw && payload_.binary_key == key) return std::move(payload_.binary);
  const Json* value = lookup(key, true);
  if (!value->is_array()) reject(key, "invalid type: " + describe_json(*value) + ", expected a sequence");
  Bytes out;
  out.reserve(value->size());
  for (const auto& element : *value) {
    if (element.is_number_unsigned() || element.is_number_integer()) {
      auto number = element.get<std::int64_t>();
      // An unsigned element above 255 is set to 256, so the range check below refuses it whatever
      // the signed conversion made of it: 300 is refused, 255 passes.
      if (element.is_number_unsigned() && element.get<std::uint64_t>() > 255) number = 256;
      if (number < 0 || number > 255) reject(key, "invalid value: " + describe_json(element) + ", expected u8");
      out.push_back(static_cast<std::uint8_t>(number));
    } else {
      reject(key, "invalid type: " + describe_json(element) + ", expected u8");
    }
  }
  return out;
}

std::uint32_t CommandArgs::u32(std::string_view key) const {
  const Json* value = lookup(key, true);
  // Decided by the JSON type, not the value: 5 is accepted, but 5.0 is a floating point number and
  // is refused.
  if (!value->is_number_integer() && !value->is_number_unsigned()) {
    reject(key, "invalid type: " + describe_json(*value) + ", expected u32");
  }
  // Once this has passed the value is not negative, so the unsigned read below keeps it unchanged;
  // 4294967296 is then refused as one too many.
  if (value->is_number_integer() && value->get<std::int64_t>() < 0) {
    reject(key, "invalid value: " + describe_json(*value) + ", expected u32");
  }
  if (value->get<std::uint64_t>() > 0xFFFFFFFFu) reject(key, "invalid value: " + describe_json(*value) + ", expected u32");
  return static_cast<std::uint32_t>(value->get<std::uint64_t>());
}

double CommandArgs::number(std::string_view key) const {
  const Json* value = lookup(key, true);
  // Integers pass too and are converted, so one beyond 2^53 may be rounded.
  if (!value->is_number()) reject(key, "invalid type: " + describe_json(*value) + ", expected f64");
  return value->get<double>();
}

std::vector<std::string> CommandArgs::strings(std::string_view key) const {
  const Json* value = lookup(key, true);
  if (!value->is_array()) reject(key, "invalid type: " + describe_json(*value) + ", expected a sequence");
  std::vector<std::string> out;
  for (const auto& element : *value) {
    // One element of another type refuses the whole array; no partial list is returned.
    if (!element.is_string()) reject(key, "invalid type: " + describe_json(element) + ", expected a string");
    out.push_back(element.get<std::string>());
  }
  return out;
}

Json CommandArgs::value_or_null(std::string_view key) const {
  const Json* value = lookup(key, false);
  // Returns a copy, and the caller cannot tell a missing key from an explicit null.
  return value ? *value : Json(nullptr);
}

}  // namespace folira::framework
