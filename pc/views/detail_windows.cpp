/*
 * Builds the program's registry of detail windows from one constant table that pairs each window
 * class name with a function creating its dialog. ProgramDetailWindows loads every row as a
 * factory and adds one resident entry that hands back the global QV4730 line-parameter dialog.
 * open checks residents before factories. A factory-made dialog is held by a unique_ptr, shown
 * with exec and destroyed when exec returns, while a resident dialog is only shown. Passing an
 * empty factory or resident to the setters removes that name.
 */
#include "detail_windows.h"

#include "DEvent_QV4830_Chart.h"
#include "Detail_QV4720_Lineparm.h"
#include "Detail_QV4730_LineBERT.h"
#include "Detail_QV4730_PING.h"
#include "Detail_QV4730_Lineparm.h"
#include "Detail_QV4740_Param.h"
#include "Detail_QV4750_BW.h"
#include "Detail_QV4750_DataTD.h"
#include "Detail_QV4750_FSK.h"
#include "Detail_QV4750_FZ.h"
#include "Detail_QV4760_BW104.h"
#include "Detail_QV4760_FZ104.h"
#include "Detail_QV4760_PING.h"
#include "Detail_QV4710_E1.h"
#include "Detail_QV4710_result.h"
#include "Detail_QV4830_CONVER.h"
#include "Detail_QV4830_Data.h"
#include "Detail_QV4830_G703.h"
#include "Detail_QV4830_HIZ.h"
#include "Detail_QV4830_HIZMS.h"
#include "Detail_QV4830_JITTER.h"
#include "Detail_QV4830_Level.h"
#include "Detail_QV4830_Pulse.h"
#include "Detail_QV4830_TERMINAL.h"
#include "Detail_QV5610.h"
#include "Detail_QV6620_Bert.h"
#include "Detail_QV6620_Interrupt.h"
#include "Detail_QV6620_Jitter.h"
#include "Detail_QV6620_Loopback.h"
#include "Detail_QV6620_Loopbackdelay.h"
#include "Detail_QV6620_RFC2544.h"
#include "Detail_QV6620_Terminal.h"
#include "Detail_QV6620_Through.h"
#include "Detail_QV8810_Result.h"

#include <QDialog>

#include <memory>

namespace {

// The capture-free lambdas in the table convert to plain function pointers, which is what lets the
// whole table be constexpr.
struct DetailWindowRow {
    const char* className;
    QDialog* (*create)(QWidget* owner);
};

// One row per detail window; a new window adds its row here.
constexpr DetailWindowRow kDetailWindows[] = {
    {"TDetail_QV4830_TERMINALFrm",
     [](QWidget* owner) -> QDialog* { return new TDetail_QV4830_TERMINALFrm(owner); }},
    {"TDetail_QV4830_DataFrm", [](QWidget* owner) -> QDialog* { return new TDetail_QV4830_DataFrm(owner); }},
    {"TDetail_QV4830_CONVERFrm",
     [](QWidget* owner) -> QDialog* { return new TDetail_QV4830_CONVERFrm(owner); }},
    {"TDetail_QV4830_G703Frm", [](QWidget* owner) -> QDialog* { return new TDetail_QV4830_G703Frm(owner); }},
    {"TDetail_QV4830_HIZFrm", [](QWidget* owner) -> QDialog* { return new TDetail_QV4830_HIZFrm(owner); }},
    {"TDetail_QV4830_HIZMSFrm",
     [](QWidget* owner) -> QDialog* { return new TDetail_QV4830_HIZMSFrm(owner); }},
    {"TDetail_QV4830_JITTERFrm",
     [](QWidget* owner) -> QDialog* { return new TDetail_QV4830_JITTERFrm(owner); }},
    {"TDetail_QV4830_PulseFrm",
     [](QWidget* owner) -> QDialog* { return new TDetail_QV4830_PulseFrm(owner); }},
    {"TDetail_QV4830_LevelFrm",
     [](QWidget* owner) -> QDialog* { return new TDetail_QV4830_LevelFrm(owner); }},
    {"TDetail_QV4730_LineBERTFrm",
     [](QWidget* owner) -> QDialog* { return new TDetail_QV4730_LineBERTFrm(owner); }},
    {"TDetail_QV4730_PINGFrm", [](QWidget* owner) -> QDialog* { return new TDetail_QV4730_PINGFrm(owner); }},
    // Owned by the application rather than the browser.
    {"TDetail_QV4720_LineparmFrm", [](QWidget*) -> QDialog* { return new TDetail_QV4720_LineparmFrm(nullptr); }},
    {"TDetail_QV4740_ParamFrm",
     [](QWidget* owner) -> QDialog* { return new TDetail_QV4740_ParamFrm(owner); }},
    {"TDetail_QV6620_RFC2544Frm",
     [](QWidget* owner) -> QDialog* { return new TDetail_QV6620_RFC2544Frm(owner); }},
    {"TDetail_QV6620_TerminalFrm",
     [](QWidget* owner) -> QDialog* { return new TDetail_QV6620_TerminalFrm(owner); }},
    {"TDetail_QV6620_ThroughFrm",
     [](QWidget* owner) -> QDialog* { return new TDetail_QV6620_ThroughFrm(owner); }},
    {"TDetail_QV4710_ResultFrm",
     [](QWidget* owner) -> QDialog* { return new TDetail_QV4710_ResultFrm(owner); }},
    {"TDetail_QV4710_E1Frm", [](QWidget* owner) -> QDialog* { return new TDetail_QV4710_E1Frm(owner); }},
    {"TDetail_QV6620_LoopbackFrm",
     [](QWidget* owner) -> QDialog* { return new TDetail_QV6620_LoopbackFrm(owner); }},
    {"TDetail_QV6620_BertFrm", [](QWidget* owner) -> QDialog* { return new TDetail_QV6620_BertFrm(owner); }},
    {"TDetail_QV6620_JitterFrm",
     [](QWidget* owner) -> QDialog* { return new TDetail_QV6620_JitterFrm(owner); }},
    {"TDetail_QV6620_InterruptFrm",
     [](QWidget* owner) -> QDialog* { return new TDetail_QV6620_InterruptFrm(owner); }},
    {"TDetail_QV6620_LoopbackdelayFrm",
     [](QWidget* owner) -> QDialog* { return new TDetail_QV6620_LoopbackdelayFrm(owner); }},
    {"TDetail_QV5610_Frm", [](QWidget* owner) -> QDialog* { return new TDetail_QV5610_Frm(owner); }},
    {"TDetail_QV8810_ResultFrm",
     [](QWidget* owner) -> QDialog* { return new TDetail_QV8810_ResultFrm(owner); }},
    {"TDetail_QV4750_BWFrm", [](QWidget* owner) -> QDialog* { return new TDetail_QV4750_BWFrm(owner); }},
    {"TDetail_QV4750_FZFrm", [](QWidget* owner) -> QDialog* { return new TDetail_QV4750_FZFrm(owner); }},
    {"TDetail_QV4760_BW104Frm", [](QWidget* owner) -> QDialog* { return new TDetail_QV4760_BW104Frm(owner); }},
    {"TDetail_QV4760_FZ104Frm", [](QWidget* owner) -> QDialog* { return new TDetail_QV4760_FZ104Frm(owner); }},
    {"TDetail_QV4760_PINGFrm", [](QWidget* owner) -> QDialog* { return new TDetail_QV4760_PINGFrm(owner); }},
    {"TDetail_QV4750_FSKFrm", [](QWidget* owner) -> QDialog* { return new TDetail_QV4750_FSKFrm(owner); }},
    {"TDetail_QV4750_DataTDFrm",
     [](QWidget* owner) -> QDialog* { return new TDetail_QV4750_DataTDFrm(owner); }},
    {"TFrmEvent_QV4830_Chart", [](QWidget* owner) -> QDialog* { return new TFrmEvent_QV4830_Chart(owner); }},
};

} // namespace

// A non-empty factory replaces any earlier one for the same name; an empty std::function erases
// the entry instead of storing it.
void TDetailWindowRegistry::set(const QString& className, DetailWindowFactory factory)
{
    if (factory)
        factories_[className] = std::move(factory);
    else
        factories_.erase(className);
}

void TDetailWindowRegistry::setResident(const QString& className, ResidentDetailWindow window)
{
    if (window)
        residents_[className] = std::move(window);
    else
        residents_.erase(className);
}

// A name counts as known if it is in either map; the same name may be in both, and then open uses
// the resident.
bool TDetailWindowRegistry::has(const QString& className) const
{
    return factories_.count(className) != 0 || residents_.count(className) != 0;
}

// The owner goes only to factories; resident windows ignore it.
bool TDetailWindowRegistry::open(const QString& className, QWidget* owner) const
{
    if (const auto resident = residents_.find(className); resident != residents_.end()) {
        QDialog* window = resident->second();
        // A resident that has no dialog yet yields null, so nothing is shown and the caller gets
        // false.
        if (!window)
            return false;
        window->exec();
        return true;
    }
    const auto it = factories_.find(className);
    if (it == factories_.end())
        return false;
    // Deleting a Qt child removes it from its parent's child list, so destroying a dialog whose
    // parent is owner does not leave owner holding a stale child.
    const std::unique_ptr<QDialog> window(it->second(owner));
    if (!window)
        return false;
    window->exec();
    return true;
}

TDetailWindowRegistry ProgramDetailWindows()
{
    TDetailWindowRegistry registry;
    // Each function pointer converts to a DetailWindowFactory here; Latin-1 is enough because the
    // class names are plain ASCII.
    for (const DetailWindowRow& row : kDetailWindows)
        registry.set(QString::fromLatin1(row.className), row.create);
    // The lambda reads the global pointer each time open runs, not once at registration. A
    // resident opened before that dialog exists therefore returns false rather than showing a
    // stale window.
    registry.setResident(QStringLiteral("TDetail_QV4730_LineparmFrm"), [] { return Detail_QV4730_LineparmFrm; });
    return registry;
}
