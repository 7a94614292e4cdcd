// One Qt application for the whole test run, made before the first test and
// gone before the program's static objects are destroyed. Built twice: with
// KESTROW_TEST_WIDGETS a QApplication (widget tests), else a QGuiApplication
// (fonts, images and paint devices).
#ifdef KESTROW_TEST_WIDGETS
#include <QApplication>
using tTestApplication = QApplication;
#else
#include <QGuiApplication>
using tTestApplication = QGuiApplication;
#endif

#include <gtest/gtest.h>

#include <memory>

namespace {

class tQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The tests never need a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        App = std::make_unique<tTestApplication>(Argc, Argv);
    }
    void TearDown() override { App.reset(); }

private:
    int Argc = 1;
    char Name[16] = "kestrow_test";
    char* Argv[2] = {Name, nullptr};
    std::unique_ptr<tTestApplication> App;
};

// gtest owns the environment and destroys it after the last test.
[[maybe_unused]] ::testing::Environment* const Environment =
    ::testing::AddGlobalTestEnvironment(new tQtEnvironment);

} // namespace
