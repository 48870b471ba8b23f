-- One row per stored record; Bianh is the record number.
CREATE TABLE IF NOT EXISTS Master_Result (
  Bianh TEXT NOT NULL,
  record_Name TEXT,
  Machine_type INTEGER,
  Test_start_time TEXT,
  Test_stop_time TEXT,
  r_test_seconds INTEGER,
  Upload_time TEXT,
  Software_ver TEXT,
  Hardware_ver TEXT,
  s_function_type TEXT,
  English_function_Desc TEXT,
  Record_Label TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS Master_Result_Bianh ON Master_Result(Bianh);
CREATE INDEX IF NOT EXISTS Master_Result_Key ON Master_Result(Machine_type, Test_start_time, Test_stop_time);
