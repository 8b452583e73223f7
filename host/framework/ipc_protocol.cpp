/*
 * Turns a scheme request into a named call with its payload, and an answer back into a response.
 * The headers decide how the body is read: as raw bytes alone, as JSON alone, or as a raw member
 * with the JSON behind it. Malformed payloads come back as the string alternative of the result,
 * which the caller has to check before using the call.
 */
#include "ipc_protocol.hpp"

#include <charconv>

#include "asset_set.hpp"
#include "json_nesting.hpp"

namespace folira::framework::ipc {
namespace {

const std::string* header(const SchemeRequest& request, const char* name) {
  auto it = request.headers.find(name);
  return it == request.headers.end() ? nullptr : &it->second;
}

}  // namespace

bool is_ipc_request(const SchemeRequest& request) {
  return request.method == "POST" && request.path.starts_with(path_prefix);
}

// The header's JSON is counted in its percent-encoded form, so the choice is made without decoding
// anything.
bool parses_in_place(const SchemeRequest& request) {
  const std::string* json = header(request, json_header);
  return request.body.size() + (json ? json->size() : 0) <= inline_parse_limit;
}

std::variant<Call, std::string> parse_call(SchemeRequest request, std::string_view invoke_key) {
  const std::string* key = header(request, key_header);
  if (key == nullptr || *key != invoke_key) return std::string("invalid invoke key");

  Call call;
  // Relies on is_ipc_request having matched the prefix, since substr throws when the path is
  // shorter than it.
  call.name = percent_decode(std::string_view(request.path).substr(path_prefix.size()));

  const std::string* json_length = header(request, json_length_header);
  const std::string* json_in_header = header(request, json_header);
  // With neither JSON header the body is the payload itself, so an empty body gives empty raw
  // bytes and not an error.
  if (json_length == nullptr && json_in_header == nullptr) {
    call.payload.object = nullptr;
    call.payload.raw = true;
    call.payload.binary = std::move(request.body);
    return call;
  }

  std::string decoded;
  std::string_view json;
  std::size_t binary_length = request.body.size();
  if (json_in_header != nullptr) {
    decoded = percent_decode(*json_in_header);
    json = decoded;
  } else {
    std::size_t length = 0;
    auto [end, error] = std::from_chars(json_length->data(), json_length->data() + json_length->size(), length);
    // The number must fill the whole header, so "12x" and an empty value are refused. A length
    // above the body size is refused here too, before the subtraction below could wrap around.
    if (error != std::errc() || end != json_length->data() + json_length->size() || length > request.body.size())
      return std::string("malformed invoke payload");
    binary_length -= length;
    // The JSON sits at the tail: a body of 100 bytes with length 30 leaves binary_length at 70 and
    // the JSON in bytes 70 to 99.
    json = std::string_view(reinterpret_cast<const char*>(request.body.data()) + binary_length, length);
  }
  if (!json_nesting_within(json)) {
    return "malformed invoke payload: nested deeper than " + std::to_string(max_json_nesting) + " levels";
  }
  auto object = Json::parse(json, nullptr, false);
  if (object.is_discarded()) return std::string("malformed invoke payload");
  if (const std::string* text_key = header(request, text_key_header)) {
    // Setting a member by key throws on an array or a number, so only an object may go on.
    if (!object.is_object()) return std::string("malformed invoke payload");
    object[*text_key] = std::string(reinterpret_cast<const char*>(request.body.data()), binary_length);
    call.payload.object = std::move(object);
    return call;
  }
  call.payload.object = std::move(object);
  if (const std::string* binary_key = header(request, binary_key_header)) {
    call.payload.binary_key = *binary_key;
    // Cutting off the JSON tail lets the raw bytes move on in their own buffer. The json view may
    // point into that buffer, so parsing has to be finished by now.
    request.body.resize(binary_length);
    call.payload.binary = std::move(request.body);
  }
  return call;
}

SchemeResponse to_response(Answer answer) {
  SchemeResponse response;
  response.headers = {{"Cache-Control", "no-store"}};
  switch (answer.kind) {
    case Answer::Kind::value: {
      response.content_type = "application/json";
      // Invalid UTF-8 in a string is replaced in the output; the default handler would throw
      // instead.
      auto text = answer.value.dump(-1, ' ', false, Json::error_handler_t::replace);
      response.body.assign(text.begin(), text.end());
      break;
    }
    case Answer::Kind::text:
      response.content_type = "text/plain; charset=utf-8";
      response.body = std::move(answer.bytes);
      break;
    case Answer::Kind::bytes:
      response.content_type = "application/octet-stream";
      response.body = std::move(answer.bytes);
      break;
    case Answer::Kind::error:
      response.status = 400;
      response.content_type = "text/plain; charset=utf-8";
      response.body.assign(answer.error.begin(), answer.error.end());
      break;
  }
  return response;
}

}  // namespace folira::framework::ipc
