#pragma once
// The richer setting editors: a title label across the top, radio buttons,
// value buttons that open a keypad, OK and Cancel, at the top-left corner of
// the screen. Unlike the one-value pop-ups they have no shadow frame and do
// not answer the front-panel keys (nor Enter and Escape); they are worked by
// tapping. The caller sets the values, runs DoModal and reads the values back
// only after IDOK. Each editor's values and tap rules are its model
// (editor_models.h); the dialog copies the model's control states onto its
// widgets after every tap.
#include "editor_models.h"
#include "hh_dialog.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

class CColorLabel;

class CSettingEditorDlg : public HhDialog {
  public:
    static constexpr int kTemplateWidth = 136;
    static constexpr int kTemplateHeight = 213;

    CColorLabel* TitleLabel() const { return title_; }

  protected:
    // titleId, titleText: the title label's id and template text. OK and
    // Cancel sit side by side at y, h high (dialog units).
    CSettingEditorDlg(int templateId, int titleId, const QString& titleText, int okY, int okH, int cancelX,
                      QWidget* parent);

    // An automatic radio button; a tap goes to the model.
    void AddRadio(int id, const QString& text, int x, int y, int w, int h);
    // A button that shows a value and opens a keypad; a tap goes to the model.
    void AddValueButton(int id, const QString& text, int x, int y, int w, int h);
    // A command button drawn like OK and Cancel; a tap goes to the model.
    void AddCommandButton(int id, const QString& text, int x, int y, int w, int h);
    void AddStatic(int id, const QString& text, int x, int y, int w, int h);
    // Moves OK and Cancel where a template has them, both w x h at y.
    void PlaceOkCancel(int okX, int cancelX, int y, int w, int h);

    virtual EditorModel& Model() = 0;
    // The title text the editor sets; empty keeps the template's.
    virtual QString TitleText() const { return {}; }

    bool OnInitDialog() override;
    void OnCommand(int id) override;
    // Copies the model's control states onto the widgets.
    void ShowModel();

  private:
    CColorLabel* title_;
    std::vector<int> valueButtons_;
    std::vector<int> commandButtons_ = {IDOK, IDCANCEL};
};

class CSetClockDlg final : public CSettingEditorDlg {
  public:
    static constexpr int kTemplate = 196;

    explicit CSetClockDlg(QWidget* parent = nullptr);

    void SetClock(std::uint8_t source, std::uint8_t edge);
    void GetClock(std::uint8_t& source, std::uint8_t& edge) const;
    void SetTitle(QString title) { model_.title = std::move(title); }
    void SetReceiveOnly(std::int32_t flag) { model_.receiveOnly = flag; }
    void SetInternalOnly(std::int32_t flag) { model_.internalOnly = flag; }
    void SetEdgeFollowsSource(std::int32_t flag) { model_.edgeFollowsSource = flag; }

  protected:
    EditorModel& Model() override { return model_; }
    QString TitleText() const override { return model_.title; }

  private:
    ClockEditorModel model_;
};

class CSetSendClockDlg final : public CSettingEditorDlg {
  public:
    static constexpr int kTemplate = 222;
    static constexpr int kTitleId = 1056;

    explicit CSetSendClockDlg(QWidget* parent = nullptr);

    void SetTxClock(std::uint8_t source, std::int16_t offset, std::uint8_t externalInput);
    void GetTxClock(std::uint8_t& source, std::int16_t& offset, std::uint8_t& externalInput) const;

  protected:
    EditorModel& Model() override { return model_; }
    bool OnInitDialog() override;

  private:
    SendClockEditorModel model_;
};

class CSetE1PatternDlg final : public CSettingEditorDlg {
  public:
    static constexpr int kTemplate = 277;

    explicit CSetE1PatternDlg(QWidget* parent = nullptr);

    void SetPattern(std::uint8_t index) { model_.pattern = index; }
    void SetUserWord(std::uint32_t word) { model_.userWord = word; }
    std::uint8_t GetPattern() const { return model_.pattern; }
    std::uint32_t GetUserWord() const { return model_.userWord; }

  protected:
    EditorModel& Model() override { return model_; }
    QString TitleText() const override { return model_.title; }

  private:
    PatternEditorModel model_;
};

// The datacom and converter test pattern: five pseudo-random sequences, three
// fixed words, the 32-bit user word and, when offered, four character patterns.
class CSetPatternDlg final : public CSettingEditorDlg {
  public:
    static constexpr int kTemplate = 191;

    // characterPatterns zero leaves QBF1-QBF4 disabled.
    explicit CSetPatternDlg(int characterPatterns, QWidget* parent = nullptr);

    void SetPattern(int code) { model_.pattern = static_cast<std::uint8_t>(code); }
    void SetUserWord(std::uint32_t word) { model_.userWord = word; }
    std::uint8_t GetPattern() const { return model_.pattern; }
    // Whatever the pattern; callers use it for code 8 only.
    std::uint32_t GetUserWord() const { return model_.userWord; }

  protected:
    EditorModel& Model() override { return model_; }
    QString TitleText() const override { return model_.title; }

  private:
    DataPatternEditorModel model_;
};

// Edits the free bits of the FAS and NFAS words of one line; OK writes both
// words into the line's frame words and applies them with mode 1.
class CSetFASDlg final : public CSettingEditorDlg {
  public:
    static constexpr int kTemplate = 242;
    static constexpr int kTitleId = 1462;

    explicit CSetFASDlg(FrameWordsAccess& words, QWidget* parent = nullptr);
    // Any frame-word class with GetMode, GetFasWord, GetNfasWord, SetFasWord,
    // SetNfasWord and Apply (mode), kept by reference.
    template <class Words>
    requires(!std::is_base_of_v<FrameWordsAccess, Words>) explicit CSetFASDlg(Words& words,
                                                                              QWidget* parent = nullptr)
        : CSetFASDlg(std::make_unique<FrameWordsRef<Words>>(words), nullptr, parent)
    {
    }

    // The mode read at construction; after OK the mode the words were applied with (1).
    std::uint8_t GetMode() const { return model_.Mode(); }

  protected:
    EditorModel& Model() override { return model_; }
    void OnOK() override;

  private:
    // words, or the adapter when words is null.
    CSetFASDlg(std::unique_ptr<FrameWordsAccess> adapter, FrameWordsAccess* words, QWidget* parent);

    std::unique_ptr<FrameWordsAccess> adapter_;
    FasEditorModel model_;
};
