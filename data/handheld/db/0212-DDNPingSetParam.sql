-- Settings of the DDN ping test: IsSet 1 a named preset, IsSet 0 the settings
-- stored with the result record of the same NAME.
CREATE TABLE DDNPingSetParam (
  NAME TEXT,
  InterfaceType INTEGER DEFAULT 0,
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
  ProtocolType INTEGER DEFAULT 0,
  LocalIP INTEGER DEFAULT 0,
  TargetIP INTEGER DEFAULT 0,
  PingDataLen INTEGER DEFAULT 0,
  bFastPing INTEGER DEFAULT 0,
  LineInterface INTEGER DEFAULT 0,
  HDB3AIM INTEGER DEFAULT 0,
  FrameType INTEGER DEFAULT 0,
  Slots0 INTEGER DEFAULT 0,
  Slots1 INTEGER DEFAULT 0,
  Slots2 INTEGER DEFAULT 0,
  Slots3 INTEGER DEFAULT 0,
  TxClkType INTEGER DEFAULT 0,
  TxClkDif INTEGER DEFAULT 0,
  TxExternClk INTEGER DEFAULT 0,
  PingNum INTEGER DEFAULT 0,
  Octet INTEGER DEFAULT 0,
  TxClock INTEGER DEFAULT 0,
  IsSet INTEGER DEFAULT 0
);
-- The preset every test falls back to.
-- A zero length would lie outside 64-1500; DTE synchronous takes its receive
-- clock from the line.
INSERT INTO DDNPingSetParam (NAME, PingDataLen, FrameType, Slots0, Slots2, RxClkMode, IsSet)
  VALUES ('Default', 64, 1, 2, 2, 1, 1);
