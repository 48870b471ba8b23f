-- Parameters of the FSK standards, by baud rate and standard.
CREATE TABLE IF NOT EXISTS DianL_Stand_Parm (
  S_Baud TEXT NOT NULL,
  S_Fsk_Stand TEXT NOT NULL,
  r_center_frq REAL,
  r_tiaozp_frq REAL,
  PRIMARY KEY (S_Baud, S_Fsk_Stand)
);
