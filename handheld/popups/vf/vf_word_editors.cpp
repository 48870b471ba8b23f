/*
 * Lays out the frame-word pop-ups on the editor frame: the FAS/NFAS overview, the NFAS editor it
 * runs modally on the same words with one button per odd frame, and the timeslot picker with a
 * note, a CCS check box and select/clear buttons. The models set the texts and react to taps.
 */
#include "vf_word_editors.h"

#include "CColorLabel.h"

#include <QCheckBox>
#include <QLabel>

// --- CSetFasCrc4Dlg ---

CSetFasCrc4Dlg::CSetFasCrc4Dlg(NfasWordsHandle words, QWidget* parent)
    : CSettingEditorDlg(kTemplate, FasCrc4Model::kTitle, QStringLiteral("передача FAS/NFAS"), 182, 30, 68,
                        parent),
      words_(std::move(words)), model_([this] { OpenNfasEditor(); })
{
    using M = FasCrc4Model;
    // Fixed captions; the model disables the FAS value button, so only the NFAS button reacts.
    AddStatic(1299, QStringLiteral("FAS"), 4, 30, 30, 11);
    AddStatic(1301, QStringLiteral("MF00 02 04 06 08 10 12 14"), 30, 30, 104, 11);
    AddValueButton(M::kFasButton, QStringLiteral("X0011011"), 20, 44, 96, 20);
    AddStatic(1300, QStringLiteral("NFAS"), 4, 82, 30, 11);
    AddStatic(1302, QStringLiteral("MF01 03 05 07 09 11 13 15"), 30, 82, 104, 11);
    AddValueButton(M::kNfasButton, QStringLiteral("Нажмите чтобы сбросить"), 10, 96, 116, 20);
}

void CSetFasCrc4Dlg::OpenNfasEditor()
{
    // The editor applies its own OK; its result changes nothing here.
    CSetFasCrcOddDlg editor(*words_, this);
    editor.DoModal();
}

// --- CSetFasCrcOddDlg ---

CSetFasCrcOddDlg::CSetFasCrcOddDlg(NfasWordsHandle words, QWidget* parent)
    : CSettingEditorDlg(kTemplate, NfasEditorModel::kTitle, QStringLiteral("NFAS"), 182, 30, 68, parent),
      words_(std::move(words)), model_(*words_)
{
    static constexpr const char* kLabels[NfasEditorModel::kRows] = {"MF1", "MF3",  "MF5",  "MF7",
                                                                    "MF9", "MF11", "MF13", "MF15"};
    AddStatic(0, QStringLiteral("Si 1 A Sa4 Sa5 Sa6 Sa7 Sa8"), 36, 18, 98, 10);
    for (int row = 0; row < NfasEditorModel::kRows; ++row) {
        // Rows are 19 units apart from y 30, so MF1 is at 30 and MF15 at 163.
        const int y = 30 + 19 * row;
        AddStatic(0, QString::fromLatin1(kLabels[row]), 6, y + 3, 28, 10);
        AddValueButton(NfasEditorModel::kRowIds[row], QString(), 36, y, 92, 16);
    }
}

void CSetFasCrcOddDlg::OnOK()
{
    // The model writes and applies the rows before the base closes the dialog; Cancel skips this.
    model_.Ok();
    CSettingEditorDlg::OnOK();
}

// --- CSetSlotsForPCMDlg ---

CSetSlotsForPCMDlg::CSetSlotsForPCMDlg(std::uint8_t frameStructure, std::uint8_t ccsFlag, QWidget* parent)
    : CSlotPickerDlg(kTemplate, 8, 52, parent, QString()), model_(frameStructure, ccsFlag)
{
    auto* note =
        AddControl(0,
                   new CStaticText(QStringLiteral("Выбраные тайм слоты подсвечены \nсиним. В выбранные тайм "
                                                  "слоты \nбудет помещен аудио сигнал, в ост-альные тайм "
                                                  "слоты - код простоя")),
                   3, 16, 130, 34);
    // Plain text with word wrap keeps the note's explicit line breaks and wraps longer lines
    // inside its 130 by 34 area.
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    auto* ccs =
        AddControl(PcmSlotsModel::kCcsBox, new QCheckBox(QStringLiteral("ТС16 испольуется для передачи CCS")),
                   6, 140, 126, 12);
    // A check box click is routed through OnCommand with its id, so the model sees it like a
    // button tap.
    connect(ccs, &QCheckBox::clicked, this, [this] { OnCommand(PcmSlotsModel::kCcsBox); });
    AddCommandButton(PcmSlotsModel::kSelectAll, QStringLiteral("Выбрать все"), 6, 155, 62, 21);
    AddCommandButton(PcmSlotsModel::kClearAll, QStringLiteral("Снять выбор"), 68, 155, 62, 21);
    PlaceOkCancel(0, 68, 182, 67, 30);
}
