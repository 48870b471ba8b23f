/*
 * Checks the input validators that the dialogs use. A kind number selects a rule, and the verdict
 * is Accept, Refuse with a message id and its text, or NoCheck for kinds that validator does not
 * handle. expectVerdicts runs a table of kind, text and expected id through one validator. For
 * each refusal it requires the verdict's text to equal the string table's entry for that id and to
 * be non-empty, so a missing string shows up as a failure. Other tests cover messages built at run
 * time and the character-class helpers.
 */
#include "input_checks.h"

#include "string_table.h"

#include <gtest/gtest.h>

namespace {

// One table row. messageId is the string id the refusal must carry.
struct Case {
    int kind;
    const char* text;
    int messageId; // 0: accepted
};

// check wraps whichever validator is under test, so the numeric one, which takes an extra prompt
// argument, fits the same two-argument shape.
void expectVerdicts(const char* dialog, const std::vector<Case>& cases,
                    const std::function<InputVerdict(int, const QString&)>& check)
{
    for (const Case& c : cases) {
        const InputVerdict v = check(c.kind, QString::fromUtf8(c.text));
        // Built once per row and streamed into each assertion, so a failure names the dialog, kind
        // and text.
        const std::string what =
            std::string(dialog) + " kind " + std::to_string(c.kind) + " \"" + c.text + "\"";
        if (c.messageId == 0) {
            EXPECT_EQ(v.outcome, InputVerdict::Accept) << what << " -> " << v.message.toStdString();
        } else {
            EXPECT_EQ(v.outcome, InputVerdict::Refuse) << what;
            EXPECT_EQ(v.messageId, c.messageId) << what;
            // Compares against LoadStringById rather than a literal, so the expectation follows
            // the string table. The isEmpty check below catches ids with no entry, where both
            // sides would otherwise agree on empty text.
            EXPECT_EQ(v.message, LoadStringById(c.messageId)) << what;
            EXPECT_FALSE(v.message.isEmpty()) << what << ": string " << c.messageId << " missing";
        }
    }
}

} // namespace

TEST(InputChecks, NumericKinds)
{
    // Kind 1 refuses "0007" with the same id as the out-of-range "100", so a fourth digit fails
    // even when the value fits. Surrounding spaces are trimmed, and blank text gets its own id.
    // Kind 10 accepts "8." but refuses ".5". Kind 17 needs exactly four parts, each up to 255, so
    // "1.2.3." and "192.168.100.1000" fail. Kind 33 accepts blank text, so an address is optional
    // there.
    expectVerdicts("numeric",
                   {
                       {1, "007", 0},
                       {1, "0007", 445},
                       {1, "100", 445},
                       {1, "99", 0},
                       {1, "1a", 427},
                       {1, "", 574},
                       {1, "   ", 574},
                       {1, " 5 ", 0},
                       {2, "23", 0},
                       {2, "24", 444},
                       {3, "59", 0},
                       {3, "60", 428},
                       {4, "59", 0},
                       {4, "60", 428},
                       {5, "2009", 0},
                       {5, "2099", 0},
                       {5, "2008", 429},
                       {5, "2100", 429},
                       {6, "0", 430},
                       {6, "12", 0},
                       {7, "31", 0},
                       {7, "32", 431},
                       {9, "-999", 0},
                       {9, "999", 0},
                       {9, "+5", 0},
                       {9, "-1000", 443},
                       {9, "1-2", 427},
                       {9, "-", 427},
                       {9, "+", 427},
                       {9, "1.5", 427},
                       {10, "0.5", 0},
                       {10, "16", 0},
                       {10, "8.", 0},
                       {10, "16.1", 442},
                       {10, "0.4", 442},
                       {10, "1.2.3", 427},
                       {10, ".5", 427},
                       {10, "-", 427},
                       {10, "-.", 427},
                       {11, "32", 0},
                       {11, "0", 441},
                       {11, "33", 441},
                       {13, "200", 0},
                       {13, "3601", 439},
                       {14, "-60", 0},
                       {14, "3", 0},
                       {14, "2.5", 0},
                       {14, "3.9", 447},
                       {14, "-60.5", 447},
                       {14, "4", 447},
                       {14, "+", 427},
                       {17, "192.168.1.1", 0},
                       {17, "256.1.1.1", 434},
                       {17, "1.2.3", 434},
                       {17, ".1.2.3", 434},
                       {17, "1..2.3", 434},
                       {17, "1.2.3.4.5", 434},
                       {17, "1.2.3.", 434},
                       {17, "192.168.100.100", 0},
                       {17, "192.168.100.1000", 434},
                       {17, "1.2.3.a", 434},
                       {18, "2", 0},
                       {18, "3", 440},
                       {23, "64", 0},
                       {23, "1500", 0},
                       {23, "63", 437},
                       {27, "32", 0},
                       {27, "33", 564},
                       {28, "0", 565},
                       {30, "1", 0},
                       {30, "2000", 0},
                       {31, "200", 0},
                       {31, "-", 427},
                       {32, "20", 0},
                       {32, "100000", 0},
                       {33, "", 0},
                       {33, "   ", 0},
                       {33, "10.0.0.1", 0},
                       {33, "10.0.0", 434},
                   },
                   [](int kind, const QString& text) { return CheckNumericInput(kind, text, QString()); });
}

TEST(InputChecks, NumericMessagesMadeAtRunTime)
{
    // Kind 30's refusal text is built at run time rather than read from the table. Values below
    // and above the range give the same text.
    const InputVerdict packet = CheckNumericInput(30, QStringLiteral("0"), QString());
    EXPECT_EQ(packet.outcome, InputVerdict::Refuse);
    EXPECT_EQ(packet.message, QStringLiteral("Длина пакета может иметь значения от  1 до 2000"));
    EXPECT_EQ(CheckNumericInput(30, QStringLiteral("2001"), QString()).message, packet.message);

    const QString prompt = QStringLiteral("Амплитуда[0,200]UI");
    // For kinds 31 and 32 a range refusal repeats the caller's prompt exactly, while a malformed
    // number still gets the fixed id 427.
    const InputVerdict jitter = CheckNumericInput(31, QStringLiteral("201"), prompt);
    EXPECT_EQ(jitter.outcome, InputVerdict::Refuse);
    EXPECT_EQ(jitter.message, prompt);
    EXPECT_EQ(CheckNumericInput(32, QStringLiteral("19.9"), prompt).message, prompt);
    EXPECT_EQ(CheckNumericInput(31, QStringLiteral("2x"), prompt).messageId, 427);

    EXPECT_EQ(LoadStringById(441), QStringLiteral("Номер тайм слота может иметь значения от 1 до 32"));
    // Kind 8 is handled by the bit validator, so the numeric one reports NoCheck rather than
    // accepting.
    EXPECT_EQ(CheckNumericInput(8, QStringLiteral("5"), QString()).outcome, InputVerdict::NoCheck);
}

TEST(InputChecks, KeyboardKinds)
{
    // Thirty characters pass even with two spaces on each side, so trimming happens before
    // counting. Thirty-one characters are refused.
    const QString thirty(30, QLatin1Char('n'));
    const QByteArray thirtyOne = QByteArray(31, 'n');
    const QByteArray paddedThirty = "  " + thirty.toUtf8() + "  ";
    // Kind 19 refuses empty and whitespace-only names. Kind 29 accepts whitespace but refuses
    // empty text.
    expectVerdicts("keyboard",
                   {
                       {19, "Запись 1", 0},
                       {19, paddedThirty.constData(), 0},
                       {19, thirtyOne.constData(), 449},
                       {19, "", 574},
                       {19, "    ", 574},
                       {29, "    ", 0},
                       {29, "host.example", 0},
                       {29, "", 574},
                   },
                   CheckKeyboardInput);
    // Kind 17 belongs to the numeric validator, so the keyboard one reports NoCheck.
    EXPECT_EQ(CheckKeyboardInput(17, QStringLiteral("x")).outcome, InputVerdict::NoCheck);
}

TEST(InputChecks, BitKinds)
{
    // Kind 0 needs exactly 32 characters of 0 or 1. thirtyOne is one short, and withTwo has the
    // right length but one bad digit, so the two refusals are told apart.
    const QByteArray thirtyTwo(32, '1');
    QByteArray withTwo = thirtyTwo;
    withTwo[5] = '2';
    const QByteArray thirtyOne(31, '0');
    // Kind 8 wants eight bits after trimming. Seven bits, a '2' and a letter each get a different
    // id. Three spaces trim to empty and are refused as too short, not as blank.
    expectVerdicts("bits",
                   {
                       {0, thirtyTwo.constData(), 0},
                       {0, thirtyOne.constData(), 426},
                       {0, withTwo.constData(), 446},
                       {8, "10101010", 0},
                       {8, "1010101", 432},
                       {8, "10101012", 433},
                       {8, "1010101a", 427},
                       {8, " 10101010 ", 0},
                       {12, "11111111", 0},
                       {16, "111", 432},
                       {15, "1011", 0},
                       {15, "10110", 438},
                       {24, "1", 0},
                       {24, "10", 548},
                       {25, "", 574},
                       {26, "11011", 0},
                       {26, "1101", 550},
                       {8, "   ", 432},
                   },
                   CheckBitInput);
    EXPECT_EQ(CheckBitInput(3, QStringLiteral("1")).outcome, InputVerdict::NoCheck);
}

TEST(InputChecks, CharacterTests)
{
    // The helpers trim before testing, so padded text passes but an inner space fails. Empty text
    // counts as all digits.
    EXPECT_TRUE(IsDigitString(QStringLiteral(" 012 ")));
    EXPECT_TRUE(IsDigitString(QString()));
    EXPECT_FALSE(IsDigitString(QStringLiteral("1 2")));
    EXPECT_TRUE(IsSignedInteger(QStringLiteral("-12")));
    EXPECT_FALSE(IsSignedInteger(QStringLiteral("--1")));
    EXPECT_TRUE(IsSignedDecimal(QStringLiteral("+1.5")));
    EXPECT_FALSE(IsSignedDecimal(QStringLiteral("1.5.")));
    // Sixteen '1's with no dots are refused. The padded address is accepted once trimmed.
    EXPECT_FALSE(IsIpAddress(QString(16, QLatin1Char('1'))));
    EXPECT_TRUE(IsIpAddress(QStringLiteral(" 10.0.0.255 ")));
}
