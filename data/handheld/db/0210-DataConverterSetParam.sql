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
-- The preset every test falls back to: Mux from V.24 to a PCM30 E1 at 1 x 64 kbit/s on
-- timeslot 1 of both maps (a pair without an E1 side has no settings wizard).
INSERT INTO DataConverterSetParam (NAME, IsSet, TxType, RxType, FrameType, Slots0, Slots2, SpeedN)
  VALUES ('Default', 1, 0, 8, 1, 2, 2, 1);
