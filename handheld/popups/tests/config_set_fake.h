#pragma once
// A test object whose configuration sets live in memory: it records every
// call by name and arguments ("SaveConfig(Auto, 1)"), and a test sets what its
// writes and its automatic configuration answer.
#include "active_engine.h"

#include <QStringList>

#include <functional>
#include <vector>

class RecordingTestObject final : public ActiveEngine {
  public:
    QStringList sets;   // the stored sets, in table order
    QString current;    // the name GetCurrentConfigName gives
    QStringList calls;  // every call, in order
    int autoResult = 0; // what AutoConfigure answers
    bool failSave = false;
    bool failOverwrite = false;
    bool failDelete = false;
    bool failSetCurrent = false;
    // Runs inside AutoConfigure, while the detection would block.
    std::function<void()> duringAutoConfigure;

    // The calls that write (everything but the reads of names).
    QStringList Writes() const
    {
        QStringList writes;
        for (const QString& c : calls)
            if (!c.startsWith(QLatin1String("ListConfigNames")) &&
                !c.startsWith(QLatin1String("GetCurrentConfigName")) &&
                !c.startsWith(QLatin1String("ConfigExists")))
                writes << c;
        return writes;
    }

    LineIndications ReadStatus() const override { return {}; }
    int SaveResultNow(const QString& name) override
    {
        return rec(QStringLiteral("SaveResultNow(%1)").arg(name), 0);
    }
    void Stop() override { calls << QStringLiteral("Stop"); }
    int SaveResult(const QString& name) override
    {
        return rec(QStringLiteral("SaveResult(%1)").arg(name), 0);
    }
    int IsConfigChanged(const QString& name) override
    {
        return rec(QStringLiteral("IsConfigChanged(%1)").arg(name), 0);
    }

    QString GetCurrentConfigName() override
    {
        calls << QStringLiteral("GetCurrentConfigName");
        return current;
    }
    int SetCurrentConfigName(const QString& name) override
    {
        calls << QStringLiteral("SetCurrentConfigName(%1)").arg(name);
        if (failSetCurrent)
            return 0;
        current = name;
        return 1;
    }
    int ConfigExists(const QString& name) override
    {
        return rec(QStringLiteral("ConfigExists(%1)").arg(name), sets.contains(name) ? 1 : 0);
    }
    int SaveConfig(const QString& name, int isSet) override
    {
        calls << QStringLiteral("SaveConfig(%1, %2)").arg(name).arg(isSet);
        if (failSave)
            return 0;
        sets << name;
        return 1;
    }
    int OverwriteConfig(const QString& name, int isSet) override
    {
        calls << QStringLiteral("OverwriteConfig(%1, %2)").arg(name).arg(isSet);
        return failOverwrite ? 0 : 1;
    }
    void ListConfigNames(QStringList& names) override
    {
        calls << QStringLiteral("ListConfigNames");
        names += sets;
    }
    int DeleteConfig(const QString& name) override
    {
        calls << QStringLiteral("DeleteConfig(%1)").arg(name);
        if (failDelete)
            return 0;
        sets.removeOne(name);
        return 1;
    }
    int AutoConfigure(AutoConfigKind kind) override
    {
        static const char* const kVersions[] = {"CTerminalFunction", "CHizThroughFunction",
                                                "CThroughFunction", "CDatacomFunction", "CG703Function"};
        calls << QStringLiteral("%1::AutoConfigure").arg(QLatin1String(kVersions[static_cast<int>(kind)]));
        if (duringAutoConfigure)
            duringAutoConfigure();
        return autoResult;
    }

  private:
    int rec(const QString& call, int result)
    {
        calls << call;
        return result;
    }
};
