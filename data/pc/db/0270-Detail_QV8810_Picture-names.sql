-- A picture added from a file keeps the file's name, and two files of the
-- same name make two rows: the name is looked up, no longer unique.
DROP INDEX IF EXISTS Detail_QV8810_Picture_Name;
CREATE INDEX IF NOT EXISTS Detail_QV8810_Picture_Name ON Detail_QV8810_Picture(PictureName);
