-- Settings of the interface converter test: IsSet 1 a named preset, IsSet 0 the settings
-- stored with the result record of the same NAME.
CREATE TABLE DataConverterSetParam (
  NAME TEXT,
  TxType INTEGER DEFAULT 0,
  RxType INTEGER DEFAULT 0,
  Octet INTEGER DEFAULT 0,
  Pattern INTEGER DEFAULT 0,
  Polarity INTEGER DEFAULT 0,
  Pattern16bit INTEGER DEFAULT 0,
  ErrorMode INTEGER DEFAULT 0,
  ErrorRatio INTEGER DEFAULT 0,
  LineInterface1 INTEGER DEFAULT 0,
  HDB3AIM INTEGER DEFAULT 0,
  FrameType INTEGER DEFAULT 0,
  Slots0 INTEGER DEFAULT 0,
  Slots1 INTEGER DEFAULT 0,
  Slots2 INTEGER DEFAULT 0,
  Slots3 INTEGER DEFAULT 0,
  TxClkMode INTEGER DEFAULT 0,
  TxClkEdge INTEGER DEFAULT 0,
  RxClkMode INTEGER DEFAULT 0,
  RxClkEdge INTEGER DEFAULT 0,
  DTEDCEMode INTEGER DEFAULT 0,
  SpeedN INTEGER DEFAULT 0,
  IsSet INTEGER DEFAULT 0
);
-- The preset every test falls back to.
INSERT INTO DataConverterSetParam (NAME, IsSet) VALUES ('Default', 1);
