#pragma once
// The record file an instrument leaves on a USB disk (ExportData\<code>\*.rdf),
// little-endian throughout:
//   0..11 unused, 12..14 software version (three characters), 15 hardware
//   version (a byte, shown in decimal), 16..17 record count, 18..19 unused,
//   20.. the entries: record length (32-bit), in an E1 folder a signed graph
//   length (32-bit), the record bytes, then in an E1 folder the graph bytes
//   when the graph length is above 0.
// A file that breaks a limit of the upload slots, or whose lengths run past
// its end, is refused whole with a plain reason; nothing after the last entry
// is read.
#include "byte_reader.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

inline constexpr std::size_t kRdfHeaderSize = 20;
inline constexpr std::size_t kRdfMaxRecords = 151;
inline constexpr std::size_t kRdfMaxRecordLength = 73729;
inline constexpr std::size_t kRdfMaxGraphLength = 40960;
// The longest file whose entries all fit the slots: more is never read.
inline constexpr std::size_t kRdfMaxFileSize =
    kRdfHeaderSize + kRdfMaxRecords * (8 + kRdfMaxRecordLength + kRdfMaxGraphLength);

struct TRdfEntry {
    // Views into the file's bytes, exactly as long as the entry says.
    qv::ByteReader Record;
    qv::ByteReader Graph;
    // As stored; 0 when the entry has none (outside the E1 folders).
    std::int32_t GraphLength = 0;
};

struct TRdfRecordFile {
    QString SoftwareVer;
    QString HardwareVer;
    std::uint16_t Count = 0;
    std::vector<TRdfEntry> Entries;
};

struct TRdfReadResult {
    std::optional<TRdfRecordFile> File;
    QString Error; // why the file was refused; empty when it was taken
};

// Reads the file's bytes; withGraphs for the entries of an E1 folder. The
// entries view the given bytes, which must outlive the result.
TRdfReadResult ReadRdfRecordFile(const QByteArray& bytes, bool withGraphs);
