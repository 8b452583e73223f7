#pragma once
// How a call crosses the local origin: a POST to /__ipc/<name> carrying the
// per-run invoke key, at most one member raw (bytes, or a long text as UTF-8)
// followed by the argument object as JSON (or with a short object in a header,
// so the page sends the member's own buffer), so that file contents never go
// through element-wise copies or JSON escapes and bytes are handed on in the
// buffer they arrived in. Text answers travel raw as well.

#include <string>
#include <string_view>
#include <variant>

#include "browser_engine.hpp"
#include "invoke.hpp"

namespace folira::framework::ipc {

inline constexpr std::string_view path_prefix = "/__ipc/";
inline constexpr const char* key_header = "x-folira-invoke-key";
inline constexpr const char* json_length_header = "x-folira-json-length";
/** A short argument object may come percent-encoded in this header instead; the whole body is then the raw member. */
inline constexpr const char* json_header = "x-folira-json";
inline constexpr const char* binary_key_header = "x-folira-binary-key";
/** Names the member whose string value is the raw part, as UTF-8; it joins the argument object as a string. */
inline constexpr const char* text_key_header = "x-folira-text-key";
// The page's bridge script sends with these sizes; the host takes whatever form it gets.
/** A plain array of at least this many numbers 0 to 255 travels raw, as bytes. */
inline constexpr std::size_t binary_min_length = 64;
/** Strings this long travel raw as UTF-8 instead of escaped inside the JSON (the host parses less). */
inline constexpr std::size_t raw_text_min_length = 4096;
/** The rest of such a call's arguments, percent-encoded, rides in `json_header` up to this length. */
inline constexpr std::size_t json_header_max_length = 8192;
/**
 * The page's own request to close its window, answered by the framework itself: the window closes as it does
 * from its close box, after the page has been asked about unsaved work.
 */
inline constexpr std::string_view close_window_command = "__close_window";
/**
 * The page's own print (its window.print), answered by the framework itself at once: the desktop's print dialog
 * follows, or a word that a print is still under way. The automation build's view prints nothing on the page's
 * request, as its engine does not.
 */
inline constexpr std::string_view print_command = "__print";
/**
 * The automation build's print of the page to a PDF file without a dialog (argument `path`), answered by the
 * framework itself once the file is written; any other build knows no such command.
 */
inline constexpr std::string_view print_to_pdf_command = "__print_to_pdf";
/** Calls up to this size are parsed on the main loop; larger ones on a worker. */
inline constexpr std::size_t inline_parse_limit = 64 * 1024;

struct Call {
  std::string name;
  InvokePayload payload;
};

bool is_ipc_request(const SchemeRequest& request);

/** Whether the call is small enough to parse on the main loop: body and arguments within `inline_parse_limit`. */
bool parses_in_place(const SchemeRequest& request);

/** The call, or the text that rejects it. */
std::variant<Call, std::string> parse_call(SchemeRequest request, std::string_view invoke_key);

SchemeResponse to_response(Answer answer);

}  // namespace folira::framework::ipc
