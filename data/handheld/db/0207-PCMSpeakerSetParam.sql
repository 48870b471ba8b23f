-- Settings of the PCM listen and speak test: IsSet 1 a named preset, IsSet 0 the settings
-- stored with the result record of the same NAME.
CREATE TABLE PCMSpeakerSetParam (
  NAME TEXT,
  LineInterface1 INTEGER DEFAULT 0,
  HDB3AIM INTEGER DEFAULT 0,
  FrameType INTEGER DEFAULT 0,
  Slots0 INTEGER DEFAULT 0,
  Slots1 INTEGER DEFAULT 0,
  Slots2 INTEGER DEFAULT 0,
  Slots3 INTEGER DEFAULT 0,
  IsSet INTEGER DEFAULT 0
);
-- The preset every test falls back to: PCM30 (the frame pop-up offers framed
-- structures only) with timeslot 1 to listen to.
INSERT INTO PCMSpeakerSetParam (NAME, FrameType, Slots0, IsSet) VALUES ('Default', 1, 2, 1);
