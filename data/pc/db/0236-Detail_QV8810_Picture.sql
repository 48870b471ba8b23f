-- Pictures uploaded from the QV8810: one bitmap file each, under a unique name.
CREATE TABLE IF NOT EXISTS Detail_QV8810_Picture (
  PictureName TEXT NOT NULL,
  PictureData BLOB
);
CREATE UNIQUE INDEX IF NOT EXISTS Detail_QV8810_Picture_Name ON Detail_QV8810_Picture(PictureName);
