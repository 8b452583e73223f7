/*
 * Pins down how typed arguments are read from a call's payload and the exact wording of each
 * refusal. A test builds a payload from JSON or raw bytes, wraps it in a reader named after a
 * command, and compares either the value or the text of the InvalidArgs it throws. The reader
 * works on the caller's payload, and taking a string moves it out of there, so the payload is kept
 * as a named variable that outlives the reader.
 */
#include "framework/command_args.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace folira::framework {
namespace {

// Builds the ordinary case: a JSON body with no key carried as raw bytes, no bytes, and the
// raw-body flag off.
InvokePayload payload(const char* json) { return InvokePayload{Json::parse(json), std::nullopt, {}, false}; }

// Turns a refusal into its text so that it can be compared. Success gives "no error", which no
// expected message equals, and an exception of another type passes through and fails the test.
std::string error_of(const std::function<void()>& read) {
  try {
    read();
  } catch (const InvalidArgs& error) {
    return error.what();
  }
  return "no error";
}

TEST(CommandArgs, ReadsStringsAndReportsMismatches) {
  struct Case {
    const char* args;
    std::string expected;
  };
  // The first row also shows that an unknown key such as "extra" is ignored. A missing key and a
  // null value are refused with different messages.
  const std::vector<Case> cases = {
      {R"({"path": "C:\\x.txt", "extra": 1})", "C:\\x.txt"},
      {"{}", "invalid args `path` for command `read_text_file`: command read_text_file missing required key path"},
      {R"({"path": null})", "invalid args `path` for command `read_text_file`: invalid type: null, expected a string"},
      {R"({"path": 5})", "invalid args `path` for command `read_text_file`: invalid type: integer `5`, expected a string"},
      {R"({"path": 1.5})",
       "invalid args `path` for command `read_text_file`: invalid type: floating point `1.5`, expected a string"},
      {R"({"path": true})",
       "invalid args `path` for command `read_text_file`: invalid type: boolean `true`, expected a string"},
      {R"({"path": []})", "invalid args `path` for command `read_text_file`: invalid type: sequence, expected a string"},
      {R"({"path": {}})", "invalid args `path` for command `read_text_file`: invalid type: map, expected a string"},
  };
  for (const auto& c : cases) {
    auto p = payload(c.args);
    CommandArgs args("read_text_file", p);
    std::string got;
    try {
      got = args.string("path");
    } catch (const InvalidArgs& error) {
      got = error.what();
    }
    EXPECT_EQ(got, c.expected) << c.args;
  }
}

TEST(CommandArgs, APathHoldingANulIsRefusedWhereverItStands) {
  // The length has to be given, since a constructor from the literal alone would stop at the NUL:
  // 15 characters before it, the NUL itself and 7 after it make 23.
  const std::string nul_path = std::string("/tmp/victim.txt\0.folira", 23);
  InvokePayload p{Json{{"path", nul_path}, {"none", nullptr}, {"paths", {"/tmp", nul_path}}, {"plain", "/tmp/a"}},
                  std::nullopt, {}, false};
  CommandArgs args("write_text_file", p);
  const std::string refused = "invalid args `{}` for command `write_text_file`: " + std::string(kNulInPath);
  // Works on a copy of the template, replacing the two characters "{}" with the key, so `refused`
  // can serve for further keys.
  auto with_key = [&](const char* key) { return std::string(refused).replace(refused.find("{}"), 2, key); };
  EXPECT_EQ(error_of([&] { (void)args.path("path"); }), with_key("path"));
  EXPECT_EQ(error_of([&] { (void)args.optional_path("path"); }), with_key("path"));
  EXPECT_EQ(error_of([&] { (void)args.paths("paths"); }), with_key("paths"));
  // The NUL check belongs to the path readers; the same value read as plain text comes back whole.
  EXPECT_EQ(args.string("path"), nul_path) << "a text that is no path keeps its NUL";
  EXPECT_EQ(args.path("plain"), "/tmp/a");
  EXPECT_EQ(args.optional_path("none"), std::nullopt);
}

TEST(CommandArgs, ATakenStringIsTheSameTextWithTheSameRefusals) {
  // Far too long for a string's inline buffer, so the characters live on the heap and a move hands
  // over that same block. With a short text the address comparison below would fail even after a
  // move.
  const std::string text(100000, 'x');
  InvokePayload p{Json{{"contents", text}, {"n", 5}}, std::nullopt, {}, false};
  CommandArgs args("write_text_file", p);
  // get_ref yields a reference to the string inside the payload; a copy here would have an address
  // of its own and the later comparison would mean nothing.
  const char* before = p.object["contents"].get_ref<const std::string&>().data();
  const std::string taken = args.take_string("contents");
  EXPECT_EQ(taken, text);
  EXPECT_EQ(taken.data(), before) << "moved, not copied";
  EXPECT_EQ(error_of([&] { (void)args.take_string("n"); }),
            "invalid args `n` for command `write_text_file`: invalid type: integer `5`, expected a string");
  EXPECT_EQ(error_of([&] { (void)args.take_string("gone"); }),
            "invalid args `gone` for command `write_text_file`: command write_text_file missing required key gone");
}

TEST(CommandArgs, OptionalStringsTakeNullAndMissingAsNoValue) {
  for (const char* none : {"{}", R"({"path": null})"}) {
    auto p = payload(none);
    EXPECT_EQ(CommandArgs("set_current_path", p).optional_string("path"), std::nullopt);
  }
  // An empty string is a value in its own right and must not be folded into "no value".
  auto empty = payload(R"({"path": ""})");
  EXPECT_EQ(CommandArgs("set_current_path", empty).optional_string("path"), std::optional<std::string>(""));
  auto number = payload(R"({"path": 5})");
  EXPECT_EQ(error_of([&] { (void)CommandArgs("set_current_path", number).optional_string("path"); }),
            "invalid args `path` for command `set_current_path`: invalid type: integer `5`, expected a string");
}

// Without this rule a malformed body could pass for an omitted optional argument, since neither
// holds the key.
TEST(CommandArgs, AnArgumentBodyThatIsNoObjectIsRefusedNotTakenAsNoValue) {
  // The string body is C:\a once parsed, and the message shows it quoted with its backslash
  // doubled again.
  const std::pair<const char*, const char*> cases[] = {
      {"[]", "sequence"}, {R"("C:\\a")", "string \"C:\\\\a\""}, {"5", "integer `5`"}, {"null", "null"}, {"true", "boolean `true`"}};
  for (const auto& [json, described] : cases) {
    auto p = payload(json);
    EXPECT_EQ(error_of([&] { (void)CommandArgs("set_current_path", p).optional_string("path"); }),
              std::string("invalid args `path` for command `set_current_path`: invalid type: ") + described +
                  ", expected a map")
        << json;
  }
}

// The bounds 0 and 255 are both accepted, and values beyond them are refused instead of being cut
// down to a byte.
TEST(CommandArgs, BytesAcceptOnlyIntegersFrom0To255) {
  auto good = payload(R"({"contents": [0, 80, 255]})");
  EXPECT_EQ(CommandArgs("write_docx_file", good).bytes("contents"), (Bytes{0, 80, 255}));

  // Narrowing would turn 256 into 0, and both -1 and 18446744073709551615 (the largest 64-bit
  // unsigned value) into 255, so each must be checked at full width. A string is refused as a
  // whole, with no attempt to decode it.
  const std::vector<std::pair<const char*, std::string>> bad = {
      {R"({"contents": [1, 256]})", "invalid value: integer `256`, expected u8"},
      {R"({"contents": [-1]})", "invalid value: integer `-1`, expected u8"},
      {R"({"contents": [18446744073709551615]})", "invalid value: integer `18446744073709551615`, expected u8"},
      {R"({"contents": [1.5]})", "invalid type: floating point `1.5`, expected u8"},
      {R"({"contents": ["a"]})", "invalid type: string \"a\", expected u8"},
      {R"({"contents": "AAEC"})", "invalid type: string \"AAEC\", expected a sequence"},
      {"{}", "command write_docx_file missing required key contents"},
  };
  for (const auto& [args, reason] : bad) {
    auto p = payload(args);
    EXPECT_EQ(error_of([&] { (void)CommandArgs("write_docx_file", p).bytes("contents"); }),
              "invalid args `contents` for command `write_docx_file`: " + reason)
        << args;
  }
}

TEST(CommandArgs, RawBytesTravelForTheirKeyOnly) {
  // The bytes travel beside the JSON under the key "contents", so one payload serves a text
  // argument and a byte argument.
  InvokePayload carried{Json::parse(R"({"path": "/tmp/x"})"), "contents", {1, 2, 3}, false};
  CommandArgs args("write_docx_file", carried);
  EXPECT_EQ(args.string("path"), "/tmp/x");
  EXPECT_EQ(args.bytes("contents"), (Bytes{1, 2, 3}));

  // Bytes carried for a key that is read as a string are reported as a sequence, just as a JSON
  // array would be.
  InvokePayload misplaced{Json::object(), "path", {1}, false};
  EXPECT_EQ(error_of([&] { (void)CommandArgs("read_text_file", misplaced).string("path"); }),
            "invalid args `path` for command `read_text_file`: invalid type: sequence, expected a string");

  // Here the whole body is bytes and there is no JSON object, so a lookup by key gets a message of
  // its own instead of "missing required key".
  InvokePayload raw{nullptr, std::nullopt, {1, 2}, true};
  EXPECT_EQ(error_of([&] { (void)CommandArgs("write_docx_file", raw).string("path"); }),
            "invalid args `path` for command `write_docx_file`: command write_docx_file expected a value for key path "
            "but the IPC call used a bytes payload");
}

TEST(CommandArgs, NumbersListsAndFreeValues) {
  // 4294967295 is the largest 32-bit unsigned value; the refusals below start one higher, at
  // 4294967296, and one below zero.
  auto good = payload(R"({"rid": 4294967295, "x": -2.5, "paths": ["a", "b"], "payload": {"k": [1]}})");
  CommandArgs args("demo", good);
  EXPECT_EQ(args.u32("rid"), 4294967295u);
  EXPECT_EQ(args.number("x"), -2.5);
  EXPECT_EQ(args.strings("paths"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(args.value_or_null("payload"), Json::parse(R"({"k": [1]})"));
  // A free value that is missing reads as null and does not throw, unlike the typed readers.
  EXPECT_EQ(args.value_or_null("missing"), nullptr);

  // Each row pairs a body with the read that must fail on it. In the list ["a", 1] the complaint
  // is about the element, under the key of the whole list.
  const std::vector<std::tuple<const char*, std::function<void(CommandArgs&)>, std::string>> bad = {
      {R"({"rid": -1})", [](CommandArgs& a) { (void)a.u32("rid"); }, "`rid` for command `demo`: invalid value: integer `-1`, expected u32"},
      {R"({"rid": 4294967296})", [](CommandArgs& a) { (void)a.u32("rid"); }, "`rid` for command `demo`: invalid value: integer `4294967296`, expected u32"},
      {R"({"rid": 1.5})", [](CommandArgs& a) { (void)a.u32("rid"); }, "`rid` for command `demo`: invalid type: floating point `1.5`, expected u32"},
      {R"({"x": "1"})", [](CommandArgs& a) { (void)a.number("x"); }, "`x` for command `demo`: invalid type: string \"1\", expected f64"},
      {R"({"paths": "a"})", [](CommandArgs& a) { (void)a.strings("paths"); }, "`paths` for command `demo`: invalid type: string \"a\", expected a sequence"},
      {R"({"paths": ["a", 1]})", [](CommandArgs& a) { (void)a.strings("paths"); }, "`paths` for command `demo`: invalid type: integer `1`, expected a string"},
      {"{}", [](CommandArgs& a) { (void)a.u32("rid"); }, "`rid` for command `demo`: command demo missing required key rid"},
  };
  for (const auto& [json, read, reason] : bad) {
    auto p = payload(json);
    CommandArgs a("demo", p);
    EXPECT_EQ(error_of([&] { read(a); }), "invalid args " + reason) << json;
  }
}

}  // namespace
}  // namespace folira::framework
