// The real program, started without a display: one clear line, a non-zero
// status, and no crash.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

// Launches the planner executable as a child process in a controlled environment and checks how it
// ends: a normal exit with status 1, one line on standard error and nothing on standard output.
// The data method supplies pairs of platform and display, and QtTest runs the test body once per
// row. The test process opens no window of its own, so it can run where the child is meant to
// fail.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void withoutADisplayItSaysSoAndExits_data();
    void withoutADisplayItSaysSoAndExits();
};

void StartupTest::withoutADisplayItSaysSoAndExits_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::newRow("nothing set") << QString() << QString();
    QTest::newRow("a display that is not running") << "xcb"
                                                   << ":97";
    QTest::newRow("no Wayland compositor") << "wayland" << QString();
}

void StartupTest::withoutADisplayItSaysSoAndExits() {
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "XDG_RUNTIME_DIR"}) {
        // The child inherits the system environment, so a desktop session's own settings must go
        // first, or the child could find a working display and keep running until the wait fails.
        environment.remove(QString::fromLatin1(name));
    }
    if (!platform.isEmpty()) {
        environment.insert("QT_QPA_PLATFORM", platform);
    }
    if (!display.isEmpty()) {
        environment.insert("DISPLAY", display);
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KAT_PLANNER), {});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);  // not killed by a signal
    QCOMPARE(program.exitCode(), 1);
    const QString said = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(said.count(QLatin1Char('\n')), 1);
    QVERIFY2(said.startsWith("kat-planner: no display"), qPrintable(said));
    QVERIFY(program.readAllStandardOutput().isEmpty());
}

QTEST_GUILESS_MAIN(StartupTest)
#include "startup_test.moc"
