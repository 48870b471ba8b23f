/*
 * Builds the name keyboard from coordinate tables and turns letter presses into characters in the
 * current case. Letter keys are plain buttons whose ids map to letters through LetterKeyId, so
 * OnCommand turns them into characters itself. Every other typing key goes through AddKey, which
 * records its character so the base class sends it on a press. Shift flips upperCase_ and
 * recaptions all 26 letters, and that flag sets the case of every later letter.
 */
#include "CkeyBoardDlg.h"

#include "CSkinButton.h"

#include <array>

namespace {

// One non-letter key: its id, its caption, the character it sends, and its position and width in
// dialog units. The constructor chooses the height from y.
struct SymbolKey {
    int id;
    const char* caption;
    char code;
    int x;
    int y;
    int w;
};

// The keys below the letters, each with the character it types. The key
// captioned "'" types a comma.
constexpr std::array<SymbolKey, 37> kSymbolKeys{{
    {1098, ";", ';', 106, 74, 13},  {1121, "!", '!', 2, 106, 13},    {1122, "@", '@', 15, 106, 13},
    {1123, "#", '#', 28, 106, 13},  {1111, "$", '$', 41, 106, 13},   {1112, "%", '%', 54, 106, 13},
    {1113, "^", '^', 67, 106, 13},  {1069, "7", '7', 90, 106, 13},   {1070, "8", '8', 103, 106, 13},
    {1071, "9", '9', 116, 106, 13}, {1118, "&&", '&', 2, 122, 13},   {1119, "*", '*', 15, 122, 13},
    {1120, "(", '(', 28, 122, 13},  {1108, ")", ')', 41, 122, 13},   {1104, "-", '-', 54, 122, 13},
    {1110, "=", '=', 67, 122, 13},  {1066, "4", '4', 90, 122, 13},   {1067, "5", '5', 103, 122, 13},
    {1068, "6", '6', 116, 122, 13}, {1103, "_", '_', 2, 138, 13},    {1102, "+", '+', 15, 138, 13},
    {1117, "/", '/', 28, 138, 13},  {1099, "\\", '\\', 41, 138, 13}, {1100, "{", '{', 54, 138, 13},
    {1105, "}", '}', 67, 138, 13},  {1063, "1", '1', 90, 138, 13},   {1064, "2", '2', 103, 138, 13},
    {1065, "3", '3', 116, 138, 13}, {1115, ":", ':', 2, 154, 13},    {1114, "'", ',', 15, 154, 13},
    {1097, "\"", '"', 28, 154, 13}, {1140, "<", '<', 41, 154, 13},   {1144, ">", '>', 54, 154, 13},
    {1024, "?", '?', 67, 154, 13},  {1062, "0", '0', 90, 154, 26},   {1018, ".", '.', 116, 154, 13},
    {1107, "", ' ', 30, 89, 88},
}};

constexpr int kLetterW = 13;
constexpr int kLetterH = 14;
// Keys at y 106 and below take this height. The ';' key at y 74 and the space bar at y 89 keep the
// letter height.
constexpr int kSymbolH = 16;

} // namespace

int CkeyBoardDlg::LetterKeyId(QChar letter)
{
    // Lower-case input works the same as upper case. 'A' to 'Y' run in sequence, so 'C' gives 1072
    // + 2 = 1074. 'Z' is the only letter outside the sequence, because 1097 to 1100 belong to
    // symbol keys. Any other character gives 0.
    const QChar c = letter.toUpper();
    if (c == QLatin1Char('Z'))
        return 1101;
    return c >= QLatin1Char('A') && c <= QLatin1Char('Y') ? 1072 + (c.unicode() - 'A') : 0;
}

// The 29 is maxLength, so the keys never leave more than 29 characters in the field.
CkeyBoardDlg::CkeyBoardDlg(QWidget* parent) : CInputDlgBase(kTemplate, 29, parent)
{
    AddPromptAndField(3, 3, 124, 12, 3, 16, 126, 13);
    AddEditingKeys(30, 33, 57, 81, 105, 24, 14);
    // Each array holds the x of each letter in its row. addLetterRow reads xs[i] for each
    // character, so the arrays have exactly 10, 9 and 7 entries to match the strings.
    static constexpr int topRow[] = {1, 14, 27, 40, 53, 66, 79, 92, 105, 118};
    static constexpr int middleRow[] = {6, 19, 32, 45, 58, 71, 84, 97, 110};
    static constexpr int bottomRow[] = {15, 28, 41, 54, 67, 80, 93};
    addLetterRow(46, "QWERTYUIOP", topRow);
    addLetterRow(60, "ASDFGHJKL", middleRow);
    addLetterRow(74, "ZXCVBNM", bottomRow);
    for (const SymbolKey& k : kSymbolKeys) {
        const int h = k.y >= 106 ? kSymbolH : kLetterH;
        AddKey(k.id, QString::fromLatin1(k.caption), k.code, k.x, k.y, k.w, h);
    }
    // Shift is added with AddButton, not AddKey, so it sends no character. OnCommand catches it
    // before the base class lookup.
    AddButton(kShiftId, QStringLiteral("Shift"), 2, 89, 27, kLetterH);
    AddOkCancel(172, 2, 66, 64, 21);
}

void CkeyBoardDlg::addLetterRow(int y, const char* letters, const int* xs)
{
    for (int i = 0; letters[i]; ++i) {
        const QChar letter = QLatin1Char(letters[i]);
        // "P" closes the top row one unit wider.
        const int w = letter == QLatin1Char('P') ? 14 : kLetterW;
        AddButton(LetterKeyId(letter), QString(letter), xs[i], y, w, kLetterH);
    }
}

void CkeyBoardDlg::toggleShift()
{
    upperCase_ = !upperCase_;
    // The loop covers all 26 letters through LetterKeyId, so 'Z' finds its button 1101 too.
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        const QChar letter(c);
        Item<CSkinButton>(LetterKeyId(letter))
            ->setText(upperCase_ ? QString(letter) : QString(letter.toLower()));
    }
}

void CkeyBoardDlg::OnCommand(int id)
{
    if (id == kShiftId) {
        toggleShift();
        return;
    }
    // Ids 1097 to 1100 lie between the letter ids but belong to symbol keys, so they go to the
    // base class with the other keys.
    const bool letter = (id >= 1072 && id <= 1096) || id == 1101;
    if (!letter) {
        CInputDlgBase::OnCommand(id);
        return;
    }
    // This reverses LetterKeyId: id 1074 gives 'A' + 2 = 'C', and in lower case 'c'. PressKey then
    // applies the length limit.
    const char16_t capital = id == 1101 ? u'Z' : static_cast<char16_t>(u'A' + (id - 1072));
    PressKey(upperCase_ ? capital : QChar(capital).toLower().unicode());
}
