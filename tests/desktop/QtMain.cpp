// main() of the desktop tests: a QApplication on the offscreen platform around GoogleTest,
// in a work folder of the program's own.
#include "support/WorkFolder.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testsupport::WorkFolder work;
    return RUN_ALL_TESTS();
}
