// One Qt application for the whole test run, made before the first test and
// gone before the program's static objects are destroyed. Built twice: with
// KESTROW_TEST_WIDGETS a QApplication (widget tests), else a QGuiApplication
// (fonts, images and paint devices).
//
// The per-user settings of a test run live in a folder of its own, made for
// this process and removed at its end, so that a test never reads or writes
// the settings of the user who runs it and two test programs running at once
// never share one.
#ifdef KESTROW_TEST_WIDGETS
#include <QApplication>
using tTestApplication = QApplication;
#else
#include <QGuiApplication>
using tTestApplication = QGuiApplication;
#endif

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class tQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The tests never need a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Before the application exists, which reads the configuration folder once.
        Home = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(Home->isValid()) << Home->errorString().toStdString();
        const QString config = Home->filePath(QStringLiteral("config"));
        qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
#ifdef KESTROW_TEST_WIDGETS
        // The tests that drive the real file dialogs need Qt's own widgets.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
#endif
        App = std::make_unique<tTestApplication>(Argc, Argv);
    }
    void TearDown() override {
        App.reset();
        Home.reset();
    }

private:
    int Argc = 1;
    char Name[16] = "kestrow_test";
    char* Argv[2] = {Name, nullptr};
    std::unique_ptr<QTemporaryDir> Home;
    std::unique_ptr<tTestApplication> App;
};

// gtest owns the environment and destroys it after the last test.
[[maybe_unused]] ::testing::Environment* const Environment =
    ::testing::AddGlobalTestEnvironment(new tQtEnvironment);

} // namespace
