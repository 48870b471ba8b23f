#pragma once
// CSystemSetInfoDlg (template 274): "Информация о приборе", three read-only
// rows: the serial number from the serial-number file, the software version
// and the platform version.
#include "hh_dialog.h"

#include <QByteArray>
#include <QString>

class HhListCtrl;

class CSystemSetInfoDlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 274;
    static constexpr int kListId = 1206;
    static constexpr int kRowHeight = 25;

    explicit CSystemSetInfoDlg(QWidget* parent = nullptr);

    // The serial number of the serial-number file beside the program, read
    // without opening it for writing: at most 12 bytes after the prefix,
    // Windows-1251, cut at a zero byte, trailing white space removed. What
    // could be read, or empty.
    static QString ReadSerialNumber();
    static QString SerialNumberFromBytes(const QByteArray& bytes);

    HhListCtrl* List() const { return list_; }

  protected:
    bool OnInitDialog() override;

  private:
    HhListCtrl* list_;
};
