// The USB disk's record file reader on any bytes (the first byte chooses an
// E1 folder's form or the short one). A file taken has exactly the entries
// its count claims, each within the upload slots and inside the file, and
// fills the slots as the import does; a file refused says why.
#include "fuzz_support.h"

#include "u_rdf_file.h"
#include "u_upload_areas.h"

using qvfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::Input in(data, size);
    const bool withGraphs = in.u8() & 1;
    const QByteArray bytes = in.rest();
    const TRdfReadResult r = ReadRdfRecordFile(bytes, withGraphs);
    require(r.File.has_value() == r.Error.isEmpty(), "a file is taken or refused with a reason");
    if (!r.File)
        return 0;
    const TRdfRecordFile& file = *r.File;
    require(file.Count <= kRdfMaxRecords && file.Entries.size() == file.Count, "one entry per record counted");
    require(file.SoftwareVer.size() == 3, "three characters of version");
    const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const auto* end = begin + bytes.size();
    for (std::size_t i = 0; i < file.Entries.size(); ++i) {
        const TRdfEntry& e = file.Entries[i];
        require(e.Record.size() <= kRdfMaxRecordLength, "a record fits its slot");
        require(e.GraphLength >= 0 && std::size_t(e.GraphLength) <= kRdfMaxGraphLength, "a graph fits its slot");
        require(withGraphs || e.GraphLength == 0, "graph lengths only in the E1 form");
        require(e.Graph.size() == std::size_t(e.GraphLength), "the graph is as long as it says");
        for (const qv::ByteReader* v : {&e.Record, &e.Graph})
            require(v->size() == 0 || (v->data() >= begin && v->data() + v->size() <= end), "views inside the file");
        require(e.Record.size() == 0 || RecordSlots.StoreAt(i, 0, e.Record.data(), e.Record.size()),
                "the record goes into its slot");
        require(e.Graph.size() == 0 || GraphSlots.StoreAt(i, 0, e.Graph.data(), e.Graph.size()),
                "the graph goes into its slot");
    }
    return 0;
}
