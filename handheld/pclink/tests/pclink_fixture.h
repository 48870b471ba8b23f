#pragma once
// A temporary program folder with a fresh database, and helpers to store
// records and to talk to the links from outside.
#include "DatabaseFiles.h"
#include "DbAccess.h"
#include "Reboot.h"
#include "app_home.h"
#include "globals.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

class PcLinkTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        qv::setAppHome(home_.path());
        SetDataFileNames(0);
        savedVariant_ = g_deviceVariant;
        QString error;
        ASSERT_TRUE(CreateDatabaseFile(homeFile(g_databaseFileName), &error)) << qPrintable(error);
    }
    void TearDown() override
    {
        g_deviceVariant = savedVariant_;
        SetRebootHandler({});
    }

    QString homeFile(const QString& name) const { return home_.path() + QLatin1Char('/') + name; }
    void writeHomeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(homeFile(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray readHomeFile(const QString& name) const
    {
        QFile f(homeFile(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Every file of the program folder (and its subfolders), to show that a
    // refused request wrote nothing.
    QStringList listing() const;

    // Stores a record index row of a function type (and nothing else).
    static void storeRecord(const QString& name, std::uint8_t type = 1);
    // Stores `count` event rows of a record on a channel.
    static void storeEvents(const QString& name, int channel, int count);

    QTemporaryDir home_;
    std::int32_t savedVariant_ = 0;
};

// Waits (bounded) until `done` holds; false when it never did.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));

// Bytes of a fixed pseudo-random sequence.
QByteArray randomBytes(int size, unsigned seed);

// Threads and open descriptors of this process.
int threadCount();
int descriptorCount();
