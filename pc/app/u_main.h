#pragma once
// The main window of QuorvanePro.
#include <QMainWindow>

class Tfrm_main : public QMainWindow {
    Q_OBJECT
public:
    explicit Tfrm_main(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

public:
    // Asks "Вы уверены в выходе из программы?"; true to close.
    bool FormCloseQuery();
    // Ends the links and closes the database.
    void FormClose();
};

extern Tfrm_main* frm_main;
