/*
 * Builds the report windows: one QDialog of toolbar, export menu and cell view, whose names,
 * captions and button order come from a per-window style and whose buttons forward to
 * TReportCommands. A show the program asks for sets the caption, builds the report from the
 * catalog's factories, labels and fits the sheets and refreshes the view; done() frees the
 * reports. E1 windows pick a page builder or the jitter-and-level report by function name, ADSL
 * windows run one sheet report with their own function code, and the generic window runs the class
 * chosen for the machine type. CreateReportWindow maps each kind to its class.
 */
#include "report_windows.h"

#include "report_window_style.h"

#include "DataFunc.h"
#include "cell_view.h"
#include "e1_report.h"
#include "picture_folder.h"
#include "report_progress.h"
#include "report_sheets.h"
#include "report_texts.h"
#include "sheet_report.h"
#include "u_display_records.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <exception>

namespace qv::reports {

namespace {

constexpr const char* kContext = "TReportWindow";

// Looks texts up in the TReportWindow context, the same context every QT_TRANSLATE_NOOP below is
// marked with, so marking and lookup match.
QString T(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

} // namespace

// Positional fields in Captions order: print, preview, page setup, save, open, export, back, then
// the text, Excel, HTML and PDF menu items.
const Captions kRussianCaptions{
    QT_TRANSLATE_NOOP("TReportWindow", "Печать"),
    QT_TRANSLATE_NOOP("TReportWindow", "Предварительный просмотр"),
    QT_TRANSLATE_NOOP("TReportWindow", "Настройки страницы"),
    QT_TRANSLATE_NOOP("TReportWindow", "Сохранить"),
    QT_TRANSLATE_NOOP("TReportWindow", "Открыть"),
    QT_TRANSLATE_NOOP("TReportWindow", "Экспорт файла"),
    QT_TRANSLATE_NOOP("TReportWindow", "Назад"),
    QT_TRANSLATE_NOOP("TReportWindow", "Текстовые файлы"),
    QT_TRANSLATE_NOOP("TReportWindow", "Файлы Excel"),
    QT_TRANSLATE_NOOP("TReportWindow", "HTML-файлы"),
    QT_TRANSLATE_NOOP("TReportWindow", "PDF Файлы"),
};
// Same field order as kRussianCaptions; each &-letter becomes the mnemonic of its button or menu
// item.
const Captions kChineseCaptions{
    QT_TRANSLATE_NOOP("TReportWindow", "打印(&P)"),      QT_TRANSLATE_NOOP("TReportWindow", "打印预览(&V)"),
    QT_TRANSLATE_NOOP("TReportWindow", "页面设置(&G)"),  QT_TRANSLATE_NOOP("TReportWindow", "保存(&S)"),
    QT_TRANSLATE_NOOP("TReportWindow", "打开(&O)"),      QT_TRANSLATE_NOOP("TReportWindow", "导出文件(&T)"),
    QT_TRANSLATE_NOOP("TReportWindow", "返回(&E)"),      QT_TRANSLATE_NOOP("TReportWindow", "文本文件(&T)"),
    QT_TRANSLATE_NOOP("TReportWindow", "Excel文件(&E)"), QT_TRANSLATE_NOOP("TReportWindow", "HTML文件(&H)"),
    QT_TRANSLATE_NOOP("TReportWindow", "PDF文件(&P)"),
};
// Excel item text of the generic window only; the other styles use their caption set's excel text.
constexpr const char* kGenericExcel = QT_TRANSLATE_NOOP("TReportWindow", "Excel 文件(&E)");
constexpr const char* kHtmlTitle = QT_TRANSLATE_NOOP("TReportWindow", "输出HTML文件");

// Read only through a style's importCaptions pointer; the constructor builds btninput and its menu
// only when that pointer is set.
const ImportCaptions kChineseImportCaptions{
    QT_TRANSLATE_NOOP("TReportWindow", "输入文件"),
    QT_TRANSLATE_NOOP("TReportWindow", "Excel文件(&E)"),
    QT_TRANSLATE_NOOP("TReportWindow", "文本文件(&T)"),
};

namespace {

// Positional: kind, class name, form caption, cell name, extraBlank, captions, Excel caption,
// openBeforeSave, PDF item name, save-dialog name, htmlTitle. The members after that keep their
// defaults, so no style here has an import button or keeps its form caption.
const TReportWindowStyle kGenericStyle{ReportWindowKind::Generic,
                                       "Tfrm_report",
                                       QT_TRANSLATE_NOOP("TReportWindow", "报表"),
                                       "clReport",
                                       false,
                                       kChineseCaptions,
                                       kGenericExcel,
                                       true,
                                       "PDF1",
                                       "dlgSaveToFile",
                                       false};
// The E1 and ADSL styles order Save before Open and set htmlTitle, unlike the generic one.
const TReportWindowStyle k4810Style{ReportWindowKind::QV4810,
                                    "Tfrm_4810_report",
                                    QT_TRANSLATE_NOOP("TReportWindow", "QV4810报表"),
                                    "cell_4810",
                                    true,
                                    kChineseCaptions,
                                    kChineseCaptions.excel,
                                    false,
                                    "PDFP1",
                                    "SaveDialog_report",
                                    true};
const TReportWindowStyle k4820Style{ReportWindowKind::QV4820,
                                    "Tfrm_4820_report",
                                    QT_TRANSLATE_NOOP("TReportWindow", "QV4820报表"),
                                    "cell_4820",
                                    true,
                                    kChineseCaptions,
                                    kChineseCaptions.excel,
                                    false,
                                    "PDFP1",
                                    "SaveDialog1",
                                    true};
// The only style here with the Russian captions.
const TReportWindowStyle k4830Style{ReportWindowKind::QV4830,
                                    "Tfrm_4830_report",
                                    QT_TRANSLATE_NOOP("TReportWindow", "QV4830 报表"),
                                    "cell_4830",
                                    true,
                                    kRussianCaptions,
                                    kRussianCaptions.excel,
                                    false,
                                    "PDFP1",
                                    "SaveDialog1",
                                    true};
const TReportWindowStyle k4730Style{ReportWindowKind::QV4730,
                                    "Tfrm_4730_report",
                                    QT_TRANSLATE_NOOP("TReportWindow", "QV4730 报表"),
                                    "cell_4730",
                                    true,
                                    kChineseCaptions,
                                    kChineseCaptions.excel,
                                    false,
                                    "PDF1",
                                    "SaveDialog1",
                                    true};
// Besides its names, differs from QV4730 in having no extra blank and in its PDF item name
// "PDFP1".
const TReportWindowStyle k4720Style{ReportWindowKind::QV4720,
                                    "Tfrm_4720_report",
                                    QT_TRANSLATE_NOOP("TReportWindow", "QV4720 报表"),
                                    "cell_4720",
                                    false,
                                    kChineseCaptions,
                                    kChineseCaptions.excel,
                                    false,
                                    "PDFP1",
                                    "SaveDialog1",
                                    true};

// The button is only parented here; the constructor adds the buttons to the toolbar afterwards,
// which is where the style's order is applied.
QToolButton* toolButton(QWidget* parent, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

void addSeparator(QToolBar* bar, const char* name)
{
    bar->addSeparator()->setObjectName(QString::fromLatin1(name));
}

// Deletes the file when it is there.
void removeIfPresent(const QString& path)
{
    if (!path.isEmpty() && QFile::exists(path))
        QFile::remove(path);
}

} // namespace

TReportWindow::TReportWindow(const TReportWindowStyle& style, const TReportCatalog& catalog, QWidget* parent)
    : QDialog(parent), catalog_(catalog), style_(style)
{
    // Drops the class name's first letter: "Tfrm_4810_report" becomes "frm_4810_report".
    setObjectName(QString::fromLatin1(style.className).mid(1));
    resize(800, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Widget tree: dialog, plfsk, then ControlBar1 holding ToolBar1, with the cell view below it
    // at stretch 1 so it takes all extra height.
    plfsk = new QWidget(this);
    plfsk->setObjectName(QStringLiteral("plfsk"));
    layout->addWidget(plfsk);
    auto* panel = new QVBoxLayout(plfsk);
    panel->setContentsMargins(0, 0, 0, 0);
    ControlBar1 = new QWidget(plfsk);
    ControlBar1->setObjectName(QStringLiteral("ControlBar1"));
    auto* bar = new QVBoxLayout(ControlBar1);
    bar->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(ControlBar1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    bar->addWidget(ToolBar1);
    panel->addWidget(ControlBar1);
    cellView_ = new wb::TCellView(plfsk);
    cellView_->setObjectName(QString::fromLatin1(style.cellName));
    panel->addWidget(cellView_, 1);

    btnprint = toolButton(ToolBar1, "btnprint");
    btnpreview = toolButton(ToolBar1, "btnpreview");
    btnset = toolButton(ToolBar1, "btnset");
    btnsave = toolButton(ToolBar1, "btnsave");
    btnopen = toolButton(ToolBar1, "btnopen");
    btnoutput = toolButton(ToolBar1, "btnoutput");
    btnExit = toolButton(ToolBar1, "btnExit");

    // Parented to the dialog, not the toolbar; btnoutput's arrow opens it, while a plain click
    // runs the Excel export wired below.
    menuoutput = new QMenu(this);
    menuoutput->setObjectName(QStringLiteral("menuoutput"));
    NoTextFile = menuoutput->addAction(QString());
    NoTextFile->setObjectName(QStringLiteral("NoTextFile"));
    NoExcel = menuoutput->addAction(QString());
    NoExcel->setObjectName(QStringLiteral("NoExcel"));
    NHTML = menuoutput->addAction(QString());
    NHTML->setObjectName(QStringLiteral("NHTML"));
    PdfItem = menuoutput->addAction(QString());
    PdfItem->setObjectName(QString::fromLatin1(style.pdfItemName));
    btnoutput->setMenu(menuoutput);
    btnoutput->setPopupMode(QToolButton::MenuButtonPopup);
    // Without import captions btninput is never made here, and the checks on btninput further down
    // skip its toolbar slot and connections.
    if (style.importCaptions) {
        btninput = toolButton(ToolBar1, "btninput");
        menuinput = new QMenu(this);
        menuinput->setObjectName(QStringLiteral("menuinput"));
        NExcel = menuinput->addAction(QString());
        NExcel->setObjectName(QStringLiteral("NExcel"));
        NTextFile = menuinput->addAction(QString());
        NTextFile->setObjectName(QStringLiteral("NTextFile"));
        btninput->setMenu(menuinput);
        btninput->setPopupMode(QToolButton::MenuButtonPopup);
    }

    ToolBar1->addWidget(btnprint);
    ToolBar1->addWidget(btnpreview);
    addSeparator(ToolBar1, "ToolButton2");
    ToolBar1->addWidget(btnset);
    addSeparator(ToolBar1, "ToolButton3");
    // openBeforeSave (generic window) puts Open first; the other styles put Save first.
    ToolBar1->addWidget(style.openBeforeSave ? btnopen : btnsave);
    ToolBar1->addWidget(style.openBeforeSave ? btnsave : btnopen);
    addSeparator(ToolBar1, "ToolButton5");
    ToolBar1->addWidget(btnoutput);
    if (btninput)
        ToolBar1->addWidget(btninput);
    addSeparator(ToolBar1, "ToolButton6");
    ToolBar1->addWidget(btnExit);

    // The window passes itself as the TReportSurface that TReportCommands calls for file dialogs,
    // printing and exports, while the commands act on the cell view's cell.
    TReportSurface& surface = *this;
    commands_ = std::make_unique<TReportCommands>(cellView_->cell(), surface,
                                                  style.htmlTitle ? T(kHtmlTitle) : QString());
    commands_->SetPdfHtmlTitle(style.pdfHtmlTitle);
    // The lambdas capture the raw pointer owned by commands_, with this as each connection's
    // context object.
    TReportCommands* c = commands_.get();
    connect(btnprint, &QToolButton::clicked, this, [c] { c->btnprintClick(); });
    connect(btnpreview, &QToolButton::clicked, this, [c] { c->btnpreviewClick(); });
    connect(btnset, &QToolButton::clicked, this, [c] { c->btnsetClick(); });
    connect(btnsave, &QToolButton::clicked, this, [c] { c->btnsaveClick(); });
    connect(btnopen, &QToolButton::clicked, this, [c] { c->btnopenClick(); });
    // A click on the button itself runs the same Excel export as the NoExcel item.
    connect(btnoutput, &QToolButton::clicked, this, [c] { c->NoExcelClick(); });
    // Closing a visible dialog rejects it, so Back ends in done() and the reports are freed.
    connect(btnExit, &QToolButton::clicked, this, &QDialog::close);
    connect(NoTextFile, &QAction::triggered, this, [c] { c->NoTextFileClick(); });
    connect(NoExcel, &QAction::triggered, this, [c] { c->NoExcelClick(); });
    connect(NHTML, &QAction::triggered, this, [c] { c->NHTMLClick(); });
    connect(PdfItem, &QAction::triggered, this, [c] { c->PdfClick(); });
    if (btninput) {
        connect(btninput, &QToolButton::clicked, this, [c] { c->btninputClick(); });
        connect(NExcel, &QAction::triggered, this, [c] { c->NExcelClick(); });
        connect(NTextFile, &QAction::triggered, this, [c] { c->NTextFileClick(); });
    }

    // Fills the title and every caption once; changeEvent runs it again on a language change.
    retranslateUi();
}

TReportWindow::~TReportWindow() = default;

ReportWindowKind TReportWindow::Kind() const
{
    return style_.kind;
}

TCell& TReportWindow::Cell()
{
    return cellView_->cell();
}

// Example with extraBlank: model "QV4810" gives "QV4810 " + " Тест" + " Отчет" as translated,
// which puts two spaces before the test word.
QString TReportWindow::ReportCaption(const QString& modelName, bool extraBlank)
{
    return modelName + (extraBlank ? QStringLiteral(" ") : QString()) + ReportText(text::kTest) +
           ReportText(text::kReport);
}

void TReportWindow::retranslateUi()
{
    // After show the title is the report caption set in showEvent, so a language change must not
    // put the form caption back.
    if (!isVisible())
        setWindowTitle(T(style_.formCaption));
    const Captions& c = style_.captions;
    btnprint->setText(T(c.print));
    btnpreview->setText(T(c.preview));
    btnset->setText(T(c.setup));
    btnsave->setText(T(c.save));
    btnopen->setText(T(c.open));
    btnoutput->setText(T(c.output));
    btnExit->setText(T(c.exit));
    NoTextFile->setText(T(c.text));
    // Taken from the style rather than the caption set, so the generic window can use its own
    // Excel text.
    NoExcel->setText(T(style_.excelCaption));
    NHTML->setText(T(c.html));
    PdfItem->setText(T(c.pdf));
    if (const ImportCaptions* i = style_.importCaptions) {
        btninput->setText(T(i->input));
        NExcel->setText(T(i->excel));
        NTextFile->setText(T(i->text));
    }
}

// No style in this file sets keepFormCaption, so each window shows the model-name caption once
// visible.
QString TReportWindow::ShownCaption() const
{
    return style_.keepFormCaption ? T(style_.formCaption)
                                  : ReportCaption(TPublicInfo.model_name, style_.extraBlank);
}

QString TReportWindow::ProposedSaveName() const
{
    return TReportSurface::ProposedSaveName();
}

void TReportWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TReportWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window; only a
    // show the program asks for, as exec does, rebuilds the report.
    if (event->spontaneous())
        return;
    // Order: caption, report, then tab labels and column widths over whatever sheets the report
    // made, then one view refresh.
    setWindowTitle(ShownCaption());
    BuildReport();
    FinishReportSheets(cellView_->cell(), style_.sheetLabels);
    cellView_->cell().RefreshView();
}

void TReportWindow::done(int result)
{
    // accept, reject and close all end here, so the reports are freed before the dialog finishes.
    FreeReports();
    QDialog::done(result);
}

QString TReportWindow::ChooseSaveFile(const TFileDialogSpec& spec, const QString& proposedName)
{
    // A chooser set on the window replaces the dialog; its third argument says save (true) or open
    // (false).
    if (chooser_)
        return chooser_(spec, proposedName, true);
    QFileDialog dialog(this, spec.title, QString(), QtFileFilter(spec.filter));
    // Named from the style, e.g. "SaveDialog1"; an empty string back means cancelled or nothing
    // selected.
    dialog.setObjectName(QString::fromLatin1(style_.saveDialogName));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString TReportWindow::ChooseOpenFile(const TFileDialogSpec& spec)
{
    if (chooser_)
        return chooser_(spec, {}, false);
    return QFileDialog::getOpenFileName(this, spec.title, QString(), QtFileFilter(spec.filter));
}

void TReportWindow::PrintSheet(int withDialog, int sheet)
{
    // This and the four surface calls below forward to the cell view unchanged.
    cellView_->PrintSheet(withDialog, sheet);
}

void TReportWindow::PreviewSheet(int withDialog, int sheet)
{
    cellView_->PreviewSheet(withDialog, sheet);
}

void TReportWindow::PageSetupDialog()
{
    cellView_->PageSetupDialog();
}

void TReportWindow::ExportTextDialog()
{
    cellView_->ExportTextDialog();
}

void TReportWindow::ExportExcelDialog()
{
    cellView_->ExportExcelDialog();
}

// E1 windows.

TE1ReportWindow::~TE1ReportWindow() = default;

void TE1ReportWindow::BuildReport()
{
    // The record's function name (TSetInfo.function_type) is matched within this window's code
    // order; None builds nothing and the control stays as it is.
    const E1Builder builder = E1BuilderFor(Kind(), TSetInfo.function_type);
    if (builder == E1Builder::None)
        return;
    if (builder == E1Builder::JitterLevel)
        BuildJitterLevelPages();
    else
        BuildPages(builder);
}

void TE1ReportWindow::BuildPages(E1Builder builder)
{
    // builders_ holds one builder per kind until FreeReports, so a repeated build reuses it; the
    // reference lets the factory fill the map slot in place.
    std::unique_ptr<TReport>& report = builders_[builder];
    if (!report) {
        // A null slot from either step stays in builders_ and is retried on the next build.
        const PageBuilderFactory factory = catalog_.e1Builder ? catalog_.e1Builder(Kind(), builder) : nullptr;
        if (!factory)
            return;
        report = factory(&Cell());
        if (!report)
            return;
    }
    // Clears the old sheets before laying new ones with E1BuilderColumns columns, 7 for the
    // terminal builder and 9 otherwise.
    report->ResetSheets();
    report->NewSheets(E1BuilderColumns(builder), 40, 0, 0);
    report->FillPages();
    // First sheet, last sheet and total: 3 sheets gives PageFooters(0, 2, 3).
    report->PageFooters(0, report->SheetCount - 1, report->SheetCount);
    Cell().SetCurrentSheet(0);
    Cell().SelectCell(1, 39);
}

void TE1ReportWindow::BuildJitterLevelPages()
{
    // The old report is dropped first, so a missing factory leaves none behind.
    detailReport_.reset();
    if (!catalog_.jitterLevel)
        return;
    detailReport_ = catalog_.jitterLevel(&Cell());
    if (detailReport_)
        detailReport_->Run(TPublicInfo.machine_type, static_cast<std::int32_t>(TSetInfo.function_type_code));
}

void TE1ReportWindow::FreeReports()
{
    builders_.clear();
    detailReport_.reset();
}

Tfrm_4810_report::Tfrm_4810_report(const TReportCatalog& catalog, QWidget* parent)
    : TE1ReportWindow(k4810Style, catalog, parent)
{
}

Tfrm_4820_report::Tfrm_4820_report(const TReportCatalog& catalog, QWidget* parent)
    : TE1ReportWindow(k4820Style, catalog, parent)
{
}

Tfrm_4830_report::Tfrm_4830_report(const TReportCatalog& catalog, QWidget* parent)
    : TE1ReportWindow(k4830Style, catalog, parent)
{
}

void Tfrm_4830_report::FreeReports()
{
    // Deletes the pulse and level graph files named in the global records, when present, before
    // the base class frees the reports.
    removeIfPresent(TJITTER_PULSE.pulse_graph_file);
    removeIfPresent(TLevel.level_graph_file);
    TE1ReportWindow::FreeReports();
}

// ADSL windows.

TAdslReportWindow::~TAdslReportWindow() = default;

void TAdslReportWindow::BuildReport()
{
    // The report is made once until FreeReports; a missing factory or a null report leaves the
    // control empty.
    if (!report_) {
        if (!Factory())
            return;
        report_ = Factory()(&Cell());
        if (!report_)
            return;
    }
    // Each window supplies its own function code: QV4730 from its setting record, QV4720 from its
    // result record.
    report_->Run(TPublicInfo.machine_type, FunctionCode());
}

void TAdslReportWindow::FreeReports()
{
    report_.reset();
}

Tfrm_4730_report::Tfrm_4730_report(const TReportCatalog& catalog, QWidget* parent)
    : TAdslReportWindow(k4730Style, catalog, parent)
{
}

// QV4730 reports through catalog_.adsl; QV4720 below reports through catalog_.adsl2z.
const SheetReportFactory& Tfrm_4730_report::Factory() const
{
    return catalog_.adsl;
}

int Tfrm_4730_report::FunctionCode() const
{
    return TQv4730_setinnfo.function_type_code;
}

Tfrm_4720_report::Tfrm_4720_report(const TReportCatalog& catalog, QWidget* parent)
    : TAdslReportWindow(k4720Style, catalog, parent)
{
}

const SheetReportFactory& Tfrm_4720_report::Factory() const
{
    return catalog_.adsl2z;
}

int Tfrm_4720_report::FunctionCode() const
{
    return TStr_4720_result.function_type_code;
}

// The generic window.

Tfrm_report::Tfrm_report(const TReportCatalog& catalog, QWidget* parent)
    : TReportWindow(kGenericStyle, catalog, parent)
{
}

Tfrm_report::~Tfrm_report() = default;

int Tfrm_report::TestCode()
{
    return GenericTestCode(TPublicInfo.machine_type);
}

std::unique_ptr<TFunctionReport> Tfrm_report::CreateReport()
{
    // No report for machine types outside the table, a missing catalog function or an empty
    // factory.
    const GenericReportClass reportClass = GenericReportClassFor(TPublicInfo.machine_type);
    if (reportClass == GenericReportClass::None || !catalog_.generic)
        return nullptr;
    const SheetReportFactory factory = catalog_.generic(reportClass);
    return factory ? factory(&Cell()) : nullptr;
}

void Tfrm_report::RunReport()
{
    // The test code is read before the old report is destroyed and the new one made, so the two
    // never exist at once.
    const int testCode = TestCode();
    report_.reset();
    report_ = CreateReport();
    if (!report_) {
        // No report layout for this record: one empty sheet.
        Cell().Clear();
    } else {
        try {
            // A std::exception from the run goes to a message box titled with the window title.
            report_->Run(TPublicInfo.machine_type, testCode);
        } catch (const std::exception& e) {
            // The pages made so far stay in the control.
            ShowMessageBox(QString::fromUtf8(e.what()), windowTitle(), 0x10);
        }
    }
    // This closes the progress window opened before the generic window, since ShowReportWindow
    // skips its own sweep for Generic; afterwards the detail windows' picture files are deleted.
    ReportProgress().Close();
    for (const QString& name : GenericPictureNames())
        removeIfPresent(DetailPicturePath(name));
}

void Tfrm_report::FreeReports()
{
    report_.reset();
}

std::unique_ptr<TReportWindow> CreateReportWindow(ReportWindowKind kind, const TReportCatalog& catalog)
{
    // None and the two telecontrol kinds fall through to nullptr, which ShowReportWindow treats as
    // nothing to show.
    switch (kind) {
    case ReportWindowKind::Generic:
        return std::make_unique<Tfrm_report>(catalog);
    case ReportWindowKind::QV4810:
        return std::make_unique<Tfrm_4810_report>(catalog);
    case ReportWindowKind::QV4820:
        return std::make_unique<Tfrm_4820_report>(catalog);
    case ReportWindowKind::QV4830:
        return std::make_unique<Tfrm_4830_report>(catalog);
    case ReportWindowKind::QV4730:
        return std::make_unique<Tfrm_4730_report>(catalog);
    case ReportWindowKind::QV4720:
        return std::make_unique<Tfrm_4720_report>(catalog);
    case ReportWindowKind::QV4760:
    case ReportWindowKind::QV4750:
        // The telecontrol windows live in their own library and are opened
        // through the detail windows' report hook.
    case ReportWindowKind::None:
        break;
    }
    return nullptr;
}

} // namespace qv::reports
