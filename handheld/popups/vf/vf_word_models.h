#pragma once
// The VF-channel test's frame-word editors without a window: the CRC-4
// FAS/NFAS overview, the editor of the Sa4-Sa8 bits of the eight NFAS words,
// and the timeslot picker that also holds the CCS choice of TS16. The editors
// work on the line's own frame-word object, seen through NfasWordsAccess.
#include "editor_models.h"
#include "slot_models.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

// What the NFAS editor needs of a line's frame words.
class NfasWordsAccess {
  public:
    static constexpr int kWords = 8;
    virtual ~NfasWordsAccess() = default;
    // One word per odd frame MF01, MF03 ... MF15.
    virtual void GetNfasWords(std::uint8_t words[kWords]) const = 0;
    // Only bits 4-0 (Sa4-Sa8) of each word are taken; store only.
    virtual void SetSaFromNfasWords(const std::uint8_t words[kWords]) = 0;
    virtual void Apply(std::uint8_t mode) = 0;
};

template <class Words> class NfasWordsRef final : public NfasWordsAccess {
  public:
    explicit NfasWordsRef(Words& words) : words_(words) {}
    void GetNfasWords(std::uint8_t words[kWords]) const override { words_.GetNfasWords(words); }
    void SetSaFromNfasWords(const std::uint8_t words[kWords]) override { words_.SetSaFromNfasWords(words); }
    void Apply(std::uint8_t mode) override { words_.Apply(mode); }

  private:
    Words& words_;
};

// An access interface given either as itself or as any object with the
// members its Ref adapter calls (the line's own class), kept by reference.
template <class Access, template <class> class Ref> class AccessHandle {
  public:
    AccessHandle(Access& access) : ref_(&access) {}
    template <class T>
    requires(!std::is_base_of_v<Access, T>) AccessHandle(T& object)
        : owned_(std::make_unique<Ref<T>>(object)), ref_(owned_.get())
    {
    }
    Access& operator*() const { return *ref_; }

  private:
    std::shared_ptr<Access> owned_;
    Access* ref_;
};

using NfasWordsHandle = AccessHandle<NfasWordsAccess, NfasWordsRef>;

// --- CRC-4 overview (CSetFasCrc4Dlg) ---

class FasCrc4Model : public EditorModel {
  public:
    static constexpr int kTitle = 1462;
    static constexpr int kFasButton = 1297;
    static constexpr int kNfasButton = 1298;

    // openNfas runs the NFAS editor when its button is tapped.
    explicit FasCrc4Model(std::function<void()> openNfas);
    void Init() override;

  protected:
    void OnTap(int id) override;

  private:
    std::function<void()> openNfas_;
};

// --- Sa4-Sa8 of the eight NFAS words (CSetFasCrcOddDlg) ---

class NfasEditorModel : public EditorModel {
  public:
    static constexpr int kTitle = 1056;
    static constexpr int kRows = NfasWordsAccess::kWords;
    // The row button of MF01, MF03 ... MF15.
    static constexpr int kRowIds[kRows] = {1305, 1466, 1468, 1308, 1470, 1310, 1495, 1497};

    // Reads the words now; words must outlive the model.
    explicit NfasEditorModel(NfasWordsAccess& words);

    void Init() override;
    // Writes the Sa bits of all eight rows and applies them with mode 1.
    void Ok();

    const QString& RowText(int row) const { return texts_[static_cast<std::size_t>(row)]; }

  protected:
    void OnTap(int id) override;

  private:
    NfasWordsAccess& words_;
    std::array<QString, kRows> texts_;
};

// --- Timeslots of the VF-channel test (CSetSlotsForPCMDlg) ---

// Under PCM31 and PCM31CRC the CCS check box decides whether TS16 carries
// common-channel signalling (and cannot be chosen) or traffic.
class PcmSlotsModel final : public SlotPickerModel {
  public:
    static constexpr int kSelectAll = 1476;
    static constexpr int kClearAll = 1472;
    static constexpr int kCcsBox = 1463;

    PcmSlotsModel(std::uint8_t frameStructure, std::uint8_t ccsFlag);

    void Init() override;
    std::uint8_t CcsFlag() const { return ccs_; }

  protected:
    void OnOtherTap(int id) override;

  private:
    void ShowCcs();
    // TS16 can be chosen: PCM31(CRC) without CCS.
    bool Ts16Free() const { return Ts16IsData() && ccs_ == 0; }

    std::uint8_t ccs_;
};
