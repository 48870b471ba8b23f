#pragma once
// The one-value setting pop-ups: a title, a list of choices with 32-pixel
// rows, OK and Cancel, at x 0, y 33 of the screen. The caller sets the value
// (and the member's own setters), runs DoModal and reads GetValue only after
// IDOK. Every member shows what its description in popup_choices.h says; the
// members marked there as taking keys answer the front-panel keys while they
// are the window in front.
#include "CShadowDlg.h"
#include "popup_choices.h"

#include <cstdint>

class CChoiceList;

class CSettingPopupDlg : public CShadowDlg {
  public:
    // Controls of template 177 besides OK (1) and Cancel (2).
    static constexpr int kTitleId = 1035;
    static constexpr int kListId = 1034;
    static constexpr int kRowHeight = 32;

    void SetValue(int value) { value_ = byteValue_ ? static_cast<std::uint8_t>(value) : value; }
    int GetValue() const { return value_; }
    // What the pop-up shows; filled when it opens.
    const PopupChoices& Choices() const { return choices_; }

  protected:
    explicit CSettingPopupDlg(QWidget* parent);
    // For a member whose value is a byte (0 to 255).
    void SetByteValue() { byteValue_ = true; }
    // The member's description, made when the pop-up opens (after the setters).
    virtual PopupChoices MakeChoices() const = 0;

    bool OnInitDialog() override;
    void OnOK() override;
    bool OnWindowMessage(qv::MessageEvent& m) override;

  private:
    PopupChoices choices_;
    CChoiceList* list_;
    int value_ = 0;
    bool byteValue_ = false;
};

// A member with no arguments of its own.
template <PopupChoices (*Make)()> class CSimpleSettingPopup : public CSettingPopupDlg {
  public:
    explicit CSimpleSettingPopup(QWidget* parent = nullptr) : CSettingPopupDlg(parent) {}

  protected:
    PopupChoices MakeChoices() const override { return Make(); }
};

class CSet8bitDlg final : public CSimpleSettingPopup<popups::Set8bit> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetCharacterLengthDlg final : public CSimpleSettingPopup<popups::SetCharacterLength> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetCodeDlg final : public CSimpleSettingPopup<popups::SetCode> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetDataSaveLenDlg final : public CSimpleSettingPopup<popups::SetDataSaveLen> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetDurationDlg final : public CSimpleSettingPopup<popups::SetDuration> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetFrameType31Dlg final : public CSimpleSettingPopup<popups::SetFrameType31> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetInterfaceDlg final : public CSimpleSettingPopup<popups::SetInterface> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetInterfaceExDlg final : public CSimpleSettingPopup<popups::SetInterfaceEx> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetIOModeDlg final : public CSimpleSettingPopup<popups::SetIOMode> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetMuxDemuxDlg final : public CSimpleSettingPopup<popups::SetMuxDemux> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetOnOffDlg final : public CSimpleSettingPopup<popups::SetOnOff> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetParityCheckBitDlg final : public CSimpleSettingPopup<popups::SetParityCheckBit> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetPolarityDlg final : public CSimpleSettingPopup<popups::SetPolarity> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetSendModeDlg final : public CSimpleSettingPopup<popups::SetSendMode> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetSlotModeDlg final : public CSimpleSettingPopup<popups::SetSlotMode> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetStatisticInternalDlg final : public CSimpleSettingPopup<popups::SetStatisticInternal> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetTestModeDlg final : public CSimpleSettingPopup<popups::SetTestMode> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
// The system pages' pop-ups. CSetSystemCommuDlg's value is the link mode.
class CSetPowerOffTimeDlg final : public CSimpleSettingPopup<popups::SetPowerOffTime> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetBacklightOffTimeDlg final : public CSimpleSettingPopup<popups::SetBacklightOffTime> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetBeeDlg final : public CSimpleSettingPopup<popups::SetBee> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetEFSDlg final : public CSimpleSettingPopup<popups::SetEFS> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetSystemCommuDlg final : public CSimpleSettingPopup<popups::SetSystemCommu> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};

class CSetVPDlg final : public CSimpleSettingPopup<popups::SetVP> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetPingCountDlg final : public CSimpleSettingPopup<popups::SetPingCount> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetOverTimeDlg final : public CSimpleSettingPopup<popups::SetOverTime> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetProtocolDlg final : public CSimpleSettingPopup<popups::SetProtocol> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};
class CSetPacketRateDlg final : public CSimpleSettingPopup<popups::SetPacketRate> {
    using CSimpleSettingPopup::CSimpleSettingPopup;
};

class CSetErrorInsertDlg final : public CSettingPopupDlg {
  public:
    // errorType: the error type being inserted; restricted: offer no rates.
    CSetErrorInsertDlg(std::uint8_t errorType, int restricted, QWidget* parent = nullptr);

  protected:
    PopupChoices MakeChoices() const override;

  private:
    std::uint8_t errorType_;
    int restricted_;
};

class CSetErrorTypeDlg final : public CSettingPopupDlg {
  public:
    // The three bytes are read here, once.
    CSetErrorTypeDlg(const std::uint8_t* lineCode, const std::uint8_t* frame, const std::uint8_t* alarm,
                     QWidget* parent = nullptr);

  protected:
    PopupChoices MakeChoices() const override;

  private:
    int lineCode_;
    int frame_;
    int alarm_;
};

// The termination test's error types; the value is a byte.
class CSetErrorTypeForTerminalDlg final : public CSettingPopupDlg {
  public:
    CSetErrorTypeForTerminalDlg(std::uint8_t lineCode, std::uint8_t frame, QWidget* parent = nullptr);

  protected:
    PopupChoices MakeChoices() const override;

  private:
    std::uint8_t lineCode_;
    std::uint8_t frame_;
};

class CSetFrameTypeDlg final : public CSettingPopupDlg {
  public:
    explicit CSetFrameTypeDlg(int framedOnly, QWidget* parent = nullptr);

  protected:
    PopupChoices MakeChoices() const override;

  private:
    int framedOnly_;
};

// The value is a byte (0 to 255).
class CSetIntertAlarnDlg final : public CSettingPopupDlg {
  public:
    explicit CSetIntertAlarnDlg(std::uint8_t frame, QWidget* parent = nullptr);

  protected:
    PopupChoices MakeChoices() const override;

  private:
    std::uint8_t frame_;
};

class CSetLineDlg final : public CSettingPopupDlg {
  public:
    // The current interface is read from *line.
    explicit CSetLineDlg(const std::uint8_t* line, QWidget* parent = nullptr);

  protected:
    PopupChoices MakeChoices() const override;
};

class CSetOutEdgeDlg final : public CSettingPopupDlg {
  public:
    explicit CSetOutEdgeDlg(QWidget* parent = nullptr) : CSettingPopupDlg(parent) {}
    // Non-zero: the alternative title and row texts.
    void SetAltTitle(int flag) { altTitle_ = flag; }

  protected:
    PopupChoices MakeChoices() const override;

  private:
    int altTitle_ = 0;
};

class CSetStopBitDlg final : public CSettingPopupDlg {
  public:
    explicit CSetStopBitDlg(std::uint8_t twoStopBits, QWidget* parent = nullptr);

  protected:
    PopupChoices MakeChoices() const override;

  private:
    std::uint8_t twoStopBits_;
};

class CSetTckEdgeDlg final : public CSettingPopupDlg {
  public:
    explicit CSetTckEdgeDlg(QWidget* parent = nullptr) : CSettingPopupDlg(parent) {}
    // Non-zero: the alternative title and row texts.
    void SetAltTitle(int flag) { altTitle_ = flag; }

  protected:
    PopupChoices MakeChoices() const override;

  private:
    int altTitle_ = 0;
};

class CSetTckResDlg final : public CSettingPopupDlg {
  public:
    CSetTckResDlg(int g703, int e1, QWidget* parent = nullptr);
    // The title is the caller's (empty until set).
    void SetTitle(const QString& text) { title_ = text; }

  protected:
    PopupChoices MakeChoices() const override;

  private:
    int g703_;
    int e1_;
    QString title_;
};

class CSetTxClkDlg final : public CSettingPopupDlg {
  public:
    explicit CSetTxClkDlg(QWidget* parent = nullptr) : CSettingPopupDlg(parent) {}
    // Non-zero: the receive-side title.
    void SetReceiveTitle(int flag) { receiveTitle_ = flag; }

  protected:
    PopupChoices MakeChoices() const override;

  private:
    int receiveTitle_ = 0;
};

class CSetTxDataRateDlg final : public CSettingPopupDlg {
  public:
    explicit CSetTxDataRateDlg(int shortList, QWidget* parent = nullptr);

  protected:
    PopupChoices MakeChoices() const override;

  private:
    int shortList_;
};
