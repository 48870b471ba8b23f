-- The option columns of a named option set. Bounds of a pair that is not
-- judged hold 65535; o_Password holds the password sealed under the
-- installation's key, never the clear text. SaveTime is "yyyy-mm-dd hh:nn:ss".
ALTER TABLE Option_Result ADD COLUMN o_OptionID INTEGER;
ALTER TABLE Option_Result ADD COLUMN o_up_bit_rates_down INTEGER;
ALTER TABLE Option_Result ADD COLUMN o_up_bit_rates_up INTEGER;
ALTER TABLE Option_Result ADD COLUMN o_down_bit_rates_down INTEGER;
ALTER TABLE Option_Result ADD COLUMN o_down_bit_rates_up INTEGER;
ALTER TABLE Option_Result ADD COLUMN o_up_max_rates_down INTEGER;
ALTER TABLE Option_Result ADD COLUMN o_up_max_rates_up INTEGER;
ALTER TABLE Option_Result ADD COLUMN o_down_max_rates_down INTEGER;
ALTER TABLE Option_Result ADD COLUMN o_down_max_rates_up INTEGER;
ALTER TABLE Option_Result ADD COLUMN o_up_SNR_down REAL;
ALTER TABLE Option_Result ADD COLUMN o_up_SNR_up REAL;
ALTER TABLE Option_Result ADD COLUMN o_down_SNR_down REAL;
ALTER TABLE Option_Result ADD COLUMN o_down_SNR_up REAL;
ALTER TABLE Option_Result ADD COLUMN o_up_line_atten_down REAL;
ALTER TABLE Option_Result ADD COLUMN o_up_line_atten_up REAL;
ALTER TABLE Option_Result ADD COLUMN o_down_line_atten_down REAL;
ALTER TABLE Option_Result ADD COLUMN o_down_line_atten_up REAL;
ALTER TABLE Option_Result ADD COLUMN o_up_power_down REAL;
ALTER TABLE Option_Result ADD COLUMN o_up_power_up REAL;
ALTER TABLE Option_Result ADD COLUMN o_down_power_down REAL;
ALTER TABLE Option_Result ADD COLUMN o_down_power_up REAL;
ALTER TABLE Option_Result ADD COLUMN o_PingCount INTEGER;
ALTER TABLE Option_Result ADD COLUMN o_LossCount INTEGER;
ALTER TABLE Option_Result ADD COLUMN o_IP1 INTEGER;
ALTER TABLE Option_Result ADD COLUMN o_IP2 INTEGER;
ALTER TABLE Option_Result ADD COLUMN o_IP3 INTEGER;
ALTER TABLE Option_Result ADD COLUMN o_protocol_type INTEGER;
ALTER TABLE Option_Result ADD COLUMN o_vpi INTEGER;
ALTER TABLE Option_Result ADD COLUMN o_vci INTEGER;
ALTER TABLE Option_Result ADD COLUMN o_UserName TEXT;
ALTER TABLE Option_Result ADD COLUMN o_Password TEXT;
ALTER TABLE Option_Result ADD COLUMN o_LanIP INTEGER;
ALTER TABLE Option_Result ADD COLUMN o_Mask INTEGER;
ALTER TABLE Option_Result ADD COLUMN o_power_off_timer INTEGER;
ALTER TABLE Option_Result ADD COLUMN o_adsl_stand INTEGER;
ALTER TABLE Option_Result ADD COLUMN UserName TEXT;
CREATE INDEX IF NOT EXISTS Option_Result_Name ON Option_Result(o_RecordName);

-- Line standards of the ADSL2+ tester's option set, the same in both languages.
INSERT INTO Code_Def(Table_Name, Field_Name, Field_Value, Chinese_desc, english_desc, OEM_Factory) VALUES
 ('Detail_QV4720_Struct','s_adsl_stand','0','AUTO','AUTO','0'),
 ('Detail_QV4720_Struct','s_adsl_stand','1','ADSL2+','ADSL2+','0'),
 ('Detail_QV4720_Struct','s_adsl_stand','2','ADSL2','ADSL2','0'),
 ('Detail_QV4720_Struct','s_adsl_stand','3','T1.413','T1.413','0'),
 ('Detail_QV4720_Struct','s_adsl_stand','4','G.DMT','G.DMT','0'),
 ('Detail_QV4720_Struct','s_adsl_stand','5','G.Lite','G.Lite','0'),
 ('Detail_QV4720_Struct','s_adsl_stand','6','READSL','READSL','0'),
 ('Detail_QV4720_Struct','s_adsl_stand','7','ANNEX M','ANNEX M','0');
