// The network link's reply reader over any byte stream, fed in segments of
// sizes taken from the input as a socket hands them over; every piece reply
// that comes out is read the way the upload reads it.
#include "fuzz_support.h"

#include "byte_reader.h"
#include "u_upload_net.h"

using qvfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::Input in(data, size);
    TNetReplyReader reader;
    qsizetype fed = 0, taken = 0;
    while (!in.empty()) {
        const std::size_t n = in.u8();
        const QByteArray segment = in.take(n == 0 ? in.left() : n * 8);
        reader.Append(segment);
        fed += segment.size();
        while (const std::optional<TNetReplyReader::Reply> r = reader.Next()) {
            require(r->Rest.size() == TNetReplyReader::RemainderLength(r->Code),
                    "a reply holds its whole length");
            taken += 2 + r->Rest.size();
            if (r->Code == 7 || r->Code == 12 || r->Code == 17) {
                const TNetPiece p = ReadNetPiece(r->Rest);
                require(p.Data == reinterpret_cast<const std::uint8_t*>(r->Rest.constData()) + 4,
                        "piece data inside the reply");
                // The upload copies min(Length, kNetPieceData) bytes: those must be in the reply.
                volatile std::uint8_t sink = 0;
                for (std::size_t i = 0; i < std::min<std::size_t>(p.Length, kNetPieceData); ++i)
                    sink = sink + p.Data[i];
            } else {
                // A short reply read as a piece is refused, never read past.
                try {
                    ReadNetPiece(r->Rest);
                    require(false, "a short reply read as a piece");
                } catch (const std::exception&) {
                }
            }
        }
    }
    require(taken <= fed, "no more taken than fed");
    require(reader.Empty() == (taken == fed), "what is not taken waits");
    return 0;
}
