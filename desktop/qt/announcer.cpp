// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace platform {

namespace {

// The announcer is a status bar to the accessibility bridge: an object whose changing name is
// news, not a control to operate. Its name is what it said last.
class AccessibleAnnouncer : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncer(TAnnouncer *announcer) : QAccessibleWidget(announcer, QAccessible::StatusBar) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const TAnnouncer *>(object())->lastSaid();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *accessibleAnnouncer(const QString &, QObject *object)
{
    if (auto *announcer = dynamic_cast<TAnnouncer *>(object))
        return new AccessibleAnnouncer(announcer);
    return nullptr;
}

} // namespace

TAnnouncer::TAnnouncer(QWidget *parent, const QString &name) : QWidget(parent)
{
    static const bool installed = (QAccessible::installFactory(accessibleAnnouncer), true);
    (void)installed;
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
}

void TAnnouncer::say(const QString &text)
{
    said_ = text;
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

} // namespace platform
