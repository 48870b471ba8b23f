#pragma once
// The VF-channel test's TS16 pop-ups: the editor of one common value
// (CSetTsDlg), which applies each confirmed value at once, and the table host
// (CSetTsDiffDlg) with its four pages, which writes and applies both pages of
// its kind on OK. They work in place on the line's TS16 settings; the caller
// ignores their results. Values and tap rules are the models' (ts16_models.h).
#include "hh_dialog.h"
#include "setting_editors.h"
#include "ts16_models.h"

#include <array>
#include <cstdint>
#include <memory>

class CSetTsDlg final : public CSettingEditorDlg {
  public:
    static constexpr int kTemplate = 306;

    // frameStructure: 1 PCM30, 2 PCM30CRC (CAS), 3 PCM31CRC, 4 PCM31 (CCS).
    CSetTsDlg(Ts16Handle settings, std::uint8_t frameStructure, QWidget* parent = nullptr);

  protected:
    EditorModel& Model() override { return model_; }
    QString TitleText() const override { return model_.Title(); }

  private:
    void OpenTableHost(int kind);

    Ts16Handle settings_;
    Ts16EditorModel model_;
};

// One page of the table host, a child window without a frame.
class CTs16PageDlg : public HhDialog {
  public:
    const Ts16PageModel& PageModel() const { return model_; }
    void GetTable(std::span<std::uint8_t> table) const { model_.GetTable(table); }

  protected:
    // page 1-4 as Ts16PageModel takes it.
    CTs16PageDlg(int templateId, int page, Ts16Access& settings, QWidget* parent);

    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void ShowTexts();

    Ts16PageModel model_;
};

// Channels 1-16 (signalling entries 1-15 and 17).
class CSetTsSub1Dlg final : public CTs16PageDlg {
  public:
    static constexpr int kTemplate = 308;
    explicit CSetTsSub1Dlg(Ts16Access& settings, QWidget* parent = nullptr);
};

// Channels 17-30 (signalling entries 18-31).
class CSetTsSub2Dlg final : public CTs16PageDlg {
  public:
    static constexpr int kTemplate = 309;
    explicit CSetTsSub2Dlg(Ts16Access& settings, QWidget* parent = nullptr);
};

// MFTS16-1 to -8 (data entries 1-8).
class CSetTsSub3Dlg final : public CTs16PageDlg {
  public:
    static constexpr int kTemplate = 310;
    explicit CSetTsSub3Dlg(Ts16Access& settings, QWidget* parent = nullptr);
};

// MFTS16-9 to -16 (data entries 9-16).
class CSetTsSub4Dlg final : public CTs16PageDlg {
  public:
    static constexpr int kTemplate = 311;
    explicit CSetTsSub4Dlg(Ts16Access& settings, QWidget* parent = nullptr);
};

class CSetTsDiffDlg final : public CSettingEditorDlg {
  public:
    static constexpr int kTemplate = 307;
    static constexpr int kPageArea = 1037;

    // contentKind kTs16Cas or kTs16Ccs; another kind shows no page and writes nothing.
    CSetTsDiffDlg(int contentKind, Ts16Handle settings, QWidget* parent = nullptr);

    // Page 1-4 (CSetTsSub1Dlg to CSetTsSub4Dlg); made on opening.
    CTs16PageDlg* Page(int page) const;

  protected:
    EditorModel& Model() override { return model_; }
    QString TitleText() const override { return model_.Title(); }
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnOK() override;

  private:
    void ShowPages();

    Ts16Handle settings_;
    Ts16HostModel model_;
    std::array<std::unique_ptr<CTs16PageDlg>, 4> pages_;
};
