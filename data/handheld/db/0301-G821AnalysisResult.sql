-- Results of a stored record: G.821 error performance.
CREATE TABLE G821AnalysisResult (
  NAME TEXT,
  ES INTEGER DEFAULT 0,
  SES INTEGER DEFAULT 0,
  DM INTEGER DEFAULT 0,
  UnavailTime INTEGER DEFAULT 0,
  ESPercent REAL DEFAULT 0,
  SESPercent REAL DEFAULT 0,
  DMPercent REAL DEFAULT 0,
  UnavailTimePercent REAL DEFAULT 0
);
