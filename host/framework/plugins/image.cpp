#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <variant>

#include "../task_pool.hpp"
#include "core_plugins.hpp"
#include "posix/regular_file.hpp"

namespace folira::framework::plugins {
namespace {

/** An image as 8-bit RGBA rows without padding. */
struct Image final : ResourceTable::Resource {
  unsigned width = 0, height = 0;
  Bytes rgba;
};

std::shared_ptr<Image> from_pixbuf(GdkPixbuf* decoded) {
  g_autoptr(GdkPixbuf) pixbuf = gdk_pixbuf_add_alpha(decoded, FALSE, 0, 0, 0);
  auto image = std::make_shared<Image>();
  image->width = static_cast<unsigned>(gdk_pixbuf_get_width(pixbuf));
  image->height = static_cast<unsigned>(gdk_pixbuf_get_height(pixbuf));
  const auto stride = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(pixbuf));
  const std::size_t row = std::size_t(image->width) * 4;
  const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
  image->rgba.resize(row * image->height);
  for (unsigned y = 0; y < image->height; ++y) std::memcpy(image->rgba.data() + y * row, pixels + y * stride, row);
  return image;
}

/** Beyond a large camera's photograph (some 60 megapixels); its RGBA copies then take a few hundred MB, not gigabytes. */
constexpr std::uint64_t max_pixels = 64ull << 20;

/** The decoded image, or the text of the failure. */
std::variant<std::shared_ptr<Image>, std::string> decode(const Bytes& bytes) {
  g_autoptr(GdkPixbufLoader) loader = gdk_pixbuf_loader_new();
  g_autoptr(GError) error = nullptr;
  // The size is known from the header: a few kilobytes of a picture can announce gigabytes of pixels. A size
  // of nothing asked for then makes the loader stop before it makes room for them.
  std::uint64_t pixels = 0;
  g_signal_connect(loader, "size-prepared", G_CALLBACK(+[](GdkPixbufLoader* self, int width, int height, gpointer data) {
                     auto& announced = *static_cast<std::uint64_t*>(data);
                     announced = std::uint64_t(width) * std::uint64_t(height);
                     if (announced > max_pixels) gdk_pixbuf_loader_set_size(self, 0, 0);
                   }),
                   &pixels);
  const bool written = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), &error);
  // Closed in any case: a loader left open complains when it goes.
  const bool closed = gdk_pixbuf_loader_close(loader, written ? &error : nullptr);
  if (pixels > max_pixels) {
    return "could not decode image: it has " + std::to_string(pixels) + " pixels, more than the limit of " +
           std::to_string(max_pixels);
  }
  if (!written || !closed) return std::string("could not decode image: ") + (error ? error->message : "unknown format");
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
  if (!pixbuf) return std::string("could not decode image: unknown format");
  return from_pixbuf(pixbuf);
}

std::variant<std::shared_ptr<Image>, std::string> read(const std::string& path) {
  // As every other read: a regular file only, opened without waiting, no larger than the limit.
  posix::FileRead read = posix::read_regular_file(path, posix::kMaxFileRead);
  if (read.error == EFBIG) return "could not read " + path + ": " + posix::too_large_text(posix::kMaxFileRead);
  if (read.error != 0) return "could not read " + path + ": " + std::error_code(read.error, std::generic_category()).message();
  return decode(read.bytes);
}

class ImagePlugin final : public Plugin {
 public:
  explicit ImagePlugin(std::shared_ptr<ResourceTable> table) : table_(std::move(table)) {}

  std::string_view name() const override { return "image"; }

  void handle(PluginCall call) override {
    if (!run_body(call, bodies_)) Plugin::handle(std::move(call));
  }

 private:
  /** Decodes on a worker and answers the new image's resource id. */
  std::optional<Answer> decode_later(PluginCall& call, std::function<std::variant<std::shared_ptr<Image>, std::string>()> work) {
    TaskPool::shared().spawn([table = table_, respond = call.respond, work = std::move(work)] {
      auto result = work();
      if (auto* failure = std::get_if<std::string>(&result)) return respond(Answer::failure(*failure));
      respond(Answer::of(table->add(std::get<std::shared_ptr<Image>>(result))));
    });
    return std::nullopt;
  }

  std::shared_ptr<Image> image(const CommandArgs& args) const { return table_->get<Image>(args.u32("rid")); }

  std::shared_ptr<ResourceTable> table_;
  const CommandBodies bodies_{
      {"new",
       [this](const CommandArgs& a, PluginCall&) {
         auto image = std::make_shared<Image>();
         image->rgba = a.bytes("rgba");
         image->width = a.u32("width");
         image->height = a.u32("height");
         const std::uint64_t expected = std::uint64_t(image->width) * image->height * 4;
         if (image->rgba.size() != expected) {
           return Answer::failure("invalid image: " + std::to_string(image->width) + "x" + std::to_string(image->height) +
                                  " needs " + std::to_string(expected) + " bytes of RGBA, got " +
                                  std::to_string(image->rgba.size()));
         }
         return Answer::of(table_->add(std::move(image)));
       }},
      {"from_bytes",
       [this](const CommandArgs& a, PluginCall& call) {
         return decode_later(call, [bytes = a.bytes("bytes")] { return decode(bytes); });
       }},
      {"from_path",
       [this](const CommandArgs& a, PluginCall& call) {
         return decode_later(call, [path = a.path("path")] { return read(path); });
       }},
      {"rgba",
       [this](const CommandArgs& a, PluginCall&) {
         auto found = image(a);
         return found ? Answer::of_bytes(found->rgba) : Answer::failure(invalid_resource(a.u32("rid")));
       }},
      {"size",
       [this](const CommandArgs& a, PluginCall&) {
         auto found = image(a);
         if (!found) return Answer::failure(invalid_resource(a.u32("rid")));
         return Answer::of(Json{{"width", found->width}, {"height", found->height}});
       }},
  };
};

}  // namespace

std::unique_ptr<Plugin> image(std::shared_ptr<ResourceTable> table) {
  return std::make_unique<ImagePlugin>(std::move(table));
}

}  // namespace folira::framework::plugins
