/*
 * Finds the .rdf files below a drive's ExportData folders and imports them. Start collects the
 * files; NextFile reads and checks one file at a time. Step copies one entry per StepTimer tick
 * into RecordSlots and GraphSlots, Dispatch hands the filled slots to the folder's writer with the
 * link globals temporarily set to the file's values, and Finish reports the summary to the host.
 * SystemDrives takes the drive list from mounted volumes whose sysfs block device is flagged
 * removable.
 */
#include "u_udata_import.h"

#include "link_globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QStorageInfo>

#include <algorithm>
#include <exception>

namespace {
Q_LOGGING_CATEGORY(lcUdata, "qv.udata")

class SystemDrives final : public TRemovableDrives {
  public:
    QStringList Roots() const override
    {
        QStringList roots;
        for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
            if (volume.isValid() && volume.isReady() && IsRemovable(QString::fromLocal8Bit(volume.device())))
                roots << volume.rootPath();
        // The list is sorted so that the same set of drives always gives an equal list for the
        // dialog's poll.
        roots.sort();
        return roots;
    }

  private:
    // /dev/sdb1 -> /sys/class/block/sdb1; a partition's flag is its disk's.
    static bool IsRemovable(const QString& device)
    {
        // Volumes not backed by a /dev node never count as removable.
        if (!device.startsWith(QLatin1String("/dev/")))
            return false;
        const QFileInfo block(QStringLiteral("/sys/class/block/") + QFileInfo(device).fileName());
        // An empty result means no sysfs entry exists. For a partition, /sys/class/block/sdb1
        // resolves under its disk, so the parent folder (…/sdb) holds the removable flag.
        QString disk = block.canonicalFilePath();
        if (disk.isEmpty())
            return false;
        if (QFileInfo::exists(disk + QLatin1String("/partition")))
            disk = QFileInfo(disk).path();
        QFile flag(disk + QLatin1String("/removable"));
        // Only the text "1", after trimming the newline, counts as removable.
        return flag.open(QIODevice::ReadOnly) && flag.readAll().trimmed() == "1";
    }
};

// The entries of the parents named `name` in any letter case.
QStringList ChildrenNamed(const QStringList& parents, const QString& name, QDir::Filters kind)
{
    QStringList out;
    for (const QString& parent : parents) {
        const QDir dir(parent);
        // Hidden entries are included, and several case variants of one name all match and are all
        // kept.
        for (const QString& entry : dir.entryList(kind | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                out << dir.filePath(entry);
    }
    return out;
}

} // namespace

// Row order is the read order. The E1 and Ethernet folders of one model share its machine type but
// differ in graphs and writer pass.
const std::array<TUdataFolder, 8> kUdataFolders{{
    {40, "40/E1", true, TUploadPass::First},
    {40, "40/Ethernet", false, TUploadPass::Second},
    {41, "41/E1", true, TUploadPass::First},
    {41, "41/Ethernet", false, TUploadPass::Second},
    {30, "30", false, TUploadPass::First},
    {33, "33", false, TUploadPass::First},
    {35, "35", false, TUploadPass::First},
    {43, "43", false, TUploadPass::First},
}};

std::unique_ptr<TRemovableDrives> SystemRemovableDrives()
{
    return std::make_unique<SystemDrives>();
}

std::vector<TUdataFile> FindUdataFiles(const QString& root)
{
    std::vector<TUdataFile> files;
    // No root gives no files, which the summary turns into the no-data text.
    if (root.isEmpty())
        return files;
    const QDir rootDir(root);
    const QStringList exportData = ChildrenNamed({root}, QStringLiteral("ExportData"), QDir::Dirs);
    for (std::size_t f = 0; f < kUdataFolders.size(); ++f) {
        QStringList folders = exportData;
        for (const QString& part : QString::fromLatin1(kUdataFolders[f].Path).split(QLatin1Char('/')))
            folders = ChildrenNamed(folders, part, QDir::Dirs);
        for (const QString& folder : std::as_const(folders)) {
            const QDir dir(folder);
            // Regular files only: no device or pipe is ever opened.
            for (const QString& entry :
                 dir.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
                if (entry.endsWith(QLatin1String(".rdf"), Qt::CaseInsensitive)) {
                    const QString path = dir.filePath(entry);
                    // Folder stores the table row so Step and Dispatch can look up E1 and the
                    // machine type.
                    files.push_back({f, path, rootDir.relativeFilePath(path)});
                }
        }
    }
    return files;
}

QString UdataNoDataText()
{
    return QCoreApplication::translate("TUdataImport", "Null Data!");
}

QString UdataDoneText()
{
    return QCoreApplication::translate("TUdataImport", "Все отчеты получены, обработка успешно завершена!");
}

bool TUdataSummary::Complete() const
{
    // True for an empty list; Text and Flags check for empty first.
    return std::all_of(Files.begin(), Files.end(), [](const TUdataFileResult& f) {
        return f.Refused.isEmpty() && f.Written.Failures.empty();
    });
}

QString TUdataSummary::Text() const
{
    if (Files.empty())
        return UdataNoDataText();
    if (Complete())
        return UdataDoneText();
    QStringList lines{QCoreApplication::translate("TUdataImport", "Не все отчеты получены:")};
    for (const TUdataFileResult& f : Files) {
        if (!f.Refused.isEmpty())
            lines << QCoreApplication::translate("TUdataImport", "%1 не прочитан: %2").arg(f.Name, f.Refused);
        for (const TParseFailure& failure : f.Written.Failures)
            lines << QStringLiteral("%1: %2").arg(f.Name, failure.Text());
    }
    return lines.join(QLatin1Char('\n'));
}

unsigned TUdataSummary::Flags() const
{
    // The empty and complete cases share one flag value; any refused file or writer failure gives
    // the other.
    return Files.empty() || Complete() ? 0x40 : 0x30;
}

TUdataImport::TUdataImport(TUdataHost& host, QObject* parent) : QObject(parent), host_(host)
{
    StepTimer.setInterval(kUdataStepMs);
    connect(&StepTimer, &ClockTimer::timeout, this, &TUdataImport::Step);
}

TUdataImport::~TUdataImport() = default;

bool TUdataImport::Start(const QString& root)
{
    if (busy_)
        return false;
    busy_ = true;
    // Clears the results of the previous import.
    summary_ = {};
    files_ = FindUdataFiles(root);
    fileIndex_ = 0;
    // If no file reaches the timer, NextFile calls Finish here, so ImportFinished runs before
    // Start returns.
    NextFile();
    return true;
}

void TUdataImport::NextFile()
{
    while (fileIndex_ < files_.size()) {
        const TUdataFile& file = files_[fileIndex_++];
        // Every file gets its summary line before any check, so refused files are listed in read
        // order too.
        summary_.Files.push_back({file.Name, {}, {}});
        QString& refused = summary_.Files.back().Refused;
        // Drops the old entry views before bytes_, which they point into, is overwritten.
        current_ = {};
        QFile f(file.Path);
        if (!f.open(QIODevice::ReadOnly)) {
            refused =
                QCoreApplication::translate("TUdataImport", "файл не открывается: %1").arg(f.errorString());
            continue;
        }
        // Bytes past the longest possible file are never looked at.
        bytes_ = f.read(qint64(kRdfMaxFileSize));
        if (f.error() != QFileDevice::NoError) {
            refused =
                QCoreApplication::translate("TUdataImport", "файл не читается: %1").arg(f.errorString());
            continue;
        }
        // Graph lengths are read only for the folders marked E1.
        TRdfReadResult read = ReadRdfRecordFile(bytes_, kUdataFolders[file.Folder].E1);
        if (!read.File) {
            refused = read.Error;
            qCWarning(lcUdata) << file.Name << "refused:" << read.Error;
            continue;
        }
        current_ = std::move(*read.File);
        // Nothing of an earlier file may reach this file's writer.
        RecordSlots.Reset();
        GraphSlots.Reset();
        // Count is at most 151 after the read checks, so it fits the 8-bit field.
        RecordSlots.ReceivedCount = static_cast<std::uint8_t>(current_.Count);
        entry_ = 0;
        host_.SetProgress(0);
        // An empty file goes to its writer at once, without the timer, and the loop takes the next
        // file.
        if (current_.Count == 0) {
            Dispatch();
            continue;
        }
        // Control returns to the event loop; Step carries on, and Step's last tick calls NextFile
        // again.
        StepTimer.start();
        return;
    }
    Finish();
}

void TUdataImport::Step()
{
    // fileIndex_ already points past the file being read, hence the -1.
    const TUdataFolder& folder = kUdataFolders[files_[fileIndex_ - 1].Folder];
    const TRdfEntry& e = current_.Entries[entry_];
    QString error;
    // A zero-length record is not stored, so its slot stays empty after the Reset.
    bool stored =
        e.Record.size() == 0 || RecordSlots.StoreAt(entry_, 0, e.Record.data(), e.Record.size(), &error);
    if (stored && folder.E1) {
        // Every E1 entry sets its length, including 0.
        GraphSlots.Lengths[entry_] = static_cast<std::uint32_t>(e.GraphLength);
        if (e.GraphLength > 0)
            stored = GraphSlots.StoreAt(entry_, 0, e.Graph.data(), e.Graph.size(), &error);
    }
    ++entry_;
    // Example: with Count 4, entries 1 to 4 give 25, 50, 75 and 100.
    host_.SetProgress(static_cast<int>(entry_ * 100 / current_.Count));
    // One failed store refuses the whole file, and its writer is never called.
    if (!stored) {
        StepTimer.stop();
        summary_.Files.back().Refused = error;
        NextFile();
        return;
    }
    if (entry_ < current_.Count)
        return;
    StepTimer.stop();
    Dispatch();
    NextFile();
}

void TUdataImport::Dispatch()
{
    const TUdataFolder& folder = kUdataFolders[files_[fileIndex_ - 1].Folder];
    TUdataFileResult& result = summary_.Files.back();
    // The writers read the instrument from the link state: the file's, for this call only.
    const std::uint8_t machineType = MachineType;
    const std::uint8_t byteOrder = ByteOrder;
    const TTestMachineInf instrument = Ttest_machine_inf;
    const auto restore = qScopeGuard([&] {
        MachineType = machineType;
        ByteOrder = byteOrder;
        Ttest_machine_inf = instrument;
    });
    MachineType = folder.MachineType;
    ByteOrder = 2;
    Ttest_machine_inf.SoftwareVer = current_.SoftwareVer;
    Ttest_machine_inf.HardwareVer = current_.HardwareVer;
    try {
        result.Written =
            GetParse().WriteRecords(folder.MachineType, folder.Pass, RecordSlots, GraphSlots, current_.Count);
    } catch (const std::exception& e) {
        result.Refused = QString::fromLocal8Bit(e.what());
        return;
    }
    // An entry of length 0 holds no record: its empty slot is nothing lost.
    std::erase_if(result.Written.Failures, [this](const TParseFailure& f) {
        return f.Slot < current_.Entries.size() && current_.Entries[f.Slot].Record.size() == 0;
    });
}

void TUdataImport::Finish()
{
    StepTimer.stop();
    // busy_ is cleared before the host is called, so ImportFinished may call Start again.
    busy_ = false;
    files_.clear();
    current_ = {};
    bytes_.clear();
    // The host gets a local copy that a Start made from its callback cannot reset.
    const TUdataSummary summary = std::move(summary_);
    summary_ = {};
    host_.ImportFinished(summary);
}
