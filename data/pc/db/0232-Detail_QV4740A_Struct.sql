-- Detail rows of the QV4740A ADSL line tester: the 4,370-byte result block
-- kept whole, with its name and times.
CREATE TABLE IF NOT EXISTS Detail_QV4740A_Struct (
  Bianh TEXT NOT NULL,
  r_record_Name TEXT,
  r_starttime TEXT,
  r_endtime TEXT,
  s_function_type INTEGER,
  r_result BLOB
);
CREATE INDEX IF NOT EXISTS Detail_QV4740A_Struct_Bianh ON Detail_QV4740A_Struct(Bianh);
