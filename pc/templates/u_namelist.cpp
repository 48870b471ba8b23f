/*
 * Loads and saves the twenty-two display names of a TNameList through one table that pairs each
 * ini key with the member it fills and that member's default text, so reading, writing and
 * defaulting all walk the same list. LoadFromFile and SaveToFile open the named file through the
 * IniFile wrapper and hand it to ReadFromIni and WriteToIni, which do the per-key work. NameList
 * is the one shared instance.
 */
#include "u_namelist.h"

#include "app_home.h"
#include "ini_file.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <array>

TNameList NameList;

namespace {

const QString kSection = QStringLiteral("TERM");

// field is a pointer to a QString member, so one loop can assign or read any of the names through
// this->*field.
struct NameKey {
    const char* key;
    QString TNameList::*field;
    const char* defaultName;
};

// Items in the order of the viewer's chart pages: level, frequency and level
// characteristic, total distortion, idle noise, crosstalk, return loss,
// longitudinal conversion loss and transfer loss, group delay and its
// distortion.
const std::array<NameKey, 22> kKeys = {{
    {"TERM_0_CN", &TNameList::TERM_0_CN, "电平"},
    {"TERM_1_CN", &TNameList::TERM_1_CN, "频率特性"},
    {"TERM_2_CN", &TNameList::TERM_2_CN, "电平特性"},
    {"TERM_3_CN", &TNameList::TERM_3_CN, "量化失真"},
    {"TERM_4_CN", &TNameList::TERM_4_CN, "空闲噪声"},
    {"TERM_5_CN", &TNameList::TERM_5_CN, "路际串话"},
    {"TERM_6_CN", &TNameList::TERM_6_CN, "回波损耗"},
    {"TERM_7_CN", &TNameList::TERM_7_CN, "纵向转换损耗"},
    {"TERM_8_CN", &TNameList::TERM_8_CN, "纵向转换转移损耗"},
    {"TERM_9_CN", &TNameList::TERM_9_CN, "群时延"},
    {"TERM_10_CN", &TNameList::TERM_10_CN, "群时延失真"},
    {"TERM_0_EN", &TNameList::TERM_0_EN, "LEVEL"},
    {"TERM_1_EN", &TNameList::TERM_1_EN, "GAIN FREQ. DEPEND."},
    {"TERM_2_EN", &TNameList::TERM_2_EN, "GAIN LEVEL DEPEND."},
    {"TERM_3_EN", &TNameList::TERM_3_EN, "TOTAL DISTORTION"},
    {"TERM_4_EN", &TNameList::TERM_4_EN, "IDLE NOISE"},
    {"TERM_5_EN", &TNameList::TERM_5_EN, "CROSSTALK"},
    {"TERM_6_EN", &TNameList::TERM_6_EN, "RETURN LOSS"},
    {"TERM_7_EN", &TNameList::TERM_7_EN, "LONGI. CONVER. LOSS"},
    {"TERM_8_EN", &TNameList::TERM_8_EN, "LONGI. CONV. TRAN. LOSS"},
    {"TERM_9_EN", &TNameList::TERM_9_EN, "PCM DELAY"},
    {"TERM_10_EN", &TNameList::TERM_10_EN, "PCM DELAY DISTORTION"},
}};

} // namespace

void TNameList::ReadFromIni(const qv::IniFile* ini)
{
    if (!ini)
        return;
    // Key names are Latin-1 and the defaults are UTF-8 source text, so each is converted before
    // the lookup.
    for (const NameKey& k : kKeys)
        this->*k.field =
            ini->readString(kSection, QString::fromLatin1(k.key), QString::fromUtf8(k.defaultName));
}

bool TNameList::WriteToIni(qv::IniFile* ini) const
{
    // A null file counts as success, which keeps callers that skip the file from reporting an
    // error.
    if (!ini)
        return true;
    // Stops at the first failed write and returns false; keys written before it stay in the
    // in-memory file, but nothing is saved.
    for (const NameKey& k : kKeys)
        if (!ini->writeString(kSection, QString::fromLatin1(k.key), this->*k.field))
            return false;
    return true;
}

bool TNameList::LoadFromFile(const QString& fileName, QString* error)
{
    if (!QFileInfo::exists(fileName))
        return true;
    const qv::IniFile ini(fileName, qv::IniCodec::Gbk, qv::IniStyle::Profile);
    // The file exists but could not be read: the members keep their old values and the caller gets
    // the translated reason.
    if (ini.unreadable()) {
        if (error)
            *error = QCoreApplication::translate("TTemplate", "Unable to read %1").arg(fileName);
        return false;
    }
    ReadFromIni(&ini);
    return true;
}

bool TNameList::SaveToFile(const QString& fileName, QString* error) const
{
    qv::IniFile ini(fileName, qv::IniCodec::Gbk, qv::IniStyle::Profile);
    // With autosave off nothing reaches disk until save() below; a failed key write and a failed
    // save give the same message.
    ini.setAutoSave(false);
    if (!WriteToIni(&ini) || !ini.save()) {
        if (error)
            *error = QCoreApplication::translate("TTemplate", "Unable to write to %1").arg(fileName);
        return false;
    }
    return true;
}

QString NameListFileName()
{
    return qv::homePath(QStringLiteral("basic.ini"));
}
