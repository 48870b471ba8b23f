#pragma once
// What the setting editors (clock sources, transmit clock, test pattern, frame
// words) hold and how their controls answer a tap, without a window: each
// model keeps its values and the state of its controls (checked, enabled,
// shown, text) by control id; the dialog over it only copies that state onto
// its widgets after every step. Keypads run through the keypad runner.
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

struct EditorControl {
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    QString text;
    // The model gave the control its text; one it never gave one (a command
    // button) keeps its template caption.
    bool textSet = false;
};

// The controls of one editor by id, and its groups of automatic radio
// buttons (a tap checks the button and clears the others of its group).
class EditorControls {
  public:
    void AddGroup(std::vector<int> ids) { groups_.push_back(std::move(ids)); }
    // A tap on the radio button id, as the control itself answers it.
    void CheckInGroup(int id);

    EditorControl& operator[](int id) { return controls_[id]; }
    const EditorControl& At(int id) const;
    void Enable(int id, bool on) { controls_[id].enabled = on; }
    void Show(int id, bool on) { controls_[id].visible = on; }
    // Changes that button alone, as a check set by the program does.
    void SetCheck(int id, bool on) { controls_[id].checked = on; }
    void SetText(int id, const QString& text)
    {
        controls_[id].text = text;
        controls_[id].textSet = true;
    }
    const std::map<int, EditorControl>& All() const { return controls_; }

  private:
    std::map<int, EditorControl> controls_;
    std::vector<std::vector<int>> groups_;
};

// Base of the models: the controls, and the tap of one of them. A tap on a
// disabled or hidden control does nothing, as on the screen.
class EditorModel {
  public:
    virtual ~EditorModel() = default;
    // Shows the current values (after the setters, as the editor opens).
    virtual void Init() = 0;
    void Tap(int id);
    const EditorControls& Controls() const { return controls_; }

  protected:
    virtual void OnTap(int id) = 0;
    EditorControls controls_;
};

// --- Clock source and edge (CSetClockDlg) ---

class ClockEditorModel : public EditorModel {
  public:
    static constexpr int kTitle = 1190;
    static constexpr int kInternal = 1187;
    static constexpr int kFromReceive = 1189;
    static constexpr int kEdgeLabel = 1405;
    static constexpr int kRising = 1339;
    static constexpr int kFalling = 1340;

    ClockEditorModel();

    std::int32_t source = 0;
    std::int32_t edge = 0;
    std::int32_t receiveOnly = 0;
    std::int32_t internalOnly = 0;
    std::int32_t edgeFollowsSource = 0;
    QString title;

    void Init() override;

  protected:
    void OnTap(int id) override;

  private:
    void ShowValues();
    void EnableEdge(bool on);
};

// --- Transmit clock of an E1 generator (CSetSendClockDlg) ---

class SendClockEditorModel : public EditorModel {
  public:
    static constexpr int kFromReceive = 1409;
    static constexpr int kInternal = 1410;
    static constexpr int kOffset = 1228;
    static constexpr int kExternal = 1411;
    static constexpr int kHdb3 = 1412;
    static constexpr int kTtl = 1413;

    SendClockEditorModel();

    std::uint8_t source = 0;
    std::int16_t offset = 0;
    std::uint8_t externalInput = 0;
    QString offsetText;
    // The device variant and the board's variant word: with variant 2 or a
    // word other than 0 the instrument has no external clock input.
    int deviceVariant = 0;
    std::uint16_t variantWord = 0;

    void Init() override;

  protected:
    void OnTap(int id) override;

  private:
    void EnableExternal(bool on);
    void EnterOffset();
};

// --- Test pattern and user word, the part both pattern editors share ---

class PatternChoiceModel : public EditorModel {
  public:
    static constexpr int kTitle = 1056;
    static constexpr int kUserWordButton = 1134;
    static constexpr int kUserWordIndex = 8;

    std::uint8_t pattern = 0;
    std::uint32_t userWord = 0;
    std::int32_t userWordEnabled = 0;
    QString title;

    void Init() override;

  protected:
    // ids: the radio button of each pattern code, from code 0; kept, not copied.
    explicit PatternChoiceModel(std::span<const int> ids);
    void OnTap(int id) override;

  private:
    void EnterUserWord();

    std::span<const int> ids_;
};

// --- Test pattern of an E1 bit-error test (CSetE1PatternDlg) ---

class PatternEditorModel : public PatternChoiceModel {
  public:
    // The radio button of each pattern index 0 to 8.
    static constexpr int kPatternIds[] = {1125, 1129, 1126, 1127, 1128, 1130, 1131, 1161, 1059};

    PatternEditorModel() : PatternChoiceModel(kPatternIds) {}
};

// --- Test pattern of a datacom or converter test (CSetPatternDlg) ---

class DataPatternEditorModel : public PatternChoiceModel {
  public:
    // The radio button of each pattern code 0 to 12 (9-12 the character patterns).
    static constexpr int kPatternIds[] = {1125, 1126, 1127, 1128, 1129, 1130, 1131,
                                          1161, 1059, 1058, 1135, 1136, 1458};
    static constexpr std::uint8_t kFirstCharacterPattern = 9;

    DataPatternEditorModel() : PatternChoiceModel(kPatternIds) {}

    // Zero: the character patterns cannot be chosen.
    std::uint8_t characterPatterns = 0;

    void Init() override;
};

// --- FAS and NFAS words of one E1 line (CSetFASDlg) ---

// What the editor needs of the line's frame-word object.
class FrameWordsAccess {
  public:
    virtual ~FrameWordsAccess() = default;
    virtual std::uint8_t GetMode() const = 0;
    virtual std::uint8_t GetFasWord() const = 0;
    virtual std::uint8_t GetNfasWord() const = 0;
    // Store only; Apply writes the line's framer.
    virtual void SetFasWord(std::uint8_t word) = 0;
    virtual void SetNfasWord(std::uint8_t word) = 0;
    virtual void Apply(std::uint8_t mode) = 0;
};

// Any frame-word class with those six members, seen through the interface.
template <class Words> class FrameWordsRef final : public FrameWordsAccess {
  public:
    explicit FrameWordsRef(Words& words) : words_(words) {}
    std::uint8_t GetMode() const override { return words_.GetMode(); }
    std::uint8_t GetFasWord() const override { return words_.GetFasWord(); }
    std::uint8_t GetNfasWord() const override { return words_.GetNfasWord(); }
    void SetFasWord(std::uint8_t word) override { words_.SetFasWord(word); }
    void SetNfasWord(std::uint8_t word) override { words_.SetNfasWord(word); }
    void Apply(std::uint8_t mode) override { words_.Apply(mode); }

  private:
    Words& words_;
};

class FasEditorModel : public EditorModel {
  public:
    static constexpr int kFasButton = 1297;
    static constexpr int kNfasSiButton = 1298;
    static constexpr int kSaButton = 1499;
    // The alignment pattern after the Si bit of FAS.
    static constexpr const char* kAlignment = "0011011";

    // Reads mode, FAS and NFAS now; words must outlive the model.
    explicit FasEditorModel(FrameWordsAccess& words);

    void Init() override;
    // Writes both words into the frame words and applies them with mode 1.
    void Ok();

    // The mode read at construction; 1 once Ok has applied the words.
    std::uint8_t Mode() const { return mode_; }
    const QString& FasText() const { return fasText_; }
    const QString& NfasSiText() const { return nfasSiText_; }
    const QString& SaText() const { return saText_; }

  protected:
    void OnTap(int id) override;

  private:
    void ShowTexts();

    FrameWordsAccess& words_;
    std::uint8_t mode_;
    std::uint8_t fas_;
    std::uint8_t nfas_;
    QString fasText_;
    QString nfasText_;
    QString nfasSiText_;
    QString saText_;
};
