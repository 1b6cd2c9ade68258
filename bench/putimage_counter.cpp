// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a Qt program on the xcb platform, counts the pixels the program puts into the X
// server's drawables: every image request of the core protocol and of the shared-memory
// extension, forwarded unchanged to the real library. A program reads the totals through
// ranvel_put_image_totals (found with dlsym(RTLD_DEFAULT, ...)); with RANVEL_PUT_IMAGE_REPORT set,
// they are also printed on standard error at exit.
//
// The prototypes are those of libxcb and libxcb-shm, written with plain types: the connection is
// opaque here, the ids are 32-bit numbers, and a void cookie is a struct holding one sequence
// number.

#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct VoidCookie {
    unsigned int sequence;
};

std::atomic<unsigned long long> bytesPut{0};
std::atomic<unsigned long long> requestsPut{0};

void count(unsigned long long bytes)
{
    bytesPut.fetch_add(bytes, std::memory_order_relaxed);
    requestsPut.fetch_add(1, std::memory_order_relaxed);
}

// Bytes a pixel takes in a drawable of this depth in the usual formats: 32 bits for 24 and 32.
unsigned long long bytesPerPixel(std::uint8_t depth)
{
    return depth <= 1 ? 1 : depth <= 8 ? 1 : depth <= 16 ? 2 : 4;
}

// The real function: the next definition in the global scope, or else the one in the library
// that defines it, which a platform plugin loaded with local scope may have brought in.
template <typename F>
F next(const char *name, const char *library)
{
    void *f = dlsym(RTLD_NEXT, name);
    if (!f) {
        if (void *handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD))
            f = dlsym(handle, name);
    }
    if (!f) {
        std::fprintf(stderr, "putimage_counter: %s not found after this library\n", name);
        std::abort();
    }
    return reinterpret_cast<F>(f);
}

using ShmPutImage = VoidCookie (*)(void *, std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t,
                                   std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t, std::int16_t,
                                   std::int16_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint32_t,
                                   std::uint32_t);
using PutImage = VoidCookie (*)(void *, std::uint8_t, std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t,
                                std::int16_t, std::int16_t, std::uint8_t, std::uint8_t, std::uint32_t,
                                const std::uint8_t *);

struct Report {
    ~Report()
    {
        if (std::getenv("RANVEL_PUT_IMAGE_REPORT"))
            std::fprintf(stderr, "putimage_counter: %llu bytes in %llu image requests\n", bytesPut.load(),
                         requestsPut.load());
    }
} report;

} // namespace

extern "C" {

__attribute__((visibility("default"))) void ranvel_put_image_totals(unsigned long long *bytes,
                                                                     unsigned long long *requests)
{
    *bytes = bytesPut.load(std::memory_order_relaxed);
    *requests = requestsPut.load(std::memory_order_relaxed);
}

__attribute__((visibility("default"))) VoidCookie
xcb_shm_put_image(void *c, std::uint32_t drawable, std::uint32_t gc, std::uint16_t total_width,
                  std::uint16_t total_height, std::uint16_t src_x, std::uint16_t src_y, std::uint16_t src_width,
                  std::uint16_t src_height, std::int16_t dst_x, std::int16_t dst_y, std::uint8_t depth,
                  std::uint8_t format, std::uint8_t send_event, std::uint32_t shmseg, std::uint32_t offset)
{
    static const ShmPutImage real = next<ShmPutImage>("xcb_shm_put_image", "libxcb-shm.so.0");
    count(static_cast<unsigned long long>(src_width) * src_height * bytesPerPixel(depth));
    return real(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x, dst_y, depth,
                format, send_event, shmseg, offset);
}

__attribute__((visibility("default"))) VoidCookie
xcb_shm_put_image_checked(void *c, std::uint32_t drawable, std::uint32_t gc, std::uint16_t total_width,
                          std::uint16_t total_height, std::uint16_t src_x, std::uint16_t src_y,
                          std::uint16_t src_width, std::uint16_t src_height, std::int16_t dst_x, std::int16_t dst_y,
                          std::uint8_t depth, std::uint8_t format, std::uint8_t send_event, std::uint32_t shmseg,
                          std::uint32_t offset)
{
    static const ShmPutImage real = next<ShmPutImage>("xcb_shm_put_image_checked", "libxcb-shm.so.0");
    count(static_cast<unsigned long long>(src_width) * src_height * bytesPerPixel(depth));
    return real(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x, dst_y, depth,
                format, send_event, shmseg, offset);
}

__attribute__((visibility("default"))) VoidCookie
xcb_put_image(void *c, std::uint8_t format, std::uint32_t drawable, std::uint32_t gc, std::uint16_t width,
              std::uint16_t height, std::int16_t dst_x, std::int16_t dst_y, std::uint8_t left_pad, std::uint8_t depth,
              std::uint32_t data_len, const std::uint8_t *data)
{
    static const PutImage real = next<PutImage>("xcb_put_image", "libxcb.so.1");
    count(data_len);
    return real(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len, data);
}

__attribute__((visibility("default"))) VoidCookie
xcb_put_image_checked(void *c, std::uint8_t format, std::uint32_t drawable, std::uint32_t gc, std::uint16_t width,
                      std::uint16_t height, std::int16_t dst_x, std::int16_t dst_y, std::uint8_t left_pad,
                      std::uint8_t depth, std::uint32_t data_len, const std::uint8_t *data)
{
    static const PutImage real = next<PutImage>("xcb_put_image_checked", "libxcb.so.1");
    count(data_len);
    return real(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len, data);
}

} // extern "C"
