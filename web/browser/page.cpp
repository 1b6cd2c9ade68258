// SPDX-License-Identifier: GPL-3.0-or-later
#include "page.h"

#include "platform/pump.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>
#include <vector>

// The JavaScript side of these is the page's script in web/js (queue.js, clock.js, present.js, fit.js,
// input.js, controls.js, hooks.js and the rest).

EM_JS(void, ranvel_attach_page,
      (int click, int press, int resize, int touchBegan, int touchMoved, int touchEnded, int touchCancelled,
       int holdElapsed, int footerClick, int footerHoldElapsed, int key, int footerArea, int keyControl,
       int keyAlt, int keyMeta, int keyShift, int keyRepeat),
      {
          RanvelPage.attach({
              CLICK : click,
              PRESS : press,
              RESIZE : resize,
              TOUCH_BEGAN : touchBegan,
              TOUCH_MOVED : touchMoved,
              TOUCH_ENDED : touchEnded,
              TOUCH_CANCELLED : touchCancelled,
              HOLD_ELAPSED : holdElapsed,
              FOOTER_CLICK : footerClick,
              FOOTER_HOLD_ELAPSED : footerHoldElapsed,
              KEY : key,
              FOOTER_AREA : footerArea,
              KEY_CONTROL : keyControl,
              KEY_ALT : keyAlt,
              KEY_META : keyMeta,
              KEY_SHIFT : keyShift,
              KEY_REPEAT : keyRepeat
          });
      });
EM_JS(void, ranvel_start_hold_timer, (int ms), { RanvelPage.startHoldTimer(ms); });
EM_JS(void, ranvel_stop_hold_timer, (), { RanvelPage.stopHoldTimer(); });
// Returns non-zero as long as an event was taken, which is what ends the loop in
// PagePump::processMessages. The caller must give room for five doubles, as that loop does with
// its record.
EM_JS(int, ranvel_take_event, (double *out), { return RanvelPage.takeEvent(out); });
EM_JS(double, ranvel_now_ns, (), { return RanvelPage.nowNs(); });
// The C++ call is suspended until the script's promise settles, while the browser goes on running
// its own event loop. The build has to support such suspension, and state in C++ may have changed
// by the time the call returns.
EM_ASYNC_JS(void, ranvel_sleep_until, (double deadlineNs), { await RanvelPage.sleepUntil(deadlineNs); });
EM_JS(void, ranvel_set_screen, (std::uint32_t *rgba, int width, int height, int logicalWidth, int logicalHeight),
      { RanvelPage.setScreen(rgba, width, height, logicalWidth, logicalHeight); });
EM_JS(void, ranvel_show_rect, (int x, int y, int width, int height), { RanvelPage.showRect(x, y, width, height); });
EM_JS(void, ranvel_set_caption, (int control, const char *text),
      { RanvelPage.setCaption(control, UTF8ToString(text)); });
EM_JS(void, ranvel_set_visible, (int control, int visible), { RanvelPage.setVisible(control, visible !== 0); });
EM_JS(void, ranvel_show_edition, (), { RanvelPage.showEdition(); });
// The null test keeps a missing reason apart from an empty one: UTF8ToString alone would turn a
// null pointer into an empty string.
EM_JS(void, ranvel_set_unavailable, (int control, const char *reason),
      { RanvelPage.setUnavailable(control, reason ? UTF8ToString(reason) : null); });
EM_JS(void, ranvel_set_description, (int control, const char *text),
      { RanvelPage.setDescription(control, UTF8ToString(text)); });
EM_JS(void, ranvel_set_sum, (int index, int left, const char *text),
      { RanvelPage.setSum(index, left, text ? UTF8ToString(text) : null); });
EM_JS(void, ranvel_set_sum_name, (int index, const char *text), { RanvelPage.setSumName(index, UTF8ToString(text)); });
EM_JS(void, ranvel_set_board_description, (const char *text), { RanvelPage.setBoardDescription(UTF8ToString(text)); });
EM_JS(void, ranvel_note_frame, (int x, int y), { RanvelPage.noteFrame(x, y); });
EM_JS(void, ranvel_start_footer_hold_timer, (int ms), { RanvelPage.startFooterHoldTimer(ms); });
EM_JS(void, ranvel_stop_footer_hold_timer, (), { RanvelPage.stopFooterHoldTimer(); });
EM_JS(int, ranvel_address_query, (char *out, int size), { return RanvelPage.lessonQuery(out, size); });
EM_JS(void, ranvel_warn, (const char *text), { console.warn(UTF8ToString(text)); });
EM_JS(void, ranvel_follow_task, (int links, int rechts), { RanvelPage.followTask(links, rechts); });
EM_JS(void, ranvel_copy_picture, (const std::uint32_t *pixels, int width, int height, int stride),
      { RanvelPage.copyPicture(pixels, width, height, stride); });
EM_JS(void, ranvel_download_picture,
      (const std::uint32_t *pixels, int width, int height, int stride, const char *fileName),
      { RanvelPage.downloadPicture(pixels, width, height, stride, UTF8ToString(fileName)); });
// The times cross as doubles, which JavaScript numbers hold directly. Whole nanoseconds stay exact
// up to 2^53, about 104 days on the clock.
EM_JS(void, ranvel_note_click, (int control, double startNs, double endNs, int frames),
      { RanvelPage.noteClick(control, startNs, endNs, frames); });

namespace {

std::function<void(const web::Event &)> &eventHandler()
{
    static std::function<void(const web::Event &)> handler;
    return handler;
}

// The screen as the program draws it, and the copy in the canvas's byte order (R, G, B, A) that
// the page puts on the canvas at its next refresh. Shown parts are converted at once, in compiled
// code: the page's refresh then copies bytes and converts nothing.
struct Presentation {
    // Only a view: convert reads through its pointer at each showRect, so the pixels must stay
    // alive until setScreen puts another view in its place.
    web::PixelView screen;
    // Packed rows of screen.width pixels, without the source's stride. The page is given the
    // address of this buffer, so it may be resized only where the new address is handed over, as
    // setScreen does.
    std::vector<std::uint32_t> rgba;
};

Presentation &presentation()
{
    static Presentation p;
    return p;
}

// Clamps both edges rather than the size. On a screen 100 wide, x = -10 with width 30 gives edges
// 0 and 20, so width 20; x = 120 gives 100 and 100, so width 0. A negative width can stay
// negative, which showRect also turns away.
web::Rect clipToScreen(web::Rect r)
{
    const web::PixelView &s = presentation().screen;
    const int x0 = std::clamp(r.x, 0, s.width), y0 = std::clamp(r.y, 0, s.height);
    const int x1 = std::clamp(r.x + r.width, 0, s.width), y1 = std::clamp(r.y + r.height, 0, s.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Does no bounds check of its own: the rectangle must already lie within the screen. setScreen
// passes the whole of it and showRect clips first.
void convert(web::Rect r)
{
    Presentation &p = presentation();
    for (int y = r.y; y < r.y + r.height; ++y) {
        // The stride counts pixels, not bytes, since it is added to a pointer to 32-bit values.
        // Source rows step by it, target rows by the width.
        const std::uint32_t *src = p.screen.pixels + static_cast<std::ptrdiff_t>(y) * p.screen.stride + r.x;
        std::uint32_t *dst = p.rgba.data() + static_cast<std::ptrdiff_t>(y) * p.screen.width + r.x;
        for (int x = 0; x < r.width; ++x) {
            const std::uint32_t c = src[x];
            // Swaps red and blue, keeps green and forces full opacity, whatever the source's top
            // byte holds. 0x00112233 becomes 0xFF332211, which little-endian memory stores as the
            // bytes 11 22 33 FF.
            dst[x] = 0xFF000000u | (c & 0x0000FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
        }
    }
}

} // namespace

// Called by the page when an event arrives and no call into the program is on the way.
extern "C" EMSCRIPTEN_KEEPALIVE void web_dispatch()
{
    web::pagePump().processMessages();
}

namespace web {

void setEventHandler(std::function<void(const Event &)> handler)
{
    eventHandler() = std::move(handler);
}

void attachPage()
{
    const auto kind = [](EventKind k) { return static_cast<int>(k); };
    // The script learns the event numbers from here, so the enums can be renumbered without
    // touching it. The arguments are all plain ints: their order must match the parameters of
    // ranvel_attach_page, and the compiler would not notice two swapped.
    ranvel_attach_page(kind(EventKind::Click), kind(EventKind::Press), kind(EventKind::Resize),
                       kind(EventKind::TouchBegan), kind(EventKind::TouchMoved), kind(EventKind::TouchEnded),
                       kind(EventKind::TouchCancelled), kind(EventKind::HoldElapsed), kind(EventKind::FooterClick),
                       kind(EventKind::FooterHoldElapsed), kind(EventKind::Key), static_cast<int>(TouchArea::Footer),
                       KeyControl, KeyAlt, KeyMeta, KeyShift, KeyRepeat);
}

void startHoldTimer(int ms)
{
    ranvel_start_hold_timer(ms);
}

void stopHoldTimer()
{
    ranvel_stop_hold_timer();
}

void startFooterHoldTimer(int ms)
{
    ranvel_start_footer_hold_timer(ms);
}

void stopFooterHoldTimer()
{
    ranvel_stop_footer_hold_timer();
}

// The order matters: convert reads the stored view and writes into the resized buffer, and the
// page may get the buffer's address only after assign, which can move it.
void setScreen(PixelView screen, int logicalWidth, int logicalHeight)
{
    Presentation &p = presentation();
    p.screen = screen;
    p.rgba.assign(static_cast<std::size_t>(screen.width) * screen.height, 0xFF000000u);
    convert({0, 0, screen.width, screen.height});
    ranvel_set_screen(p.rgba.data(), screen.width, screen.height, logicalWidth, logicalHeight);
}

// Changes to the screen's pixels reach the page's copy only through this call, so it has to follow
// the drawing. A rectangle with nothing left after clipping is dropped without a call to the page.
void showRect(Rect r)
{
    r = clipToScreen(r);
    if (r.width <= 0 || r.height <= 0)
        return;
    convert(r);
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

void showSpeciesButtons()
{
    ranvel_show_edition();
}

void setButtonUnavailable(int control, const char *utf8)
{
    ranvel_set_unavailable(control, utf8);
}

void setButtonDescription(int control, const char *utf8)
{
    ranvel_set_description(control, utf8);
}

void setSumLabel(int index, int left, const char *utf8)
{
    ranvel_set_sum(index, left, utf8);
}

void setSumName(int index, const char *utf8)
{
    ranvel_set_sum_name(index, utf8);
}

void setBoardDescription(const char *utf8)
{
    ranvel_set_board_description(utf8);
}

std::string addressQuery()
{
    // Asks twice: the first call, with no buffer, tells how much room to make, and the second
    // fills it. The second result sets the final length, cutting off what was reserved but not
    // used.
    std::string query(static_cast<std::size_t>(ranvel_address_query(nullptr, 0)), '\0');
    query.resize(static_cast<std::size_t>(ranvel_address_query(query.data(), static_cast<int>(query.size()))));
    return query;
}

void warn(const char *utf8)
{
    ranvel_warn(utf8);
}

void followTask(std::int32_t links, std::int32_t rechts)
{
    ranvel_follow_task(links, rechts);
}

void copyPicture(PixelView picture)
{
    // The pixels go out in the program's own byte order and with their stride, not through the
    // converted copy that setScreen and showRect keep.
    ranvel_copy_picture(picture.pixels, picture.width, picture.height, picture.stride);
}

void downloadPicture(PixelView picture, const char *fileName)
{
    ranvel_download_picture(picture.pixels, picture.width, picture.height, picture.stride, fileName);
}

void noteFrame(int x, int y)
{
    ranvel_note_frame(x, y);
}

void noteClick(int control, std::int64_t startNs, std::int64_t endNs, int frames)
{
    ranvel_note_click(control, static_cast<double>(startNs), static_cast<double>(endNs), frames);
}

void sleepUntil(std::int64_t deadlineNs)
{
    // A deadline already reached returns at once, without suspending the program.
    if (pagePump().now() < deadlineNs)
        ranvel_sleep_until(static_cast<double>(deadlineNs));
}

namespace {

class PagePump final : public platform::MessagePump {
public:
    void processMessages() override
    {
        // Each event is taken off the queue before its handler runs, so a handler that pumps sees
        // only the ones after it.
        double record[5];
        // Runs until the queue is empty, so events that arrive while a handler runs are dispatched
        // too. If a handler pumps, the inner call empties the queue with a record of its own and
        // this loop then ends.
        while (ranvel_take_event(record)) {
            Event e;
            e.kind = static_cast<EventKind>(static_cast<int>(record[0]));
            e.control = static_cast<int>(record[1]);
            e.x = record[2];
            e.y = record[3];
            // The fifth number has two meanings: the pixel ratio for a resize, the touched area
            // for other kinds. Testing the kind first keeps a ratio from being read as an area; a
            // number other than the footer's leaves the event's default area.
            if (e.kind == EventKind::Resize)
                e.ratio = record[4];
            else if (static_cast<int>(record[4]) == static_cast<int>(TouchArea::Footer))
                e.area = TouchArea::Footer;
            // A copy: the handler may set another one while it runs.
            if (const auto handler = eventHandler())
                handler(e);
        }
    }

    // Sleeps at most once and may return before the deadline, so a caller that needs the full time
    // must call again.
    void waitForMessagesUntil(std::int64_t deadline) override
    {
        // When the deadline has passed, nothing is dispatched either: a caller that is running
        // late must call processMessages itself to have its events handled.
        if (now() >= deadline)
            return;
        // An event that arrives ends the sleep early; it is dispatched here.
        sleepUntil(deadline);
        processMessages();
    }

    std::int64_t now() const override { return static_cast<std::int64_t>(ranvel_now_ns()); }
};

} // namespace

// One pump serves the whole program, made at the first call. It keeps no state of its own, as the
// queue and the clock are on the page's side.
platform::MessagePump &pagePump()
{
    static PagePump pump;
    return pump;
}

} // namespace web
