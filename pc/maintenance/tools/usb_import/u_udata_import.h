#pragma once
// The USB-disk import without its window: which removable drives there are,
// where on a drive the record files lie, and the import that reads them one
// record per 100 ms step of the program clock and hands each file's records
// to the writer a link upload of the folder's model uses.
//
// Idle --Start(root)--> Reading: each file is read whole and checked first;
// a refused file is named in the summary and the next one taken; a good one
// fills the slots (cleared before every file) one entry per step, then goes
// to its writer. After the last file --> Idle, with the summary.
// MachineType, ByteOrder and Ttest_machine_inf hold the file's values only
// while its writer runs.
#include "clock_timer.h"
#include "u_parse.h"
#include "u_rdf_file.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Where the drive list comes from.
class TRemovableDrives {
  public:
    virtual ~TRemovableDrives() = default;
    // The roots (mount folders) of the removable drives present now.
    virtual QStringList Roots() const = 0;
};

// The mounted volumes whose block device is removable.
std::unique_ptr<TRemovableDrives> SystemRemovableDrives();

// A list that tests set by hand.
class TFakeRemovableDrives final : public TRemovableDrives {
  public:
    QStringList Roots() const override { return roots; }
    QStringList roots;
};

// One folder of the disk, in the order they are read.
struct TUdataFolder {
    std::uint8_t MachineType;
    const char* Path; // below ExportData
    bool E1;          // entries carry graph lengths
    TUploadPass Pass; // of the writer the link upload of the folder's records uses
};
extern const std::array<TUdataFolder, 8> kUdataFolders;

struct TUdataFile {
    std::size_t Folder = 0; // index into kUdataFolders
    QString Path;
    QString Name; // as shown: relative to the drive's root
};

// The record files of the drive, folder by folder in the table's order, each
// folder's files by name. Folder and file names match in any letter case;
// only regular files directly in the folders are taken.
std::vector<TUdataFile> FindUdataFiles(const QString& root);

// What happened to one file.
struct TUdataFileResult {
    QString Name;
    QString Refused; // the reason the file was not handed over; empty when it was
    TParseResult Written;
};

struct TUdataSummary {
    std::vector<TUdataFileResult> Files;
    // The text and icon flags of the closing box.
    QString Text() const;
    unsigned Flags() const;
    // Every file found was handed over and its writer stored or already held every record.
    bool Complete() const;
};

QString UdataNoDataText();
QString UdataDoneText();

// What the import tells its window.
class TUdataHost {
  public:
    virtual ~TUdataHost() = default;
    // The gauge, 0 to 100, for the file being read.
    virtual void SetProgress(int percent) = 0;
    virtual void ImportFinished(const TUdataSummary& summary) = 0;
};

inline constexpr int kUdataStepMs = 100;

class TUdataImport : public QObject {
    Q_OBJECT
  public:
    explicit TUdataImport(TUdataHost& host, QObject* parent = nullptr);
    ~TUdataImport() override;

    // Starts on the drive's root; false when an import is running.
    bool Start(const QString& root);
    bool Busy() const { return busy_; }

    ClockTimer StepTimer;

  private:
    void NextFile();
    void Step();
    void Dispatch();
    void Finish();

    TUdataHost& host_;
    bool busy_ = false;
    std::vector<TUdataFile> files_;
    std::size_t fileIndex_ = 0;
    QByteArray bytes_;
    TRdfRecordFile current_;
    std::size_t entry_ = 0;
    TUdataSummary summary_;
};
