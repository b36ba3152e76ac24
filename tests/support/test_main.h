#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

// Each test folder builds one executable; its QtTest classes register here
// with CHENGXI_TEST(Class) at the end of their file, and test_main.cpp runs
// them: all in turn, or one named by its class or file name.
namespace testsupport {

using TestFactory = QObject *(*)();
bool registerTest(const char *className, const char *file, TestFactory create);

} // namespace testsupport

// Declared once for every test folder (a unity batch must not see them twice).
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<int>)

#define CHENGXI_TEST_JOIN2(a, b) a##b
#define CHENGXI_TEST_JOIN(a, b) CHENGXI_TEST_JOIN2(a, b)
#define CHENGXI_TEST(Class)                                                                \
    [[maybe_unused]] static const bool CHENGXI_TEST_JOIN(chengxi_registered_, __COUNTER__) = \
        ::testsupport::registerTest(#Class, __FILE__, []() -> QObject * { return new Class; })
