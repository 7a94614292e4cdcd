// One QGuiApplication for the whole test run: fonts and paint devices need it,
// and it must be gone before the program's static objects are destroyed.
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override { App = std::make_unique<QGuiApplication>(Argc, Argv); }
    void TearDown() override { App.reset(); }

private:
    int Argc = 1;
    char Name[14] = "test_printing";
    char* Argv[2] = {Name, nullptr};
    std::unique_ptr<QGuiApplication> App;
};

// gtest owns the environment and destroys it after the last test.
[[maybe_unused]] ::testing::Environment* const Environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
