#pragma once
// A temporary program folder with a fresh database and settings file, and a
// way to act on a modal window once it is up.
#include "app_home.h"
#include "message_box.h"
#include "u_dm_comm.h"
#include "users.h"

#include "when_modal.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

// The user every database starts with.
inline const TUserInfo kBuiltIn{0, QStringLiteral("RmTp"), QString(), 0};

class FormsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qv::setAppHome(dir.path());
        dm.DataModuleCreate();
        dm_comm = &dm;
        ResetCurrentUser();
    }
    void TearDown() override
    {
        dm_comm = nullptr;
        ResetCurrentUser();
    }

    QTemporaryDir dir;
    Tdm_comm dm;
    qv::MessageRecorder boxes;
};

using qv_test::WhenModal;
