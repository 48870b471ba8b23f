#include "u_main.h"

#include "DataFunc.h"
#include "u_dm_comm.h"

#include <QCloseEvent>

Tfrm_main* frm_main = nullptr;

Tfrm_main::Tfrm_main(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("QuorvanePro "));
    resize(1024, 700);
}

bool Tfrm_main::FormCloseQuery()
{
    return ShowMessageBox(tr("Вы уверены в выходе из программы?"), tr("Подсказка"), 0x2021) == 1;
}

void Tfrm_main::FormClose()
{
    if (dm_comm)
        dm_comm->close();
}

void Tfrm_main::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}
