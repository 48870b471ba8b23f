-- Function names of the ADSL testers' records (the same texts as the program's
-- own function-name vocabulary), so that their records list and open under
-- either language. The QV4720's code 1 has no name.
INSERT INTO Code_Def(Table_Name, Field_Name, Field_Value, Chinese_desc, english_desc, OEM_Factory) VALUES
 ('Detail_QV4730_Struct','S_Function_type','0','线路参数测试','Line Parameter','0'),
 ('Detail_QV4730_Struct','S_Function_type','1','ADSL误码测试','Line BERT','0'),
 ('Detail_QV4730_Struct','S_Function_type','2','PING','PING','0'),
 ('Detail_QV4720_Struct','S_Function_type','0','线路参数测试','Line Parameter','0');
