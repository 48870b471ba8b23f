-- Settings of the level test: IsSet 1 a named preset, IsSet 0 the settings
-- stored with the result record of the same NAME.
CREATE TABLE LevelSetParam (
  NAME TEXT,
  LineInterface1 INTEGER DEFAULT 0,
  LineInterface2 INTEGER DEFAULT 0,
  IsSet INTEGER DEFAULT 0
);
-- The preset every test falls back to.
INSERT INTO LevelSetParam (NAME, IsSet) VALUES ('Default', 1);
