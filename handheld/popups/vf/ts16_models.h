#pragma once
// What the VF-channel test sends in timeslot 16, edited without a window: the
// editor with one common value for every channel or byte (CSetTsDlg), the
// two-page table host (CSetTsDiffDlg) and its four pages, two of ABCD nibbles
// (CAS) and two of TS16 bytes (CCS). Everything works on the line's own TS16
// settings, seen through Ts16Access.
#include "editor_models.h"
#include "vf_word_models.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// What the TS16 editors need of a line's TS16 settings.
class Ts16Access {
  public:
    static constexpr int kSignallingEntries = 32; // by timeslot; 0 and 16 carry no channel
    static constexpr int kDataEntries = 17;       // 1-16 the bytes MFTS16-1 to -16; 0 unused
    virtual ~Ts16Access() = default;
    virtual void GetSignallingTable(std::uint8_t table[kSignallingEntries]) const = 0;
    virtual void GetDataTable(std::uint8_t table[kDataEntries]) const = 0;
    // Store only; Apply writes the line's framer.
    virtual void SetSignallingTable(const std::uint8_t table[kSignallingEntries]) = 0;
    virtual void SetDataTable(const std::uint8_t table[kDataEntries]) = 0;
    virtual int IsSignallingUniform() const = 0;
    virtual int IsDataUniform() const = 0;
    virtual void Apply(std::uint8_t mode) = 0;
};

template <class Settings> class Ts16Ref final : public Ts16Access {
  public:
    explicit Ts16Ref(Settings& settings) : s_(settings) {}
    void GetSignallingTable(std::uint8_t t[kSignallingEntries]) const override { s_.GetSignallingTable(t); }
    void GetDataTable(std::uint8_t t[kDataEntries]) const override { s_.GetDataTable(t); }
    void SetSignallingTable(const std::uint8_t t[kSignallingEntries]) override { s_.SetSignallingTable(t); }
    void SetDataTable(const std::uint8_t t[kDataEntries]) override { s_.SetDataTable(t); }
    int IsSignallingUniform() const override { return s_.IsSignallingUniform(); }
    int IsDataUniform() const override { return s_.IsDataUniform(); }
    void Apply(std::uint8_t mode) override { s_.Apply(mode); }

  private:
    Settings& s_;
};

using Ts16Handle = AccessHandle<Ts16Access, Ts16Ref>;

// Content kinds of TS16.
constexpr int kTs16Cas = 0;
constexpr int kTs16Ccs = 1;

// --- One common value (CSetTsDlg) ---

class Ts16EditorModel : public EditorModel {
  public:
    static constexpr int kTitle = 1056;
    static constexpr int kSame = 1193;
    static constexpr int kOther = 1194;
    static constexpr int kValue = 1450;
    static constexpr int kPerEntry = 1454;

    // Reads the first entries and the uniform flags now. frameStructure 1-2
    // give CAS, 3-4 CCS; any other leaves the editor inert.
    // openPerEntry runs the table host with the content kind.
    Ts16EditorModel(Ts16Access& settings, std::uint8_t frameStructure, std::function<void(int)> openPerEntry);

    void Init() override;

    // kTs16Cas, kTs16Ccs, or -1 for a frame structure outside 1-4.
    int ContentKind() const { return kind_; }
    // "CAS", "CCS", or empty to keep the template's title.
    QString Title() const;

  protected:
    void OnTap(int id) override;

  private:
    void SelectSame(bool same);
    void EnterCommonValue();

    Ts16Access& settings_;
    int kind_ = -1;
    QString casText_;
    QString ccsText_;
    int casUniform_;
    int ccsUniform_;
    std::function<void(int)> openPerEntry_;
};

// --- The four pages of the table host (CSetTsSub1Dlg to CSetTsSub4Dlg) ---

struct Ts16PageRow {
    int button;
    int entry; // index in the signalling or data table
    const char* label;
    const char* prompt;
};

class Ts16PageModel : public EditorModel {
  public:
    // page 1-2: CAS (channels 1-16, 17-30), 3-4: CCS (bytes 1-8, 9-16). Reads
    // the table now.
    Ts16PageModel(Ts16Access& settings, int page);

    static std::span<const Ts16PageRow> Rows(int page);
    static bool IsCcsPage(int page) { return page >= 3; }

    void Init() override;
    // Each text's value into its entry of table (32 bytes for CAS, 17 for CCS);
    // the first page of a kind also clears the entries that carry nothing.
    void GetTable(std::span<std::uint8_t> table) const;

    std::span<const Ts16PageRow> Rows() const { return Rows(page_); }
    const QString& Text(int row) const { return texts_[static_cast<std::size_t>(row)]; }

  protected:
    void OnTap(int id) override;

  private:
    int page_;
    std::vector<QString> texts_;
};

// --- The table host (CSetTsDiffDlg) ---

class Ts16HostModel : public EditorModel {
  public:
    static constexpr int kTitle = 1457;
    static constexpr int kSwitch = 1320;

    explicit Ts16HostModel(int contentKind) : kind_(contentKind) {}

    void Init() override;
    // The page shown (1-4), 0 for none.
    int ShownPage() const;
    // Both pages of the kind into one table, written and applied with mode 1;
    // false (nothing written) for another kind.
    bool Ok(Ts16Access& settings, const Ts16PageModel& first, const Ts16PageModel& second) const;
    QString Title() const;
    int ContentKind() const { return kind_; }

  protected:
    void OnTap(int id) override;

  private:
    int kind_;
    int state_ = 1; // 1 first page of the kind, 2 second
};
