-- Function names of the E1 family's records (the same texts as the program's
-- own function-name vocabulary); codes 3 to 5 have no name.
INSERT INTO Code_Def(Table_Name, Field_Name, Field_Value, Chinese_desc, english_desc, OEM_Factory) VALUES
 ('Detail_QV4830_Struct','S_Function_type','0','Е1 ПРД/ПРМ','E1 TX/RX','0'),
 ('Detail_QV4830_Struct','S_Function_type','1','Мониторинг Е1','E1 RX HI-Z','0'),
 ('Detail_QV4830_Struct','S_Function_type','2','Прозрачная передача Е1','E1 THROUGH','0'),
 ('Detail_QV4830_Struct','S_Function_type','6','Маска импульса E1','E1 PULSE TEMPLATE','0'),
 ('Detail_QV4830_Struct','S_Function_type','7','Джиттер Е1','E1 JITTER','0'),
 ('Detail_QV4830_Struct','S_Function_type','8','Уровень Е1','E1 LEVEL','0'),
 ('Detail_QV4830_Struct','S_Function_type','9','ДАТАКОМ','DataCom','0'),
 ('Detail_QV4830_Struct','S_Function_type','10','G.703 CO','G.703 CO','0'),
 ('Detail_QV4830_Struct','S_Function_type','11','FSK','FSK','0'),
 ('Detail_QV4830_Struct','S_Function_type','12','Преобразователь протоколов','PROTOCOL CONVERTER','0'),
 ('Detail_QV4830_Struct','S_Function_type','13','Вывод/Ввод','DROP/INSERT','0');
