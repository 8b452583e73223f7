/*
 * Builds page requests by hand and runs them through the call decoder, then checks how answers are
 * turned into responses. The path carries the command name, a header carries the invoke key, and
 * the arguments are JSON at the end of the body or in a header, with raw bytes or text in front.
 * The decoder returns either a call or an error text, so std::get both picks the expected outcome
 * and fails the test on the other one.
 */
#include "framework/ipc_protocol.hpp"

#include "framework/json_nesting.hpp"

#include <gtest/gtest.h>

namespace folira::framework {
namespace {

// The length header counts only the JSON, which sits at the end of the body. A test can therefore
// put raw bytes in front without touching it, but must erase it when the body holds no JSON at
// all.
SchemeRequest call(std::string name, std::string json, std::string key = "k1") {
  SchemeRequest request;
  request.method = "POST";
  request.path = "/__ipc/" + name;
  request.headers[ipc::key_header] = key;
  request.headers[ipc::json_length_header] = std::to_string(json.size());
  request.body.assign(json.begin(), json.end());
  return request;
}

TEST(IpcProtocol, RecognisesCallsByMethodAndPath) {
  EXPECT_TRUE(ipc::is_ipc_request(call("x", "{}")));
  auto get = call("x", "{}");
  get.method = "GET";
  EXPECT_FALSE(ipc::is_ipc_request(get));
  auto asset = call("x", "{}");
  // The prefix has to open the path; finding it further along is not enough.
  asset.path = "/assets/__ipc/x";
  EXPECT_FALSE(ipc::is_ipc_request(asset));
}

TEST(IpcProtocol, OnlySmallCallsParseInPlace) {
  EXPECT_TRUE(ipc::parses_in_place(call("x", "{}")));
  // One byte past the limit is the smallest body that must be turned away from parsing in place.
  EXPECT_FALSE(ipc::parses_in_place(call("x", std::string(ipc::inline_parse_limit + 1, ' '))));
  auto in_header = call("x", "");
  in_header.headers[ipc::json_header] = std::string(ipc::inline_parse_limit + 1, '1');
  EXPECT_FALSE(ipc::parses_in_place(in_header)) << "arguments in a header count as well";
}

TEST(IpcProtocol, ChecksTheInvokeKey) {
  EXPECT_EQ(std::get<std::string>(ipc::parse_call(call("get_current_path", "{}", "wrong"), "k1")), "invalid invoke key");
  // A missing key gets the same message as a wrong one, so the caller can't tell the two apart.
  auto missing = call("get_current_path", "{}");
  missing.headers.erase(ipc::key_header);
  EXPECT_EQ(std::get<std::string>(ipc::parse_call(missing, "k1")), "invalid invoke key");
}

TEST(IpcProtocol, DecodesTheNameAndSplitsRawBytesFromJson) {
  // %3A is the colon and %7C the bar, so the name has to be percent-decoded before a command can
  // be looked up.
  auto request = call("plugin%3Adialog%7Copen", R"({"path":"/x"})");
  request.headers[ipc::binary_key_header] = "contents";
  // The body is now 16 bytes and the length header still says 13, so the first 3 are the raw part
  // and the rest is JSON.
  request.body.insert(request.body.begin(), {0, 255, 7});
  // Taken after the insert, which may reallocate. From here on the request is moved, so the same
  // address at the end shows that the JSON was cut off the tail and the raw bytes were not copied.
  const auto* arrived = request.body.data();
  auto parsed = std::get<ipc::Call>(ipc::parse_call(std::move(request), "k1"));
  EXPECT_EQ(parsed.name, "plugin:dialog|open");
  EXPECT_EQ(parsed.payload.object, Json::parse(R"({"path":"/x"})"));
  EXPECT_EQ(parsed.payload.binary_key, "contents");
  EXPECT_EQ(parsed.payload.binary, (Bytes{0, 255, 7}));
  EXPECT_EQ(parsed.payload.binary.data(), arrived) << "the bytes stay in the buffer they arrived in";
}

TEST(IpcProtocol, ALongTextTravelsRawAndJoinsTheArgumentsAsAString) {
  // The 20 is the byte length of the literal, with 3 bytes of byte order mark and the CR LF, not a
  // repeat count. The NUL is added separately, and all of it must come through unchanged.
  const std::string text = std::string("\xEF\xBB\xBF\"quoted\" \\ line\r\n", 20) + std::string(1, '\0') + "\xE2\x9C\x93";
  auto request = call("write_text_file", R"({"path":"/x.txt"})");
  request.headers[ipc::text_key_header] = "contents";
  request.body.insert(request.body.begin(), text.begin(), text.end());
  auto parsed = std::get<ipc::Call>(ipc::parse_call(std::move(request), "k1"));
  EXPECT_EQ(parsed.payload.object, (Json{{"path", "/x.txt"}, {"contents", text}}));
  EXPECT_FALSE(parsed.payload.binary_key.has_value());
  EXPECT_FALSE(parsed.payload.raw);

  // The body holds only the JSON, so zero bytes of text are left. The argument must still appear,
  // as an empty string, or the command would see it as missing.
  auto empty = call("write_text_file", R"({"path":"/x.txt"})");
  empty.headers[ipc::text_key_header] = "contents";
  EXPECT_EQ(std::get<ipc::Call>(ipc::parse_call(std::move(empty), "k1")).payload.object["contents"], "");

  // The text is added as a member under its key, which an array can't hold, so the call is
  // refused.
  auto not_an_object = call("write_text_file", "[]");
  not_an_object.headers[ipc::text_key_header] = "contents";
  EXPECT_EQ(std::get<std::string>(ipc::parse_call(std::move(not_an_object), "k1")), "malformed invoke payload");
}

TEST(IpcProtocol, AShortArgumentObjectMayComeInAHeaderWithTheWholeBodyRaw) {
  auto request = call("write_docx_file", "");
  // The helper has set the length to 0; without the header the arguments are taken from the JSON
  // header and the whole body is raw.
  request.headers.erase(ipc::json_length_header);
  // Percent-encoded UTF-8: %C3%A9 is é and %20 the space, giving {"path":"/tmp/é x.docx"}.
  request.headers[ipc::json_header] = "%7B%22path%22%3A%22%2Ftmp%2F%C3%A9%20x.docx%22%7D";
  request.headers[ipc::binary_key_header] = "contents";
  request.body = {7, 0, 255};
  const auto* arrived = request.body.data();
  auto parsed = std::get<ipc::Call>(ipc::parse_call(std::move(request), "k1"));
  EXPECT_EQ(parsed.payload.object, (Json{{"path", "/tmp/\xC3\xA9 x.docx"}}));
  EXPECT_EQ(parsed.payload.binary, (Bytes{7, 0, 255}));
  EXPECT_EQ(parsed.payload.binary.data(), arrived);

  auto text = call("write_text_file", "");
  text.headers.erase(ipc::json_length_header);
  text.headers[ipc::json_header] = "%7B%22path%22%3A%22%2Fx%22%7D";
  text.headers[ipc::text_key_header] = "contents";
  text.body = {'h', 'i'};
  EXPECT_EQ(std::get<ipc::Call>(ipc::parse_call(std::move(text), "k1")).payload.object,
            (Json{{"path", "/x"}, {"contents", "hi"}}));

  auto broken = call("write_text_file", "");
  broken.headers.erase(ipc::json_length_header);
  // Decodes to an object cut off inside its first key, which must end in the ordinary error text
  // and not in an exception.
  broken.headers[ipc::json_header] = "%7B%22path";
  EXPECT_EQ(std::get<std::string>(ipc::parse_call(std::move(broken), "k1")), "malformed invoke payload");
}

TEST(IpcProtocol, RefusesArgumentsNestedTooDeep) {
  // The first level that is refused. The object in the second case counts as a level too, so it
  // holds one array fewer to land exactly on this depth.
  const std::size_t too_deep = max_json_nesting + 1;
  struct Case {
    std::string json;
    bool accepted;
  };
  const Case cases[] = {
      {std::string(max_json_nesting, '[') + std::string(max_json_nesting, ']'), true},
      {"{\"a\":" + std::string(too_deep - 1, '[') + std::string(too_deep - 1, ']') + "}", false},
      {std::string(100000, '['), false},  // the 200 KB hostile array, unclosed or not
      {"{\"text\":\"" + std::string(1000, '[') + "\"}", true},  // brackets inside a string are text
  };
  for (const auto& test : cases) {
    auto parsed = ipc::parse_call(call("plugin:fs|exists", test.json), "k1");
    EXPECT_EQ(std::holds_alternative<ipc::Call>(parsed), test.accepted) << test.json.substr(0, 40);
    // The unclosed array must give this message as well, so depth has to be noticed before the
    // missing brackets are. The text also pins the limit at 128.
    if (!test.accepted) {
      EXPECT_EQ(std::get<std::string>(parsed), "malformed invoke payload: nested deeper than 128 levels");
    }
  }
}

// With neither a JSON length nor a JSON header there are no arguments to split off, and the whole
// body becomes the payload.
TEST(IpcProtocol, ABodyWithoutJsonIsARawPayload) {
  auto request = call("write_docx_file", "");
  request.headers.erase(ipc::json_length_header);
  request.body = {1, 2};
  auto parsed = std::get<ipc::Call>(ipc::parse_call(request, "k1"));
  EXPECT_TRUE(parsed.payload.raw);
  EXPECT_EQ(parsed.payload.binary, (Bytes{1, 2}));
}

TEST(IpcProtocol, RejectsMalformedPayloads) {
  for (auto request : {call("x", "{not json"), call("x", "{}")}) {
    // Picks out the "{}" request by its two bytes and lets it announce 99 bytes of JSON, more than
    // the body has. The other request keeps its true length and fails on its syntax.
    if (request.body.size() == 2) request.headers[ipc::json_length_header] = "99";
    EXPECT_EQ(std::get<std::string>(ipc::parse_call(request, "k1")), "malformed invoke payload");
  }
}

TEST(IpcProtocol, AnswersValuesBytesAndErrors) {
  auto value = ipc::to_response(Answer::of(Json{{"path", "é"}}));
  EXPECT_EQ(value.status, 200);
  EXPECT_EQ(value.content_type, "application/json");
  EXPECT_EQ(std::string(value.body.begin(), value.body.end()), "{\"path\":\"é\"}");

  auto text = ipc::to_response(Answer::of_text({'a', 0, 'b'}));
  EXPECT_EQ(text.content_type, "text/plain; charset=utf-8");
  EXPECT_EQ(text.body, (Bytes{'a', 0, 'b'})) << "text travels without JSON escapes";

  auto bytes = ipc::to_response(Answer::of_bytes({9, 8}));
  EXPECT_EQ(bytes.content_type, "application/octet-stream");
  EXPECT_EQ(bytes.body, (Bytes{9, 8}));

  // A failure travels as its bare message with status 400, without a JSON wrapper.
  auto error = ipc::to_response(Answer::failure("could not read x: No such file or directory (os error 2)"));
  EXPECT_EQ(error.status, 400);
  EXPECT_EQ(std::string(error.body.begin(), error.body.end()), "could not read x: No such file or directory (os error 2)");
}

}  // namespace
}  // namespace folira::framework
