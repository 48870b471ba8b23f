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
    // once no more bytes come for this long: the PC's identify request
    // announces 4 bytes and sends 2, which the link has always answered.
    static constexpr int kBodyPauseMs = 250;

    // Serves an accepted socket; with ownsSocket the session closes it at its end.
    explicit CPcLinkSession(int socket, bool ownsSocket = true);
    ~CPcLinkSession();
    CPcLinkSession(const CPcLinkSession&) = delete;
    CPcLinkSession& operator=(const CPcLinkSession&) = delete;

    // Serves requests until the connection ends (closed by the PC, a receive or
    // send error, a header announcing 0 bytes, or command 254).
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
    // Receives a body of at most `length` bytes into the request buffer: the
    // bytes of however many segments, until the length is in or kBodyPauseMs
    // pass without more. Its length; 0 when the connection ended.
    std::size_t receiveBody(std::size_t length);
    bool discard(std::size_t count);
    bool sendAll(const std::uint8_t* data, std::size_t count);

    int m_socket;
    bool m_ownsSocket;
    bool m_closeRequested = false;
    std::array<std::uint8_t, kRequestBufferSize> m_request{};
    std::size_t m_requestLength = 0;
    std::array<std::uint8_t, kReplyBufferSize> m_reply{};
    CLinkTransfer m_transfer;
    CUploadFile m_upload;
    std::uint32_t m_uploadSize = 0; // announced by the file header
};
