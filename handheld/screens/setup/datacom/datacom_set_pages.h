#pragma once
// The datacom test's setting pages, shown by the settings wizard after the
// set-up page's Settings button: the pattern page, then the asynchronous or
// the synchronous page by the engine's transmission. Made without a parent;
// the wizard borrows them and their maker deletes them afterwards. They
// carry no OK logic: every choice reaches the engine (or the datacom start
// settings) as its pop-up ends with OK. The pages only copy their models'
// control states onto the widgets.
#include "data_set_ex2_model.h"
#include "data_set_ex4_model.h"
#include "data_set_ex_model.h"
#include "editor_model_page.h"

#include <QList>

#include <memory>

class CDataSetEx2Dlg;

class CDataSetExDlg final : public EditorModelPage {
  public:
    static constexpr int kTemplate = 176;
    // modeFlag: the engine's transmission (1 asynchronous offers the
    // character patterns).
    CDataSetExDlg(DatacomSettingsPort* engine, std::int32_t modeFlag, QWidget* parent = nullptr);
    ~CDataSetExDlg() override;

    // The asynchronous page that pattern changes reach, captions included.
    void SetAsyncPage(CDataSetEx2Dlg* page);

    const DataSetExModel& Model() const { return model_; }

  protected:
    void InitModel() override { model_.Init(); }
    void ModelCommand(int id, SetupPopups& popups) override { model_.OnCommand(id, popups); }
    const EditorControls& ModelControls() const override { return model_.Controls(); }

  private:
    DataSetExModel model_;
};

class CDataSetEx2Dlg final : public EditorModelPage, public DatacomAsyncLink {
  public:
    static constexpr int kTemplate = 182;
    explicit CDataSetEx2Dlg(DatacomSettingsPort* engine, QWidget* parent = nullptr);
    ~CDataSetEx2Dlg() override;

    void RefreshRate() override;
    void ApplyCharacterRule() override;

    const DataSetEx2Model& Model() const { return model_; }

  protected:
    void InitModel() override { model_.Init(); }
    void ModelCommand(int id, SetupPopups& popups) override { model_.OnCommand(id, popups); }
    const EditorControls& ModelControls() const override { return model_.Controls(); }

  private:
    DataSetEx2Model model_;
};

class CDataSetEx4Dlg final : public EditorModelPage {
  public:
    static constexpr int kTemplate = 195;
    CDataSetEx4Dlg(DatacomSettingsPort* engine, std::uint8_t interfaceCode, std::uint8_t side,
                   std::uint8_t mode, QWidget* parent = nullptr);
    ~CDataSetEx4Dlg() override;

    const DataSetEx4Model& Model() const { return model_; }

  protected:
    void InitModel() override { model_.Init(); }
    void ModelCommand(int id, SetupPopups& popups) override { model_.OnCommand(id, popups); }
    const EditorControls& ModelControls() const override { return model_.Controls(); }

  private:
    DataSetEx4Model model_;
};

// The wizard's pages for the engine's present transmission, their windows
// made and the pattern page linked to the asynchronous one.
struct DatacomSettingPages {
    std::unique_ptr<CDataSetExDlg> pattern;
    std::unique_ptr<CDataSetEx2Dlg> async; // asynchronous transmission only
    std::unique_ptr<CDataSetEx4Dlg> sync;  // synchronous transmission only

    // In the wizard's order.
    QList<HhDialog*> InOrder() const;
};

// popups: what the pages' buttons open; null for the pop-up dialogs.
DatacomSettingPages MakeDatacomSettingPages(DatacomSettingsPort& engine, SetupPopups* popups = nullptr);
