-- Settings of the datacom test: IsSet 1 a named preset, IsSet 0 the settings
-- stored with the result record of the same NAME.
CREATE TABLE DatacomSetParam (
  NAME TEXT,
  LineInterface INTEGER DEFAULT 0,
  DTEDCEMode INTEGER DEFAULT 0,
  SyncAsyncMode INTEGER DEFAULT 0,
  DataLen INTEGER DEFAULT 0,
  StopBit INTEGER DEFAULT 0,
  Parity INTEGER DEFAULT 0,
  TxRate INTEGER DEFAULT 0,
  TxClkMode INTEGER DEFAULT 0,
  TxClkEdge INTEGER DEFAULT 0,
  TxClkOutEdge INTEGER DEFAULT 0,
  RxClkMode INTEGER DEFAULT 0,
  RxClkEdge INTEGER DEFAULT 0,
  SyncTxRate INTEGER DEFAULT 0,
  SpeedN INTEGER DEFAULT 0,
  Pattern INTEGER DEFAULT 0,
  Polarity INTEGER DEFAULT 0,
  Pattern16bit INTEGER DEFAULT 0,
  ErrorMode INTEGER DEFAULT 0,
  ErrorRatio INTEGER DEFAULT 0,
  IsSet INTEGER DEFAULT 0
);
-- The preset every test falls back to, as its pages show it: a DTE takes its
-- receive clock from the line, and n x 64 kbit/s counts from 1.
INSERT INTO DatacomSetParam (NAME, RxClkMode, SpeedN, IsSet) VALUES ('Default', 1, 1, 1);
