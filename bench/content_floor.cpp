// The content floor of the start-up measurement: the least Qt program that
// shows what the planner's first frame shows, in one frameless 377 x 540
// window painted by one QPainter. The background and the start portrait are
// decoded from the PNGs, the two fonts are added from their files, and the
// 29 start captions are drawn on their black boxes in the same fonts and
// colours; no rules, no session, no child widgets, no mask and no
// accessibility.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "bench/start_captions.h"

namespace {

QFont bold(const QStringList& families) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(layout::kLabelPixelSize);
    font.setWeight(QFont::Bold);
    return font;
}

class ContentFloor final : public QWidget {
public:
    ContentFloor() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
        setFixedSize(layout::kMainWidth, layout::kMainHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(0, 0, background_);
        painter.drawPixmap(layout::kPortraitBox.x, layout::kPortraitBox.y, portrait_);
        for (std::size_t i = 0; i < layout::kLabels.size(); ++i) {
            const layout::LabelSpec& spec = layout::kLabels[i];
            const QRect box(spec.rect.x, spec.rect.y, spec.rect.width, spec.rect.height);
            painter.fillRect(box, Qt::black);
            const QString text = QString::fromUtf8(
                kStartCaptions[i].data(), static_cast<qsizetype>(kStartCaptions[i].size()));
            painter.setFont(text.front().unicode() >= 0x2E80 ? chinese_ : latin_);
            painter.setPen(QColor(spec.color.r, spec.color.g, spec.color.b));
            painter.drawText(box, Qt::AlignCenter, text);
        }
    }

private:
    QPixmap background_{QStringLiteral(":/main_background.png")};
    QPixmap portrait_{QStringLiteral(":/portrait_berserker.png")};
    QFont latin_ = [] {
        QFont font = bold({QStringLiteral("Tahoma"), QStringLiteral("KAT Planner CJK")});
        font.setHintingPreference(QFont::PreferFullHinting);
        font.setStyleStrategy(QFont::NoAntialias);
        return font;
    }();
    QFont chinese_ = bold({QStringLiteral("KAT Planner CJK")});
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    for (const char* file : {":/fonts/tahoma-bold.ttf", ":/fonts/kat-cjk-bold.otf"}) {
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
    ContentFloor window;
    window.show();
    return QApplication::exec();
}
