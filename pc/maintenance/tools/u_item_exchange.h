#pragma once
// The exchanges of the instrument's named text items, without windows: the
// 22 test-item aliases (TAliasExchange, behind TFrm_Alias) and the seven
// impedance values (TSetRExchange, behind TfrmSetR), each over the serial
// framed link or TCP.
//
// Aliases, serial: 2 --reply 2--> 38/39 for index 0 --reply--> ... index 21 --> idle.
//   Every request has the 800 ms reply timer; at most three resends per exchange.
// Aliases, TCP: connect --> {8,0} --reply 8, same model--> 22 item requests
//   (4 or 5), 100 ms apart, each restarting the 1000 ms reply timer; the reply
//   for code 43 ends the exchange with {254,1}; 255 sets the error flag, which
//   stays set for the window's life.
#include "clock_timer.h"
#include "serial_port.h"
#include "u_item_text.h"
#include "u_upload_net.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

class QTcpSocket;

// The window, as an exchange sees it.
class TItemHost {
  public:
    virtual ~TItemHost() = default;
    virtual QString EditText(int index) const = 0;
    virtual void SetEditText(int index, const QString& text) = 0;
    // ShowMessageBox of the program, or (caption empty) the plain message dialog.
    virtual void ShowMessage(const QString& text, const QString& caption, unsigned flags) = 0;
    virtual void SetButtons(bool) {}
    virtual void SetProgress(int) {}
    virtual void SetBusyCursor(bool) {}
};

inline constexpr int kAliasCount = 22;
inline constexpr int kAliasSerialMs = 800;
inline constexpr int kAliasConnectMs = 2500;
inline constexpr int kAliasItemMs = 1000;
inline constexpr int kAliasPaceMs = 100;
inline constexpr int kItemResends = 3;
inline constexpr int kSetRTimeoutMs = 1500;

// Item code of exchange index 0..21: Chinese 17..27, English 33..43.
std::uint8_t AliasCode(int index);
// Exchange index of an item code, -1 for none.
int AliasIndex(std::uint8_t code);

class TAliasExchange : public QObject {
    Q_OBJECT
  public:
    enum class Mode { Read, Write };
    explicit TAliasExchange(TItemHost& host, QObject* parent = nullptr);
    ~TAliasExchange() override;

    void StartSerial(Mode mode);
    void StartTcp(Mode mode, const QString& address, quint16 port);
    // The window closes: {254,1} on an open socket, socket and port closed.
    void Stop();

    bool Busy() const { return busy_; }
    bool ErrorFlag() const { return error_; }
    int Counter() const { return counter_; }

    qv::SerialPort Port;
    ClockTimer tmr_Alias;
    QTcpSocket& Socket() { return *CSock_Alias; }

  private:
    void Idle();
    void SendSerial(int index);
    void WriteWire();
    void OnComm(int event);
    void OnSerialFrame();
    void Timeout();
    void CSock_AliasConnect();
    void CSock_AliasRead();
    void OnTcpReply(const TNetReplyReader::Reply& r);
    void SendTcp(const QByteArray& body);
    void PaceNext();
    void TcpItemDone(std::uint8_t code);
    bool TakeRecord(const ItemTextRecord& r);
    void Progress(int percent);

    TItemHost& host_;
    QTcpSocket* CSock_Alias;
    ClockTimer pace_;
    TNetReplyReader reader_;
    Mode mode_ = Mode::Read;
    bool serial_ = false;
    bool busy_ = false;
    bool error_ = false;
    int counter_ = 0;
    int sent_ = 0; // TCP item requests sent
    int resends_ = 0;
};

class TSetRExchange : public QObject {
    Q_OBJECT
  public:
    explicit TSetRExchange(TItemHost& host, QObject* parent = nullptr);
    ~TSetRExchange() override;

    // Item codes '1'..'4', 'A'..'C' and their edit index 0..6 (-1 for none).
    static int EditIndex(std::uint8_t code);
    static std::uint8_t CodeOf(int index);

    // The TCP link is opened when the window opens and kept until it closes.
    void OpenTcp(const QString& address, quint16 port);
    void Read();
    void Write();
    void Stop();

    std::uint8_t Selected = '1';
    bool Serial = true;
    qv::SerialPort Port;
    ClockTimer Timer1;
    QTcpSocket& Socket() { return *ClientSocket1; }

  private:
    void Start(bool write);
    void OnComm(int event);
    void OnSerialFrame();
    void ClientSocket1Read();
    void TakeRecord(const ItemTextRecord& r);

    TItemHost& host_;
    QTcpSocket* ClientSocket1;
    TNetReplyReader reader_;
    bool write_ = false;
};
