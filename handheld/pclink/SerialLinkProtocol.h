#pragma once
// CSerialLinkProtocol: the serial PC link. Every message in both directions is
// a frame; its logical form is
//
//   0 FD | 1 FF | 2-3 FF FF (ignored on receipt) | 4-5 n, big-endian (ignored
//   on receipt) | 6.. the payload of n bytes: command code, data | 6+n checksum
//   (the sum of bytes 1 to 5+n, mod 256)
//
// On the wire bytes 0 and 1 go as they are, every later byte as two bytes (its
// high nibble, then its low nibble), then the end byte FE; so FD and FE only
// start and end frames, and n payload bytes take 2n + 13 bytes. The PC asks,
// the handheld answers each request with one frame, or with the refusal (NAK)
// [1, code]: 0 a bad frame, an unknown command or a refused request, 1 a wrong
// checksum, 7 a wrong confirmation.
#include "LinkServices.h"
#include "SerialPort.h"
#include "UploadFile.h"

#include <QByteArray>

#include <array>
#include <atomic>

class CSerialLinkProtocol : public CSerialPort {
  public:
    static constexpr std::size_t kBufferSize = 4096;
    static constexpr std::size_t kMaxRequestWire = 2300; // longer request frames are refused
    static constexpr std::size_t kMaxPayload = 1050;
    static constexpr std::size_t kDataReplySize = 1030;
    static constexpr std::size_t kMaxUploadPiece = 1024;

    enum Nak : std::uint8_t { kNakBadFrame = 0, kNakChecksum = 1, kNakConfirmation = 7 };

    CSerialLinkProtocol();
    ~CSerialLinkProtocol() override;

    // Encodes a payload into its wire frame at `out` (room for 2n + 13 bytes);
    // returns the wire length, or 0 (no frame) when n is above kMaxPayload.
    static std::size_t EncodeFrame(std::uint8_t* out, const std::uint8_t* payload, std::size_t n);
    // Encodes and queues a reply; the encoder's 0 when it is too long, else Send's result.
    int SendFrame(const std::uint8_t* payload, std::size_t n);
    void SendNak(std::uint8_t code);

    // 1 and the digit's value in `c` for 0-9, A-F, a-f; 0 for any other character.
    static int HexDigitValue(char& c);
    // The value of a text of hexadecimal digits (its last 8 characters at most);
    // the digits count from the first up to a character that is none, each
    // weighted by its place from the end of the whole text.
    static std::uint32_t HexTextToValue(const QByteArray& text);

    // Requests dropped unanswered because the PC read none of the replies queued.
    std::uint64_t DroppedRequests() const { return m_droppedRequests.load(); }

  protected:
    void OnReceive(const std::uint8_t* bytes, std::size_t count) override;
    // Restores the logical frame in place from k wire bytes (the last one FE)
    // and checks it; the offset of its end byte, or 0 after sending a NAK.
    virtual std::size_t DecodeFrame(std::uint8_t* bytes, std::size_t k);
    // Runs the handler of the frame's command; 0 after NAK 0 for an unknown one.
    virtual int Dispatch(const std::uint8_t* frame, std::size_t length);

  private:
    // A request's data: the payload after the command code.
    struct Request {
        const std::uint8_t* data;
        std::size_t size;
    };

    void frameEnded();
    void OnQueryModel(const Request& r);
    void OnQueryModelShort(const Request& r);
    void OnIdentify(const Request& r);
    void OnWriteSerialNumber(const Request& r);
    void OnReadSerialNumber(const Request& r);
    void OnCloseDatabase(const Request& r);
    void OnRecordCount(const Request& r);
    void OnRecordData(const Request& r);
    void OnEventData(const Request& r);
    void OnFileUpload(const Request& r);
    void OnFinishUpdate(const Request& r);
    void OnTimeslotData(const Request& r);

    void reply(std::initializer_list<std::uint8_t> bytes);
    void refuse(const QString& why);
    // Sends the 1030-byte data reply with `n` bytes already at offset 6.
    void sendData(std::array<std::uint8_t, kDataReplySize>& payload, const Request& r, std::size_t n,
                  bool last);

    std::array<std::uint8_t, kBufferSize> m_tx{};
    std::array<std::uint8_t, kBufferSize> m_rx{};
    std::size_t m_rxCount = 0;
    bool m_discarding = false; // skipping the rest of an overlong frame
    std::atomic<std::uint64_t> m_droppedRequests{0};

    CLinkTransfer m_transfer;
    CUploadFile m_upload;
    int m_nextPiece = 0;
    // The last piece installed, answered again when the PC repeats it.
    QString m_installedName;
    int m_installedPiece = -1;
};
