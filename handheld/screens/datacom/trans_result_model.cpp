/*
 * Holds the page tables of the converter result windows without any widgets. TransResultPages
 * points its two spans at one of three constant row tables and one fill-order table, chosen by the
 * receiving side. Titles, PageAt and the paging all index the rows as 1-based page numbers.
 * TransReceiverOf maps a receive-type code to one of the three windows.
 */
#include "trans_result_model.h"

#include "datacom_result_model.h"
#include "printf_text.h"
#include "string_table.h"

#include <array>
#include <cstddef>

namespace {

using P = TransPage;
using Row = TransResultPages::Row;

// The same title strings serve all three windows.
constexpr int kStrBase = 259, kStrSignal = 260, kStrG821 = 261, kStrAlarms = 262, kStrEvents = 263,
              kStrM2100 = 264;

constexpr std::array<Row, 5> kToData{{{P::DataBase, kStrBase},
                                      {P::G821, kStrG821},
                                      {P::DataAlarms, kStrAlarms},
                                      {P::DataSignal, kStrSignal},
                                      {P::Events, kStrEvents}}};
constexpr std::array<Row, 6> kToE1{{{P::E1Base, kStrBase},
                                    {P::G821, kStrG821},
                                    {P::M2100, kStrM2100},
                                    {P::E1Alarms, kStrAlarms},
                                    {P::E1Signal, kStrSignal},
                                    {P::Events, kStrEvents}}};
// The G.703 window reuses the data base page but takes the E1 signal page.
constexpr std::array<Row, 5> kToG703{{{P::DataBase, kStrBase},
                                      {P::G821, kStrG821},
                                      {P::G703Alarms, kStrAlarms},
                                      {P::E1Signal, kStrSignal},
                                      {P::Events, kStrEvents}}};

// The E1 window fills its alarm seconds after M.2100.
constexpr std::array<int, 4> kFillFive{1, 2, 3, 4};
// The fill orders never name the last page, Events. kFillE1 fills page 4, the alarm seconds,
// before page 3, M.2100.
constexpr std::array<int, 5> kFillE1{1, 2, 4, 3, 5};

} // namespace

// Only 8 and 9 are special; every other code, including codes out of range, gives the data window.
TransReceiver TransReceiverOf(int rxType)
{
    if (rxType == 8)
        return TransReceiver::E1;
    if (rxType == 9)
        return TransReceiver::G703;
    return TransReceiver::Data;
}

TransResultPages::TransResultPages(TransReceiver receiver)
{
    // These spans point at static constexpr arrays, so they stay valid for as long as the object
    // exists. An enumerator outside the three cases leaves both spans empty and makes PageCount 0.
    switch (receiver) {
    case TransReceiver::E1:
        pages_ = kToE1;
        fillOrder_ = kFillE1;
        break;
    case TransReceiver::G703:
        pages_ = kToG703;
        fillOrder_ = kFillFive;
        break;
    case TransReceiver::Data:
        pages_ = kToData;
        fillOrder_ = kFillFive;
        break;
    }
}

TransPage TransResultPages::PageAt(int n) const
{
    // An out-of-range n gives Events rather than failing.
    if (n < 1 || n > PageCount())
        return P::Events;
    return pages_[static_cast<std::size_t>(n - 1)].page;
}

QString TransResultPages::Title(int n) const
{
    if (n < 1 || n > PageCount())
        return {};
    // For example, Title(2) in the data window is the G.821 string followed by "(2/5)".
    return LoadStringById(pages_[static_cast<std::size_t>(n - 1)].titleId) +
           PrintfText("(%d/%d)", n, PageCount());
}

int TransResultPages::Previous(int n) const
{
    // Any n of 1 or below gives the last page, so Previous(0) also wraps.
    return n - 1 <= 0 ? PageCount() : n - 1;
}

int TransResultPages::Next(int n) const
{
    return n >= PageCount() ? 1 : n + 1;
}

bool TransNoClockSlip(int patternCode)
{
    // The converter's datacom side always runs synchronously.
    return DatacomNoClockSlip(0, patternCode);
}
