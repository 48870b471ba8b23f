#pragma once
// The drop and insert test's setting pages, shown by the settings wizard
// after the set-up page's Settings button: Insert (259), Drop (261),
// Drop+Insert with a datacom tributary (263, then 316) or with the G.703
// tributary (288). Made without a parent; the wizard borrows them and their
// maker deletes them afterwards. Every choice reaches the engine as its
// pop-up ends with OK; the pages only copy their model's control states
// onto the widgets.
#include "drop_insert_set_model.h"
#include "editor_model_page.h"

#include <QList>

#include <memory>
#include <vector>

class DropInsertSetPage : public EditorModelPage {
  public:
    ~DropInsertSetPage() override;
    const DropInsertSetModel& Model() const { return model_; }

  protected:
    DropInsertSetPage(int templateId, std::initializer_list<int> buttons, DropInsertSettingsPort& engine,
                      QWidget* parent);

    bool OnInitDialog() override;
    void InitModel() override { model_.Init(); }
    void ModelCommand(int id, SetupPopups& popups) override { model_.OnCommand(id, popups); }
    const EditorControls& ModelControls() const override { return model_.Controls(); }

    // One label and value button row, 16 units high unless given.
    void AddRow(int labelId, const QString& label, int button, int y);
    void AddFieldRow(int labelId, const QString& label, int field, int y);
    // The G.703 row takes the place of the datacom row (label and button).
    void ApplyTributaryLayout(int fromLabel, int fromButton);

  private:
    DropInsertSetModel model_;
};

class CInsertSetExDlg final : public DropInsertSetPage {
  public:
    static constexpr int kTemplate = DropInsertSetModel::kInsertPage;
    CInsertSetExDlg(DropInsertSettingsPort* engine, QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;
};

class CDropSetExDlg final : public DropInsertSetPage {
  public:
    static constexpr int kTemplate = DropInsertSetModel::kDropPage;
    CDropSetExDlg(DropInsertSettingsPort* engine, QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;
};

class CDropInsertSetEx2Dlg final : public DropInsertSetPage {
  public:
    static constexpr int kTemplate = DropInsertSetModel::kBothPage;
    CDropInsertSetEx2Dlg(DropInsertSettingsPort* engine, QWidget* parent = nullptr);
};

class CDropInsertSetEx4Dlg final : public DropInsertSetPage {
  public:
    static constexpr int kTemplate = DropInsertSetModel::kBothSecondPage;
    CDropInsertSetEx4Dlg(DropInsertSettingsPort* engine, QWidget* parent = nullptr);
};

class CDropInsertSetEx3Dlg final : public DropInsertSetPage {
  public:
    static constexpr int kTemplate = DropInsertSetModel::kBothG703Page;
    CDropInsertSetEx3Dlg(DropInsertSettingsPort* engine, QWidget* parent = nullptr);
};

// The pages of the listed templates, in that order, over the engine; the
// pop-ups when given (not owned), else the dialogs.
class DropInsertSettingPages {
  public:
    DropInsertSettingPages(DropInsertSettingsPort& engine, const std::vector<int>& templates,
                           SetupPopups* popups);
    QList<HhDialog*> InOrder() const;

  private:
    std::vector<std::unique_ptr<DropInsertSetPage>> pages_;
};
