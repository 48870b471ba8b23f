#pragma once
// The frame the QV4750 monitoring and simulation detail windows share: the
// tool bar (report, save, print, back), the settings grid, the message box with
// its context menu and the statistics group. Each window names the controls as
// its form does and fills them in FormShow.
#include "capture_render.h"

#include <QDialog>
#include <QStringList>

#include <span>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QTextEdit;
class QToolButton;

struct CaptureFormNames {
    const char* report;
    const char* save;
    const char* saveCaption;
    const char* print;
    const char* exit;
    const char* settingsGroup;
    std::span<const char* const> slotLabels; // reading order
    const char* boxGroup;
    const char* box;
    const char* popup;
    QSize client;
};

class TCaptureDetailWindow : public QDialog {
    Q_OBJECT
  public:
    ~TCaptureDetailWindow() override;

    QToolButton* reportButton;
    QToolButton* saveButton;
    QToolButton* printButton;
    QToolButton* exitButton;
    QGroupBox* settingsGroup;
    std::vector<QLabel*> settingLabels;
    QWidget* messagePanel; // the area below the settings group
    QGroupBox* boxGroup;
    QTextEdit* box;
    QGroupBox* gbxbw;
    QLabel* Label39;
    QLabel* txtr_total_r_msgs;
    QLabel* Label45;
    QLabel* txtr_error_msgs;
    QLabel* Label47;
    QLabel* txtr_msg_error_rate;
    QLabel* lblr_invalid_mags;
    QMenu* popup;
    QAction* menuSave;
    QAction* menuSelectAll;
    QAction* menuCopy;
    QAction* menuPrint;

    // Fills the window from the current record; runs when it is first shown.
    virtual void FormShow() = 0;
    // Closes on Esc (27).
    void FormKeyPress(int key);

  protected:
    TCaptureDetailWindow(const CaptureFormNames& names, QWidget* parent);
    void showEvent(QShowEvent* event) override;

    // Message group, box and statistics group positions in the message area
    // (the statistics group stays where it is for a negative top).
    void placeMessageArea(int boxTop, int boxHeight, int editTop, int editHeight, int statsTop);
    // The settings grid's labels emptied, and filled in reading order.
    void ClearSettingTexts();
    void setSettingTexts(const QStringList& texts);
    // The box shows the rendered capture with its frame markers coloured and
    // then its verdicts in the program's language.
    void showRendered(const std::string& rendered);
    void colourMarkers(const std::string& protocol, const std::string& rendered);
    // The proposed name is the view's model prefix and the record number.
    void saveBox(std::string_view view);
    void printBox();
    void copyBox();
    void selectAllBox();
    void runReport();

    // The shared progress window's bar (when there is one).
    static void setBar(int position);
    static qv::tc::RenderProgress progress();

  private:
    bool shown_ = false;
};

// The settings grid's labels and the statistics labels hold plain text.
QLabel* CaptureValueLabel(QWidget* parent, const char* name);
