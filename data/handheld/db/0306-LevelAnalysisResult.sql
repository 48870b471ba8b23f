-- Results of a stored record: line level.
CREATE TABLE LevelAnalysisResult (
  NAME TEXT,
  PlusLeveldb REAL DEFAULT 0,
  NegaLeveldb REAL DEFAULT 0,
  Leveldb REAL DEFAULT 0,
  PlusLevel INTEGER DEFAULT 0,
  NegaLevel INTEGER DEFAULT 0,
  LevelStand INTEGER DEFAULT 0
);
