#pragma once
// Opening a record from the browser, without its window: the record's
// Master_Result row and detail row go into the current-record view through
// the summary loader of the detail table, then the detail window that the
// machine-type code and the function (or the loaded test type) select opens.
// The browser window reaches the progress window, the cursor, the message box
// and the detail windows only through TRecordOpenHost, so the rules run
// headless in tests with recording fakes.
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <stdexcept>

class TAncestorEventSettings;

namespace qv {
class Database;
class SqlQuery;
} // namespace qv

// A summary loader stopped by a column it could not read or convert. The
// browser names the column to the user and opens no window.
class TRecordFieldError : public std::runtime_error {
  public:
    explicit TRecordFieldError(const QString& column);
    const QString& column() const { return column_; }

  private:
    QString column_;
};

// The value of the column of the query's current row; TRecordFieldError when
// the statement has no such column.
QVariant RecordField(const qv::SqlQuery& query, const QString& column);

// The summary loaders, keyed by the exact name of a detail table of the model
// family table; only those names ever go into "select * from". A loader reads
// the open query's current row into the current-record view and throws
// TRecordFieldError for a column it cannot use.
struct TRecordLoader {
    // One row: the record's detail row.
    std::function<void(const qv::SqlQuery& row)> summary;
    // One channel of a two-channel record: the row of Is_reslut_main "11" or "10".
    std::function<void(const qv::SqlQuery& row, const QString& channel)> channel;
};

class TRecordLoaders {
  public:
    // False, and nothing kept, for a name that is no detail table of a family.
    bool set(const QString& table, TRecordLoader loader);
    const TRecordLoader* find(const QString& table) const;

  private:
    std::map<QString, TRecordLoader> loaders_;
};

// The program's summary loaders (one row per loader in record_opening.cpp).
TRecordLoaders ProgramRecordLoaders();

// True for the exact name of a detail table of the model family table.
bool IsDetailTable(const QString& table);

// What the opening asks of the browser window.
class TRecordOpenHost {
  public:
    virtual ~TRecordOpenHost() = default;
    // Shows the progress window (non-modal, repainted) with its bar at 0 and
    // the hourglass cursor.
    virtual void ShowProgress() = 0;
    virtual void SetProgress(int position) = 0;
    // Advances the bar step by step to the position, pausing between steps.
    virtual void StepProgress(int position) = 0;
    virtual void CloseProgress() = 0;
    // Back to the arrow cursor (nothing when it is the arrow already).
    virtual void ArrowCursor() = 0;
    // An information box under the browser's hint caption.
    virtual void ShowMessage(const QString& text) = 0;
    // Whether the detail window of the class exists in this build.
    virtual bool HasWindow(const QString& className) const = 0;
    // Creates the window with the browser as owner, shows it modally, frees it.
    virtual void OpenWindow(const QString& className) = 0;
    // The channel choice, shown modally with `channel` preset; false when the
    // user left it without confirming, else `channel` is the one chosen.
    virtual bool ChooseChannel(QString& channel) = 0;
};

// What a detail-table load found.
enum class TLoadStatus {
    Loaded,   // the row was there and its loader ran (or none is needed)
    NoRow,    // the table has no row for the record
    NoLoader, // the table has no loader in this build
    Failed,   // the loader or the database stopped; see the error text
};

struct TOpenOutcome {
    QString window;           // the class opened; empty when none
    bool refocusList = false; // the browser gives its list the focus again
};

class TRecordOpener {
  public:
    TRecordOpener(qv::Database& db, const TRecordLoaders& loaders, TRecordOpenHost& host);

    // The browser's detail command on a list row: its record number (caption)
    // and function text (sub-item 2), both as the list shows them.
    TOpenOutcome Open(const QString& bianhText, const QString& functionText);
    // The browser's event chart command on a list row: loads an E1-family
    // record, writes its event rows into the settings and opens the chart.
    TOpenOutcome OpenEventChart(const QString& bianhText, const QString& functionText,
                                TAncestorEventSettings& settings);

    TLoadStatus LoadRecord(const QString& table, const QString& bianh);
    TLoadStatus LoadChannelRecord(const QString& table, const QString& bianh, const QString& channel);
    // False when the record has no Master_Result row (the fields keep their texts).
    bool LoadMasterInfo(const QString& bianh);
    TLoadStatus LoadRecordSummary(const QString& table, const QString& bianh);
    TLoadStatus LoadChannelSummary(const QString& table, const QString& bianh, const QString& channel);
    // Why the last load failed: the message the user sees.
    const QString& ErrorText() const { return error_; }

    // Scale and point lists of the pulse chart for the record in the view.
    static void PreparePulseMask();
    // The nominal rate of the view's function ("2048", "1000"); other
    // functions leave the text as it is.
    static void E1RateText(QString& text);
    // The duration text of r_test_seconds: "0" when blank or outside 0 to
    // 2147483647. Throws TRecordFieldError when it is not an integer.
    static QString TestDurationText(const QString& seconds);

  private:
    // Takes the row's record into the emptied view (number, code, model,
    // function); false when the number is blank. Throws TRecordFieldError.
    bool selectRecord(const QString& bianhText, const QString& functionText);
    TOpenOutcome failed(const std::exception& e);
    TOpenOutcome openE1(int code);
    TOpenOutcome openEthernet(bool fromE1);
    TOpenOutcome openTelecontrol();
    TOpenOutcome openQV4730();
    TOpenOutcome openQV4710();
    TOpenOutcome openQV4720();
    TOpenOutcome openQV4740();
    TOpenOutcome openQV5610();
    TOpenOutcome openQV8810();

    // Ends the opening without a window: progress closed, arrow cursor.
    TOpenOutcome nothing();
    // Ends the opening on a failed load: progress closed, the reason shown.
    TOpenOutcome stop(TLoadStatus status);
    // Opens the window when it exists; otherwise closes the progress window.
    TOpenOutcome show(const char* className, bool refocusList = true);
    void runTo100(int from);
    QString masterFunctionText();

    qv::Database& db_;
    const TRecordLoaders& loaders_;
    TRecordOpenHost& host_;
    QString bianh_;
    QString functionText_;
    int machineType_ = 0;
    QString error_;
};
