// The optical power meter's loader, alone and as the record browser runs it.
#include "qv5610_record_summary.h"
#include "record_opening_fakes.h"
#include "summary_fixture.h"
#include "u_display_records.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// The detail table the loader reads, and the name under which ProgramRecordLoaders is expected to
// hold its loader.
constexpr const char* kTable = "Detail_QV5610_Struct";

// n bytes 1, 2, 3, ...
QByteArray counting(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(char(i + 1));
    return b;
}

// The image the bytes should give: the first 40, zeros behind.
dv::TRayResult imageOf(const QByteArray& bytes)
{
    // Value-initialised, so positions past the input stay zero; the loop stops at image.size(), so
    // a 60-byte input copies only that many bytes.
    dv::TRayResult image{};
    for (int i = 0; i < bytes.size() && i < int(image.size()); ++i)
        image[std::size_t(i)] = std::uint8_t(bytes[i]);
    return image;
}

class QV5610Summary : public summary_fixture::SummaryDatabase {};

TEST_F(QV5610Summary, TakesAtMost40BytesAndZeroFillsTheRest)
{
    const struct {
        const char* name;
        QVariant stored;
        QByteArray expected;
    } cases[] = {
        {"missing", QVariant(), {}},
        {"empty", QByteArray(), {}},
        {"short", counting(2), counting(2)},
        {"exact", counting(40), counting(40)},
        {"longer", counting(60), counting(40)},
    };
    for (const auto& c : cases) {
        // With every byte set to 0xEE, any byte the load leaves untouched breaks the comparison,
        // including the zero tail after a short or missing value.
        RayResult.fill(0xEE); // an earlier record's image
        load(kTable, {{S("ray_result"), c.stored}}, &LoadQV5610Summary);
        EXPECT_EQ(RayResult, imageOf(c.expected)) << c.name;
    }
}

TEST_F(QV5610Summary, TheBrowserLoadsTheImageAndOpensTheOpticalWindow)
{
    // The same loader table the browser uses, looked up by table name; its summary entry must be
    // set for the record to load.
    const TRecordLoaders loaders = ProgramRecordLoaders();
    const TRecordLoader* loader = loaders.find(S(kTable));
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->summary);

    addRecord(kBianh, 42, S(""));
    putRow(kTable, {{S("ray_result"), counting(60)}});
    opening_fakes::RecordingHost host;
    TRecordOpener opener(db(), loaders, host);
    // Opening goes through TRecordOpener, and the fake host records which window it opened.
    opener.Open(kBianh, S(""));
    EXPECT_EQ(host.opened(), QStringList{S("open TDetail_QV5610_Frm")}) << host.events.join(S("|")).toStdString();
    EXPECT_EQ(RayResult, imageOf(counting(40)));
}

} // namespace
