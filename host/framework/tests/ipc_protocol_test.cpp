#include "framework/ipc_protocol.hpp"

#include <gtest/gtest.h>

namespace folira::framework {
namespace {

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
  asset.path = "/assets/__ipc/x";
  EXPECT_FALSE(ipc::is_ipc_request(asset));
}

TEST(IpcProtocol, ChecksTheInvokeKey) {
  EXPECT_EQ(std::get<std::string>(ipc::parse_call(call("get_current_path", "{}", "wrong"), "k1")), "invalid invoke key");
  auto missing = call("get_current_path", "{}");
  missing.headers.erase(ipc::key_header);
  EXPECT_EQ(std::get<std::string>(ipc::parse_call(missing, "k1")), "invalid invoke key");
}

TEST(IpcProtocol, DecodesTheNameAndSplitsJsonFromRawBytes) {
  auto request = call("plugin%3Adialog%7Copen", R"({"path":"/x"})");
  request.headers[ipc::binary_key_header] = "contents";
  request.body.insert(request.body.end(), {0, 255, 7});
  auto parsed = std::get<ipc::Call>(ipc::parse_call(request, "k1"));
  EXPECT_EQ(parsed.name, "plugin:dialog|open");
  EXPECT_EQ(parsed.payload.object, Json::parse(R"({"path":"/x"})"));
  EXPECT_EQ(parsed.payload.binary_key, "contents");
  EXPECT_EQ(parsed.payload.binary, (Bytes{0, 255, 7}));
}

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
    if (request.body.size() == 2) request.headers[ipc::json_length_header] = "99";
    EXPECT_EQ(std::get<std::string>(ipc::parse_call(request, "k1")), "malformed invoke payload");
  }
}

TEST(IpcProtocol, AnswersValuesBytesAndErrors) {
  auto value = ipc::to_response(Answer::of(Json{{"path", "é"}}));
  EXPECT_EQ(value.status, 200);
  EXPECT_EQ(value.content_type, "application/json");
  EXPECT_EQ(std::string(value.body.begin(), value.body.end()), "{\"path\":\"é\"}");

  auto bytes = ipc::to_response(Answer::of_bytes({9, 8}));
  EXPECT_EQ(bytes.content_type, "application/octet-stream");
  EXPECT_EQ(bytes.body, (Bytes{9, 8}));

  auto error = ipc::to_response(Answer::failure("could not read x: No such file or directory (os error 2)"));
  EXPECT_EQ(error.status, 400);
  EXPECT_EQ(std::string(error.body.begin(), error.body.end()), "could not read x: No such file or directory (os error 2)");
}

}  // namespace
}  // namespace folira::framework
