// The text-field writers: QV4710 (codes 17, 100) and QV4740 (23, 24).
#include "parse_test_support.h"
#include "upload_test_support.h"

#include "u_parse_qv4710.h"
#include "u_parse_qv4740.h"

using namespace parsetest;

namespace {

// A record of the text-field form: kind byte, then length-prefixed fields.
class TextRecord {
  public:
    // Every record starts with its kind byte, and the fields follow it; TextRecord(0xFF) alone is
    // a record that holds only a kind byte.
    explicit TextRecord(std::uint8_t kind) { bytes_.push_back(kind); }
    // The prefix is taken from the text's own size, so it matches the bytes that follow; use raw()
    // to write a prefix that does not.
    TextRecord& field(const QByteArray& text) { return raw(static_cast<std::uint16_t>(text.size()), text); }
    // A length that need not match the bytes that follow.
    TextRecord& raw(std::uint16_t length, const QByteArray& text)
    {
        // The length is little-endian, low byte first: 6146 is 0x1802, so 0x02 and then 0x18 are
        // written.
        bytes_.push_back(std::uint8_t(length & 0xFF));
        bytes_.push_back(std::uint8_t(length >> 8));
        // The text is appended as it is, with no terminator, so raw(10, "short") claims 10 bytes
        // but supplies only 5, which lets a test run a field past the end of the record.
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    // Appends the texts in list order, so the field number of each text is its index counted from
    // the fields already written.
    TextRecord& fields(const QList<QByteArray>& texts)
    {
        for (const QByteArray& t : texts)
            field(t);
        return *this;
    }
    Package package() const
    {
        // The package is exactly as long as the encoded record, and the record is copied into it
        // byte by byte.
        Package p(bytes_.size());
        for (std::size_t i = 0; i < bytes_.size(); ++i)
            p.u8(i, bytes_[i]);
        return p;
    }

  private:
    // Holds the kind byte followed by each length prefix and its text, in the order the builder
    // calls were made.
    std::vector<std::uint8_t> bytes_;
};

// Kind 0: 51 fields; field k is "k" unless given.
QList<QByteArray> vfFields(const QByteArray& name = "VF 1", const QByteArray& start = "2012-03-04 10:00:00",
                           const QByteArray& stop = "2012-03-04 09:59:30")
{
    // Every field starts as its own index, so a test can tell which field fed which column: for
    // example, field 27 becomes r_e_Freq_value 27.0.
    QList<QByteArray> f;
    for (int k = 0; k < 51; ++k)
        f << QByteArray::number(k);
    f[2] = "-3.5";
    // Field 19 is the function code; 3 matches the Code_Def row inserted in SetUp, which gives the
    // master row the description "Noise".
    f[19] = "3";
    f[23] = name;
    f[24] = start;
    f[25] = stop;
    f[28] = "1,2,3;4,5,6";
    return f;
}

// Kind 1: 52 fields; field k is "k" unless given.
QList<QByteArray> e1Fields(const QByteArray& name = "E1 1", const QByteArray& start = "2012-03-04 10:00:00",
                           const QByteArray& stop = "2012-03-04 10:01:00")
{
    QList<QByteArray> f;
    for (int k = 0; k < 52; ++k)
        f << QByteArray::number(k);
    // Kind 1 keeps the name and both times in its first three fields, unlike kind 0, which keeps
    // them in fields 23 to 25.
    f[0] = name;
    f[1] = start;
    f[2] = stop;
    f[22] = "0.25";
    return f;
}

// QV4740: 81 fields (3 texts and numbers), then the four graph blocks.
TextRecord adslLine(const QByteArray& name = "ADSL 1", const QByteArray& start = "2012-05-06 07:08:09",
                    const QByteArray& stop = "2012-05-06 07:09:09",
                    const QList<QByteArray>& blocks = {"1,2,", "3,", "4,5,", "6"}, std::uint8_t kind = 0)
{
    // The kind parameter lets the skip test build a QV4740 record of kind 1 with otherwise valid
    // fields.
    TextRecord r(kind);
    r.fields({name, start, stop});
    // Fields 3 to 80 hold their own index as text, which makes 81 fields before the graph blocks,
    // numbered 0 to 80.
    for (int k = 3; k < 81; ++k)
        r.field(QByteArray::number(k));
    // The four blocks become fields 81 to 84; the QV4740 test shows blocks 0 and 1 joined into
    // r_graph_bit and blocks 2 and 3 into r_graph_snr.
    return r.fields(blocks);
}

class TextParse : public ParseTest {
  protected:
    void SetUp() override
    {
        ParseTest::SetUp();
        // Model 17 is the default; tests for 23, 24 and 100 set MachineType themselves before they
        // call put().
        MachineType = 17;
        // The test's own function names in place of the shipped ones.
        dm.cnnQuorvanePro.execScript(QStringLiteral(
            "delete from Code_Def where Field_Name='S_Function_type' and Table_Name in "
            "('Detail_QV4710_Struct','Detail_QV4740_Struct');"
            "insert into Code_Def(Table_Name, Field_Name, Field_Value, Chinese_desc, english_desc) values"
            " ('Detail_QV4710_Struct','S_Function_type','3','Шум','Noise'),"
            " ('Detail_QV4710_Struct','S_Function_type','8','Е1','E1'),"
            " ('Detail_QV4740_Struct','S_Function_type','0','Линия','Line');"));
    }
    // Encodes the record and stores it in slot k, to be read by the next parse().
    void put(std::size_t k, const TextRecord& r) { putRecord(k, r.package()); }
    // Checks the first 4 slots, 8000 bytes each, and the receive counters; every parse test
    // expects them cleared afterwards, whether a record was saved, skipped, refused or already
    // stored.
    bool slotsAreZero() const
    {
        for (std::size_t k = 0; k < 4; ++k)
            for (std::size_t i = 0; i < 8000; ++i)
                if (records->Slot[k][i] != 0)
                    return false;
        return records->ReceivedCount == 0 && records->Received[0] == 0;
    }
};

// Codes 17 and 100 share the QV4710 writer and codes 23 and 24 share the QV4740 writer; none of
// the four has a writer in the second pass.
TEST(TextWriters, EveryCodeHasItsWriter)
{
    for (int code : {17, 100})
        EXPECT_EQ(TParse::FindWriter(std::uint8_t(code), TUploadPass::First), &TParse::WriteQV4710Record)
            << code;
    for (int code : {23, 24})
        EXPECT_EQ(TParse::FindWriter(std::uint8_t(code), TUploadPass::First), &TParse::WriteQV4740Record)
            << code;
    for (int code : {17, 23, 24, 100})
        EXPECT_EQ(TParse::FindWriter(std::uint8_t(code), TUploadPass::Second), nullptr) << code;
}

TEST_F(TextParse, QV4710VfRecordFillsEveryColumnAndTheMasterRow)
{
    QList<QByteArray> f = vfFields();
    f[20] = "";                                            // an empty field between two others
    f[26] = QByteArray("\xD3\xF0\xEE\xE2\xE5\xED\xFC", 7); // "Уровень" in Windows-1251
    put(0, TextRecord(0).fields(f));
    const TParseResult r = parse();
    EXPECT_EQ(r.Saved, 1);
    EXPECT_TRUE(r.Failures.empty());
    EXPECT_TRUE(r.Warnings.empty());
    EXPECT_EQ(RecordNames[0], QStringLiteral("VF 1"));

    const QVariantMap m = master(QStringLiteral("VF 1"));
    EXPECT_EQ(m["Test_start_time"].toString(), QStringLiteral("2012-03-04 10:00:00"));
    EXPECT_EQ(m["Test_stop_time"].toString(), QStringLiteral("2012-03-04 09:59:30"));
    EXPECT_EQ(m["r_test_seconds"].toLongLong(), 30);
    EXPECT_EQ(m["Machine_type"].toInt(), 17);
    // None of the record's fields carries the upload time or the two versions, so these come from
    // the upload and not from the record.
    EXPECT_EQ(m["Upload_time"].toString(), QStringLiteral("2024-05-07 08:09:10"));
    EXPECT_EQ(m["Software_ver"].toString(), QStringLiteral("V1.02"));
    EXPECT_EQ(m["Hardware_ver"].toString(), QStringLiteral("H2"));
    EXPECT_EQ(m["s_function_type"].toString(), QStringLiteral("Шум"));
    EXPECT_EQ(m["English_function_Desc"].toString(), QStringLiteral("Noise"));

    const QVariantMap d = detail("Detail_QV4710_Struct", m);
    EXPECT_EQ(d["bs_tx_a_linemode"].toInt(), 0);
    EXPECT_EQ(d["bs_tx_a_out_r"].toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(d["bs_tx_a_relative_elevel"].toDouble(), -3.5);
    EXPECT_EQ(d["fs_test_funciotn"].toInt(), 3);
    EXPECT_EQ(d["fs_test_items"].toString(), QStringLiteral(""));
    // The slot columns are text fields, so field 21 is stored as the string "21".
    EXPECT_EQ(d["fs_tx_slot"].toString(), QStringLiteral("21"));
    EXPECT_EQ(d["fs_rx_slot"].toString(), QStringLiteral("22"));
    EXPECT_EQ(d["r_record_Name"].toString(), QStringLiteral("VF 1"));
    EXPECT_EQ(d["r_level_values"].toString(), QStringLiteral("Уровень"));
    EXPECT_DOUBLE_EQ(d["r_e_Freq_value"].toDouble(), 27.0);
    EXPECT_EQ(d["r_level_pts_up"].toString(), QStringLiteral("1,2,3;4,5,6"));
    // The last of the 51 fields, index 50, ends up in r_gd_dis_pts_up.
    EXPECT_EQ(d["r_gd_dis_pts_up"].toString(), QStringLiteral("50"));
    // es_r belongs to kind 1 records, so it stays null in a kind 0 row.
    EXPECT_TRUE(d["es_r"].isNull());
    // The slots are expected cleared even after a record that was saved with no warning.
    EXPECT_TRUE(slotsAreZero());
}

TEST_F(TextParse, QV4710NumberFieldsStrictForVfLenientForE1)
{
    // Kind 0: an empty or wrong number leaves that column empty, the rest filled.
    QList<QByteArray> vf = vfFields();
    vf[0] = "";
    // A comma makes the field not a number, so it gets a warning just as an empty field would.
    vf[27] = "1,5"; // "." is the decimal separator, whatever the locale
    put(0, TextRecord(0).fields(vf));
    // Kind 1: such fields become 0.
    QList<QByteArray> e1 = e1Fields();
    e1[3] = "";
    e1[4] = "abc";
    e1[26] = "x";
    // In kind 1 the empty field and the two non-numbers become 0 and raise no warning, so only the
    // two kind 0 fields are warned about.
    put(1, TextRecord(1).fields(e1));
    const TParseResult r = parse();
    EXPECT_EQ(r.Saved, 2);
    EXPECT_TRUE(r.Failures.empty());
    // The warnings follow field order within the record: field 0 (bs_tx_a_linemode) comes before
    // field 27 (r_e_Freq_value).
    ASSERT_EQ(r.Warnings.size(), 2u);
    EXPECT_EQ(
        r.Warnings[0].WarningText(),
        QStringLiteral("Запись 1 \"VF 1\" сохранена, но поле bs_tx_a_linemode не число, оставлено пустым"));
    EXPECT_EQ(
        r.Warnings[1].WarningText(),
        QStringLiteral("Запись 1 \"VF 1\" сохранена, но поле r_e_Freq_value не число, оставлено пустым"));

    const QVariantMap d = detail("Detail_QV4710_Struct", master(QStringLiteral("VF 1")));
    EXPECT_TRUE(d["bs_tx_a_linemode"].isNull());
    EXPECT_TRUE(d["r_e_Freq_value"].isNull());
    EXPECT_EQ(d["bs_tx_a_out_r"].toString(), QStringLiteral("1"));
    // The fields that did parse are still stored: field 3 is "3" here.
    EXPECT_EQ(d["bs_rx_a_linemode"].toInt(), 3);
    EXPECT_EQ(d["r_gd_dis_pts_up"].toString(), QStringLiteral("50"));

    const QVariantMap m = master(QStringLiteral("E1 1"));
    EXPECT_EQ(m["r_test_seconds"].toLongLong(), 60);
    EXPECT_EQ(m["s_function_type"].toString(), QStringLiteral("Е1"));
    EXPECT_EQ(m["English_function_Desc"].toString(), QStringLiteral("E1"));
    const QVariantMap e = detail("Detail_QV4710_Struct", m);
    EXPECT_EQ(e["fs_test_funciotn"].toInt(), 8);
    EXPECT_EQ(e["r_record_Name"].toString(), QStringLiteral("E1 1"));
    EXPECT_EQ(e["r_endtime"].toString(), QStringLiteral("2012-03-04 10:01:00"));
    // Fields 3, 4 and 26 were given as "", "abc" and "x"; each is stored as 0 and not as null.
    for (const char* zero : {"es_r", "es_coding", "er_cur_error_rate"}) {
        EXPECT_FALSE(e[zero].isNull()) << zero;
        EXPECT_EQ(e[zero].toDouble(), 0.0) << zero;
    }
    EXPECT_EQ(e["es_frame"].toInt(), 5);
    EXPECT_DOUBLE_EQ(e["er_Line_frq_dif"].toDouble(), 0.25);
    EXPECT_EQ(e["es_tx_slot"].toString(), QStringLiteral("11"));
    // Field 51, the last of the 52 kind 1 fields, ends up in eR_Unava_Rate.
    EXPECT_DOUBLE_EQ(e["eR_Unava_Rate"].toDouble(), 51.0);
    // The VF columns stay null in an E1 row.
    EXPECT_TRUE(e["bs_tx_a_linemode"].isNull());
}

TEST_F(TextParse, TimesThatAreNoDateTimeLeaveOnlyTheSeconds)
{
    // A stop time that is not a date-time still lets the record be saved, with a warning, as does
    // the empty start on the next line.
    put(0, TextRecord(0).fields(vfFields("VF", "2012-03-04 10:00:00", "abc")));
    put(1, TextRecord(1).fields(e1Fields("E1", "", "2012-03-04 10:00:00")));
    const TParseResult r = parse();
    EXPECT_EQ(r.Saved, 2);
    EXPECT_EQ(r.Warnings.size(), 2u);
    for (const char* name : {"VF", "E1"}) {
        SCOPED_TRACE(name);
        const QVariantMap m = master(QString::fromLatin1(name));
        // Only the computed span is left null; every other master column is filled as usual.
        EXPECT_TRUE(m["r_test_seconds"].isNull());
        EXPECT_EQ(m["Upload_time"].toString(), QStringLiteral("2024-05-07 08:09:10"));
        EXPECT_EQ(m["Software_ver"].toString(), QStringLiteral("V1.02"));
        EXPECT_EQ(m["Hardware_ver"].toString(), QStringLiteral("H2"));
        EXPECT_EQ(m["Machine_type"].toInt(), 17);
        EXPECT_FALSE(m["s_function_type"].toString().isEmpty());
        EXPECT_FALSE(m["English_function_Desc"].toString().isEmpty());
    }
    // The unreadable time is kept as the text it was given.
    EXPECT_EQ(master(QStringLiteral("VF"))["Test_stop_time"].toString(), QStringLiteral("abc"));

    // Model 23: the same rule.
    MachineType = 23;
    // "later" is not a date-time either, so the QV4740 writer also leaves r_test_seconds null.
    put(0, adslLine("Line", "2012-05-06 07:08:09", "later"));
    EXPECT_EQ(parse().Saved, 1);
    const QVariantMap m = master(QStringLiteral("Line"));
    EXPECT_TRUE(m["r_test_seconds"].isNull());
    EXPECT_EQ(m["s_function_type"].toString(), QStringLiteral("Линия"));
    EXPECT_EQ(m["Machine_type"].toInt(), 23);
}

TEST_F(TextParse, SlotsOfOtherKindsAreSkippedAndKeepTheirNames)
{
    // Each case pairs a record of a kind the model's writer does not handle, in slot 0, with a
    // record it does handle, in slot 1.
    const struct {
        int model;
        TextRecord skipped;
        TextRecord stored;
    } cases[] = {
        {17, TextRecord(2).fields(vfFields("Kind 2")), TextRecord(0).fields(vfFields("VF"))},
        {100, TextRecord(0xFF), TextRecord(1).fields(e1Fields("E1"))},
        {24, adslLine("Kind 1", "2012-05-06 07:08:09", "2012-05-06 07:09:09", {"", "", "", ""}, 1),
         adslLine("Line")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        dm.cnnQuorvanePro.execScript(QStringLiteral("delete from Master_Result"));
        MachineType = std::uint8_t(c.model);
        RecordNames[0] = QStringLiteral("from before");
        put(0, c.skipped);
        put(1, c.stored);
        const TParseResult r = parse();
        EXPECT_EQ(r.Saved, 1);
        // A skipped record counts neither as already stored nor as a failure.
        EXPECT_EQ(r.AlreadyStored, 0u);
        EXPECT_TRUE(r.Failures.empty());
        EXPECT_EQ(RecordNames[0], QStringLiteral("from before"));
        EXPECT_EQ(count(QStringLiteral("Master_Result")), 1);
        EXPECT_TRUE(slotsAreZero());
    }
}

TEST_F(TextParse, QV4740FieldsAndGraphBlocks)
{
    MachineType = 23;
    TextRecord line(0);
    line.fields({"Line 1", "2012-05-06 07:08:09", "2012-05-06 07:09:10"});
    for (int k = 3; k < 81; ++k)
        line.field(k == 10 ? "12.5" : k == 6 ? "abc" : k == 7 ? "" : QByteArray::number(k));
    // Blocks "3,4," and "5,6," join to "3,4,5,6" with the trailing comma dropped, while two empty
    // blocks give an empty r_graph_snr.
    line.fields({"3,4,", "5,6,", "", ""});
    put(0, line);
    put(1, adslLine("Line 2", "2012-05-06 07:08:09", "2012-05-06 07:09:09", {"", "", "", ""}));
    put(2, adslLine("Line 3", "2012-05-06 07:08:09", "2012-05-06 07:09:09", {"1,", ",", "7", ""}));
    const TParseResult r = parse();
    EXPECT_EQ(r.Saved, 3);
    EXPECT_TRUE(r.Warnings.empty());

    const QVariantMap m = master(QStringLiteral("Line 1"));
    // 07:08:09 to 07:09:10 is 61 seconds.
    EXPECT_EQ(m["r_test_seconds"].toLongLong(), 61);
    EXPECT_EQ(m["Test_start_time"].toString(), QStringLiteral("2012-05-06 07:08:09"));
    EXPECT_EQ(m["English_function_Desc"].toString(), QStringLiteral("Line"));
    const QVariantMap d = detail("Detail_QV4740_Struct", m);
    EXPECT_EQ(d["r_graph_bit"].toString(), QStringLiteral("3,4,5,6"));
    EXPECT_EQ(d["r_graph_snr"].toString(), QStringLiteral(""));
    EXPECT_EQ(d["r_rate_up"].toInt(), 0); // "abc"
    EXPECT_FALSE(d["r_rate_up"].isNull());
    EXPECT_EQ(d["r_rate_down"].toInt(), 0);
    EXPECT_DOUBLE_EQ(d["r_snr_up"].toDouble(), 12.5);
    EXPECT_EQ(d["r_test_channels"].toInt(), 3);
    // Field 47 holds "47", which the row stores as a decimal.
    EXPECT_DOUBLE_EQ(d["s_pwr_down_max"].toDouble(), 47.0);
    EXPECT_EQ(d["r_ocd_fast_local"].toInt(), 80);
    // The detail row's s_function_type is the kind byte, 0, and not its description.
    EXPECT_EQ(d["s_function_type"].toInt(), 0);
    EXPECT_EQ(d["r_endtime"].toString(), QStringLiteral("2012-05-06 07:09:10"));

    const QVariantMap d2 = detail("Detail_QV4740_Struct", master(QStringLiteral("Line 2")));
    EXPECT_EQ(d2["r_graph_bit"].toString(), QStringLiteral(""));
    EXPECT_EQ(d2["r_graph_snr"].toString(), QStringLiteral(""));
    // One trailing comma only.
    const QVariantMap d3 = detail("Detail_QV4740_Struct", master(QStringLiteral("Line 3")));
    EXPECT_EQ(d3["r_graph_bit"].toString(), QStringLiteral("1,"));
    EXPECT_EQ(d3["r_graph_snr"].toString(), QStringLiteral("7"));
}

TEST_F(TextParse, FieldsBeyondTheirBufferOrTheRecordRefuseOnlyTheirRecord)
{
    // 6145 is the longest QV4710 text field accepted and 31 is the longest QV4740 one; each case
    // tries the limit and one byte more.
    const QByteArray long4710(6145, 'a');
    const QByteArray name4740(31, 'N');
    QList<QByteArray> vfLong = vfFields("A", "2012-03-04 11:00:00");
    vfLong[26] = long4710;
    QList<QByteArray> vfTooLong = vfLong;
    vfTooLong[26] += 'a';
    // With the three texts these make 81 fields, numbered 0 to 80, so the first graph block is
    // field 81.
    const QList<QByteArray> numbers(78, "1");
    const struct {
        int model;
        const char* what;
        TextRecord record;
        std::size_t cut;    // bytes taken off the record's end
        const char* reason; // nullptr: stored
        QByteArray storedName = {};
    } cases[] = {
        {17, "VF field of 6146", TextRecord(0).fields(vfTooLong), 0,
         "поле 26: длина 6146 больше допустимой 6145"},
        {17, "E1 name of 6146", TextRecord(1).field(long4710 + 'b'), 0,
         "поле 0: длина 6146 больше допустимой 6145"},
        {17, "VF field of 6145", TextRecord(0).fields(vfLong), 0, nullptr, "A"},
        {17, "length past the slot", TextRecord(0).fields(vfFields("A").mid(0, 50)).raw(10, "short"), 0,
         "поле 50: длина 10 выходит за конец записи"},
        {17, "missing field", TextRecord(1).fields(e1Fields("A").mid(0, 51)), 0,
         "поле 51: запись кончилась раньше длины поля"},
        {100, "half a length", TextRecord(1).fields(e1Fields("A").mid(0, 51)).raw(0, {}), 1,
         "поле 51: запись кончилась раньше длины поля"},
        {17, "no kind byte", TextRecord(0), 1, "запись пуста"},
        {23, "QV4740 field of 32", TextRecord(0).fields({"A", "b", "c", QByteArray(32, '7')}), 0,
         "поле 3: длина 32 больше допустимой 31"},
        {23, "QV4740 field of 31", adslLine(name4740), 0, nullptr, name4740},
        {23, "graph block past the slot",
         TextRecord(0).fields({"A", "b", "c"}).fields(numbers).fields({"1", "2"}).raw(3, "ab"), 0,
         "поле 83: длина 3 выходит за конец записи"},
        {24, "no blocks", TextRecord(0).fields({"A", "b", "c"}).fields(numbers), 0,
         "поле 81: запись кончилась раньше длины поля"},
    };
    // Each case puts its record in slot 1, between good records in slots 0 and 2, to show that a
    // refusal stops only that record.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dm.cnnQuorvanePro.execScript(
            QStringLiteral("delete from Master_Result; delete from Detail_QV4710_Struct;"
                           " delete from Detail_QV4740_Struct;"));
        MachineType = std::uint8_t(c.model);
        const bool adsl = c.model == 23 || c.model == 24;
        // Slot 0 always holds a record the model's writer accepts.
        put(0, adsl ? adslLine("Good 0") : TextRecord(0).fields(vfFields("Good 0")));
        const std::vector<std::uint8_t> whole = c.record.package().bytes();
        // The package keeps at least 1 byte even when the cut removes the whole record, as in "no
        // kind byte", where 1 byte minus 1 leaves 0.
        Package p(std::max<std::size_t>(whole.size() - c.cut, 1));
        // Copies all bytes except the last c.cut ones; for "half a length", raw(0, {}) added two
        // length bytes and the cut leaves just one of them.
        for (std::size_t i = 0; i + c.cut < whole.size(); ++i)
            p.u8(i, whole[i]);
        putRecord(1, p);
        // The received length is set to the cut size, so the parser sees the shortened record: 0
        // bytes for "no kind byte", which is refused as empty.
        records->Received[1] = static_cast<std::uint32_t>(whole.size() - c.cut);
        // "Good 2" also gets its own start time, so it differs from "Good 0" in both name and
        // times.
        put(2, adsl ? adslLine("Good 2", "2012-05-06 07:08:10") : TextRecord(1).fields(e1Fields("Good 2")));
        const TParseResult r = parse();
        if (c.reason) {
            EXPECT_EQ(r.Saved, 2);
            ASSERT_EQ(r.Failures.size(), 1u);
            // Slot numbers in failures are counted from 0, so 1 is the middle record.
            EXPECT_EQ(r.Failures[0].Slot, 1u);
            EXPECT_EQ(r.Failures[0].Reason, QString::fromUtf8(c.reason));
        } else {
            EXPECT_EQ(r.Saved, 3);
            EXPECT_TRUE(r.Failures.empty());
            const QVariantMap m = master(QString::fromLatin1(c.storedName));
            EXPECT_EQ(m["record_Name"].toString(), QString::fromLatin1(c.storedName));
            if (!adsl)
                EXPECT_EQ(detail("Detail_QV4710_Struct", m)["r_level_values"].toString(),
                          QString::fromLatin1(long4710));
            else
                EXPECT_EQ(detail("Detail_QV4740_Struct", m)["r_record_Name"].toString(),
                          QString::fromLatin1(name4740));
        }
        // A refused record leaves no row in the master table or in the detail table.
        EXPECT_EQ(count(QStringLiteral("Master_Result")), int(r.Saved));
        EXPECT_EQ(count(QLatin1String(adsl ? "Detail_QV4740_Struct" : "Detail_QV4710_Struct")), int(r.Saved));
        EXPECT_TRUE(slotsAreZero());
    }
}

TEST_F(TextParse, ARecordAlreadyStoredIsNotStoredAgain)
{
    // Fills slots 0 and 1 with two records of the current model; it is run again before each parse
    // because the parse clears the slots.
    const auto fill = [&] {
        if (MachineType == 17) {
            put(0, TextRecord(0).fields(vfFields("VF")));
            put(1, TextRecord(1).fields(e1Fields("E1")));
        } else {
            put(0, adslLine("Line A"));
            put(1, adslLine("Line B", "2012-05-06 08:00:00", "2012-05-06 08:00:05"));
        }
    };
    for (int model : {17, 23}) {
        SCOPED_TRACE(model);
        MachineType = std::uint8_t(model);
        fill();
        EXPECT_EQ(parse().Saved, 2);
        fill();
        const TParseResult again = parse();
        // The second parse of the same records stores nothing, and each of them counts as already
        // stored.
        EXPECT_EQ(again.Saved, 0);
        EXPECT_EQ(SavedRecordCount, 0);
        EXPECT_EQ(again.AlreadyStored, 2u);
        // A record that was already stored still has its name recorded in its slot.
        EXPECT_EQ(RecordNames[1], QString::fromLatin1(model == 17 ? "E1" : "Line B"));
        EXPECT_TRUE(slotsAreZero());
    }
    // Another model with the same times is another record.
    MachineType = 100;
    put(0, TextRecord(0).fields(vfFields("VF")));
    EXPECT_EQ(parse().Saved, 1);

    // Same times, another name: QV4710 compares the times only, QV4740 the name too.
    MachineType = 17;
    put(0, TextRecord(0).fields(vfFields("VF renamed")));
    // QV4710 finds the renamed record by its times and does not store it again.
    EXPECT_EQ(parse().AlreadyStored, 1u);
    MachineType = 23;
    put(0, adslLine("Line A renamed"));
    // QV4740 also compares the name, so the renamed line is a new record.
    EXPECT_EQ(parse().Saved, 1);
    // 2 rows for model 17, 2 for model 23, 1 for model 100 and 1 for the renamed line make 6.
    EXPECT_EQ(count(QStringLiteral("Master_Result")), 6);
}

// Fails the Nth row insert of the upload for every N: each record is then
// stored whole or not at all, and the writer goes on.
TEST_F(TextParse, AFailedWriteLeavesNoRowOfItsRecord)
{
    // Arms insert failures for the three tables; failInsert(n) then picks which insert fails.
    ASSERT_NO_FATAL_FAILURE(
        failInsertsInto({"Master_Result", "Detail_QV4710_Struct", "Detail_QV4740_Struct"}));
    const struct {
        int model;
        const char* table;
    } models[] = {{17, "Detail_QV4710_Struct"}, {24, "Detail_QV4740_Struct"}};
    for (const auto& model : models) {
        // Each record inserts one master row and one detail row, so inserts 1 and 2 belong to
        // "First", 3 and 4 to "Second", and insert 5 never happens.
        for (int n = 1; n <= 5; ++n) {
            SCOPED_TRACE(testing::Message() << "model " << model.model << " failing insert " << n);
            dm.cnnQuorvanePro.execScript(
                QStringLiteral("delete from Master_Result; delete from Detail_QV4710_Struct; delete from "
                               "Detail_QV4740_Struct;"));
            MachineType = std::uint8_t(model.model);
            if (model.model == 17) {
                put(0, TextRecord(0).fields(vfFields("First")));
                put(1, TextRecord(1).fields(e1Fields("Second")));
            } else {
                put(0, adslLine("First"));
                put(1, adslLine("Second", "2012-05-06 08:00:00"));
            }
            failInsert(n);
            const TParseResult r = parse();
            // With n up to 4 one record fails and the other is saved; with n = 5 both are saved.
            EXPECT_EQ(r.Saved, n <= 4 ? 1 : 2);
            ASSERT_EQ(r.Failures.size(), n <= 4 ? 1u : 0u);
            if (n <= 4) {
                EXPECT_EQ(r.Failures[0].RecordName, QString::fromLatin1(n <= 2 ? "First" : "Second"));
                EXPECT_TRUE(r.Failures[0].Reason.startsWith(QStringLiteral("forced failure")));
            }
            const auto stored = rows(QStringLiteral("select Bianh from Master_Result"));
            EXPECT_EQ(int(stored.size()), int(r.Saved));
            // Each master row that remains must have its detail row; detail() looks it up by the
            // master row.
            for (const QVariantMap& m : stored)
                detail(model.table, m);
            // An equal detail count shows that the failed record left no detail row behind.
            EXPECT_EQ(count(QString::fromLatin1(model.table)), int(stored.size()));
            EXPECT_TRUE(slotsAreZero());
        }
    }
}

// ---- Through the upload dialog, from an instrument on a pseudo-terminal ----

class TextUpload : public uploadtest::UploadTest {};

TEST_F(TextUpload, QV4710RecordsAreStoredOnceAndARemarkIsShown)
{
    MachineType = 17;
    uploadtest::Handheld h;
    h.model = 17;
    QList<QByteArray> vf = vfFields("VF 1");
    // The empty field 0 raises the remark that is expected as the last memo line.
    vf[0] = "";
    h.records = {TextRecord(0).fields(vf).package().bytes(),
                 TextRecord(1).fields(e1Fields("E1 1")).package().bytes()};
    serial.data = h;
    ASSERT_TRUE(Upload());
    // A warning goes to the memo and opens no message box.
    EXPECT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
    // The last two memo lines are the saved count followed by the remark.
    EXPECT_EQ(Memo().mid(Memo().size() - 2),
              (QStringList{QStringLiteral("Количество сохраненных записей:2"),
                           QStringLiteral("Запись 1 \"VF 1\" сохранена, но поле bs_tx_a_linemode не число, "
                                          "оставлено пустым")}));
    ASSERT_EQ(Listed().size(), 2);
    EXPECT_EQ(Listed()[1], QStringLiteral("E1 1"));
    // After the upload the slots and the receive count are cleared, as in the parse tests.
    EXPECT_EQ(RecordSlots.ReceivedCount, 0);
    EXPECT_EQ(RecordSlots.Slot[0][0], 0);
    EXPECT_EQ(RecordSlots.Slot[0][1], 0);

    // The same records are sent again; with the earlier requests cleared, the second upload stores
    // nothing, so the records are stored once.
    serial.requests.clear();
    ASSERT_TRUE(Upload());
    EXPECT_EQ(Memo().last(), QStringLiteral("Количество сохраненных записей:0"));
}

} // namespace
