-- Named option sets; the option columns come with the option-set windows.
CREATE TABLE IF NOT EXISTS Option_Result (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  o_RecordName TEXT NOT NULL,
  SaveTime TEXT
);
