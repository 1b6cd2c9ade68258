// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program says to screen readers of its own accord, without moving the keyboard focus:
// a status object whose accessible name is the last announcement, and which tells the
// accessibility bridge of each one as a change of its name. It is part of the window's accessible tree, has no
// size, draws nothing and lets presses through, so the window's pixels stay as they are.

#include <QWidget>

namespace platform {

class TAnnouncer : public QWidget {
public:
    TAnnouncer(QWidget *parent, const QString &name);

    // Says text now: it becomes the accessible name, and one change of the name is sent, also
    // when the text is the same as the last one (a key pressed again is heard again).
    void say(const QString &text);
    // What was said last: the accessible name.
    const QString &lastSaid() const { return said_; }

private:
    QString said_;
};

} // namespace platform
