-- Settings of the pulse mask test: IsSet 1 a named preset, IsSet 0 the settings
-- stored with the result record of the same NAME.
CREATE TABLE PulseSetParam (
  NAME TEXT,
  LineInterface1 INTEGER DEFAULT 0,
  LineInterface2 INTEGER DEFAULT 0,
  Polarity INTEGER DEFAULT 0,
  IsSet INTEGER DEFAULT 0
);
-- The preset every test falls back to.
INSERT INTO PulseSetParam (NAME, IsSet) VALUES ('Default', 1);
