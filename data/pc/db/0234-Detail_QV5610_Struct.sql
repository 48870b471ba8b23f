-- Detail rows of the QV5610 optical power meter: the 40-byte record kept
-- whole, named by its record number.
CREATE TABLE IF NOT EXISTS Detail_QV5610_Struct (
  Bianh TEXT NOT NULL,
  r_record_Name TEXT,
  r_starttime TEXT,
  r_endtime TEXT,
  ray_result BLOB
);
CREATE INDEX IF NOT EXISTS Detail_QV5610_Struct_Bianh ON Detail_QV5610_Struct(Bianh);
