// SPDX-License-Identifier: GPL-3.0-or-later
//
// A small stand-in for the program on the page, with the shapes that matter to the page: a
// board of at least 1008 x 630 logical pixels in a plain fill, five header buttons, and a run
// started by "Elevation" that moves a 60 x 60 square back and forth for 870 frames as a plain
// loop inside the click handler. Each frame draws the square, pauses 4 ms (pumping events; the
// pause ends 4 ms after the previous one ended), shows the frame and pumps once more. A click on
// "Stopp" ends the run at its next step; presses on the board are counted and drawn as dots,
// during a run too. "Beispiel" writes letters and numbers with the browser's fonts, "Neu" clears.

#include "platform/page.h"
#include "platform/pump.h"
#include "platform/text.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

// Draws a test board, animates a square over it and publishes its counters as JSON. main()
// installs a handler that passes the page's events to one StandIn; dispatch() acts on the event
// and then reports, replacing window.standin whole. Three pictures share the drawing: layer holds
// the board at rest, frame adds the moving square, and screen is what the canvas reads. The run is
// a loop inside a click, so events pumped by its pauses re-enter dispatch() on the same stack and
// can alter the size, the layer or the stop flag between two of its statements.
EM_JS(void, standin_report, (const char *json), { window.standin = JSON.parse(UTF8ToString(json)); });

namespace {

// The header buttons' ids, as on the page.
enum Control { Elevation = 1, Addition = 2, Neu = 3, Subtraktion = 4, Beispiel = 5 };

// Floors for the logical size, before the ratio is applied: at ratio 1.5 the least board is 1512 x
// 945 device pixels.
constexpr int minWidth = 1008;
constexpr int minHeight = 630;
constexpr int squareSize = 60;
constexpr int runFrames = 870;
constexpr int stepPx = 4;
constexpr std::int64_t framePauseNs = 4'000'000;

constexpr std::uint32_t fillColor = 0xFFD8C8A8u;
constexpr std::uint32_t borderColor = 0xFF000000u;
constexpr std::uint32_t squareColor = 0xFF2A4F9Eu;
// Indexed by the mouse button number, so press() has to turn away anything outside 0 to 2 before a
// Dot is stored.
constexpr std::uint32_t dotColors[3] = {0xFF000000u, 0xFF1F7A1Fu, 0xFFC01818u};

// Kept in logical pixels, so that drawLayer() can put the dots back at the right place after a
// change of size or ratio.
struct Dot {
    int button;
    int x;
    int y;
};

struct PressRecord {
    int button;
    int x;
    int y;
    int frame;     // frames of the run shown when the press was dispatched; -1 outside a run
};

// Rows lie without padding, so the stride is the width. fill() and copyFrom() clip their rectangle
// first and may be given one that hangs over the edge.
class Image {
public:
    // Discards the old picture and may move the storage. A view() taken earlier is void
    // afterwards, which is why the owner must hand out a new one.
    void resize(int width, int height)
    {
        w = width;
        h = height;
        pixels.assign(static_cast<std::size_t>(w) * h, 0xFF000000u);
    }
    web::PixelView view() { return {pixels.data(), w, h, w}; }
    int width() const { return w; }
    int height() const { return h; }

    void fill(web::Rect r, std::uint32_t color)
    {
        r = clip(r);
        for (int y = r.y; y < r.y + r.height; ++y)
            std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * w + r.x, r.width, color);
    }
    // Copies a rectangle to the same place in this picture. Pictures of different sizes are left
    // alone, since one offset serves both.
    void copyFrom(const Image &src, web::Rect r)
    {
        r = clip(r);
        if (src.w != w || src.h != h)
            return;
        for (int y = r.y; y < r.y + r.height; ++y) {
            const auto at = static_cast<std::ptrdiff_t>(y) * w + r.x;
            std::copy_n(src.pixels.begin() + at, r.width, pixels.begin() + at);
        }
    }
    // Tests pixel centres against the radius, hence the 0.5. The loop bounds are cut to the
    // picture beforehand, so a disc at the edge loses its outer part and writes nothing outside.
    void disc(double cx, double cy, double radius, std::uint32_t color)
    {
        const int x0 = std::max(0, static_cast<int>(std::floor(cx - radius)));
        const int x1 = std::min(w - 1, static_cast<int>(std::ceil(cx + radius)));
        const int y0 = std::max(0, static_cast<int>(std::floor(cy - radius)));
        const int y1 = std::min(h - 1, static_cast<int>(std::ceil(cy + radius)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                if (dx * dx + dy * dy <= radius * radius)
                    pixels[static_cast<std::size_t>(y) * w + x] = color;
            }
    }
    // Clamps both edges rather than the width: x -5 with width 20 becomes x 0 with width 15. A
    // rectangle wholly outside ends with width or height 0.
    web::Rect clip(web::Rect r) const
    {
        const int x0 = std::clamp(r.x, 0, w), y0 = std::clamp(r.y, 0, h);
        const int x1 = std::clamp(r.x + r.width, 0, w), y1 = std::clamp(r.y + r.height, 0, h);
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }

private:
    int w = 0;
    int h = 0;
    std::vector<std::uint32_t> pixels;
};

// The smallest rectangle around both. An empty a is ignored, so that its origin does not stretch
// the result to the top left corner.
web::Rect unite(web::Rect a, web::Rect b)
{
    if (a.width <= 0 || a.height <= 0)
        return b;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

class StandIn {
public:
    void dispatch(const web::Event &e)
    {
        switch (e.kind) {
        case web::EventKind::Resize:
            // The cast drops a fraction of a pixel, so above the minimum the board does not exceed
            // the room offered.
            resize(static_cast<int>(e.x), static_cast<int>(e.y), e.ratio);
            break;
        case web::EventKind::Press:
            // Rounds down instead of towards zero: a press at -0.5 becomes -1 and is refused by
            // press(), where a plain cast would make it 0 and count it.
            press(e.control, static_cast<int>(std::floor(e.x)), static_cast<int>(std::floor(e.y)));
            break;
        case web::EventKind::Click:
            click(e.control);
            break;
        }
        report();
    }

private:
    // ---- size and the resting picture ----

    void resize(int availableWidth, int availableHeight, double newRatio)
    {
        const int width = std::max(minWidth, availableWidth);
        const int height = std::max(minHeight, availableHeight);
        if (newRatio <= 0)
            newRatio = 1;
        // A repeated size costs no redraw and is not counted in resizes. The first Resize always
        // gets past this, because ratio starts at 0 and newRatio is positive here.
        if (width == logicalWidth && height == logicalHeight && newRatio == ratio)
            return;
        logicalWidth = width;
        logicalHeight = height;
        ratio = newRatio;
        const int dw = static_cast<int>(std::lround(width * ratio));
        const int dh = static_cast<int>(std::lround(height * ratio));
        layer.resize(dw, dh);
        screen.resize(dw, dh);
        // A run may be waiting further down the stack; this makes its next step rebuild the frame
        // at the new size.
        frameStale = true;
        drawLayer();
        screen.copyFrom(layer, {0, 0, dw, dh});
        // screen has new storage now, so the page must get the new view before control goes back
        // to the browser; it would otherwise go on reading the old pixels.
        web::setScreen(screen.view(), logicalWidth, logicalHeight);
        ++resizes;
    }

    int device(double logical) const { return static_cast<int>(std::lround(logical * ratio)); }
    // Rounds the two edges and takes their difference, so neighbouring rectangles meet exactly. At
    // ratio 1.5, x 3 and width 15 give edges 5 and 27, a width of 22; rounding 22.5 by itself
    // would give 23 and overlap the neighbour by a pixel.
    web::Rect deviceRect(int x, int y, int w, int h) const
    {
        const int x0 = device(x), y0 = device(y);
        return {x0, y0, device(x + w) - x0, device(y + h) - y0};
    }

    void drawLayer()
    {
        const int dw = layer.width(), dh = layer.height();
        layer.fill({0, 0, dw, dh}, fillColor);
        // At least one device pixel, as a ratio below 0.5 would round the border away.
        const int line = std::max(1, device(1));
        layer.fill({0, 0, dw, line}, borderColor);
        layer.fill({0, dh - line, dw, line}, borderColor);
        layer.fill({0, 0, line, dh}, borderColor);
        layer.fill({dw - line, 0, line, dh}, borderColor);
        if (exampleShown)
            drawExample();
        for (const Dot &d : dots)
            drawDot(layer, d);
    }

    void drawDot(Image &target, const Dot &d) const
    {
        target.disc((d.x + 0.5) * ratio, (d.y + 0.5) * ratio, 6 * ratio, dotColors[d.button]);
    }
    // The disc reaches from x - 5.5 to x + 6.5, and this square from x - 7 to x + 8: a margin of
    // 1.5 logical pixels on each side for the rounding to device pixels.
    web::Rect dotRect(const Dot &d) const { return deviceRect(d.x - 7, d.y - 7, 15, 15); }

    void drawExample()
    {
        const web::Font letters{"Verdana", 27, true};
        const web::Font numbers{"Verdana", 16, false};
        const char *const names[] = {"M", "D", "C", "L", "X", "V", "I"};
        const char *const values[] = {"1000", "500", "100", "50", "10", "5", "1"};
        int x = 40;
        for (int i = 0; i < 7; ++i) {
            web::drawText(layer.view(), ratio, x, 40, names[i], letters);
            web::drawText(layer.view(), ratio, x, 90, values[i], numbers);
            x += 70;
        }
        // Measured for the report alone; both extents stay 0 by 0 until the example is first
        // drawn.
        letterM = web::measureText("M", letters);
        number1000 = web::measureText("1000", numbers);
    }

    void repaintAll()
    {
        frameStale = true;
        drawLayer();
        screen.copyFrom(layer, {0, 0, screen.width(), screen.height()});
        web::showRect({0, 0, screen.width(), screen.height()});
    }

    // ---- input ----

    void press(int button, int x, int y)
    {
        if (button < 0 || button > 2 || x < 0 || y < 0 || x >= logicalWidth || y >= logicalHeight)
            return;
        ++presses;
        if (running)
            ++pressesDuringRun;
        pressLog.push_back({button, x, y, running ? frames : -1});
        // Keeps the last 32 presses, while presses goes on counting them all.
        if (pressLog.size() > 32)
            pressLog.erase(pressLog.begin());
        const Dot d{button, x, y};
        dots.push_back(d);
        // Straight to the screen, without the moving square; a run's next frame shows it too.
        drawDot(layer, d);
        drawDot(screen, d);
        frameStale = true;
        web::showRect(dotRect(d));
    }

    void click(int control)
    {
        ++clicks;
        switch (control) {
        case Elevation:
            // During a run this click is dispatched from one of the run's own pumps, so it can but
            // leave a flag: the loop below it on the stack has to get control back to end.
            if (running) {
                stopRequested = true;
                stopClickFrame = frames;
                web::setButtonVisible(Elevation, false);
            } else {
                run();
            }
            break;
        // Hidden during a run, but a click queued before that still arrives here. repaintAll()
        // marks the frame stale, so the run picks up the change.
        case Neu:
            dots.clear();
            exampleShown = false;
            repaintAll();
            break;
        case Beispiel:
            exampleShown = true;
            repaintAll();
            break;
        default:
            break;
        }
    }

    // ---- the run ----

    int squareX(int frame) const
    {
        // The square goes from x 20 to 20 + span and back. At width 1008 span is 908: frame 227
        // stands at 928, its right edge 20 short of the border, frame 228 is back at 924, and
        // frame 454 is at 20 again. The lower bound keeps the divisor positive.
        const int span = std::max(stepPx, logicalWidth - squareSize - 40);
        const int travel = (frame * stepPx) % (2 * span);
        return 20 + (travel <= span ? travel : 2 * span - travel);
    }

    void run()
    {
        running = true;
        stopRequested = false;
        stopClickFrame = -1;
        frames = 0;
        pressesDuringRun = 0;
        web::setButtonCaption(Elevation, "Stopp");
        for (int c : {Addition, Neu, Subtraktion, Beispiel})
            web::setButtonVisible(c, false);
        // dispatch() reports only after the whole run has returned, so the start has to be
        // published here.
        report();

        const std::int64_t start = platform::performanceCounter();
        std::int64_t pauseEnd = start;
        slackMinNs = INT64_MAX;
        slackMaxNs = 0;
        std::fill(std::begin(slackCounts), std::end(slackCounts), 0);
        web::Rect previous{};
        for (int i = 0; i < runFrames && !stopRequested; ++i) {
            // Sizes are read afresh every frame: a resize may have come in with the last pump.
            if (frameStale || frame.width() != layer.width() || frame.height() != layer.height()) {
                frame.resize(layer.width(), layer.height());
                frame.copyFrom(layer, {0, 0, layer.width(), layer.height()});
                // Counting the whole picture as changed makes unite() below send all of it to the
                // screen, not just the square's surroundings.
                previous = {0, 0, layer.width(), layer.height()};
                frameStale = false;
            } else {
                // Wipes out the last square by restoring the layer under it; the rest of the frame
                // is still good.
                frame.copyFrom(layer, previous);
            }
            const int y = std::max(0, logicalHeight / 2 - squareSize / 2);
            const web::Rect box = frame.clip(deviceRect(squareX(i), y, squareSize, squareSize));
            frame.fill(box, squareColor);

            // Counted from when the last pause really ended, so lateness adds up instead of being
            // caught up: a pause that ends at 4.3 ms puts the next deadline at 8.3 ms.
            const std::int64_t deadline = pauseEnd + framePauseNs;
            web::waitUntil(deadline);
            pauseEnd = platform::performanceCounter();
            slackMinNs = std::min(slackMinNs, pauseEnd - deadline);
            slackMaxNs = std::max(slackMaxNs, pauseEnd - deadline);
            countSlack(pauseEnd - deadline);

            const web::Rect shown = unite(previous, box);
            // A Resize dispatched during the pause has replaced screen while frame keeps the old
            // size. Such a frame is counted but not shown, and the next step rebuilds it.
            if (frame.width() == screen.width() && frame.height() == screen.height()) {
                screen.copyFrom(frame, shown);
                web::showRect(shown);
            }
            previous = box;
            // A stop click taken in the pause still lets this frame count, so lastRunFrames is
            // then stopClickFrame + 1; one taken by the pump at the end of the step leaves the two
            // equal.
            ++frames;
            report();
            platform::processMessages();
        }
        lastRunNs = pauseEnd - start;
        lastRunFrames = frames;

        // Takes the square off the screen. It also brings back any dot that the last frame, drawn
        // before its pause, has painted over.
        screen.copyFrom(layer, {0, 0, screen.width(), screen.height()});
        web::showRect({0, 0, screen.width(), screen.height()});
        running = false;
        web::setButtonCaption(Elevation, "Elevation");
        for (int c : {Elevation, Addition, Neu, Subtraktion, Beispiel})
            web::setButtonVisible(c, true);
        ++runsEnded;
    }

    // How late the pauses ended, counted by upper bounds in microseconds (the last one open).
    static constexpr int slackBoundsUs[] = {100, 200, 300, 500, 1000, 2000, 5000};
    int slackCounts[std::size(slackBoundsUs) + 1] = {};
    // The bounds are exclusive: 250 microseconds falls under 300, exactly 100 falls under 200, and
    // 5000 or more goes to the last count.
    void countSlack(std::int64_t ns)
    {
        std::size_t i = 0;
        while (i < std::size(slackBoundsUs) && ns >= slackBoundsUs[i] * std::int64_t{1000})
            ++i;
        ++slackCounts[i];
    }

    // ---- what the tests read ----

    void report()
    {
        std::string json;
        char buf[512];
        // slackMinNs holds INT64_MAX until a run's first pause has ended and is reported as 0
        // until then. %g gives the ratio to six significant digits.
        std::snprintf(buf, sizeof buf,
                      "{\"running\":%s,\"frames\":%d,\"runsEnded\":%d,\"lastRunFrames\":%d,\"lastRunNs\":%lld,"
                      "\"slackMinNs\":%lld,\"slackMaxNs\":%lld,\"presses\":%d,\"pressesDuringRun\":%d,"
                      "\"stopClickFrame\":%d,\"clicks\":%d,\"resizes\":%d,\"logicalWidth\":%d,\"logicalHeight\":%d,\"ratio\":%g,"
                      "\"deviceWidth\":%d,\"deviceHeight\":%d,\"letterM\":[%d,%d],\"number1000\":[%d,%d],"
                      "\"pressLog\":[",
                      running ? "true" : "false", frames, runsEnded, lastRunFrames,
                      static_cast<long long>(lastRunNs), static_cast<long long>(slackMinNs == INT64_MAX ? 0 : slackMinNs),
                      static_cast<long long>(slackMaxNs), presses, pressesDuringRun, stopClickFrame, clicks, resizes, logicalWidth,
                      logicalHeight, ratio, screen.width(), screen.height(), letterM.width, letterM.height,
                      number1000.width, number1000.height);
        json += buf;
        for (std::size_t i = 0; i < pressLog.size(); ++i) {
            const PressRecord &p = pressLog[i];
            std::snprintf(buf, sizeof buf, "%s[%d,%d,%d,%d]", i ? "," : "", p.button, p.x, p.y, p.frame);
            json += buf;
        }
        json += "],\"slackCounts\":[";
        for (std::size_t i = 0; i < std::size(slackCounts); ++i)
            json += (i ? "," : "") + std::to_string(slackCounts[i]);
        json += "]}";
        standin_report(json.c_str());
    }

    int logicalWidth = 0;
    int logicalHeight = 0;
    double ratio = 0;
    Image layer;    // the board at rest: fill, border, example, dots
    Image screen;   // what the page shows
    Image frame;    // a run's frame: the layer with the square
    // Set by whatever changes the layer, cleared only when a run copies the layer into frame
    // afresh.
    bool frameStale = true;
    std::vector<Dot> dots;
    bool exampleShown = false;
    web::TextExtent letterM{};
    web::TextExtent number1000{};

    bool running = false;
    bool stopRequested = false;
    int stopClickFrame = -1;   // frames shown when the stop click was dispatched
    int frames = 0;
    int runsEnded = 0;
    int lastRunFrames = 0;
    // From the start of the run to the end of its last pause, so the showing of the last frame is
    // left out.
    std::int64_t lastRunNs = 0;
    std::int64_t slackMinNs = INT64_MAX;
    std::int64_t slackMaxNs = 0;
    int presses = 0;
    int pressesDuringRun = 0;
    int clicks = 0;
    int resizes = 0;
    std::vector<PressRecord> pressLog;
};

StandIn &app()
{
    static StandIn instance;
    return instance;
}

} // namespace

int main()
{
    // The handler comes first: attachPage() queues the first Resize, and an event dispatched
    // without a handler is taken off the queue and lost. After main() returns, the page's calls to
    // web_dispatch() drive everything.
    web::setEventHandler([](const web::Event &e) { app().dispatch(e); });
    web::attachPage();
    return 0;
}
