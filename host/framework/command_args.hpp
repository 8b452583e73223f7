#pragma once
// Reading a command's keyed arguments, with the texts a page sees when they
// are missing or of the wrong form.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "invoke.hpp"

namespace folira::framework {

class InvalidArgs : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CommandArgs {
 public:
  CommandArgs(std::string_view command, InvokePayload& payload) : command_(command), payload_(payload) {}

  /** A JSON string. */
  [[nodiscard]] std::string string(std::string_view key) const;
  /**
   * A JSON string naming a file or folder. A NUL inside is refused: the system would end the name there, so a
   * name that passed a check as a whole would reach another file.
   */
  [[nodiscard]] std::string path(std::string_view key) const;
  /** `path`, with null and a missing key meaning no value. */
  [[nodiscard]] std::optional<std::string> optional_path(std::string_view key) const;
  /** `path` for each member of a JSON array of strings. */
  [[nodiscard]] std::vector<std::string> paths(std::string_view key) const;
  /** A JSON string moved out of the arguments, so a long text (a file's contents) is not copied; read it once. */
  [[nodiscard]] std::string take_string(std::string_view key);
  /** A JSON string; null and a missing key both mean no value. */
  [[nodiscard]] std::optional<std::string> optional_string(std::string_view key) const;
  /** A JSON array of integers 0 to 255, or the member that travelled raw. */
  [[nodiscard]] Bytes bytes(std::string_view key) const;
  /** A JSON integer from 0 to 4294967295. */
  [[nodiscard]] std::uint32_t u32(std::string_view key) const;
  /** Any JSON number. */
  [[nodiscard]] double number(std::string_view key) const;
  /** A JSON array of strings. */
  [[nodiscard]] std::vector<std::string> strings(std::string_view key) const;
  /** Any JSON value; null when the key is left out. */
  [[nodiscard]] Json value_or_null(std::string_view key) const;

 private:
  const Json* lookup(std::string_view key, bool required) const;
  const Json& string_value(std::string_view key) const;
  [[noreturn]] void reject(std::string_view key, const std::string& reason) const;
  void refuse_nul(std::string_view key, std::string_view path) const;

  std::string command_;
  InvokePayload& payload_;
};

/** Why a path argument holding a NUL is refused; the page sees it after the argument's name. */
inline constexpr std::string_view kNulInPath = "the path holds a NUL character, which no file name can";

/** How a JSON value is named in a mismatch: "integer `5`", "string \"a\"", "sequence"... */
std::string describe_json(const Json& value);

}  // namespace folira::framework
