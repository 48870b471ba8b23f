#pragma once
// The kinds of event the functions log for the charts (CEventLog).
struct EventKind {
    enum : int {
        kSignalLoss = 1,
        kClockLoss = 2,
        kAis = 3,
        kPatternLoss = 4,
        kClockSlip = 5,
        kOctetLoss = 6,
        kFrameLoss = 7,
        kCasMfLoss = 8,
        kCrcMfLoss = 9,
        kRemoteAlarm = 10,
        kRemoteMfAlarm = 11,
        kCodeErrors = 12,
        kFasErrors = 13,
        kCrc4Errors = 14,
        kEbitErrors = 15,
        kBitErrors = 16,
    };
};
