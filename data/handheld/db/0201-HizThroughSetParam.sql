-- Settings of the monitoring and through tests (channel 1): IsSet 1 a named preset, IsSet 0 the settings
-- stored with the result record of the same NAME.
CREATE TABLE HizThroughSetParam (
  NAME TEXT,
  LineInterface1 INTEGER DEFAULT 0,
  HDB3AIM INTEGER DEFAULT 0,
  FrameType INTEGER DEFAULT 0,
  IsSet INTEGER DEFAULT 0
);
-- The preset every test falls back to.
INSERT INTO HizThroughSetParam (NAME, IsSet) VALUES ('Default', 1);
