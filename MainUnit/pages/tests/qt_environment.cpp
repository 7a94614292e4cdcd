// One QApplication for the whole test run (the tests run on the offscreen platform).
#include <memory>

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class tQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_pages";
        static char* argv[] = {name, nullptr};
        App = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { App.reset(); }

private:
    std::unique_ptr<QApplication> App;
};

// gtest takes ownership of the environment.
const auto* const QtEnvironment = ::testing::AddGlobalTestEnvironment(new tQtEnvironment);

} // namespace
