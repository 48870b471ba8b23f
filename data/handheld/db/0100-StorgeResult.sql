-- One row per stored record, in the order of storing.
CREATE TABLE StorgeResult (
  NAME TEXT,
  FunctionType INTEGER DEFAULT 0,
  StartTime TEXT,
  StopTime TEXT,
  TestTime INTEGER DEFAULT 0
);
