/*
 * Parses an .rdf record file from its bytes into header fields and per-entry views. Each check
 * runs before its value is used, and the first failed check returns a translated reason with no
 * file. The count is limited before the loop, and each entry's lengths are limited before any
 * bounds arithmetic.
 */
#include "u_rdf_file.h"

#include "cp1251.h"

#include <QCoreApplication>

namespace {

TRdfReadResult refuse(const QString& reason)
{
    return {std::nullopt, reason};
}

} // namespace

TRdfReadResult ReadRdfRecordFile(const QByteArray& bytes, bool withGraphs)
{
    // A view over the caller's bytes, not a copy; every entry's Record and Graph point into them.
    const qv::ByteReader file(bytes.constData(), std::size_t(bytes.size()), "rdf file");
    if (!file.fits(0, kRdfHeaderSize))
        return refuse(QCoreApplication::translate("RdfRecordFile", "файл короче заголовка: %1 байт из %2")
                          .arg(file.size())
                          .arg(kRdfHeaderSize));

    TRdfRecordFile out;
    out.SoftwareVer = qv::fromCp1251(reinterpret_cast<const char*>(file.data()) + 12, 3);
    out.HardwareVer = QString::number(file.u8(15));
    out.Count = file.u16le(16);
    // Rejecting here caps the loop at kRdfMaxRecords iterations.
    if (out.Count > kRdfMaxRecords)
        return refuse(QCoreApplication::translate("RdfRecordFile", "в файле %1 записей, больше %2")
                          .arg(out.Count)
                          .arg(kRdfMaxRecords));

    // Reports the entry 1-based and the end offset it would need.
    const auto pastEnd = [&](std::size_t i, std::size_t need) {
        return refuse(
            QCoreApplication::translate("RdfRecordFile", "запись %1: нужно %2 байт, а файл кончается на %3")
                .arg(i + 1)
                .arg(static_cast<qulonglong>(need))
                .arg(file.size()));
    };
    std::size_t p = kRdfHeaderSize;
    for (std::size_t i = 0; i < out.Count; ++i) {
        // With a graph length the prefix is 8 bytes; otherwise 4, and GraphLength stays 0.
        const std::size_t lengths = withGraphs ? 8 : 4;
        if (!file.fits(p, lengths))
            return pastEnd(i, p + lengths);
        TRdfEntry entry;
        const std::uint32_t recordLength = file.u32le(p);
        if (withGraphs)
            entry.GraphLength = file.i32(p + 4, qv::Endian::Little);
        p += lengths;
        if (recordLength > kRdfMaxRecordLength)
            return refuse(
                QCoreApplication::translate("RdfRecordFile", "запись %1: длина записи %2 больше %3 байт")
                    .arg(i + 1)
                    .arg(recordLength)
                    .arg(kRdfMaxRecordLength));
        // Checked before the cast to size_t, so a negative length gets its own reason instead of
        // the over-limit one.
        if (entry.GraphLength < 0)
            return refuse(
                QCoreApplication::translate("RdfRecordFile", "запись %1: отрицательная длина графика %2")
                    .arg(i + 1)
                    .arg(entry.GraphLength));
        if (std::size_t(entry.GraphLength) > kRdfMaxGraphLength)
            return refuse(
                QCoreApplication::translate("RdfRecordFile", "запись %1: длина графика %2 больше %3 байт")
                    .arg(i + 1)
                    .arg(entry.GraphLength)
                    .arg(kRdfMaxGraphLength));
        const std::size_t graphLength = std::size_t(entry.GraphLength);
        // Both lengths are capped, so the sum cannot overflow. Example: p=28, record 100 and graph
        // 50 need bytes up to 178.
        if (!file.fits(p, recordLength + graphLength))
            return pastEnd(i, p + recordLength + graphLength);
        entry.Record = file.sub(p, recordLength, "record " + std::to_string(i + 1));
        p += recordLength;
        entry.Graph = file.sub(p, graphLength, "graph " + std::to_string(i + 1));
        p += graphLength;
        out.Entries.push_back(entry);
    }
    // Bytes after the last entry are ignored.
    return {std::move(out), {}};
}
