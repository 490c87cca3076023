/*
 * A factory installed once, by the first announcer, supplies the accessible role; each sentence is
 * then a hide, a rename and a show.
 */
#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface* notificationOf(const QString& key, QObject* object) {
    if (key == QLatin1String("Announcer") && object != nullptr && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    // Null leaves other classes to Qt's remaining factories.
    return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(notificationOf);
        return true;
    }();
    (void)installed;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcer::say(const QString& text) {
    // On a widget already visible show() does nothing, so a second sentence would go unannounced.
    hide();
    setAccessibleName(text);
    show();
}

void Announcer::paintEvent(QPaintEvent*) {}
