-- Settings of the G.703 co-directional test: IsSet 1 a named preset, IsSet 0 the settings
-- stored with the result record of the same NAME.
CREATE TABLE G703SetParam (
  NAME TEXT,
  Octet INTEGER DEFAULT 0,
  TxClock INTEGER DEFAULT 0,
  Pattern INTEGER DEFAULT 0,
  Polarity INTEGER DEFAULT 0,
  Pattern16bit INTEGER DEFAULT 0,
  ErrorMode INTEGER DEFAULT 0,
  ErrorRatio INTEGER DEFAULT 0,
  IsSet INTEGER DEFAULT 0
);
-- The preset every test falls back to.
INSERT INTO G703SetParam (NAME, IsSet) VALUES ('Default', 1);
