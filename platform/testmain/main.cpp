// Shared main of the test binaries: window tests need a QApplication, and they
// always run on the offscreen platform so that no display is needed.
#include "when_modal.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// A modal a test waited for that never came must not act in a later test.
class ModalWaitSweeper : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { qv_test::CancelPendingModals(); }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalWaitSweeper);
    return RUN_ALL_TESTS();
}
