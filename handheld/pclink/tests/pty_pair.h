#pragma once
// A pseudo-terminal pair for the serial link tests: the link opens the
// terminal end, the test plays the PC on the master end.
#include <QString>

#include <cstdint>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

class PtyPair {
  public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool valid() const { return m_master >= 0; }
    QString terminalPath() const { return m_path; }
    bool write(const Bytes& bytes);
    // The next whole frame (up to and including FE); empty when none came in time.
    Bytes readFrame(int timeoutMs = 10000);
    // Everything that arrives within the time.
    Bytes readFor(int timeoutMs);
    // True when nothing arrives within the time.
    bool quiet(int timeoutMs = 200);

  private:
    int m_master = -1;
    QString m_path;
    Bytes m_pending;
};

// A request frame as the PC builds it (bytes 2-3 zero, n big-endian at 4-5).
Bytes pcFrame(const Bytes& payload);
// The payload of a reply frame; empty when the frame is malformed.
Bytes payloadOf(const Bytes& frame);
