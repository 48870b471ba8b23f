-- Settings of the jitter test: IsSet 1 a named preset, IsSet 0 the settings
-- stored with the result record of the same NAME.
CREATE TABLE JitterSetParam (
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
  HitThreshold INTEGER DEFAULT 0,
  Freq INTEGER DEFAULT 0,
  Ampl REAL DEFAULT 0,
  IsSet INTEGER DEFAULT 0
);
-- The preset every test falls back to.
INSERT INTO JitterSetParam (NAME, IsSet) VALUES ('Default', 1);
