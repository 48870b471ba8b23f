#pragma once
// The detail windows that the record browser opens, keyed by class name
// ("TDetail_QV4830_TERMINALFrm"). The program's table is one list of rows in
// detail_windows.cpp, one row per window; tests build a registry of their own
// with recording fakes.
#include <QString>

#include <functional>
#include <map>

class QDialog;
class QWidget;

// Makes the window with the owner, ready to be shown modally; the caller frees it.
using DetailWindowFactory = std::function<QDialog*(QWidget* owner)>;
// The window that lives for the whole run (null while there is none).
using ResidentDetailWindow = std::function<QDialog*()>;

class TDetailWindowRegistry {
  public:
    void set(const QString& className, DetailWindowFactory factory);
    // A window made once at start-up: shown modally for each record, never freed here.
    void setResident(const QString& className, ResidentDetailWindow window);
    bool has(const QString& className) const;
    // Creates the window, shows it modally and frees it when it closes (a
    // resident window is only shown). False, and nothing shown, when the
    // class has no window yet.
    bool open(const QString& className, QWidget* owner) const;

  private:
    std::map<QString, DetailWindowFactory> factories_;
    std::map<QString, ResidentDetailWindow> residents_;
};

// The program's detail windows.
TDetailWindowRegistry ProgramDetailWindows();
