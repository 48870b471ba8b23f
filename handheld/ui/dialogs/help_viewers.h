#pragma once
// The two help viewers of the main dialog's Help button: on a board with a
// non-zero variant word the HTML viewer shows a page of the folder Help
// beside the program; on the standard board the text viewer shows the help
// text of the current module and device variant from the string table.
#include "text_box_dlg.h"

#include <QString>

class QTextBrowser;
class HelpBrowser;

// The page of a help index; kNoHelpPage for an index that has none.
QString GetHelpPage(int helpIndex);
inline constexpr const char* kNoHelpPage = "NoPage.htm";
// Every page GetHelpPage can name, in help-index order.
QStringList HelpPageNames();

// The string id of the help text of a help index on a device variant; 0 for
// an index outside 0-23 or one without a text.
int HelpTextId(int deviceVariant, int helpIndex);

// Copies each help page the folder homeDir/Help lacks from the program's
// resources; pages already there are kept. False with a reason when the
// folder or a page could not be written (the other pages are still copied).
bool InstallHelpPages(const QString& homeDir, QString* error = nullptr);

// The text help viewer.
class CViewHelpDlg : public TextBoxDlg {
  public:
    CViewHelpDlg(int deviceVariant, int helpIndex, QWidget* parent = nullptr);

    void FillHelpText();
    const QString& HelpText() const { return text_; }

  protected:
    bool OnInitDialog() override;

  private:
    int deviceVariant_;
    int helpIndex_;
    QString text_;
};

// The HTML help viewer: a browser over the pages of the folder Help, with
// "Назад" (the previous page), "Выход" and "Индекс" (the index page).
class CHTMLDlg : public HhDialog {
  public:
    explicit CHTMLDlg(QWidget* parent = nullptr);

    // The page of that file name in the folder Help beside the program.
    void SetPage(const QString& fileName);
    const QString& PagePath() const { return pagePath_; }
    // Shows the file at path; a missing file shows a short "not found" page.
    void Navigate(const QString& path);
    QTextBrowser* Browser() const;

    static constexpr int kTemplate = 536;
    static constexpr int kExitId = 1511;
    static constexpr int kBackId = 1512;
    static constexpr int kIndexId = 1513;
    static constexpr int kBrowserAreaId = 1514;
    static constexpr int kTitleId = 1515;

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    HelpBrowser* browser_ = nullptr;
    QString pagePath_;
};

// The folder Help beside the program, with a trailing separator.
QString HelpFolder();
