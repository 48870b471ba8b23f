/*
 * Gives each options test its own program home in a fresh temporary folder, a data module created
 * there and published through the global dm_comm pointer, a recorder for message boxes, and a
 * fully populated option set to store. SetUp must run before anything reaches dm_comm, and
 * TearDown clears the pointer so no later code sees a module that is about to be destroyed.
 */
#pragma once
// A temporary program folder with a fresh database, and option sets to store.
#include "DataFunc.h"
#include "app_home.h"
#include "message_box.h"
#include "option_store.h"
#include "u_dm_comm.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

class OptionsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qv::setAppHome(dir.path());
        dm.DataModuleCreate();
        dm_comm = &dm;
        LanguageName = QStringLiteral("RUSSIAN");
    }
    void TearDown() override { dm_comm = nullptr; }

    // A PPPoE set with every pair on, saved at `saved`.
    static TStr_4720_Param_Result makeSet(const QString& name, const QDateTime& saved = {})
    {
        TStr_4720_Param_Result s;
        s.Name = name;
        OptionParameterBlock& b = s.Block;
        b.OptionID = 7;
        b.setBounds(OptionPair::UpRate, 0, 3584);
        b.setBounds(OptionPair::DownRate, 8000, 30720);
        b.setBounds(OptionPair::UpMaxRate, 500, 1024);
        b.setBounds(OptionPair::DownMaxRate, 8000, 12000);
        b.setBounds(OptionPair::UpSnr, 0.5, 50);
        b.setBounds(OptionPair::DownSnr, 0, 50);
        b.setBounds(OptionPair::UpAtten, 0, 63.5);
        b.setBounds(OptionPair::DownAtten, 0, 63.5);
        b.setBounds(OptionPair::UpPower, 0, 21);
        b.setBounds(OptionPair::DownPower, 1.5, 20);
        b.PingCount = 10;
        b.LossCount = 2;
        b.PingIP = {0x0A000001, 0x0A000002, 0xC0A80101};
        b.Protocol = 0;
        b.Vpi = 8;
        b.Vci = 35;
        b.UserName = TextField(QStringLiteral("user"));
        b.Password = TextField(QStringLiteral("abc"));
        b.LanIP = 0xC0A80001;
        b.Mask = 0xFFFFFF00;
        b.PowerOff = 30;
        b.AdslStand = 1;
        // A default QDateTime is invalid, so every caller that passes no time gets the same fixed
        // save time.
        s.SaveTime = saved.isValid() ? saved : QDateTime(QDate(2026, 12, 1), QTime(10, 0, 0));
        s.UserName = QStringLiteral("ADMIN");
        return s;
    }

    // Declared before dm, so dm is destroyed first and the database is closed before the folder is
    // removed.
    QTemporaryDir dir;
    Tdm_comm dm;
    qv::MessageRecorder boxes;
};
