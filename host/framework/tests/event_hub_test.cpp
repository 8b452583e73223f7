#include "framework/event_hub.hpp"

#include <gtest/gtest.h>

#include "framework/resource_table.hpp"

namespace folira::framework {
namespace {

class EventHubTest : public ::testing::Test {
 protected:
  EventHubTest() {
    hub_.attach_page("main", [this](std::string script) { scripts_.push_back(std::move(script)); });
  }
  EventHub hub_;
  std::vector<std::string> scripts_;
};

TEST_F(EventHubTest, APageListenerGetsItsEventsAsACallbackRun) {
  const auto id = hub_.listen_page("doc-saved", std::nullopt, 42);
  hub_.emit("doc-saved", Json{{"path", "a\u2028b"}});
  hub_.emit("other", 1);
  ASSERT_EQ(scripts_.size(), 1u);
  EXPECT_EQ(scripts_[0], "window.__FOLIRA__.core.runCallback(42, {\"event\":\"doc-saved\",\"id\":" +
                             std::to_string(id) + ",\"payload\":{\"path\":\"a\\u2028b\"}});");
  EXPECT_TRUE(hub_.unlisten("doc-saved", id));
  EXPECT_FALSE(hub_.unlisten("doc-saved", id));
  hub_.emit("doc-saved", nullptr);
  EXPECT_EQ(scripts_.size(), 1u);
}

TEST_F(EventHubTest, EmitToReachesTheTargetsAndTheListenersOfAny) {
  std::vector<std::string> heard;
  hub_.listen("ping", [&](const Json& payload) { heard.push_back("any " + payload.dump()); });
  hub_.listen("ping", [&](const Json& payload) { heard.push_back("tool " + payload.dump()); }, "tool");
  hub_.listen_page("ping", std::nullopt, 1);
  hub_.listen_page("ping", std::string("main"), 2);

  // The page listener without a target stays silent here, although the host listener without one
  // hears the event: a page listener also needs the event to be aimed at its own window.
  hub_.emit_to("tool", "ping", 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"any 1", "tool 1"}));
  EXPECT_TRUE(scripts_.empty()) << "the page lives in window main";

  // Only the untargeted host listener is added to heard (2 to 3), while both page listeners run (0
  // to 2).
  hub_.emit_to("main", "ping", 2);
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(scripts_.size(), 2u);

  hub_.emit("ping", 3);
  EXPECT_EQ(heard.size(), 5u);
  EXPECT_EQ(scripts_.size(), 4u);
}

TEST_F(EventHubTest, AClosedPageTakesItsListenersAlong) {
  hub_.listen_page("ping", std::nullopt, 1);
  int host_calls = 0;
  hub_.listen("ping", [&](const Json&) {
    ++host_calls;
    // This runs while "ping" is still being delivered, so the hub has to bear being entered again
    // from a listener.
    hub_.emit("pong", nullptr);  // a listener may emit again
  });
  hub_.detach_page();
  hub_.emit("ping", nullptr);
  EXPECT_EQ(host_calls, 1);
  EXPECT_TRUE(scripts_.empty());
}

TEST(EventNames, AllowLettersDigitsAndFourMarks) {
  for (const char* good : {"doc-saved", "folira://resize", "a_b:c/d-9"}) EXPECT_TRUE(EventHub::is_valid_name(good));
  for (const char* bad : {"", "two words", "quote\"", "semi;colon", "dot.name"}) EXPECT_FALSE(EventHub::is_valid_name(bad));
}

TEST(ResourceTable, KeepsResourcesUntilClosed) {
  struct Thing : ResourceTable::Resource {
    int value = 7;
  };
  struct Other : ResourceTable::Resource {};
  ResourceTable table;
  const auto rid = table.add(std::make_shared<Thing>());
  ASSERT_NE(table.get<Thing>(rid), nullptr);
  EXPECT_EQ(table.get<Thing>(rid)->value, 7);
  // Asking for the wrong type gives null, not a miscast pointer, and leaves the entry in place.
  EXPECT_EQ(table.get<Other>(rid), nullptr);
  EXPECT_NE(table.add(std::make_shared<Other>()), rid);
  EXPECT_TRUE(table.close(rid));
  EXPECT_FALSE(table.close(rid));
  EXPECT_EQ(table.get<Thing>(rid), nullptr);
}

}  // namespace
}  // namespace folira::framework
