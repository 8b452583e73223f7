#include "strict_json.hpp"

namespace folira::commands {
namespace {

using nlohmann::json;

/** Builds the document from the reader's events, like nlohmann's own builder, but watches names and depth. */
class StrictBuilder final : public nlohmann::json_sax<json> {
 public:
  StrictJson take() { return std::move(result_); }

  bool null() override { return place(json(nullptr)); }
  bool boolean(bool value) override { return place(json(value)); }
  bool number_integer(number_integer_t value) override { return place(json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return place(json(value)); }
  bool number_float(number_float_t value, const string_t&) override { return place(json(value)); }
  bool string(string_t& value) override { return place(json(std::move(value))); }
  bool binary(binary_t&) override { return false; }

  bool start_object(std::size_t) override { return open(json::object()); }
  bool key(string_t& name) override {
    if (open_.back()->contains(name)) {
      JsonLocation member = location_;
      member.push_back(name);
      result_.repeated_members.insert(std::move(member));
    }
    pending_key_ = std::move(name);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  /** Puts a value into the open container (or makes it the root); answers where it now lives. */
  json* put(json&& value, std::string* token) {
    if (open_.empty()) {
      result_.value = std::move(value);
      return &result_.value;
    }
    json& container = *open_.back();
    if (container.is_array()) {
      if (token) *token = std::to_string(container.size());
      container.push_back(std::move(value));
      return &container.back();
    }
    if (token) *token = pending_key_;
    json& slot = container[pending_key_];
    slot = std::move(value);
    return &slot;
  }

  bool place(json&& value) {
    put(std::move(value), nullptr);
    return true;
  }

  bool open(json&& container) {
    if (open_.size() + 1 >= kMaxJsonNesting) return false;
    std::string token;
    // A container's address stays valid while it is open: only its own members change meanwhile.
    json* where = put(std::move(container), &token);
    if (!open_.empty()) location_.push_back(std::move(token));
    open_.push_back(where);
    return true;
  }

  bool close() {
    open_.pop_back();
    if (!location_.empty()) location_.pop_back();  // the root has no location token
    return true;
  }

  StrictJson result_;
  std::vector<json*> open_;
  JsonLocation location_;  // location of the innermost open container
  std::string pending_key_;
};

}  // namespace

std::optional<StrictJson> parse_strict_json(std::string_view text) {
  // nlohmann's reader skips a leading byte-order mark, which is not JSON white space.
  if (text.starts_with("\xEF\xBB\xBF")) return std::nullopt;
  StrictBuilder builder;
  bool complete = false;
  try {
    complete = json::sax_parse(text, &builder, json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/false);
  } catch (const json::exception&) {
    return std::nullopt;
  }
  if (!complete) return std::nullopt;
  return builder.take();
}

}  // namespace folira::commands
