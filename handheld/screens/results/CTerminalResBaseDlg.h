#pragma once
// The basic-result pager of the E1 result windows: a caption between two
// touch-only arrow buttons over five sub-pages, one per error statistic, of
// which the frame structure's set (two, three or five) is paged through; the
// front-panel keys page the result window, not this pager. The pages only
// display: the creator calls RefreshSubPages once for a stored record and
// every second while a test runs, inside the results read scope.
#include "result_list_page.h"
#include "result_rows.h"
#include "sag_dlg.h"

#include <array>

class CBaseAnalysis;
class CColorLabel;
class CSkinButton;

// One statistic of the basic analysis as a table (template 231). The frame
// structure is read through the creator's integer at initialisation and at
// every refresh.
class CTerminalResBaseSubDlg : public CResultListPage {
  public:
    static constexpr int kTemplateId = 231;

    // index: 0 bit, 1 code, 2 FAS, 3 CRC-4, 4 E-bit errors. The caller keeps
    // *frameType alive as long as the sub-page.
    CTerminalResBaseSubDlg(CBaseAnalysis* source, int index, const int* frameType, int live,
                           QWidget* parent = nullptr);

    // Live: ShowLiveResult, else ShowStoredResult.
    void Refresh();
    void ShowLiveResult();
    void ShowStoredResult();

    int GetIndex() const { return index_; }

  protected:
    bool OnInitDialog() override;

  private:
    CBaseAnalysis* source_;
    int index_;
    const int* frameType_;
    int live_;
    BaseSubPageRows rows_;
};

class CTerminalResBaseDlg : public CSagDlg {
  public:
    static constexpr int kTemplateId = 230;
    enum : int { kPrevId = 1049, kNextId = 1050, kCaptionId = 1051, kPlaceholderId = 1052 };
    // Arrow icons: 531 on the previous button, 530 on the next one.
    static constexpr int kPrevIcon = 531;
    static constexpr int kNextIcon = 530;

    CTerminalResBaseDlg(CBaseAnalysis* source, int frameType, int live, QWidget* parent = nullptr);

    // Refreshes every sub-page, shown or hidden, in slot order.
    void RefreshSubPages();
    void OnPrevPage();
    void OnNextPage();

    // Slot 0 to 4 (null before initialisation, and for a slot the set lacks).
    CTerminalResBaseSubDlg* GetSubPage(int slot) const;
    int GetCurrentPage() const { return pages_.CurrentPage(); }

  protected:
    // The same pager over another family of sub-page sets.
    CTerminalResBaseDlg(CBaseAnalysis* source, int frameType, int live, BasePagerModel::Sets sets,
                        QWidget* parent);
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void CreateSubPages();
    void ShowPage(int page);

    CBaseAnalysis* source_;
    int frameType_;
    int live_;
    BasePagerModel pages_;
    CSkinButton* prev_;
    CSkinButton* next_;
    CColorLabel* caption_;
    QWidget* placeholder_;
    // Children of the pager: destroyed with it.
    std::array<CTerminalResBaseSubDlg*, BasePagerModel::kSlots> slots_{};
};
