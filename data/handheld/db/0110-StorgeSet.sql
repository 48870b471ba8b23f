-- The configuration set last made current, per function type.
CREATE TABLE StorgeSet (
  FunctionID INTEGER,
  Name TEXT
);
INSERT INTO StorgeSet (FunctionID, Name) VALUES
  (0, 'Default'),
  (1, 'Default'),
  (2, 'Default'),
  (3, 'Default'),
  (4, 'Default'),
  (5, 'Default'),
  (6, 'Default'),
  (7, 'Default'),
  (8, 'Default'),
  (9, 'Default'),
  (10, 'Default'),
  (12, 'Default'),
  (13, 'Default'),
  (14, 'Default'),
  (15, 'Default');
