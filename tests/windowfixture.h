#pragma once
// The real main window for widget tests, shown off screen.

#include "uranvel.h"

#include <QTest>

#include <memory>

namespace testing_support {

// Makes a new main window, shows it and waits for its first paint (both sums read "0").
inline bool openWindow(std::unique_ptr<Tfranvel> &w)
{
    w = std::make_unique<Tfranvel>();
    w->show();
    return QTest::qWaitForWindowExposed(w.get())
        && QTest::qWaitFor([&w] { return w->Label1->text() == QLatin1String("0"); });
}

} // namespace testing_support
