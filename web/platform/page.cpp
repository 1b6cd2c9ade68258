// SPDX-License-Identifier: GPL-3.0-or-later
#include "page.h"

#include "platform/pump.h"

#include <emscripten.h>

#include <utility>

// The JavaScript side of these is RanvelPage in web/js/page.js.

EM_JS(void, ranvel_attach_page, (), { RanvelPage.attach(); });
EM_JS(int, ranvel_take_event, (double *out), { return RanvelPage.takeEvent(out); });
EM_JS(double, ranvel_now_ns, (), { return RanvelPage.nowNs(); });
EM_ASYNC_JS(void, ranvel_sleep_until, (double deadlineNs), { await RanvelPage.sleepUntil(deadlineNs); });
EM_JS(void, ranvel_set_screen, (std::uint32_t *pixels, int width, int height, int stride, int logicalWidth,
                                int logicalHeight),
      { RanvelPage.setScreen(pixels, width, height, stride, logicalWidth, logicalHeight); });
EM_JS(void, ranvel_show_rect, (int x, int y, int width, int height), { RanvelPage.showRect(x, y, width, height); });
EM_JS(void, ranvel_set_caption, (int control, const char *text),
      { RanvelPage.setCaption(control, UTF8ToString(text)); });
EM_JS(void, ranvel_set_visible, (int control, int visible), { RanvelPage.setVisible(control, visible !== 0); });

namespace {

std::function<void(const web::Event &)> &eventHandler()
{
    static std::function<void(const web::Event &)> handler;
    return handler;
}

} // namespace

// Called by the page when an event arrives and no call into the program is on the way.
extern "C" EMSCRIPTEN_KEEPALIVE void web_dispatch()
{
    platform::processMessages();
}

namespace web {

void setEventHandler(std::function<void(const Event &)> handler)
{
    eventHandler() = std::move(handler);
}

void attachPage()
{
    ranvel_attach_page();
}

void setScreen(PixelView screen, int logicalWidth, int logicalHeight)
{
    ranvel_set_screen(screen.pixels, screen.width, screen.height, screen.stride, logicalWidth, logicalHeight);
}

void showRect(Rect r)
{
    ranvel_show_rect(r.x, r.y, r.width, r.height);
}

void setButtonCaption(int control, const char *utf8)
{
    ranvel_set_caption(control, utf8);
}

void setButtonVisible(int control, bool visible)
{
    ranvel_set_visible(control, visible ? 1 : 0);
}

void sleepUntil(std::int64_t deadlineNs)
{
    if (platform::performanceCounter() < deadlineNs)
        ranvel_sleep_until(static_cast<double>(deadlineNs));
}

void waitUntil(std::int64_t deadlineNs)
{
    for (;;) {
        platform::processMessages();
        if (platform::performanceCounter() >= deadlineNs)
            return;
        sleepUntil(deadlineNs);
    }
}

} // namespace web

namespace platform {

void processMessages()
{
    // Each event is taken off the queue before its handler runs, so a handler that pumps sees
    // only the ones after it.
    double record[5];
    while (ranvel_take_event(record)) {
        web::Event e;
        e.kind = static_cast<web::EventKind>(static_cast<int>(record[0]));
        e.control = static_cast<int>(record[1]);
        e.x = record[2];
        e.y = record[3];
        if (e.kind == web::EventKind::Resize)
            e.ratio = record[4];
        // A copy: the handler may set another one while it runs.
        if (const auto handler = eventHandler())
            handler(e);
    }
}

void waitForMessages(std::chrono::nanoseconds maxWait)
{
    if (maxWait <= std::chrono::nanoseconds::zero())
        return;
    web::sleepUntil(performanceCounter() + maxWait.count());
    processMessages();
}

std::int64_t performanceFrequency()
{
    return 1'000'000'000;
}

std::int64_t performanceCounter()
{
    return static_cast<std::int64_t>(ranvel_now_ns());
}

} // namespace platform
