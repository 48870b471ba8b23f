-- Results of a stored record: received signal.
CREATE TABLE SignalAnalysisResult (
  NAME TEXT,
  Freq INTEGER DEFAULT 0,
  FreqDif REAL DEFAULT 0,
  Level INTEGER DEFAULT 0,
  MainCHI INTEGER DEFAULT 0
);
