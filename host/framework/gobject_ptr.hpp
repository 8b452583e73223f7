#pragma once
// Ownership of GLib objects kept beyond one scope (members, hand-overs between
// threads); within one scope g_autoptr / g_autofree do the same job.

#include <glib-object.h>

#include <memory>

namespace folira::framework {

struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object) g_object_unref(object);
  }
};

/** Holds one reference to a GObject. */
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

/** Takes a new reference to `object`. */
template <class T>
GObjectPtr<T> share_ref(T* object) {
  return GObjectPtr<T>(object ? static_cast<T*>(g_object_ref(object)) : nullptr);
}

}  // namespace folira::framework
