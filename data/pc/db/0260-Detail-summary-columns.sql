-- Columns the record summaries read that the first detail tables lacked:
-- the telecontrol test's time mode and the VF channel level mask's lower
-- outline. The writers leave them empty; an empty column reads as no text.
ALTER TABLE Detail_QV4750_Struct ADD COLUMN s_test_time_type INTEGER;
ALTER TABLE Detail_QV4710_Struct ADD COLUMN r_level_pts_down TEXT;
