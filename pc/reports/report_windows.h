#pragma once
// The report windows: a workbook under a toolbar, the report of the
// current record built into it when the window is shown. One window body
// (its differences in report_window_style.h); the classes differ in
// captions, the order of two buttons, the import button and the reports they
// run.
#include "report_commands.h"
#include "report_dispatch.h"

#include <QDialog>

#include <functional>
#include <map>
#include <memory>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

namespace qv::wb {
class TCellView;
}

namespace qv::reports {

class TFunctionReport;
class TReport;
struct TReportWindowStyle;

class TReportWindow : public QDialog, private TReportSurface {
    Q_OBJECT
  public:
    ~TReportWindow() override;

    ReportWindowKind Kind() const;
    wb::TCellView* CellView() const { return cellView_; }
    TCell& Cell();
    TReportCommands& Commands() { return *commands_; }

    // Model name, one more blank for the windows that put it, " Тест", " Отчет".
    static QString ReportCaption(const QString& modelName, bool extraBlank);

    // Replaces the file dialogs (tests): `save` tells the save dialogs from
    // the open dialog; the answer is the chosen path, empty for cancel.
    using FileChooser =
        std::function<QString(const TFileDialogSpec& spec, const QString& proposed, bool save)>;
    void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

    QWidget* plfsk;
    QWidget* ControlBar1;
    QToolBar* ToolBar1;
    QToolButton* btnprint;
    QToolButton* btnpreview;
    QToolButton* btnset;
    QToolButton* btnsave;
    QToolButton* btnopen;
    QToolButton* btnoutput;
    QToolButton* btnExit;
    QMenu* menuoutput;
    QAction* NoTextFile;
    QAction* NoExcel;
    QAction* NHTML;
    QAction* PdfItem; // PDF1 or PDFP1
    // The import button and its menu; nullptr in windows without one.
    QToolButton* btninput = nullptr;
    QMenu* menuinput = nullptr;
    QAction* NExcel = nullptr;
    QAction* NTextFile = nullptr;

  public slots:
    void done(int result) override;

  protected:
    TReportWindow(const TReportWindowStyle& style, const TReportCatalog& catalog, QWidget* parent);

    // Builds the report of the current record (on show).
    virtual void BuildReport() = 0;
    // Frees the report objects (on close).
    virtual void FreeReports() = 0;

    // The caption the window takes when it is shown: the form caption for a
    // style that keeps it, else the report caption of the model name.
    virtual QString ShownCaption() const;
    // The name the save dialog proposes (model name + "_" + record number).
    QString ProposedSaveName() const override;

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

    const TReportWindowStyle& Style() const { return style_; }
    const TReportCatalog& catalog_;

  private:
    void retranslateUi();
    QString ChooseSaveFile(const TFileDialogSpec& spec, const QString& proposedName) override;
    QString ChooseOpenFile(const TFileDialogSpec& spec) override;
    void PrintSheet(int withDialog, int sheet) override;
    void PreviewSheet(int withDialog, int sheet) override;
    void PageSetupDialog() override;
    void ExportTextDialog() override;
    void ExportExcelDialog() override;

    const TReportWindowStyle& style_;
    wb::TCellView* cellView_;
    std::unique_ptr<TReportCommands> commands_;
    FileChooser chooser_;
};

// The QV4810, QV4820 and QV4830 windows: an E1 page builder chosen by the
// record's function name.
class TE1ReportWindow : public TReportWindow {
    Q_OBJECT
  public:
    ~TE1ReportWindow() override;

    // The jitter and level pages: a new TDetailReport run with the record's
    // machine type and function code.
    void BuildJitterLevelPages();

  protected:
    using TReportWindow::TReportWindow;
    void BuildReport() override;
    void FreeReports() override;

  private:
    void BuildPages(E1Builder builder);

    std::map<E1Builder, std::unique_ptr<TReport>> builders_;
    std::unique_ptr<TFunctionReport> detailReport_;
};

class Tfrm_4810_report : public TE1ReportWindow {
    Q_OBJECT
  public:
    explicit Tfrm_4810_report(const TReportCatalog& catalog = ProgramReportCatalog(),
                              QWidget* parent = nullptr);
};

class Tfrm_4820_report : public TE1ReportWindow {
    Q_OBJECT
  public:
    explicit Tfrm_4820_report(const TReportCatalog& catalog = ProgramReportCatalog(),
                              QWidget* parent = nullptr);
};

class Tfrm_4830_report : public TE1ReportWindow {
    Q_OBJECT
  public:
    explicit Tfrm_4830_report(const TReportCatalog& catalog = ProgramReportCatalog(),
                              QWidget* parent = nullptr);

  protected:
    // Also deletes the pulse and level pictures the detail windows left.
    void FreeReports() override;
};

// The QV4730 and QV4720 windows: one ADSL report.
class TAdslReportWindow : public TReportWindow {
    Q_OBJECT
  public:
    ~TAdslReportWindow() override;

  protected:
    using TReportWindow::TReportWindow;
    void BuildReport() override;
    void FreeReports() override;
    virtual const SheetReportFactory& Factory() const = 0;
    virtual int FunctionCode() const = 0;

  private:
    std::unique_ptr<TFunctionReport> report_;
};

class Tfrm_4730_report : public TAdslReportWindow {
    Q_OBJECT
  public:
    explicit Tfrm_4730_report(const TReportCatalog& catalog = ProgramReportCatalog(),
                              QWidget* parent = nullptr);

  protected:
    const SheetReportFactory& Factory() const override;
    int FunctionCode() const override;
};

class Tfrm_4720_report : public TAdslReportWindow {
    Q_OBJECT
  public:
    explicit Tfrm_4720_report(const TReportCatalog& catalog = ProgramReportCatalog(),
                              QWidget* parent = nullptr);

  protected:
    const SheetReportFactory& Factory() const override;
    int FunctionCode() const override;
};

// The generic window: the report class by machine type, run with the test
// code of the record. A code without a class (or whose class is not in the
// program yet) shows one empty sheet. A run that fails shows its reason and
// keeps the pages made so far; the progress window is closed and the
// pictures left for the report are deleted however it ends.
class Tfrm_report : public TReportWindow {
    Q_OBJECT
  public:
    explicit Tfrm_report(const TReportCatalog& catalog = ProgramReportCatalog(), QWidget* parent = nullptr);
    ~Tfrm_report() override;

    virtual void RunReport();
    virtual std::unique_ptr<TFunctionReport> CreateReport();
    virtual int TestCode();

  protected:
    void BuildReport() override { RunReport(); }
    void FreeReports() override;

  private:
    std::unique_ptr<TFunctionReport> report_;
};

// A new window of the kind (nullptr for None).
std::unique_ptr<TReportWindow> CreateReportWindow(ReportWindowKind kind,
                                                  const TReportCatalog& catalog = ProgramReportCatalog());

} // namespace qv::reports

using qv::reports::Tfrm_4720_report;
using qv::reports::Tfrm_4730_report;
using qv::reports::Tfrm_4810_report;
using qv::reports::Tfrm_4820_report;
using qv::reports::Tfrm_4830_report;
using qv::reports::Tfrm_report;
