#pragma once
// Record files of a USB disk laid out entry by entry, and a disk in a
// temporary folder to put them on.
#include "byte_reader.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace udatatest {

class RdfBuilder {
  public:
    // e1: the entries carry graph lengths.
    explicit RdfBuilder(bool e1, const QByteArray& software = "V12", std::uint8_t hardware = 3) : e1_(e1)
    {
        header_.assign(20, 0);
        for (int i = 0; i < 3 && i < software.size(); ++i)
            header_[12 + std::size_t(i)] = std::uint8_t(software[i]);
        header_[15] = hardware;
    }
    // The count the header claims, in place of the entries given.
    RdfBuilder& count(std::uint16_t n)
    {
        count_ = n;
        return *this;
    }
    RdfBuilder& entry(const std::vector<std::uint8_t>& record, const std::vector<std::uint8_t>& graph = {})
    {
        return lengths(std::uint32_t(record.size()), std::int32_t(graph.size())).raw(record).raw(graph);
    }
    // The length fields alone (the graph length only in an E1 file).
    RdfBuilder& lengths(std::uint32_t record, std::int32_t graph = 0)
    {
        qv::putU32(body_, record, qv::Endian::Little);
        if (e1_)
            qv::putU32(body_, std::uint32_t(graph), qv::Endian::Little);
        ++entries_;
        return *this;
    }
    RdfBuilder& raw(const std::vector<std::uint8_t>& bytes)
    {
        body_.insert(body_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    QByteArray bytes() const
    {
        std::vector<std::uint8_t> all = header_;
        qv::storeU16(all, 16, count_.value_or(entries_), qv::Endian::Little);
        all.insert(all.end(), body_.begin(), body_.end());
        return QByteArray(reinterpret_cast<const char*>(all.data()), qsizetype(all.size()));
    }

  private:
    bool e1_;
    std::vector<std::uint8_t> header_;
    std::vector<std::uint8_t> body_;
    std::uint16_t entries_ = 0;
    std::optional<std::uint16_t> count_;
};

// Writes the file below the root, making its folders.
inline void putFile(const QString& root, const QString& relative, const QByteArray& bytes)
{
    const QString path = QDir(root).filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace udatatest
