-- Results of a stored record: G.826 block-based performance.
CREATE TABLE G826AnalysisResult (
  NAME TEXT,
  ES INTEGER DEFAULT 0,
  SES INTEGER DEFAULT 0,
  UnavailTime INTEGER DEFAULT 0,
  BBE TEXT,
  ESPercent REAL DEFAULT 0,
  SESPercent REAL DEFAULT 0,
  UnavailTimePercent REAL DEFAULT 0,
  BBER REAL DEFAULT 0
);
