#pragma once
// The live message capture console: listens on the serial ports for the
// telecontrol messages a tester passes on, shows them as spaced hex text and
// stores the capture as a message-monitoring record. It never sends.
#include "capture_filter.h"

#include <QByteArray>
#include <QDateTime>
#include <QDialog>
#include <QString>

#include <string>

class ClockTimer;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class TIPEdit;
namespace qv {
class SerialPort;
}

class TBWJSTFrm : public QDialog {
    Q_OBJECT
  public:
    explicit TBWJSTFrm(QWidget* parent = nullptr);
    ~TBWJSTFrm() override;

    QPushButton* btnplay;
    QPushButton* btnpause;
    QPushButton* btnsave;
    QPushButton* btnExit;
    QLineEdit* edtRecordName;
    QLineEdit* edtBianh;
    QComboBox* edts_interface_type;
    QStackedWidget* Notebook1;
    QComboBox* edts_msg_data_logic_t;
    QComboBox* edts_msg_data_logic;
    QComboBox* edts_msg_byte_logic;
    QComboBox* edts_msg_rule_type;
    QComboBox* edts_baud;
    QComboBox* edts_fsk_stand;
    QLineEdit* edtr_center_frq;
    QLineEdit* edtr_tiaozp_frq;
    QComboBox* edts_Pkt_Data_len;
    QLineEdit* edts_pkt_Start_bit;
    QComboBox* edts_pkt_stop_bit;
    QComboBox* edts_pkt_parity;
    QComboBox* txts_msg_byte_logic;
    QComboBox* txts_msg_rule_type;
    QComboBox* txts_baud;
    QComboBox* txts_Pkt_Data_len;
    QLineEdit* txts_pkt_Start_bit;
    QComboBox* txts_pkt_stop_bit;
    QComboBox* txts_pkt_parity;
    QComboBox* cbb_RuleType;
    TIPEdit* ipdtower;
    TIPEdit* ipdtmask;
    TIPEdit* ipdtgateway;
    TIPEdit* ipdthome;
    TIPEdit* ipdtfollow;
    QTextEdit* edtbaoweng;
    ClockTimer* timer_BW_connect;
    ClockTimer* TimerBuffer;
    qv::SerialPort* MSCom_BW;

    bool Receiving = false;
    QString CaptureText;
    QString DisplayText;
    QString LastSeenText;
    std::string EthernetRawText;
    bool DisplayPaused = false;
    bool EndHandled = false;
    int QuietTicks = 0;
    int IdleTicks = 0;
    int RetryRound = 1;
    int CurrentPort = 0;
    QString StartTimeText, StopTimeText, UploadTimeText;
    QString DurationText = QStringLiteral("0");

    void FormShow();
    bool FormCloseQuery();
    void btnplayClick();
    void btnpauseClick();
    // False when nothing was stored.
    bool btnsaveClick();
    void btncopyClick();
    void N2Click();
    void edts_interface_typeClick();
    void edts_baudClick();
    void edts_fsk_standClick();
    void MSCom_BWComm(int event);
    void timer_BW_connectTimer();
    void TimerBufferTimer();

    // What the receive handler does with bytes read from the port.
    void ReceiveBytes(const QByteArray& bytes);
    // The instrument's code of the protocol selected on the current page.
    int ProtocolCode() const;
    QString CurrentProtocolName() const;

    static QString FormatHexPairs(const QString& text);
    static int ReadConfiguredPort();
    static bool WriteConfiguredPort(int port);

  protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

  private:
    static bool CheckSerialPort(const QString& name);
    void StartOrStopReceiving();
    void ResetConsole();
    void BeginCapture();
    void UpdateFskParameters();
    void FillFskStandards(int baudItem);
    void ResetPort();
    void RetryConnect();
    void ReopenConfiguredPort();
    // Next port from ComScanIndex on that passes CheckSerialPort; 0 when none.
    int ScanPort();
    void ApplyPortSettings();
    void ClearTexts();
    void LookAgain();
    void showInPane(const QString& text);

    qv::tc::CaptureFilter filter_;
    ClockTimer* lookAgain_;
    int looks_ = 0;
    QDateTime start_;
};
