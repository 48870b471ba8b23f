#pragma once
// The converter test's settings wizard pages: the direction page (E1 to data
// 260, data to E1 267, E1 to G.703 268, G.703 to E1 269), the pattern and
// error page (265) and the start page (266). Made without a parent; the
// wizard borrows them and their maker deletes them afterwards. Every choice
// reaches the engine (or, on 266, the converter start settings) as its pop-up
// ends with OK; the pages only copy their model's control states onto the
// widgets.
#include "converter_set_models.h"
#include "editor_model_page.h"

#include <QList>

#include <cstdint>
#include <memory>
#include <vector>

class ConverterLinePage : public EditorModelPage {
  public:
    ~ConverterLinePage() override;
    const ConverterLineModel& Model() const { return model_; }

  protected:
    ConverterLinePage(int templateId, std::initializer_list<int> buttons, ConverterSettingsPort& engine,
                      QWidget* parent);

    void InitModel() override { model_.Init(); }
    void ModelCommand(int id, SetupPopups& popups) override { model_.OnCommand(id, popups); }
    const EditorControls& ModelControls() const override { return model_.Controls(); }

    // One label and value button (or read-only field) row.
    void AddRow(const QString& label, int button, int row);
    void AddFieldRow(const QString& label, int field, int row);

  private:
    ConverterLineModel model_;
};

class CTransSetE1ToData1Dlg final : public ConverterLinePage {
  public:
    static constexpr int kTemplate = ConverterLineModel::kE1ToDataPage;
    explicit CTransSetE1ToData1Dlg(ConverterSettingsPort* engine, QWidget* parent = nullptr);
};

class CTransSetDataToE11Dlg final : public ConverterLinePage {
  public:
    static constexpr int kTemplate = ConverterLineModel::kDataToE1Page;
    explicit CTransSetDataToE11Dlg(ConverterSettingsPort* engine, QWidget* parent = nullptr);
};

class CTransSetE1ToG703Dlg final : public ConverterLinePage {
  public:
    static constexpr int kTemplate = ConverterLineModel::kE1ToG703Page;
    explicit CTransSetE1ToG703Dlg(ConverterSettingsPort* engine, QWidget* parent = nullptr);
};

class CTransSetG703ToE1Dlg final : public ConverterLinePage {
  public:
    static constexpr int kTemplate = ConverterLineModel::kG703ToE1Page;
    explicit CTransSetG703ToE1Dlg(ConverterSettingsPort* engine, QWidget* parent = nullptr);
};

class CTranslateSetEx1Dlg final : public EditorModelPage {
  public:
    static constexpr int kTemplate = ConverterPatternModel::kTemplate;
    explicit CTranslateSetEx1Dlg(ConverterSettingsPort* engine, QWidget* parent = nullptr);
    const ConverterPatternModel& Model() const { return model_; }

  protected:
    void InitModel() override { model_.Init(); }
    void ModelCommand(int id, SetupPopups& popups) override { model_.OnCommand(id, popups); }
    const EditorControls& ModelControls() const override { return model_.Controls(); }

  private:
    ConverterPatternModel model_;
};

// The engine is kept only as the wizard hands it to every page.
class CTranslateSetEx4Dlg final : public EditorModelPage {
  public:
    static constexpr int kTemplate = ConverterStartModel::kTemplate;
    explicit CTranslateSetEx4Dlg(ConverterSettingsPort* engine, QWidget* parent = nullptr);
    const ConverterStartModel& Model() const { return model_; }

  protected:
    void InitModel() override { model_.Init(); }
    void ModelCommand(int id, SetupPopups& popups) override { model_.OnCommand(id, popups); }
    const EditorControls& ModelControls() const override { return model_.Controls(); }

  private:
    ConverterStartModel model_;
};

// The wizard's pages of one converter direction (CDataConverterFunction's
// kE1ToData .. kG703ToE1), in display order: the direction page, 265, 266.
// The pop-ups when given (not owned), else the dialogs. No pages for any
// other direction code.
class ConverterSettingPages {
  public:
    ConverterSettingPages(ConverterSettingsPort& engine, std::uint8_t direction, SetupPopups* popups);
    ~ConverterSettingPages();
    QList<HhDialog*> InOrder() const;

    // The direction page's template; 0 for an unknown direction.
    static int DirectionTemplate(std::uint8_t direction);

  private:
    std::vector<std::unique_ptr<EditorModelPage>> pages_;
};
