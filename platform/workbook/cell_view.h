#pragma once
// The report workbook on a window: the current sheet with sheet tabs below,
// typed text into cells of style code 0-4, a drop list where a cell has one;
// printing, preview, page set-up and the export dialogs.
#include "cell_model.h"

#include <QWidget>

#include <functional>
#include <memory>

class QPrinter;
class QScrollArea;
class QTabBar;

namespace qv::wb {

class SheetCanvas;

class TCellView : public QWidget {
    Q_OBJECT
  public:
    explicit TCellView(QWidget* parent = nullptr);
    ~TCellView() override;

    TCell& cell() { return *model_; }
    const TCell& cell() const { return *model_; }

    // Opens the editor of a cell of the current sheet (a line edit, or a
    // combo box for a drop-list cell); nullptr for a read-only cell.
    QWidget* editCell(int col, int row);
    QWidget* editor() const { return editor_; }

    // The printer keeps the page set-up between prints.
    QPrinter& printer();
    // With first argument 1 the print dialog is shown first.
    void PrintSheet(int withDialog, int sheet);
    void PreviewSheet(int, int sheet);
    void PageSetupDialog();
    void ExportTextDialog();
    void ExportExcelDialog();

    // Asks for the file to export to (caption, filter); tests replace it.
    using FileChooser = std::function<QString(const QString& caption, const QString& filter)>;
    void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    friend class SheetCanvas;
    void retranslateUi();
    void syncTabs();
    void commitEdit();
    void closeEditor();
    void exportWith(const QString& caption, const QString& filter, int (TCell::*exporter)(const QString&));

    TCell* model_;
    QScrollArea* scroll_;
    SheetCanvas* canvas_;
    QTabBar* tabs_;
    QWidget* editor_ = nullptr;
    int editCol_ = -1, editRow_ = -1, editSheet_ = -1;
    std::unique_ptr<QPrinter> printer_;
    FileChooser chooser_;
};

} // namespace qv::wb

using qv::wb::TCellView;
