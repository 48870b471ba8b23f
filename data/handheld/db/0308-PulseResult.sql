-- Results of a stored record: pulse shape against the mask.
CREATE TABLE PulseResult (
  NAME TEXT,
  PulsePolarity INTEGER DEFAULT 0,
  PulseValue TEXT,
  WidthRatio INTEGER DEFAULT 0,
  AmplitudeRatio INTEGER DEFAULT 0,
  MaskResult INTEGER DEFAULT 0,
  PulseVp INTEGER DEFAULT 0,
  Pulsedb REAL DEFAULT 0,
  WidthNegative INTEGER DEFAULT 0,
  WidthPulse INTEGER DEFAULT 0,
  RisingEdge INTEGER DEFAULT 0,
  FallingEdge INTEGER DEFAULT 0,
  OverShoot INTEGER DEFAULT 0,
  UnderShoot INTEGER DEFAULT 0
);
