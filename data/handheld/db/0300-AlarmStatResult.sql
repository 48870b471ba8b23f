-- Results of a stored record: alarm seconds of one line.
CREATE TABLE AlarmStatResult (
  NAME TEXT,
  SignalLoss INTEGER DEFAULT 0,
  ClockLoss INTEGER DEFAULT 0,
  AIS INTEGER DEFAULT 0,
  PatternLoss INTEGER DEFAULT 0,
  Errors INTEGER DEFAULT 0,
  ClockSlip INTEGER DEFAULT 0,
  OctetLoss INTEGER DEFAULT 0,
  FrameLoss INTEGER DEFAULT 0,
  MCRCFrameLoss INTEGER DEFAULT 0,
  MCASFrameLoss INTEGER DEFAULT 0,
  RemoteAlarm INTEGER DEFAULT 0,
  RemoteMFAlarm INTEGER DEFAULT 0,
  MainCHI INTEGER DEFAULT 0
);
