#pragma once
// CPcLinkSession: one PC connected to the TCP link. The PC sends one request at
// a time, a 4-byte header (bytes 0-1 the body length, little-endian) followed
// by the body, whose byte 0 is the command code; the handheld answers with the
// bare reply bytes. Every connection has its own transfer state and upload file.
#include "LinkServices.h"
#include "UploadFile.h"

#include <array>
#include <cstddef>
#include <cstdint>

class CPcLinkSession {
  public:
    static constexpr std::size_t kRequestBufferSize = 8196;
    static constexpr std::size_t kReplyBufferSize = 3000;
    static constexpr std::size_t kDataReplySize = 1032;
    static constexpr std::size_t kFailureReplySize = 43;
    static constexpr std::size_t kMaxUploadPiece = 2048;
    // A body that has stopped short of its announced length is taken as it is
    // once no more bytes come for this long, but only when it already holds a
    // whole request of its command: the PC's identify request announces 4
    // bytes and sends 2, which the link has always answered. Any other short
    // body is waited for, as a stalled TCP segment is.
    static constexpr int kBodyPauseMs = 250;
    // A peer that sends nothing (or takes no reply) for this long is dropped;
    // longer than the desktop's longest wait for a reply, 40 s. Program clock.
    static constexpr int kIdleTimeoutMs = 60000;

    // Serves an accepted socket (kept alive by TCP keepalive probes); with
    // ownsSocket the session closes it at its end.
    explicit CPcLinkSession(int socket, bool ownsSocket = true);
    ~CPcLinkSession();
    CPcLinkSession(const CPcLinkSession&) = delete;
    CPcLinkSession& operator=(const CPcLinkSession&) = delete;

    // Serves requests until the connection ends (closed by the PC, a receive or
    // send error, a header announcing 0 bytes, command 254, or kIdleTimeoutMs
    // without progress).
    void Run();

    // Runs one request body and returns the reply length (0: no reply); the
    // reply is in Reply(). Bytes after the body read as 0.
    std::size_t Dispatch(const std::uint8_t* body, std::size_t length);
    const std::uint8_t* Reply() const { return m_reply.data(); }
    // Command 254 asked to end the connection.
    bool CloseRequested() const { return m_closeRequested; }

    // The failure reply (255, code, 41 zero bytes); returns its length.
    std::size_t SendError(std::uint8_t code = 0);

  private:
    std::size_t OnHello();
    std::size_t OnRecordCount();
    std::size_t OnRecordData();
    std::size_t OnDeviceVariant();
    std::size_t OnOpenUploadFile();
    std::size_t OnWriteUploadFile();
    std::size_t OnVersion();
    std::size_t OnEventData();
    std::size_t OnWriteSerialNumber();
    std::size_t OnTimeslotData();
    std::size_t CloseSocket();

    // Fills the 1032-byte data reply around `n` data bytes already at offset 6.
    std::size_t dataReply(std::size_t n, bool last);
    std::size_t fail(const QString& why);
    std::size_t reply(std::initializer_list<std::uint8_t> bytes);
    bool receiveExact(std::uint8_t* out, std::size_t count);
    // Receives a body of `length` bytes into the request buffer, however many
    // segments it takes; shorter only when a whole request is in and no more
    // came for kBodyPauseMs. Its length; 0 when the connection ended.
    std::size_t receiveBody(std::size_t length);
    // Waits until the socket can be read (POLLIN) or written (POLLOUT); false
    // when the connection has been idle for kIdleTimeoutMs.
    bool waitFor(short events, qint64 deadlineMs);
    // Receives what has arrived (at most count bytes); 0 when the connection
    // ended or the peer was silent too long.
    std::size_t receiveSome(std::uint8_t* out, std::size_t count, qint64 deadlineMs);
    bool discard(std::size_t count);
    bool sendAll(const std::uint8_t* data, std::size_t count);

    int m_socket;
    bool m_ownsSocket;
    bool m_closeRequested = false;
    qint64 m_lastProgressMs = 0; // program clock: the last byte received or sent
    std::array<std::uint8_t, kRequestBufferSize> m_request{};
    std::size_t m_requestLength = 0;
    std::array<std::uint8_t, kReplyBufferSize> m_reply{};
    CLinkTransfer m_transfer;
    CUploadFile m_upload;
    std::uint32_t m_uploadSize = 0; // announced by the file header
};
