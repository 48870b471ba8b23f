-- Detail rows of the QV6620 Ethernet tester (and of the Ethernet pass of
-- models 40 and 41): the result block of the test kind kept whole, with its
-- name, times and kind.
CREATE TABLE IF NOT EXISTS Detail_QV6620_Struct (
  Bianh TEXT NOT NULL,
  r_record_Name TEXT,
  r_starttime TEXT,
  r_endtime TEXT,
  s_function_type INTEGER,
  r_result BLOB
);
CREATE INDEX IF NOT EXISTS Detail_QV6620_Struct_Bianh ON Detail_QV6620_Struct(Bianh);
