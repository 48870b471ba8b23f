-- One row per statistics period of an E1 record's event list.
CREATE TABLE IF NOT EXISTS Event_QV4830_Struct (
  bianh TEXT NOT NULL,
  event_start_time TEXT,
  event_stop_time TEXT,
  signal_loss_event INTEGER,
  ais_event INTEGER,
  frame_ls_event INTEGER,
  crc_mf_ls_event INTEGER,
  cas_mf_ls_event INTEGER,
  pattern_loss_event INTEGER,
  rm_alm_event INTEGER,
  rm_mf_alm_event INTEGER,
  Fas_event INTEGER,
  Cord_event INTEGER,
  Crc4_event INTEGER,
  E_bit_event INTEGER,
  Error_count_event INTEGER,
  clock_slip_event INTEGER,
  Octet_loss_event INTEGER,
  Clock_loss_event INTEGER,
  Is_reslut_main INTEGER
);
CREATE INDEX IF NOT EXISTS Event_QV4830_Struct_Bianh ON Event_QV4830_Struct(bianh);
