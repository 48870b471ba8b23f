#pragma once
// How one report window differs from the others: class and control names,
// captions, the order of two buttons and whether it has the import button.
// The texts are translation sources of the context "TReportWindow".
#include "report_dispatch.h"
#include "report_sheets.h"

namespace qv::reports {

// Toolbar and export-menu captions.
struct Captions {
    const char* print;
    const char* preview;
    const char* setup;
    const char* save;
    const char* open;
    const char* output;
    const char* exit;
    const char* text;
    const char* excel;
    const char* html;
    const char* pdf;
};

// The captions of the Russian and of the Chinese forms.
extern const Captions kRussianCaptions;
extern const Captions kChineseCaptions;

// The import button and its menu (windows that have one).
struct ImportCaptions {
    const char* input; // btninput
    const char* excel; // NExcel
    const char* text;  // NTextFile
};
extern const ImportCaptions kChineseImportCaptions;

struct TReportWindowStyle {
    ReportWindowKind kind;
    const char* className;
    const char* formCaption; // until the window is shown
    const char* cellName;
    bool extraBlank; // one more " " between the model name and " Тест"
    const Captions& captions;
    const char* excelCaption;
    bool openBeforeSave;
    const char* pdfItemName;
    const char* saveDialogName;
    bool htmlTitle;
    // Windows with an import button between the export button and Back;
    // nullptr: none.
    const ImportCaptions* importCaptions = nullptr;
    // The form caption stays when the window is shown (else the report
    // caption of the model name replaces it).
    bool keepFormCaption = false;
    // The PDF save dialog has the HTML dialog's title too.
    bool pdfHtmlTitle = false;
    // Once the report is built every sheet gets the common tab label, in
    // this Chinese form, and columns wide enough for its texts.
    SheetLabelForm sheetLabels = SheetLabelForm::Spaced;
};

} // namespace qv::reports
