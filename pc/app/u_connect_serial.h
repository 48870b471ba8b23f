#pragma once
// Finding and identifying an instrument on the serial framed link.
//
// The PC scans COM1..COM255 and sends each RS-232 port the identify request
// (command 2) three times, 800 ms apart; an answer is a frame with the model
// code, a single 'U' (instrument in boot or update mode), or "Synchronized\r\n"
// (an LPC2000 boot loader). Models 20 and 36 get a second pass over the ports
// with the single byte 'U'. Anything else is answered with the ISP query
// "?\r\n", at most 13 times in one attempt.
//
//            Start / SerialProbe(2)
//   Idle ---------------------------> FramePass --timer_com_connectTimer--> FramePass
//    ^                                  |   |        (next attempt, next port)
//    | CloseSerialProbe                 |   | SerialProbe: ports used up, model 20/36
//    |                                  |   v
//   (any) <-----------------------------+  UPass --timer_com_connectTimer--> UPass
//                                       |   |  ^
//      ConnectReply: identified, update |   |  | ConnectReply: unknown model
//      mode, boot loader, gave up;      v   v  |
//      SerialProbe: ports used up      Ended --+
//
// FramePass and UPass are ComProbeState 0 and 1. In Ended the port may still
// be open (an instrument in update mode keeps it); what it receives is dropped.
#include "clock_timer.h"
#include "serial_port.h"

#include <QByteArray>
#include <QObject>

class TConnectHost;

class TSerialConnect : public QObject {
    Q_OBJECT
  public:
    enum class State { Idle, FramePass, UPass, Ended };
    static const char* StateName(State s);
    // Whether the machine may go from one state to the other.
    static bool Declared(State from, State to);

    explicit TSerialConnect(TConnectHost& host, QObject* parent = nullptr);
    ~TSerialConnect() override;

    // The serial half of the connect action: LinkState 0, then the probe of
    // the first port, or the protocol-width message when config.ini does not
    // ask for 32.
    void Start();
    // Closes the port and stops the probe; the windows that talk to the
    // instrument themselves call this first.
    void CloseSerialProbe();

    // Selects the next COM port from ComScanIndex on and sends one probe:
    // the request of `command`, or the single byte 'U' in the 'U' pass.
    bool SerialProbe(int command);
    // 800 ms without a handled answer: the next probe.
    void timer_com_connectTimer();
    // Receive (qv::SerialReceive) and line events of the port.
    void Mscom_connectComm(int event);
    // Evaluates what arrived; true when the answer was handled and the probe
    // timer is not to be restarted.
    bool ConnectReply();

    State state() const { return state_; }

    qv::SerialPort Mscom_connect;
    ClockTimer timer_com_connect;
    // Sends made on the current port; a port gets three.
    int ProbeAttempt = 0;
    // "?\r\n" queries sent in this attempt.
    int QueryProbeCount = 0;

    static constexpr int kProbeIntervalMs = 800;
    static constexpr int kMaxQueries = 13;

  private:
    bool enter(State next);
    bool sendProbe(int command);
    void closePortAndTimer();
    bool sendQuery();
    bool giveUp();
    bool noFrameReply();
    bool frameReply();
    bool identify();
    bool updateMode(bool closePort);
    void waitForAnswer();
    void setStatus(const QString& text);

    TConnectHost& host_;
    State state_ = State::Idle;
    // Text of the answer to the last query, gathered over reads, so that a
    // boot loader's "Synchronized\r\n" is seen in however many pieces it comes.
    QByteArray answer_;
    bool inReply_ = false;
    bool replyPending_ = false;
};
