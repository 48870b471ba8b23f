/*
 * Frameless progress window that advances a 0..70 bar once per 500 ms tick of a ClockTimer, 70 ×
 * 500 ms = 35 s, and then closes itself. Each show centres it on the owner's top-level window,
 * resets the bar and starts the timer. WA_DeleteOnClose makes that close delete the window.
 */
#include "u_WaitingFrm.h"

#include "clock_timer.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TWaitingFrm::TWaitingFrm(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(460, 42);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(2);
    Label1 = new QLabel(tr("等待仪表写入配置，大概需要35秒，请稍候- - - - - -"), this);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setRange(0, 70); // 70 ticks of 500 ms
    ProgressBar->setTextVisible(false);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar);
    Timer1 = new ClockTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &ClockTimer::timeout, this, &TWaitingFrm::Timer1Timer);
}

void TWaitingFrm::showEvent(QShowEvent* event)
{
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    // The bar is reset on every show, so showing the window again starts the count from zero.
    ProgressBar->setValue(0);
    Timer1->start();
    QDialog::showEvent(event);
}

void TWaitingFrm::Timer1Timer()
{
    // The bar is incremented first and then compared with >=, so the 70th tick stops the timer
    // before close deletes the window.
    ProgressBar->setValue(ProgressBar->value() + 1);
    if (ProgressBar->value() >= ProgressBar->maximum()) {
        Timer1->stop();
        close();
    }
}
