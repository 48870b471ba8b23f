-- Results of a stored record: jitter.
CREATE TABLE JitterAnalysisResult (
  NAME TEXT,
  CurPeakPeak INTEGER DEFAULT 0,
  CurPlusPeak INTEGER DEFAULT 0,
  TotalPeakPeak INTEGER DEFAULT 0,
  TotalPlusPeak INTEGER DEFAULT 0,
  TotalHitSecs INTEGER DEFAULT 0,
  TotalHitFreeSecs INTEGER DEFAULT 0
);
