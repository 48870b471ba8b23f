// The handheld's TCP session over any request stream, length headers included,
// with the upload-file writer behind it on a temporary program folder. The PC
// end of a socket pair sends the stream in segments of sizes the input
// chooses, then closes; the session must end. The input is either the raw
// stream or (first byte odd) a list of bodies that go out behind well-formed
// headers, so that the commands themselves are reached. No file may appear
// outside the program folder.
#include "fuzz_home.h"

#include "PcLinkSession.h"

#include <QCoreApplication>

#include <thread>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

using qvfuzz::require;

namespace {

// The stream the PC sends: segments as they go on the wire.
std::vector<QByteArray> segments(qvfuzz::Input& in)
{
    std::vector<QByteArray> out;
    if (in.u8() & 1) {
        while (!in.empty()) {
            const std::size_t n = in.u16() % (CPcLinkSession::kRequestBufferSize + 1);
            const QByteArray body = in.take(n);
            QByteArray header(4, '\0');
            header[0] = char(body.size() & 0xFF);
            header[1] = char(body.size() >> 8);
            out.push_back(header + body);
        }
    } else {
        while (!in.empty()) {
            const std::size_t n = in.u8();
            out.push_back(in.take(n == 0 ? in.left() : n * 4));
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QCoreApplication>();
    static FuzzHome home;
    home.Reset();

    qvfuzz::Input in(data, size);
    const std::vector<QByteArray> stream = segments(in);
    int fds[2];
    require(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0, "a socket pair");
    const int pc = fds[1];
    std::thread writer([&] {
        for (const QByteArray& s : stream)
            if (::send(pc, s.constData(), static_cast<std::size_t>(s.size()), MSG_NOSIGNAL) != s.size())
                break;
        ::shutdown(pc, SHUT_WR);
    });
    std::thread reader([&] {
        char buf[4096];
        while (::recv(pc, buf, sizeof buf, 0) > 0) {
        }
    });
    {
        CPcLinkSession session(fds[0]);
        session.Run();
    } // closes its end, so the reader sees the end
    writer.join();
    reader.join();
    ::close(pc);
    home.CheckNothingOutside();
    return 0;
}
