#include "app_home.h"
#include "ini_file.h"
#include "link_globals.h"
#include "u_link_config.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class LinkConfig : public ::testing::Test
{
  protected:
    void SetUp() override { qv::setAppHome(dir.path()); }
    void TearDown() override
    {
        MachineType = 0;
        ProtocolType = 0;
        OemFactoryNo = 0;
    }
    void writeConfig(const QByteArray& text)
    {
        QFile f(LinkConfigPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir;
};

TEST_F(LinkConfig, MissingKeysGiveTheDefaults)
{
    writeConfig("[OPTION]\r\nOEM_FACTORY_NO=3\r\n");
    MachineType = 34;
    ProtocolType = 32;
    ReadMachineConfig();
    EXPECT_EQ(MachineType, 255); // 0xFFFF kept in one byte
    EXPECT_EQ(ProtocolType, 0);
    ReadOemFactoryNo();
    EXPECT_EQ(OemFactoryNo, 3);
    EXPECT_EQ(ReadCurrentUartNum(), 0);
}

TEST_F(LinkConfig, ReadsAndWritesTheMachineType)
{
    writeConfig("[OPTION]\r\nMACHINE_TYPE=39\r\n[TYPE]\r\nMACHINE_PROTOCOL_TYPE=32\r\n[UART]\r\nCURRENT_UART_"
                "NUM=4\r\n");
    ReadMachineConfig();
    EXPECT_EQ(MachineType, 39);
    EXPECT_EQ(ProtocolType, 32);
    EXPECT_EQ(ReadCurrentUartNum(), 4);

    ASSERT_TRUE(WriteMachineType(34));
    ReadMachineConfig();
    EXPECT_EQ(MachineType, 34);
    const qv::IniFile ini(LinkConfigPath());
    EXPECT_EQ(ini.keys(QStringLiteral("OPTION")).size(), 1); // the same key, whatever its case
}

TEST_F(LinkConfig, UnwritableConfigIsReported)
{
    qv::setAppHome(dir.filePath(QStringLiteral("missing/folder")));
    QString why;
    EXPECT_FALSE(WriteMachineType(34, &why));
    EXPECT_FALSE(why.isEmpty());
}

} // namespace
