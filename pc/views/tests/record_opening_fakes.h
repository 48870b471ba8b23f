#pragma once
// Recording fakes of the record opening's tests: a host that logs what the
// opening asks of the browser window, and loaders for every detail table that
// log each run and then do what the test says.
#include "model_families.h"
#include "record_opening.h"
#include "sql_query.h"
#include "utf8_text.h"

#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace opening_fakes {

// Records what the opening asks of the window. Bars go to `bars`, everything
// else to `events` in order ("show", "close", "arrow", "step 11", "open X",
// "message X").
class RecordingHost : public TRecordOpenHost {
  public:
    void ShowProgress() override { events << S("show"); }
    void SetProgress(int position) override { bars.push_back(position); }
    void StepProgress(int position) override { events << QStringLiteral("step %1").arg(position); }
    void CloseProgress() override { events << S("close"); }
    void ArrowCursor() override { events << S("arrow"); }
    void ShowMessage(const QString& text) override { events << S("message ") + text; }
    bool HasWindow(const QString& className) const override { return !missing.contains(className); }
    void OpenWindow(const QString& className) override { events << S("open ") + className; }
    // Logs "choose <preset>"; answers with `chosen`, or false when `confirm` is off.
    bool ChooseChannel(QString& channel) override
    {
        events << S("choose ") + channel;
        if (!confirm)
            return false;
        channel = chosen;
        return true;
    }

    // Events before the window opened.
    QStringList beforeOpen() const
    {
        QStringList out;
        for (const QString& e : events) {
            if (e.startsWith(S("open ")))
                break;
            out << e;
        }
        return out;
    }
    QStringList opened() const { return events.filter(QRegularExpression(S("^open "))); }
    QStringList messages() const { return events.filter(QRegularExpression(S("^message "))); }

    QStringList events;
    std::vector<int> bars;
    QStringList missing; // windows this build lacks
    bool confirm = true;
    QString chosen = QStringLiteral("11");
};

// Loaders for every detail table that log each run ("Detail_QV4830_Struct",
// "Detail_QV4830_Struct 11") and then run the test's effect for the table.
struct RecordingLoaders {
    QStringList runs;
    std::map<QString, std::function<void(const qv::SqlQuery&, const QString& channel)>> effects;

    TRecordLoaders make()
    {
        TRecordLoaders loaders;
        for (const TModelFamily& family : ModelFamilies())
            for (const char* name : {family.detailTable, family.extraDetailTable}) {
                if (!name || QLatin1String(name) == QLatin1String("Detail_QV8810_Struct"))
                    continue;
                const QString table = QString::fromLatin1(name);
                TRecordLoader loader;
                loader.summary = [this, table](const qv::SqlQuery& row) { run(table, row, {}); };
                loader.channel = [this, table](const qv::SqlQuery& row, const QString& channel) {
                    run(table, row, channel);
                };
                loaders.set(table, loader);
            }
        return loaders;
    }
    void run(const QString& table, const qv::SqlQuery& row, const QString& channel)
    {
        runs << (channel.isEmpty() ? table : table + S(" ") + channel);
        if (const auto it = effects.find(table); it != effects.end())
            it->second(row, channel);
    }
};

} // namespace opening_fakes
