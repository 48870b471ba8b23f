#pragma once
// The template guide without its window: the twelve pages, which of them are
// walked, the walk itself with its button states, the modes and the name
// check. The window (Tfrm_guide) derives from TGuideWizard and answers the
// few calls below with its controls, so the walk runs headless in tests.
#include <QString>

#include <array>

class TNameList;

constexpr int kGuidePageCount = 12;

// Message-box flags of the guide's error boxes (MB_ICONERROR).
constexpr unsigned kGuideErrorIcon = 0x10;

enum GuideModes { gmView = 0, gmNew = 1, gmEdit = 2 };

// One page of the guide. Items are numbered as in the name list (page - 1).
struct GuidePage {
    const char* name;          // page name in nb_Template
    const char* itemBox;       // item check box on page 0; its tag is the page number
    const char* titlePanel;    // panel with the item name
    bool preview;              // a page with masks, so "预览模板(&V)" works there
    const char* templateGroup; // the "模板配置" group
    const char* pointsGroup;   // the "测试点配置" group, or nullptr
};

// Page 0 ("Template_Inof") has no item: its item box, title panel and groups are nullptr.
const std::array<GuidePage, kGuidePageCount>& GuidePages();
extern const char* const GuidePageNames[kGuidePageCount];

// The name of an item (0..10): TERM_{item}_CN when chinese, else TERM_{item}_EN.
QString GuideItemName(const TNameList& names, int item, bool chinese);
// "≤" for the description key "simple_chinese", else "<=".
QString LimitSignFor(const QString& descKey);

class TGuideWizard {
  public:
    TGuideWizard();
    virtual ~TGuideWizard() = default;

    // Put before a limit when "包含临界值" is checked.
    QString LimitSign;
    // 0..11, or -1 once the user has gone past the last page.
    int CurrentPage = 0;
    int GuideMode = gmView;
    // Page i is walked only while its flag is set; page 0's flag stays set.
    std::array<bool, kGuidePageCount> PageEnabled{};
    // The template file shown and written; set by the manager.
    QString TemplatePath;

    // Loads CurrentTemplate: a new template from "Template1.ini" beside
    // TemplatePath with Create_dt now, else TemplatePath itself. False with
    // the reason when a file is there but cannot be read.
    bool SetGuideMode(int mode, QString* error = nullptr);

    // The first enabled page after p (the last before p); -1 when none.
    int NextEnabledPage(int p) const;
    int PrevEnabledPage(int p) const;

    void GoNextPage();
    void GoPreviousPage();
    // Button states and the page; direction +1 (Next) or -1 (Back).
    void ShowGuidePage(int direction);
    // Whether no other template in use is called so; exact, case-sensitive.
    bool IsNameFree(const QString& name) const;
    // An item box switched: its page is walked or skipped from now on.
    void ItemBoxChanged(int tag, bool checked);

    // The Next button's captions.
    static QString NextCaption();
    static QString LastCaption();

  protected:
    // What the window does for the walk.
    virtual void ShowPageNamed(const QString& name) = 0; // nb_Template
    virtual void SetBackEnabled(bool on) = 0;            // btn_back
    virtual void SetNextEnabled(bool on) = 0;            // btn_Next
    virtual void SetPreviewEnabled(bool on) = 0;         // btn_pic
    virtual void SetNextCaption(const QString& caption) = 0;
    virtual QString TemplateNameText() const = 0; // edt_template_name
    virtual void FocusTemplateName() = 0;
    // Past the last page: the template is built and the window closes.
    // False when it could not be written: the guide stays on its page.
    virtual bool FinishGuide() = 0;

  private:
    // Next's caption after the enabled pages changed.
    void UpdateNextCaption();

    // The template's name when the guide opened; edit mode may keep it.
    QString openedName_;
};
