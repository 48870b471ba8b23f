-- Detail rows of the QV8810: the 908-byte record kept whole; its times are
-- the decimal texts of the tester's own 64-bit values.
CREATE TABLE IF NOT EXISTS Detail_QV8810_Struct (
  Bianh TEXT NOT NULL,
  r_record_Name TEXT,
  r_starttime TEXT,
  r_endtime TEXT,
  r_result BLOB
);
CREATE INDEX IF NOT EXISTS Detail_QV8810_Struct_Bianh ON Detail_QV8810_Struct(Bianh);
