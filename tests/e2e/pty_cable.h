#pragma once
// Two pseudo-terminals joined back to back, as a null-modem cable joins two
// serial ports: what one program writes to its end, the program on the other
// end reads. A thread carries the bytes between the two master sides. The test
// holds both terminal ends open as well, so that a program on one end may
// close, die and come back while the cable stays.
#include <QString>

#include <QByteArray>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace e2e {

class PtyCable {
  public:
    PtyCable();
    ~PtyCable();
    PtyCable(const PtyCable&) = delete;
    PtyCable& operator=(const PtyCable&) = delete;

    // False when the terminals could not be made; why() says why.
    bool ok() const { return ok_; }
    const QString& why() const { return why_; }
    // The device path of end 0 or 1 (a /dev/pts/N).
    QString end(int i) const { return paths_[static_cast<std::size_t>(i)]; }
    // Bytes carried so far from end i to the other.
    long carried(int i) const { return carried_[static_cast<std::size_t>(i)]; }
    // Keeps a copy of what is carried from now on (dropping the copy so far),
    // or stops keeping one; Taken(i) is the copy of what came from end i.
    void Keep(bool on);
    QByteArray Taken(int i) const;
    // When the kept bytes came: each read from end i as the offset just past
    // it in Taken(i) and the steady-clock time it was read, in nanoseconds.
    struct Read {
        qsizetype end = 0;
        std::int64_t ns = 0;
    };
    std::vector<Read> Reads(int i) const;

  private:
    bool openEnd(int i);
    void relay();

    std::array<int, 2> master_{-1, -1};
    std::array<int, 2> terminal_{-1, -1};
    std::array<QString, 2> paths_;
    std::array<std::atomic<long>, 2> carried_{};
    mutable std::mutex keptMutex_;
    bool keep_ = false;
    std::array<QByteArray, 2> kept_;
    std::array<std::vector<Read>, 2> reads_;
    int stop_[2] = {-1, -1};
    std::thread thread_;
    bool ok_ = false;
    QString why_;
};

} // namespace e2e
