#pragma once
// Template synchronisation: checks the six templates beside the program, asks
// the instrument for the signature of each of its six, and sends the ones that
// differ with the transfer procedure (its synchronisation variant).
//
//   Start: table built --invalid--> "Invalid INI file", closed 50 ms later
//     | TCP: connect, {8,0}           serial: request 2
//     v
//   Identify --model ok--> Comparing ({4,last,code} / request 38 code, six times)
//     --sixth answer--> 200 ms --> THandheldTransfer (files that differ; none: "Закончить")
//
// Every request has the reply timer: TCP 2000 ms, then no answer and the
// window closes; serial 800 ms and three resends.
#include "clock_timer.h"
#include "u_handheld_transfer.h"
#include "u_upload_net.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <array>

class QLabel;
class QProgressBar;
class QTcpSocket;

struct TSyncTemplate {
    int Index = 0;
    QString Path;
    QString Signature;       // of the file's text
    QString StoredSignature; // in its [CODING] section, upper-cased
};

inline constexpr int kSyncTemplates = 6;
inline constexpr int kSyncTcpReplyMs = 2000;
inline constexpr int kSyncSerialReplyMs = 800;
inline constexpr int kSyncSignatureBytes = 40;

class TTemplateSync : public QObject, private THandheldTransferHost {
    Q_OBJECT
  public:
    enum class Table { Ok, Invalid, Unreadable };

    explicit TTemplateSync(THandheldTransferHost& host, QObject* parent = nullptr);
    ~TTemplateSync() override;

    // Fills Templates from Template/Template1.ini .. Template6.ini beside the
    // program; stops at the first file that is unreadable or wrongly signed.
    Table BuildTemplateTable(QString* error);

    // The window is shown: the table, then the comparison over the link.
    void Start(bool tcp, const QString& address, quint16 port);
    // The window closes: everything stopped; true when the work failed.
    bool Close();

    static QString InvalidText();
    static QString FailedText();

    std::array<TSyncTemplate, kSyncTemplates> Templates;
    QStringList FileList;
    int TemplateNo = 0;
    // A failure reply or socket error; a serial transfer that stopped has said why already.
    bool Failed() const { return failed_ || (tcp_ && Transfer.Failed()); }

    // Something is still to come: an answer awaited, a pause, the transfer.
    bool Busy() const
    {
        return tmrConnnect.isActive() || Timer1.isActive() || handover_.isActive() || Transfer.Busy();
    }

    THandheldTransfer Transfer; // its Port is the window's serial control
    ClockTimer tmrConnnect;
    ClockTimer Timer1;

  private:
    // THandheldTransferHost of the transfer: every end of it closes the window.
    void SetStatus(const QString& text) override { host_.SetStatus(text); }
    void SetProgress(int percent) override { host_.SetProgress(percent); }
    void SetProgressVisible(bool visible) override { host_.SetProgressVisible(visible); }
    void SetBusyCursor(bool busy) override { host_.SetBusyCursor(busy); }
    void ShowMessage(const QString& text, const QString& caption, unsigned flags) override
    {
        host_.ShowMessage(text, caption, flags);
    }
    void TransferIdle() override { CloseWindow(); }
    void CloseWindow() override;

    void AskNextTemplate();
    void Compared(const QByteArray& signature);
    void SendFiles();
    void Arm(int ms);
    void ReplyTimeout();

    void SendTcp(const QByteArray& body);
    void OnConnected();
    void OnReadyRead();
    void OnReply(const TNetReplyReader::Reply& r);
    void OnSocketError(int code);
    void NoAnswer();
    void CloseSocket(bool sayGoodbye);

    void OnComm(int event);
    void OnSerialFrame();
    void WriteWire();

    THandheldTransferHost& host_;
    bool tcp_ = false;
    bool failed_ = false;
    bool closed_ = false;
    bool closeAsked_ = false;
    bool comparing_ = false;
    int resends_ = 0;
    QPointer<QTcpSocket> socket_;
    TNetReplyReader reader_;
    ClockTimer handover_;
};

class Tfrm_Synchronize : public QDialog, public THandheldTransferHost {
    Q_OBJECT
  public:
    explicit Tfrm_Synchronize(QWidget* owner = nullptr);
    ~Tfrm_Synchronize() override;

    QLabel* pnl_msg = nullptr;
    QProgressBar* GG_Process = nullptr;
    TTemplateSync Sync;

    void SetStatus(const QString& text) override;
    void SetProgress(int percent) override;
    void SetProgressVisible(bool) override {}
    void SetBusyCursor(bool busy) override;
    void ShowMessage(const QString& text, const QString& caption, unsigned flags) override;
    void TransferIdle() override { CloseWindow(); }
    void CloseWindow() override;

  protected:
    void showEvent(QShowEvent* e) override;
    void done(int result) override;

  private:
    bool started_ = false;
    bool closing_ = false;
};
