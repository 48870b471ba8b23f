// The handheld's serial link over any request stream: the frame decoder and
// every command behind it, with the upload-file writer on a temporary program
// folder. The input is either raw wire bytes in reads of sizes it chooses, or
// (first byte odd) a list of payloads that go out as well-formed frames, so
// that the commands themselves are reached. Every block the handheld sends
// must be one whole frame, and no file may appear outside the program folder.
#include "fuzz_home.h"

#include "SerialLinkProtocol.h"

#include <QCoreApplication>

#include <vector>

using qvfuzz::require;

namespace {

class FuzzSerialLink : public CSerialLinkProtocol {
  public:
    ~FuzzSerialLink() override { Close(); }
    // What the handheld sends goes here instead of to a tty.
    int Send(const std::uint8_t* bytes, std::size_t count) override
    {
        require(count >= 13 && count % 2 == 1, "a reply is a whole frame");
        require(bytes[0] == 0xFD && bytes[1] == 0xFF && bytes[count - 1] == 0xFE, "a reply has its markers");
        for (std::size_t i = 2; i + 1 < count; ++i)
            require(bytes[i] <= 0x0F, "only nibbles inside a reply");
        return 1;
    }
    void Receive(const std::uint8_t* bytes, std::size_t count) { OnReceive(bytes, count); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QCoreApplication>();
    static FuzzHome home;
    home.Reset();
    {
        FuzzSerialLink link;
        qvfuzz::Input in(data, size);
        if (in.u8() & 1) {
            std::vector<std::uint8_t> wire(2 * CSerialLinkProtocol::kMaxPayload + 13);
            while (!in.empty()) {
                const std::size_t n = in.u16() % (CSerialLinkProtocol::kMaxPayload + 1);
                const QByteArray payload = in.take(n);
                const std::size_t k = CSerialLinkProtocol::EncodeFrame(
                    wire.data(), reinterpret_cast<const std::uint8_t*>(payload.constData()),
                    static_cast<std::size_t>(payload.size()));
                link.Receive(wire.data(), k);
            }
        } else {
            while (!in.empty()) {
                const std::size_t n = in.u8();
                const QByteArray read = in.take(n == 0 ? in.left() : n * 4);
                link.Receive(reinterpret_cast<const std::uint8_t*>(read.constData()),
                             static_cast<std::size_t>(read.size()));
            }
        }
    }
    home.CheckNothingOutside();
    return 0;
}
