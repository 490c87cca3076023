#pragma once

#include <QString>
#include <QWidget>

// Says a sentence to a screen reader: an object with the notification role
// that appears with the sentence as its name, which a reader speaks as it
// shows (Qt 6.4 has no announcement event of its own). Each sentence
// shows it afresh, the same words again included. It paints nothing, takes
// no input and no focus, and covers one pixel of its parent's corner.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void say(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
};
