-- Settings of the drop and insert test: IsSet 1 a named preset, IsSet 0 the settings
-- stored with the result record of the same NAME.
CREATE TABLE DropInsertSetParam (
  NAME TEXT,
  Mode INTEGER DEFAULT 0,
  TxRxType INTEGER DEFAULT 0,
  Octet INTEGER DEFAULT 0,
  LineInterface1 INTEGER DEFAULT 0,
  HDB3AIM INTEGER DEFAULT 0,
  FrameType INTEGER DEFAULT 0,
  Slots0 INTEGER DEFAULT 0,
  Slots1 INTEGER DEFAULT 0,
  Slots2 INTEGER DEFAULT 0,
  Slots3 INTEGER DEFAULT 0,
  TxClkOutEdge INTEGER DEFAULT 0,
  RxClkEdge INTEGER DEFAULT 0,
  IsSet INTEGER DEFAULT 0,
  E1TxClk INTEGER DEFAULT 0
);
-- The preset every test falls back to: PCM30 with timeslot 1 on both sides
-- (an unframed line could not be chosen again on the frame pop-up).
INSERT INTO DropInsertSetParam (NAME, IsSet, FrameType, Slots0, Slots2) VALUES ('Default', 1, 1, 2, 2);
