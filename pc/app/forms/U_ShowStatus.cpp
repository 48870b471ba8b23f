/*
 * A frameless, fixed-size dialog showing a red caption over a 0..100 bar. It is centred on the
 * primary screen's free area each time it is shown. The global pointer names the one window in use
 * and is cleared only by that window's destructor. StepProgress reads the pointer on every step,
 * so it stops as soon as the window is gone.
 */
#include "U_ShowStatus.h"

#include "clock.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TShowStatusFrm* ShowStatusFrm = nullptr;

TShowStatusFrm::TShowStatusFrm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setFixedSize(294, 28);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Label1 = new QLabel(this);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    ProgressBar->setValue(0);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar);
    retranslateUi();
}

void TShowStatusFrm::retranslateUi()
{
    Label1->setText(tr("Пожалуйста подождите- - - - - -"));
}

void TShowStatusFrm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

TShowStatusFrm::~TShowStatusFrm()
{
    // Destroying any other instance leaves the pointer alone; only the window it names clears it.
    if (ShowStatusFrm == this)
        ShowStatusFrm = nullptr;
}

void TShowStatusFrm::showEvent(QShowEvent* event)
{
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void StepProgress(int target)
{
    if (!ShowStatusFrm)
        return;
    QProgressBar* bar = ShowStatusFrm->ProgressBar;
    const int last = qMin(target, bar->maximum());
    // A reset bar (value below its minimum) counts as standing at its minimum.
    for (int pos = qMax(bar->value(), bar->minimum()) + 1; pos <= last; ++pos) {
        bar->setValue(pos);
        qv::clock().sleepFor(std::chrono::milliseconds(1));
        // Running events repaints the bar, but it can also destroy the window, so the pointer is
        // checked again after each step.
        QApplication::processEvents();
        if (!ShowStatusFrm) // the program may be ending
            return;
    }
}
