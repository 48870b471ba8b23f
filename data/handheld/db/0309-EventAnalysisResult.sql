-- Results of a stored record: event-log periods with a non-zero count.
CREATE TABLE EventAnalysisResult (
  NAME TEXT,
  SignalLoss INTEGER DEFAULT 0,
  ClockLoss INTEGER DEFAULT 0,
  AIS INTEGER DEFAULT 0,
  PatternLoss INTEGER DEFAULT 0,
  ClockSlip INTEGER DEFAULT 0,
  OctetLoss INTEGER DEFAULT 0,
  FrameLoss INTEGER DEFAULT 0,
  CASMFrameLoss INTEGER DEFAULT 0,
  CRCMFrameLoss INTEGER DEFAULT 0,
  RemoteAlarm INTEGER DEFAULT 0,
  RemoteMFAlarm INTEGER DEFAULT 0,
  StartTime TEXT,
  EndTime TEXT,
  CodeError INTEGER DEFAULT 0,
  FASError INTEGER DEFAULT 0,
  CRC4Error INTEGER DEFAULT 0,
  E_BitError INTEGER DEFAULT 0,
  BitError INTEGER DEFAULT 0,
  MainCHI INTEGER DEFAULT 0
);
-- A record may hold thousands of periods per channel.
CREATE INDEX EventAnalysisResultName ON EventAnalysisResult (NAME, MainCHI);
