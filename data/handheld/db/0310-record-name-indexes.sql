-- The rows of a stored record are found by its name: the record package reads
-- the index row, the settings row and every result row of a record in turn.
-- Databases made before this step get it on the program's start.
CREATE INDEX IF NOT EXISTS StorgeResultName ON StorgeResult (NAME);
CREATE INDEX IF NOT EXISTS TerminalSetParamName ON TerminalSetParam (NAME, IsSet);
CREATE INDEX IF NOT EXISTS HizThroughSetParamName ON HizThroughSetParam (NAME, IsSet);
CREATE INDEX IF NOT EXISTS LevelSetParamName ON LevelSetParam (NAME, IsSet);
CREATE INDEX IF NOT EXISTS JitterSetParamName ON JitterSetParam (NAME, IsSet);
CREATE INDEX IF NOT EXISTS PulseSetParamName ON PulseSetParam (NAME, IsSet);
CREATE INDEX IF NOT EXISTS G703SetParamName ON G703SetParam (NAME, IsSet);
CREATE INDEX IF NOT EXISTS DatacomSetParamName ON DatacomSetParam (NAME, IsSet);
CREATE INDEX IF NOT EXISTS DataConverterSetParamName ON DataConverterSetParam (NAME, IsSet);
CREATE INDEX IF NOT EXISTS AlarmStatResultName ON AlarmStatResult (NAME, MainCHI);
CREATE INDEX IF NOT EXISTS G821AnalysisResultName ON G821AnalysisResult (NAME);
CREATE INDEX IF NOT EXISTS G826AnalysisResultName ON G826AnalysisResult (NAME);
CREATE INDEX IF NOT EXISTS M2100AnalysisResultName ON M2100AnalysisResult (NAME, MainCHI);
CREATE INDEX IF NOT EXISTS SignalAnalysisResultName ON SignalAnalysisResult (NAME, MainCHI);
CREATE INDEX IF NOT EXISTS BaseAnalysisResultName ON BaseAnalysisResult (NAME, MainCHI);
CREATE INDEX IF NOT EXISTS LevelAnalysisResultName ON LevelAnalysisResult (NAME);
CREATE INDEX IF NOT EXISTS JitterAnalysisResultName ON JitterAnalysisResult (NAME);
CREATE INDEX IF NOT EXISTS PulseResultName ON PulseResult (NAME);
