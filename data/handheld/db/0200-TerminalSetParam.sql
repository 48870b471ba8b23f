-- Settings of the termination test: IsSet 1 a named preset, IsSet 0 the settings
-- stored with the result record of the same NAME.
CREATE TABLE TerminalSetParam (
  NAME TEXT,
  LineInterface1 INTEGER DEFAULT 0,
  HDB3AIM INTEGER DEFAULT 0,
  FrameType INTEGER DEFAULT 0,
  Slots0 INTEGER DEFAULT 0,
  Slots1 INTEGER DEFAULT 0,
  Slots2 INTEGER DEFAULT 0,
  Slots3 INTEGER DEFAULT 0,
  TxIdleWord INTEGER DEFAULT 0,
  Pattern INTEGER DEFAULT 0,
  Polarity INTEGER DEFAULT 0,
  Pattern16bit INTEGER DEFAULT 0,
  TxClkType INTEGER DEFAULT 0,
  TxClkDif INTEGER DEFAULT 0,
  TxExternClk INTEGER DEFAULT 0,
  ErrorType INTEGER DEFAULT 0,
  ErrorMode INTEGER DEFAULT 0,
  ErrorRatio INTEGER DEFAULT 0,
  IsSet INTEGER DEFAULT 0
);
-- The preset every test falls back to: unframed, with timeslot 1 chosen both
-- ways, as the timeslot page shows an empty map, so that a framed line
-- chosen on the first page has a timeslot to count bit errors in.
INSERT INTO TerminalSetParam (NAME, Slots0, Slots2, IsSet) VALUES ('Default', 2, 2, 1);
