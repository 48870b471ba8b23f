// The NFAS editor on the running VF-channel engine, over the simulated board
// with line A hearing its own transmitter and a virtual clock: an OK reaches
// the framer, and the received multiframe shows the new word.
#include "dialog_test_helpers.h"
#include "vf_word_editors.h"

#include "CE1Line.h"
#include "CFrameAnalysis.h"
#include "CPCMFunction.h"
#include "CTestFunctionManager.h"
#include "modal_runner.h"
#include "recording_engine.h"

#include <gtest/gtest.h>

#include <memory>

using qv::sim::E1Source;

class EditorOnTheBoard : public StoredEngineTest {};

TEST_F(EditorOnTheBoard, NfasOkIsReceivedOnTheLoopedLineWithinTwoSeconds)
{
    E1Source looped;
    looped.kind = E1Source::Kind::LineA;
    board().setE1Source(0, looped);
    CTestFunctionManager manager(MakeProgramEngine);
    auto* pcm = static_cast<CPCMFunction*>(manager.SelectModuleManager().ActivatePCM());
    ASSERT_NE(pcm, nullptr);
    pcm->SetFrameType(CE1Line::kPcm30Crc);
    pcm->Start();
    run(3000);
    std::uint8_t words[CFrameAnalysis::kCrcFrameWords] = {};
    pcm->GetFrameAnalysis()->GetCrcFrameWords(words);
    ASSERT_EQ(words[5], 0xDF);

    KeypadRecorder keypads;
    keypads.answers = {QStringLiteral("00000")};
    CSetFasCrcOddDlg d(pcm->GetFrameWords());
    d.show();
    tap(d, 1468); // MF05
    ok(d);
    run(2000);
    pcm->GetFrameAnalysis()->GetCrcFrameWords(words);
    EXPECT_EQ(words[5], 0xC0);
    EXPECT_EQ(words[3], 0x5F);
    pcm->Stop();
}
