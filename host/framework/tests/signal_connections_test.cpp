/*
 * Checks that a scope-bound set of GObject signal handlers disconnects them on destruction, by
 * counting emissions inside and after the scope.
 */
#include "signal_connections.hpp"

#include <gtest/gtest.h>

namespace folira::framework {
namespace {

void count_notify(GObject*, GParamSpec*, gpointer count) { ++*static_cast<int*>(count); }

// Emits the signal by hand with a null property, which works because the handler ignores that
// argument.
void emit(GObject* object) { g_signal_emit_by_name(object, "notify", nullptr); }

TEST(SignalConnections, DisconnectsItsHandlersWhenItGoes) {
  GObject* object = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
  int count = 0;
  {
    SignalConnections signals;
    signals.connect(object, "notify", G_CALLBACK(count_notify), &count);
    emit(object);
    EXPECT_EQ(count, 1);
  }
  emit(object);
  EXPECT_EQ(count, 1);
  g_object_unref(object);
}

TEST(SignalConnections, LeavesAnObjectThatWentFirstAndDisconnectsTheOthers) {
  int count = 0;
  GObject* kept = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
  {
    SignalConnections signals;
    GObject* gone = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
    signals.connect(gone, "notify", G_CALLBACK(count_notify), &count);
    signals.connect(kept, "notify", G_CALLBACK(count_notify), &count);
    // Drops the last reference while the set still lists the object. Its destructor must leave
    // this one alone and still disconnect the handler on the object that is kept.
    g_object_unref(gone);
  }
  emit(kept);
  EXPECT_EQ(count, 0);
  g_object_unref(kept);
}

}  // namespace
}  // namespace folira::framework
