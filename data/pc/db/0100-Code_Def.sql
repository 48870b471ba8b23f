-- The code vocabulary and the model list (all columns are text).
CREATE TABLE IF NOT EXISTS Code_Def (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Table_Name TEXT NOT NULL,
  Field_Name TEXT NOT NULL,
  Field_Value TEXT,
  Chinese_desc TEXT,
  english_desc TEXT,
  OEM_Factory TEXT NOT NULL DEFAULT '0'
);
CREATE INDEX IF NOT EXISTS Code_Def_Lookup ON Code_Def(Table_Name, Field_Name, Field_Value);

-- Model names of the instrument families, by machine-type code, for the maker's own brand (0).
INSERT INTO Code_Def(Table_Name, Field_Name, Field_Value, Chinese_desc, english_desc, OEM_Factory) VALUES
 ('Machine_Type_Info','9','QV4810','QV4810','QV4810','0'),
 ('Machine_Type_Info','19','QV4810','QV4810','QV4810','0'),
 ('Machine_Type_Info','28','QV4810','QV4810','QV4810','0'),
 ('Machine_Type_Info','29','QV4810','QV4810','QV4810','0'),
 ('Machine_Type_Info','31','QV4810','QV4810','QV4810','0'),
 ('Machine_Type_Info','32','QV4810','QV4810','QV4810','0'),
 ('Machine_Type_Info','38','QV4810','QV4810','QV4810','0'),
 ('Machine_Type_Info','12','QV4750','QV4750','QV4750','0'),
 ('Machine_Type_Info','13','QV4820','QV4820','QV4820','0'),
 ('Machine_Type_Info','25','QV4820','QV4820','QV4820','0'),
 ('Machine_Type_Info','26','QV4820','QV4820','QV4820','0'),
 ('Machine_Type_Info','14','QV4830','QV4830','QV4830','0'),
 ('Machine_Type_Info','15','QV4830','QV4830','QV4830','0'),
 ('Machine_Type_Info','34','VYRK-7340','VYRK-7340','VYRK-7340','0'),
 ('Machine_Type_Info','35','VYRK-7340','VYRK-7340','VYRK-7340','0'),
 ('Machine_Type_Info','39','VYRK-7340','VYRK-7340','VYRK-7340','0'),
 ('Machine_Type_Info','16','QV4730','QV4730','QV4730','0'),
 ('Machine_Type_Info','18','QV4730','QV4730','QV4730','0'),
 ('Machine_Type_Info','17','QV4710','QV4710','QV4710','0'),
 ('Machine_Type_Info','100','QV4710','QV4710','QV4710','0'),
 ('Machine_Type_Info','20','QV4720','QV4720','QV4720','0'),
 ('Machine_Type_Info','36','QV4720','QV4720','QV4720','0'),
 ('Machine_Type_Info','21','QV4755','QV4755','QV4755','0'),
 ('Machine_Type_Info','22','QV4760','QV4760','QV4760','0'),
 ('Machine_Type_Info','37','QV4760','QV4760','QV4760','0'),
 ('Machine_Type_Info','23','QV4740','QV4740','QV4740','0'),
 ('Machine_Type_Info','24','QV4740','QV4740','QV4740','0'),
 ('Machine_Type_Info','43','QV4740A','QV4740A','QV4740A','0'),
 ('Machine_Type_Info','30','QV6620','QV6620','QV6620','0'),
 ('Machine_Type_Info','33','QV6620','QV6620','QV6620','0'),
 ('Machine_Type_Info','40','QV4830R','QV4830R','QV4830R','0'),
 ('Machine_Type_Info','41','QV6620R','QV6620R','QV6620R','0'),
 ('Machine_Type_Info','44','QV8810','QV8810','QV8810','0'),
 ('OEM_factory_info','0','0','Quorvane','Quorvane','0');
