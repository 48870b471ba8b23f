// The rows of the settings list from fake engines: each function type's names
// and values in order, the sub-tables by mode and direction, the fixed values,
// and what the list asks of the engine.
#include "fake_engines.h"
#include "view_set_rows.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <utility>

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Converts each row to a UTF-8 pair, so whole lists compare in one EXPECT_EQ and print readably.
// Each call builds the rows afresh from the engine, so a setting changed between calls is read
// again.
Rows rowsOf(SettingsEngine& engine, int functionType)
{
    Rows out;
    for (const SettingLine& l : SettingsListRows(&engine, functionType))
        out.emplace_back(l.name.toStdString(), l.value.toStdString());
    return out;
}

// Keeps only the names, for checks where the values depend on settings a test does not set.
std::vector<std::string> namesOf(SettingsEngine& engine, int functionType)
{
    std::vector<std::string> out;
    for (const auto& [name, value] : rowsOf(engine, functionType))
        out.push_back(name);
    return out;
}

std::string valueAt(SettingsEngine& engine, int functionType, size_t row)
{
    const Rows rows = rowsOf(engine, functionType);
    // A missing row returns a marker text instead of indexing past the end, so a short list fails
    // the comparison rather than crashing.
    return row < rows.size() ? rows[row].second : "<no row " + std::to_string(row) + ">";
}

// Only the direction is set, because the converter's rows are chosen by direction first.
FakeConverter converter(std::uint8_t direction)
{
    FakeConverter c;
    c.direction = direction;
    return c;
}

} // namespace

// Function type 0. The idle code prints as eight binary digits, most significant first: 0xD5 is
// 1101 0101, giving "11010101". Pattern 8 shows the user word in hex. Clock type 0 shows the -12
// difference. Error mode 1 with ratio 1 shows "Скорость\1E-3".
TEST(SettingsListRows, TerminationShowsEverySettingInOrder)
{
    FakeTerminal t;
    t.lineInterface1 = 1;
    t.hdb3 = 1;
    t.frameType = 2;
    t.polarity = 1;
    t.pattern = 8;
    t.userWord = 0xECF0ECF0;
    t.clkType = 0;
    t.clkDif = -12;
    t.idle = 0xD5;
    t.eventPeriod = 1;
    t.errorType = 3;
    t.errorMode = 1;
    t.errorRatio = 1;
    EXPECT_EQ(rowsOf(t, 0), (Rows{
                                {"Интерфейс", "Баланс"},
                                {"Кодирование", "AMI"},
                                {"Структура цикла", "PCM30CRC"},
                                {"Инверсия", "Включена"},
                                {"Тестовая последовательность", "ecf0ecf0(32BIT)"},
                                {"Синхронизация передатчика", "Внутр.(-12 PPM)"},
                                {"Код простоя", "11010101"},
                                {"Разрешение", "15 минут"},
                                {"Тип ошибки", "CRC-4"},
                                {"Добавить ошибку", "Скорость\\1E-3"},
                            }));
    EXPECT_TRUE(t.OnlyGetters());
}

// Function type 5. The idle code keeps its leading zeros to eight digits: 0x0F gives "00001111".
// Clock type 2 with external clock 1 reads "Внешний\TTL". Two rows share the name "Добавить
// ошибку": one from the alarm (3, "Потеря кадров") and one from the error mode (2, "Выключено").
// Names are therefore not unique keys, and order matters.
TEST(SettingsListRows, VfChannelShowsThirteenRows)
{
    FakePcm p;
    p.frameType = 1;
    p.clkType = 2;
    p.externClk = 1;
    p.idle = 0x0F;
    p.freq = 1020;
    p.level = -10.0f;
    p.alarm = 3;
    p.wordMode = 1;
    p.ts16Mode = 0;
    p.errorType = 5;
    p.errorMode = 2;
    EXPECT_EQ(rowsOf(p, 5), (Rows{
                                {"Интерфейс", "Несбалансир."},
                                {"Кодирование", "HDB3"},
                                {"Структура цикла", "PCM30"},
                                {"Синхронизация передатчика", "Внешний\\TTL"},
                                {"Код простоя", "00001111"},
                                {"ТЧ", "1020 Hz"},
                                {"Уровень", "-10.0 dBm"},
                                {"Добавить ошибку", "Потеря кадров"},
                                {"Передача FAS/NFAS", "Редактировать"},
                                {"Передача в ТС 16", "Выключена"},
                                {"Разрешение", "1 минута"},
                                {"Тип ошибки", "Нет"},
                                {"Добавить ошибку", "Выключено"},
                            }));
}

// The rows are built while both the Qt and C locales are Russian, and both are restored before any
// comparison, so a failed check cannot leave them changed. The frequency has no group separator,
// and the level keeps one decimal with a point.
TEST(SettingsListRows, VfChannelNumbersUseTheCFormatUnderARussianLocale)
{
    const QLocale saved;
    const std::string oldC = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    std::setlocale(LC_ALL, "ru_RU.UTF-8");
    FakePcm p;
    p.freq = 1020;
    p.level = -10.0f;
    const Rows rows = rowsOf(p, 5);
    std::setlocale(LC_ALL, oldC.c_str());
    QLocale::setDefault(saved);
    EXPECT_EQ(rows[5].second, "1020 Hz");
    EXPECT_EQ(rows[6].second, "-10.0 dBm");

    // 65535 is printed in full, and the level keeps a single decimal.
    FakePcm q;
    q.freq = 65535;
    q.level = 2.25f;
    EXPECT_EQ(valueAt(q, 5, 5), "65535 Hz");
    EXPECT_EQ(valueAt(q, 5, 6), "2.2 dBm"); // printf rounds half to even on the exact binary value
}

// Types 1 and 2 give the same four rows, types 3 and 4 the same six, and type 15 the first three.
// The values after the first three ("1 минута", "2^15-1", "Включена", "ITU-T") are not read from
// the engine, as the check on the calls below confirms.
TEST(SettingsListRows, E1LineTypesAndTheirFixedRows)
{
    FakeE1Line line;
    line.lineInterface1 = 0;
    line.hdb3 = 0;
    line.frameType = 4;
    const Rows monitoring{
        {"Интерфейс", "Несбалансир."},
        {"Кодирование", "HDB3"},
        {"Структура цикла", "PCM31"},
        {"Разрешение", "1 минута"},
    };
    EXPECT_EQ(rowsOf(line, 1), monitoring);
    EXPECT_EQ(rowsOf(line, 2), monitoring);
    const Rows delay{
        {"Интерфейс", "Несбалансир."}, {"Кодирование", "HDB3"},
        {"Структура цикла", "PCM31"},  {"Тестовая последовательность", "2^15-1"},
        {"Инверсия", "Включена"},      {"Тип шаблона", "ITU-T"},
    };
    EXPECT_EQ(rowsOf(line, 3), delay);
    EXPECT_EQ(rowsOf(line, 4), delay);
    EXPECT_EQ(rowsOf(line, 15), (Rows{
                                    {"Интерфейс", "Несбалансир."},
                                    {"Кодирование", "HDB3"},
                                    {"Структура цикла", "PCM31"},
                                }));
    // Only the line's three settings are asked for.
    for (const std::string& c : line.calls)
        EXPECT_TRUE(c == "GetLineInterface1" || c == "GetHDB3AIM" || c == "GetFrameType") << c;
}

// Type 9 here shows nothing for a terminal engine, though a datacom engine fills it. Codes 11, 14,
// 16, 255 and -1 give no rows, as does a null engine.
TEST(SettingsListRows, RowCountsByFunctionType)
{
    FakeTerminal terminal;
    FakeE1Line line;
    FakePcm pcm;
    FakePulse pulse;
    FakeJitter jitter;
    FakeLevel level;
    FakeG703 g703;
    FakeConverter conv = converter(0);
    const struct {
        SettingsEngine* engine;
        int type;
        int rows;
    } cases[] = {
        {&terminal, 0, 10},
        {&line, 1, 4},
        {&line, 2, 4},
        {&line, 3, 6},
        {&line, 4, 6},
        {&pcm, 5, 13},
        {&pulse, 6, 2},
        {&jitter, 7, 9},
        {&level, 8, 1},
        {&g703, 10, 5},
        {&conv, 12, 13},
        {&line, 15, 3},
        {&line, 11, 0},
        {&terminal, 14, 0},
        {&line, 16, 0},
        {&line, 255, 0},
        {&terminal, -1, 0},
        {nullptr, 0, 0},
        // An engine of another kind than the type's shows nothing.
        {&line, 0, 0},
        {&terminal, 9, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(SettingsListRows(c.engine, c.type).size(), c.rows);
    }
}

// With inversion on and patterns 4 to 7, type 0 shows "Нет" in place of the inversion state, while
// types 7 and 10 still show "Включена". Pattern 3, or inversion off, brings back the real state in
// type 0.
TEST(SettingsListRows, PatternsThatAreNeverInvertedShowNoInversionInTheTerminationTestOnly)
{
    FakeTerminal t;
    FakeJitter j;
    FakeG703 g;
    t.polarity = j.polarity = g.polarity = 1;
    for (std::uint8_t pattern : {4, 5, 6, 7}) {
        SCOPED_TRACE(int{pattern});
        t.pattern = j.pattern = g.pattern = pattern;
        EXPECT_EQ(valueAt(t, 0, 3), "Нет");
        EXPECT_EQ(valueAt(j, 7, 3), "Включена");
        EXPECT_EQ(valueAt(g, 10, 0), "Включена");
    }
    t.pattern = 3;
    EXPECT_EQ(valueAt(t, 0, 3), "Включена");
    t.polarity = 0;
    EXPECT_EQ(valueAt(t, 0, 3), "Выключена");
}

// The threshold byte is shown in tenths with one decimal: 5 gives 0.5, 160 gives 16.0 and 255
// gives 25.5. The amplitude has two decimals: 0.125 is an exact binary tie and prints "0.12". The
// frequency is cut to a whole number, not rounded (1000.9 gives "1000"), is written "HZ" unlike
// type 5's "Hz", and a huge value stops at 2147483647.
TEST(SettingsListRows, JitterRows)
{
    FakeJitter j;
    j.lineInterface1 = 1;
    j.pattern = 2;
    j.clkType = 1;
    j.threshold = 5;
    j.generator.amplitude = 1.5;
    j.generator.frequency = 1000.9;
    EXPECT_EQ(rowsOf(j, 7), (Rows{
                                {"Интерфейс", "Баланс"},
                                {"Кодирование", "HDB3"},
                                {"Структура цикла", "Неструктурированный"},
                                {"Инверсия", "Выключена"},
                                {"Тестовая последовательность", "2^15-1"},
                                {"Синхронизация передатчика", "От приемника"},
                                {"Пороговое значение", "0.5 UI"},
                                {"Уровень", "1.50 UI"},
                                {"Частота", "1000 HZ"},
                            }));
    j.threshold = 160;
    j.generator.amplitude = 0.125;
    j.generator.frequency = 20.0;
    EXPECT_EQ(valueAt(j, 7, 6), "16.0 UI");
    EXPECT_EQ(valueAt(j, 7, 7), "0.12 UI");
    EXPECT_EQ(valueAt(j, 7, 8), "20 HZ");
    j.threshold = 255;
    j.generator.frequency = 1e12; // kept within the range of a whole number
    EXPECT_EQ(valueAt(j, 7, 6), "25.5 UI");
    EXPECT_EQ(valueAt(j, 7, 8), "2147483647 HZ");
}

TEST(SettingsListRows, PulseLevelAndG703Rows)
{
    FakePulse pulse;
    pulse.lineInterface1 = 2;
    pulse.lineInterface2 = 1;
    pulse.polarity = 1;
    // Interface code 2 takes its balance text from the second interface setting, here 1, "Баланс".
    EXPECT_EQ(rowsOf(pulse, 6), (Rows{{"Интерфейс", "Мониторинг Баланс"}, {"полярн. импульса", "+Ve"}}));
    FakeLevel level;
    level.lineInterface1 = 0;
    EXPECT_EQ(rowsOf(level, 8), (Rows{{"Интерфейс", "75Ω Несбалансир."}}));

    FakeG703 g;
    g.polarity = 0;
    g.pattern = 8;
    g.userWord = 0x1A;
    g.txClock = 1;
    g.octet = 1;
    g.errorMode = 1;
    g.errorRatio = 5;
    // Type 10 has no interface rows. It starts with inversion, and error ratio 5 gives 1E-7.
    EXPECT_EQ(rowsOf(g, 10), (Rows{
                                 {"Инверсия", "Выключена"},
                                 {"Тестовая последовательность", "1a(32BIT)"},
                                 {"Синхронизация передатчика", "От приемника"},
                                 {"Октет времени", "Включено"},
                                 {"Добавить ошибку", "Скорость\\1E-7"},
                             }));
}

// Type 9 always shows six rows. Synchronous mode (0) adds four rows and asynchronous mode (1) adds
// five, while any other mode code (2 here) adds none and leaves the mode's value empty. Traced
// sync: tx clock mode 1 with edge 1 gives "От приемника\нисходящий", rx mode 0 ignores its edge,
// and rate code 7 uses N = 30. Traced async: length code 3 is "8", the start bit is fixed at "1",
// stop code 1 is "1.5" and rate code 9 is "9.6kb/s".
TEST(SettingsListRows, DatacomBySynchronousOrAsynchronousMode)
{
    FakeDatacom d;
    d.lineInterface = 1;
    d.dteDce = 1;
    d.polarity = 2;
    d.pattern = 10;
    d.errorMode = 0;
    d.txClkMode = 1;
    d.txClkEdge = 1;
    d.rxClkMode = 0;
    d.rxClkEdge = 1;
    d.txClkOutEdge = 0;
    d.syncTxRate = 7;
    d.speedN = 30;
    d.dataLen = 3;
    d.stopBit = 1;
    d.parity = 4;
    d.txRate = 9;
    const Rows always{
        {"Интерфейс", "V.35"},
        {"Интерфейс", "DCE"},
        {"Режим передачи", "Синх"},
        {"Инверсия", "Нет"},
        {"Тестовая последовательность", "QBF2"},
        {"Добавить ошибку", "Одиночная"},
    };
    Rows sync = always;
    sync.insert(sync.end(), {
                                {"Синхронизация передатчика", "От приемника\\нисходящий"},
                                {"От приема", "Внутр."},
                                {"Фронт синхроимпульса", "восходящий"},
                                {"Скорость", "30*64kb/s"},
                            });
    EXPECT_EQ(rowsOf(d, 9), sync);

    d.syncAsync = 1;
    Rows async = always;
    async[2].second = "Асинх";
    async.insert(async.end(), {
                                  {"Биты", "8"},
                                  {"Стартовый бит", "1"},
                                  {"Стоповые биты", "1.5"},
                                  {"Контроль четности", "Нет"},
                                  {"Скорость", "9.6kb/s"},
                              });
    EXPECT_EQ(rowsOf(d, 9), async);

    d.syncAsync = 2;
    async.resize(6);
    async[2].second = "";
    EXPECT_EQ(rowsOf(d, 9), async);
}

// Type 13 always shows four rows. Its second "Интерфейс" row is the tributary's data interface
// text. The extra rows follow the mode and whether the tributary is 9. Modes 0 and 2 add the E1
// clock row. A tributary of 9 then adds the octet row, while any other adds the clock rows the
// mode needs. Mode 3 and mode 255 add nothing.
TEST(SettingsListRows, DropInsertByModeAndTributary)
{
    const std::vector<std::string> always{"Интерфейс", "Кодирование", "Интерфейс", "Структура цикла"};
    const std::string e1Clock = "E1Синхронизация передатчика";
    const struct {
        std::uint8_t mode;
        std::uint8_t tributary;
        std::vector<std::string> more;
    } cases[] = {
        {0, 9, {e1Clock, "Октет времени"}},
        {0, 1, {e1Clock, "От приема", "Синх приемника."}},
        {1, 9, {"Октет времени"}},
        {1, 6, {"Синх. Передатч."}},
        {2, 9, {e1Clock, "Октет времени"}},
        {2, 0, {e1Clock, "Синх. Передатч.", "От приема", "Синх приемника."}},
        {3, 9, {}},
        {255, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int{c.mode} << " tributary " << int{c.tributary});
        FakeDropInsert di;
        di.mode = c.mode;
        di.tributary = c.tributary;
        std::vector<std::string> want = always;
        want.insert(want.end(), c.more.begin(), c.more.end());
        EXPECT_EQ(namesOf(di, 13), want);
    }

    FakeDropInsert di;
    di.lineInterface1 = 1;
    di.hdb3 = 1;
    di.frameType = 3;
    di.mode = 2;
    di.tributary = 7;
    di.e1TxClk = 1;
    di.txClkOutEdge = 1;
    di.dataRxClkMode = 0;
    di.rxClkEdge = 0;
    di.octet = 1;
    EXPECT_EQ(rowsOf(di, 13), (Rows{
                                  {"Интерфейс", "Баланс"},
                                  {"Кодирование", "AMI"},
                                  {"Интерфейс", "EIA-530A"},
                                  {"Структура цикла", "PCM31CRC"},
                                  {"E1Синхронизация передатчика", "От приемника"},
                                  {"Синх. Передатч.", "нисходящий"},
                                  {"От приема", "Внутр."},
                                  {"Синх приемника.", "восходящий"},
                              }));
    // With tributary 7 the octet row is absent, and its setting is not even read.
    EXPECT_FALSE(di.Called("GetOctet"));
    di.tributary = 9;
    // With tributary 9 in mode 2, the E1 clock row sits at 4 and the octet row at 5.
    EXPECT_EQ(valueAt(di, 13, 2), "G.703 CO.");
    EXPECT_EQ(valueAt(di, 13, 5), "Включено");
}

// Direction 0 gives 13 rows. The data rate counts the timeslots set in the first map, one 64 kb/s
// unit per set bit.
TEST(SettingsListRows, ConverterDirectionZero)
{
    FakeConverter c = converter(0);
    c.polarity = 1;
    c.pattern = 4;
    c.errorMode = 2;
    c.lineInterface1 = 1;
    c.frameType = 1;
    c.dteDce = 0;
    c.rxClkMode = 1;
    c.rxClkEdge = 1;
    c.mapA = 0; // no timeslot selected
    EXPECT_EQ(rowsOf(c, 12), (Rows{
                                 {"Инверсия", "Включена"},
                                 {"Тестовая последовательность", "2^6-1"},
                                 {"Разрешение", "1 минута"},
                                 {"Добавить ошибку", "Выключено"},
                                 {"Интерфейс", "Баланс"},
                                 {"Кодирование", "HDB3"},
                                 {"Структура цикла", "PCM30"},
                                 {"Режим приёма", "DTE"},
                                 {"Синхронизация передатчика", "Внутр."},
                                 {"Скорость ПД", "1*64kb/s"},
                                 {"От приема", "От приемника"},
                                 {"Синх приемника.", "нисходящий"},
                                 {"длина блока", "1000"},
                             }));
    // The engine's own rule selected timeslot 1 when asked once.
    EXPECT_EQ(c.mapA, 1u << 1);
    // With an empty map, the engine is asked once for slot counts, and that call itself sets
    // timeslot 1, so the rate reads "1*64kb/s".
    EXPECT_EQ(std::count(c.calls.begin(), c.calls.end(), "GetSlotCounts"), 1);

    FakeConverter thirty = converter(0);
    thirty.frameType = 3;
    // 0xFFFEFFFE has every bit set except 0 and 16, so 30 slots give "30*64kb/s". Unframed (code
    // 0), the rate is the whole line, "2048kb/s", whatever the map holds.
    thirty.mapA = 0xFFFEFFFE;
    EXPECT_EQ(valueAt(thirty, 12, 9), "30*64kb/s");
    thirty.frameType = 0;
    EXPECT_EQ(valueAt(thirty, 12, 9), "2048kb/s");
}

// Direction 1 gives 12 rows, and its first four are not checked here. "Канал ПД" is N × 64: 30
// gives 1920kb/s. The E1 rate counts the second map: 0xE sets bits 1 to 3, three slots.
TEST(SettingsListRows, ConverterDirectionOne)
{
    FakeConverter c = converter(1);
    c.dteDce = 1;
    c.txClkMode = 0;
    c.txClkEdge = 0;
    c.speedN = 30;
    c.lineInterface1 = 0;
    c.hdb3 = 1;
    c.frameType = 2;
    c.mapB = 0x0000000E;
    const Rows rows = rowsOf(c, 12);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(Rows(rows.begin() + 4, rows.end()), (Rows{
                                                      {"Режим передачи", "DCE"},
                                                      {"Синхронизация передатчика", "Внутр."},
                                                      {"Синх. Передатч.", "восходящий"},
                                                      {"Скорость ПД", "30*64kb/s"},
                                                      {"Канал ПД", "1920kb/s"},
                                                      {"Интерфейс Е1", "Несбалансир."},
                                                      {"Кодирование E1", "AMI"},
                                                      {"скорость E1", "3*64kb/s"},
                                                  }));
    EXPECT_TRUE(c.Called("GetSlotCounts"));

    // Unframed, the whole line only with N 32; otherwise the second map's count.
    c.frameType = 0;
    // Unframed with N 32, both rate rows read "2048kb/s". N 31, or a framed line with N 32, falls
    // back to the map's count of 3.
    c.speedN = 32;
    EXPECT_EQ(valueAt(c, 12, 11), "2048kb/s");
    EXPECT_EQ(valueAt(c, 12, 8), "2048kb/s");
    c.speedN = 31;
    EXPECT_EQ(valueAt(c, 12, 11), "3*64kb/s");
    c.frameType = 1;
    c.speedN = 32;
    EXPECT_EQ(valueAt(c, 12, 11), "3*64kb/s");
}

// Directions 2 and 3 give the E1 rate as two digits with a leading zero, "01*64kb/s", never ask
// for slot counts and leave both maps at zero. Direction 2 shows block length 1000 and direction 3
// shows 2048.
TEST(SettingsListRows, ConverterDirectionsTwoAndThreeNeverAskForTheSlotCounts)
{
    FakeConverter two = converter(2);
    two.lineInterface1 = 1;
    two.octet = 1;
    const Rows twoRows = rowsOf(two, 12);
    ASSERT_EQ(twoRows.size(), 10u);
    EXPECT_EQ(Rows(twoRows.begin() + 4, twoRows.end()), (Rows{
                                                            {"Интерфейс Е1", "Баланс"},
                                                            {"Кодирование E1", "HDB3"},
                                                            {"скорость E1", "01*64kb/s"},
                                                            {"Синхронизация передатчика", "Внутр."},
                                                            {"Октет времени", "Включено"},
                                                            {"длина блока", "1000"},
                                                        }));
    FakeConverter three = converter(3);
    EXPECT_EQ(rowsOf(three, 12).size(), 11u);
    const Rows threeRows = rowsOf(three, 12);
    EXPECT_EQ(Rows(threeRows.begin() + 4, threeRows.end()), (Rows{
                                                                {"Скорость", "64kb/s"},
                                                                {"Синхронизация передатчика", "Внутр."},
                                                                {"Октет времени", "Выключено"},
                                                                {"Интерфейс Е1", "Несбалансир."},
                                                                {"Кодирование E1", "HDB3"},
                                                                {"скорость E1", "01*64kb/s"},
                                                                {"длина блока", "2048"},
                                                            }));
    for (const FakeConverter* c : {&two, &three}) {
        EXPECT_FALSE(c->Called("GetSlotCounts"));
        EXPECT_EQ(c->mapA, 0u);
        EXPECT_EQ(c->mapB, 0u);
        EXPECT_TRUE(c->OnlyGetters());
    }

    // The octet setting is read only in directions 2 and 3; an unknown
    // direction shows the four rows every direction has.
    for (std::uint8_t d : {0, 1, 4, 255}) {
        FakeConverter c = converter(d);
        const Rows rows = rowsOf(c, 12);
        EXPECT_FALSE(c.Called("GetOctet")) << int{d};
        if (d >= 4) {
            EXPECT_EQ(rows.size(), 4u);
            EXPECT_FALSE(c.Called("GetSlotCounts"));
        }
    }
}
