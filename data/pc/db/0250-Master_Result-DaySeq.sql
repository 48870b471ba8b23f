-- The day's greatest record number without reading every record of the day:
-- numbers of one day order by their length, then as text.
CREATE INDEX IF NOT EXISTS Master_Result_DaySeq ON Master_Result(substr(Bianh, 1, 8), length(Bianh), Bianh);
