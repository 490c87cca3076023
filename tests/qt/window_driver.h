#pragma once

// Drives the windows the way a player does: clicks and keys go in through
// the window system's entry point, so stacking, modality and shortcuts
// apply as they do on screen.

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <map>

namespace driver {

// A click at the centre of `target`, sent to its top-level window.
inline void click(QWidget* target) {
    QWidget* top = target->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                      target->mapTo(top, target->rect().center()));
}

inline void click(QWidget* target, int times) {
    for (int i = 0; i < times; ++i) {
        click(target);
    }
}

inline void key(QWidget* window, Qt::Key key) {
    QTest::keyClick(window->windowHandle(), key);
}

template <typename T = QAbstractButton>
T* child(const QWidget* window, const QString& name) {
    auto* found = window->findChild<T*>(name);
    if (!found) {
        qFatal("no control named %s", qPrintable(name));
    }
    return found;
}

// Every label caption of a window, by object name.
inline std::map<QString, QString> captions(const QWidget* window) {
    std::map<QString, QString> result;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->objectName().isEmpty()) {
            result[label->objectName()] = label->text();
        }
    }
    return result;
}

// Runs `whileOpen` as soon as a modal window is open (the notice), from
// inside its modal loop.
inline void whenModalOpens(std::function<void(QWidget*)> whileOpen) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, whileOpen] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            const auto run = whileOpen;  // outlives the timer if need be
            run(modal);
        }
    });
    timer->start();
}

// The 1x picture from the resources.
inline QImage picture(const QString& name) {
    return QImage(QStringLiteral(":/%1.png").arg(name)).convertToFormat(QImage::Format_ARGB32);
}

// True when `shot` shows `face` at `at`, on every pixel the face covers.
inline bool shows(const QImage& shot, const QImage& face, QPoint at) {
    const QImage screen = shot.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            const QRgb want = face.pixel(x, y);
            if (qAlpha(want) == 255 && screen.pixel(at.x() + x, at.y() + y) != want) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace driver
