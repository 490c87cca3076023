// Linked into a program (the planner, or the empty floor window) to end it at
// its first frame, with no hook in the program itself: at start-up it
// installs an application-wide event filter that watches for the first paint
// of a top-level window. The whole repaint of that frame (the window and
// every child it paints over, then the flush to the screen) runs within one
// event, so a zero timer posted from the paint fires just after it; that timer
// prints the moment and quits.
//
// It prints one line on standard output:
//   first-frame <CLOCK_MONOTONIC in ns> paints <widgets painted by then>
// The runner subtracts the time it took just before fork(); CLOCK_MONOTONIC
// is the same clock in every process of the machine.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

class FirstFrame : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            ++paints_;
            if (!armed_ && static_cast<QWidget*>(watched)->isWindow()) {
                armed_ = true;
                QTimer::singleShot(0, this, &FirstFrame::report);
            }
        }
        return false;
    }

private:
    void report() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long long ns = static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
        std::printf("first-frame %lld paints %d\n", ns, paints_);
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    bool armed_ = false;
    int paints_ = 0;
};

void watchForFirstFrame() {
    QCoreApplication::instance()->installEventFilter(new FirstFrame(QCoreApplication::instance()));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForFirstFrame)
