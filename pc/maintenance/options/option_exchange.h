#pragma once
// The options window's exchange with the ADSL tester over the serial framed
// link, without widgets: identify, then read the option set (36), write it
// (35) or write the company text with its glyphs (37).
//
//   Idle --StartExchange(op): identify 2--> AwaitIdentify
//   AwaitIdentify --reply 2, model 20/36--> op 1 SendCompanyText | 2 SendReadParameters
//                                           | 3 SendWriteParameters
//   (the two writes first pause 80 ms) --> AwaitReply
//   AwaitReply --35 / 36 / 37--> Idle with the result
// Every request is resent by tmr_resend_Info (200 ms after 2 and 36, 400 ms
// after 35 and 37) and sent at most three times; then Idle with the failure
// box. A refusal (1) and a frame that fails its check are resent the same way.
// A wrong model, an unknown operation or an unexpected command ends in Idle
// with its message.
#include "clock_timer.h"
#include "option_block.h"
#include "serial_port.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// The window, as the exchange sees it.
class TOptionHost {
  public:
    virtual ~TOptionHost() = default;
    // The window's controls, pgc1 and the buttons of SetIdle.
    virtual void SetControlsEnabled(bool enabled) = 0;
    // The block of the window's values (BuildParameterBlock).
    virtual OptionParameterBlock ParameterBlock() const = 0;
    // The company text's bytes (at most 16).
    virtual QByteArray CompanyBytes() const = 0;
    virtual void ShowParameterBlock(const OptionParameterBlock& block) = 0;
    // Keeps the company text that the instrument took; false, with the reason,
    // when it could not be kept.
    virtual bool KeepCompanyText(QString* error) = 0;
    // The modal wait of about 35 s while the instrument stores the set.
    virtual void ShowWaitWindow() = 0;
    // The link ended: "连接仪表" enabled, the three instrument buttons disabled.
    virtual void LinkEnded() = 0;
    // The database save of "保存设置".
    virtual void SaveToDatabase() = 0;
    // ShowMessageBox of the program; returns the button pressed.
    virtual int ShowMessage(const QString& text, const QString& caption, unsigned flags) = 0;
};

inline constexpr int kIdentifyResendMs = 200;
inline constexpr int kWriteResendMs = 400;
inline constexpr int kOptionSends = 3;
inline constexpr int kFramePauseMs = 80;

enum class OptionOperation { None = 0, CompanyText = 1, ReadSet = 2, WriteSet = 3 };

class TOptionExchange : public QObject {
    Q_OBJECT
  public:
    explicit TOptionExchange(TOptionHost& host, QObject* parent = nullptr);
    ~TOptionExchange() override;

    // Stops the timers, enables or disables the window, closes the port.
    void SetIdle(bool enabled);
    void StartExchange(int operation);
    void SendReadParameters();
    void SendWriteParameters();
    void SendCompanyText();

    bool Busy() const { return busy_; }
    int PendingOperation = 0;
    int ResendCount = 0;

    qv::SerialPort mscm_RWparameter;
    ClockTimer tmr_resend_Info;
    ClockTimer tmr_pause;

  private:
    void mscm_RWparameterComm(int event);
    void tmr_resend_InfoTimer();
    void HandleFrame();
    void HandleReply(std::uint8_t command);
    void WriteWire(int resendMs);
    void SendLoadedFrame(const std::vector<std::uint8_t>& frame);
    void Fail(const QString& text);

    TOptionHost& host_;
    bool busy_ = false;
};

// "通信失败!" with the Chinese language, else "Connection fail!".
QString ConnectionFailText();
