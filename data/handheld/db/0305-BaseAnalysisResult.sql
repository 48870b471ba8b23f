-- Results of a stored record: error counts of one line; the lists hold bit, FAS, code, CRC-4 and E-bit entries.
CREATE TABLE BaseAnalysisResult (
  NAME TEXT,
  TotalError TEXT,
  EFS TEXT,
  BaiscEFS TEXT,
  AvgErrorRatio TEXT,
  TotalBlock TEXT,
  TotalEB TEXT,
  TotalBBE TEXT,
  AvgErrorRatioB REAL DEFAULT 0,
  MainCHI INTEGER DEFAULT 0
);
