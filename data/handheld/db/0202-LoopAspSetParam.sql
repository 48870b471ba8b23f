-- Settings of the loop delay and APS tests: IsSet 1 a named preset, IsSet 0 the settings
-- stored with the result record of the same NAME.
CREATE TABLE LoopAspSetParam (
  NAME TEXT,
  LineInterface1 INTEGER DEFAULT 0,
  HDB3AIM INTEGER DEFAULT 0,
  FrameType INTEGER DEFAULT 0,
  Slots0 INTEGER DEFAULT 0,
  Slots1 INTEGER DEFAULT 0,
  Slots2 INTEGER DEFAULT 0,
  Slots3 INTEGER DEFAULT 0,
  IsSet INTEGER DEFAULT 0
);
-- The preset every test falls back to, with timeslot 1 chosen both ways, as
-- the timeslot page shows an empty map.
INSERT INTO LoopAspSetParam (NAME, Slots0, Slots2, IsSet) VALUES ('Default', 2, 2, 1);
